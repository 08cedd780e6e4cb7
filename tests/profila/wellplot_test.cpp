// Wells on a cross section, decoded from the section's drawing: the strip
// and the full column at the projected axis, clipped to the frame, with
// the upright label; wells that miss the frame; and the chemistry columns
// beside them as curve, bars and logarithmic, in EPM, with the default
// width, and what draws nothing.
#include "profila_fixture.h"

#include "../graphics/playedpicture.h"
#include "../objbase/datafile_fixture.h"

#include "chemistry/bathofile.h"
#include "chemistry/conversiontable.h"
#include "chemistry/ionraconst.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "profila/wellplot.h"
#include "sections/welllog.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

FloatLst floats(const std::vector<float>& v) {
    return FloatLst(v.data(), static_cast<int>(v.size()));
}

// A section of 100 m along x at 1:1000 from 0 to 20 m at 1:100: the frame
// runs from x 125 to 1125 and y 125 to 2125.
class WellPlotTest : public ProfilaTest {
protected:
    void SetUp() override {
        SectionParameters p = sectionParameters(0, 0, 100, 0, 0, 20, 5, 1000, 100);
        XYCSParams s = settings();
        section = std::make_unique<ProfilaSection>(p, s);
        frameOps = decodeOps(*section->drawing()).size();
    }
    void TearDown() override {
        section.reset();
        chemistry.reset();
        currentConversionTable = nullptr;
    }

    Lines plotted() { return after(decodeOps(*section->drawing()), frameOps); }

    // A well at (x, 0) with its top at z and intervals down to the depths.
    static std::unique_ptr<WellLog> well(const char* id, double x, float z,
                                         const std::vector<float>& depths) {
        auto log = std::make_unique<WellLog>();
        log->setIdent(id);
        log->x = x;
        log->y = 0;
        log->z = z;
        for (float d : depths) {
            log->lithologyDepths.append(d);
            log->lithologyCodes.add("SA");
            log->lithologyComments.add(" ");
        }
        return log;
    }

    void makeFile(const char* name, const std::string& structure) {
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
        ASSERT_TRUE(f) << name;
        ASSERT_EQ(saveObjectAs(name, *f), 1);
    }

    // The chemistry file with Ca and NO3 (Ca converts at 0.5 to EPM) and
    // the tables of the wells: depths, Ca, NO3.
    void makeChemistry(
        const std::vector<std::pair<const char*, std::vector<std::vector<float>>>>& tables) {
        std::istringstream factors("Ca 0.5\r\n");
        conversions = std::make_unique<ConversionTable>(factors, "ppmtoepm.tbl");
        currentConversionTable = conversions.get();
        makeFile("MasterData",
                 fieldLine("Well Ident", "12 Well") + fieldLine("Z", "9 Num(Dim) Fixed 2 m"));
        makeFile("IonraConcDepth", fieldLine("Well Ident", "12 Well"));
        makeFile("Ionra_Conc_Depth_Tab", fieldLine("Depth", "8 Num(Dim) Fixed 2 m") +
                                             fieldLine("Ca", "10 Num(Und) Fixed 2") +
                                             fieldLine("NO3", "10 Num(Und) Fixed 2"));
        {
            OBaseXFile master(lookupObject("MasterData"));
            for (const auto& t : tables)
                master.putValue(t.first, "Z", "18", 1);
            master.putValue("W-0", "Z", "18", 1);
        }
        ScriptedSession noForm("expect \"entry form not defined\"\n");
        chemistry.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
        ASSERT_TRUE(chemistry && chemistry->definitionValid());
        for (const auto& t : tables) {
            ASSERT_TRUE(chemistry->seek(t.first)) << t.first;
            for (int c = 0; c < 3; ++c)
                chemistry->column(c) = floats(t.second[static_cast<size_t>(c)]);
            chemistry->saveTable(t.first);
        }
        ASSERT_TRUE(chemistry->seek("W-0"));
        description("Ca", 0, 100, 0, 0);
    }

    IonraConst& description(const char* name, float lo, float hi, uint8_t flags, int16_t width) {
        IonraConst* d = chemistry->findDescription(name);
        EXPECT_NE(d, nullptr) << name;
        d->minimum = lo;
        d->maximum = hi;
        d->flags = flags;
        d->width = width;
        d->lineColor = 0x0000FF;
        d->fillColor = 0x00FF00;
        return *d;
    }

    // The column of one constituent to the right of a well at x 50 (axis 625,
    // edge 675) from 18 m down to 30 m, and what it records.
    Lines columnOf(int16_t right, int16_t left = 0) {
        section->setColumnOptions(chemistry.get(), 100, 100.0, 0, left, right);
        std::unique_ptr<WellLog> log = well("W-1", 50, 18, {30});
        plotWell(*section, *log);
        const Lines all = plotted();
        // From the brush of the first column to the well's own pop of its
        // clip, followed by the label's font and text.
        const auto from = std::find_if(
            all.begin(), all.end(), [](const std::string& l) { return l.rfind("brush", 0) == 0; });
        Lines out(from, all.end());
        if (out.size() >= 3) out.resize(out.size() - 3);
        return out;
    }

    std::unique_ptr<ProfilaSection> section;
    size_t frameOps = 0;
    std::unique_ptr<ConversionTable> conversions;
    std::unique_ptr<BathoFile> chemistry;
};

} // namespace

TEST_F(WellPlotTest,
       TheStripRunsFromTheTopDownToTheDeepestIntervalClippedToTheFrameWithItsLabelUpright) {
    std::unique_ptr<WellLog> log = well(" W-1 ", 50, 18, {5, 30});
    section->plotLeft = section->plotTop = 0; // refreshed by the plot
    plotWell(*section, *log);
    EXPECT_EQ(section->plotLeft, 125);
    EXPECT_EQ(section->plotTop, 2125);
    // Axis 50 / 1000 x 10000 + 125 = 625, 10 mm wide; top 18 m at 1925, 30 m
    // further down below the frame's bottom, where the strip is cut.
    const Lines want = {
        "cliprect 125 125 1125 2125",
        "pen 2 0 0",
        "move 575 1425",
        "line 575 1925",
        "line 675 1925",
        "line 675 1425",
        "line 575 1425",
        "pen 2 0 0",
        "move 575 125",
        "line 575 1425",
        "line 675 1425",
        "line 675 125",
        "pop",
        "font 'Arial' 0 0 0",
        "text 'W-1' 625 1935 30 900 17",
    };
    EXPECT_EQ(plotted(), want);
}

TEST_F(WellPlotTest, TheFullColumnTakesTheColumnScaleAndClosesItsTop) {
    section->setColumnOptions(nullptr, 100, 50.0, 1, 0, 0);
    std::unique_ptr<WellLog> log = well("W-2", 50, 18, {5, 10});
    log->holeDepths.append(10);
    log->holeDiameters.append(0.5);
    plotWell(*section, *log);
    const Lines ops = plotted();
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(ops.front(), "cliprect 125 125 1125 2125");
    EXPECT_EQ(log->horizontalScale, 50.0) << "the column's own scale";
    EXPECT_EQ(log->verticalScale, 100.0) << "the section's";
    EXPECT_EQ(log->xOrigin, 625);
    EXPECT_EQ(log->columnTop, 1925);
    // The column's records, then its top edge with the pen in force.
    const Lines tail(ops.end() - 5, ops.end());
    EXPECT_EQ(tail, (Lines{"move 575 1925", "line 675 1925", "pop", "font 'Arial' 0 0 0",
                           "text 'W-2' 625 1935 30 900 17"}));
}

TEST_F(WellPlotTest, WellsThatMissTheFrameRecordNothingAndOneOverlappingItIsClippedWithoutLabel) {
    struct Case {
        const char* what;
        double x;
        float z;
        float depth;
        bool plotted;
    };
    const Case cases[] = {
        {"beside the end", 200, 18, 10, false},
        {"beside the start", -6, 18, 10, false},
        {"wholly below the bottom", 50, -5, 10, false},
        {"wholly above the top", 50, 40, 10, false},
        {"3 m (3 mm) beyond the end, 10 mm wide", 103, 18, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        section->makeFrame();
        std::unique_ptr<WellLog> log = well("W-3", c.x, c.z, {c.depth});
        plotWell(*section, *log);
        const Lines ops = plotted();
        if (!c.plotted) {
            EXPECT_TRUE(ops.empty()) << testing::PrintToString(ops);
            continue;
        }
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front(), "cliprect 125 125 1125 2125");
        EXPECT_EQ(ops.back(), "font 'Arial' 0 0 0") << "the axis at 1155 is outside: no label";
        EXPECT_NE(std::find(ops.begin(), ops.end(), "move 1105 925"), ops.end())
            << testing::PrintToString(ops);
    }
}

TEST_F(WellPlotTest, AConstituentColumnAsCurveBarsAndLogarithmic) {
    makeChemistry({{"W-1", {{0, 10, 20}, {0, 50, 100}, {1, 2, 3}}}});
    // 20 m of table over the column from 1925 to -75; Ca 0 to 100 across
    // the 10 mm from the edge at 675.
    const Lines curve = {
        "brush 0 65280 65280",
        "cliprect 675 -1075 775 1925",
        "polygon 675,1925 675,1925 725,925 675,925 675,1925",
        "move 675 1925",
        "line 725 925",
        "polygon 675,925 725,925 775,-75 675,-75 675,925",
        "move 725 925",
        "line 775 -75",
        "pop",
        "pen 2 0 255",
        "move 675 -1075",
        "line 675 1925",
    };
    EXPECT_EQ(columnOf(1), curve);

    section->makeFrame();
    description("Ca", 0, 100, IonraConst::Bar, 0);
    const Lines bars = {
        "brush 0 65280 65280",
        "cliprect 675 -1075 775 1925",
        "pen 0 5 255",
        "rect 675 925 725 1925",
        "pen 1 0 255",
        "move 675 1925",
        "line 725 1925",
        "line 725 925",
        "pen 0 5 255",
        "rect 675 -75 775 925",
        "pen 1 0 255",
        "move 725 925",
        "line 775 925",
        "line 775 -75",
        "pop",
        "pen 2 0 255",
        "move 675 -1075",
        "line 675 1925",
    };
    EXPECT_EQ(columnOf(1), bars);

    // Logarithmic from 0: the minimum becomes 0.1, a value 0 lies on the
    // edge, 50 at ln 500 / ln 1000 of the width.
    section->makeFrame();
    description("Ca", 0, 100, IonraConst::Logarithmic, 0);
    const Lines log = columnOf(1);
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[2], "polygon 675,1925 675,1925 764,925 675,925 675,1925");
    EXPECT_EQ(log[4], "line 764 925");

    // EPM: values and range both converted, so the same marks.
    section->makeFrame();
    description("Ca", 0, 100, 0, 0);
    chemistry->toEpm();
    EXPECT_EQ(columnOf(1), curve);
}

TEST_F(WellPlotTest, TheWidthOfTheDescriptionOrTenMillimetresOnEitherSide) {
    makeChemistry({{"W-1", {{0, 20}, {100, 100}, {0, 10}}}});
    description("NO3", 0, 10, 0, 25);
    // Ca to the left, 10 mm for width 0: from the edge at 575 out to 475.
    Lines left = columnOf(0, 1);
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[1], "cliprect 475 -1075 575 1925");
    EXPECT_EQ(left[2], "polygon 575,1925 475,1925 475,-75 575,-75 575,1925");
    // NO3 to the right, 25 mm.
    section->makeFrame();
    Lines right = columnOf(2);
    ASSERT_GE(right.size(), 2u);
    EXPECT_EQ(right[1], "cliprect 675 -1075 925 1925");
    EXPECT_EQ(right[2], "polygon 675,1925 675,1925 925,-75 675,-75 675,1925");
}

TEST_F(WellPlotTest, ColumnsThatHaveNothingToShowRecordNothing) {
    makeChemistry({{"W-1", {{0, 10, 10}, {0, 50, 100}, {1, 2, 3}}},
                   {"W-2", {{0}, {5}, {5}}},
                   {"W-3", {{0, 0}, {5, 6}, {5, 6}}}});
    OBaseDrawing& d = *section->drawing();
    const size_t before = decodeOps(d).size();
    auto column = [&](const char* id, int16_t top = 1925, int16_t bottom = -75) {
        return drawChemistryColumn(*section, top, bottom, 18, 775, 675, "Ca", id, chemistry.get(),
                                   d);
    };
    EXPECT_EQ(column("W-2"), 0) << "one row, at depth 0";
    EXPECT_EQ(column("W-3"), 0) << "the last depth is not below the top";
    EXPECT_EQ(column("W-1", 500, 500), 0) << "a column without height";
    EXPECT_EQ(column("W-9"), 0) << "no record";
    EXPECT_EQ(column("W-0"), 0) << "a record without a table";
    EXPECT_LT(chemistry->tables()->find("W-0"), 0) << "and none is stored for it";
    EXPECT_EQ(
        drawChemistryColumn(*section, 1925, -75, 18, 775, 675, "K", "W-1", chemistry.get(), d), 0);
    description("Ca", 100, 100, 0, 0);
    EXPECT_EQ(column("W-1"), 0) << "no range";
    description("Ca", -10, -1, IonraConst::Logarithmic, 0);
    EXPECT_EQ(column("W-1"), 0) << "a logarithmic range below 0";
    EXPECT_EQ(decodeOps(d).size(), before);

    // Two rows at one depth give no segment.
    description("Ca", 0, 100, 0, 0);
    EXPECT_EQ(column("W-1"), 1);
    const Lines ops = after(decodeOps(d), before);
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const std::string& l) { return l.rfind("polygon", 0) == 0; }),
              1);
}
