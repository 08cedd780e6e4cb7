// The Piper and Wilcox diagrams of the sample group: their recorded frames
// on the screen and for printing, samples on the corners and the class
// boundaries, the legend and its symbols, samples that lack an element,
// the record shown before, the commands that show, print and store them,
// and the demo group's diagrams left in the build folder as piper.png,
// piper.pdf, wilcox.png and wilcox.pdf.
#include "diagram_fixture.h"

#include "../graphics/drawsink.h"
#include "../graphics/playedpicture.h"

#include "dataprog/formview.h"
#include "dataprog/reportform.h"
#include "forms/form.h"
#include "graphics/drawfield.h"
#include "ionra/piper.h"
#include "ionra/wilcox.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "platform/core/profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

using namespace diagramtest;

std::string at(const char* what, PiperPoint p, int size, int align) {
    std::ostringstream s;
    s << "text '" << what << "' " << p.x << " " << p.y << " " << size << " 0 " << align;
    return s.str();
}

// ------------------------------------------------------------- Piper

TEST_F(DiagramTest, PiperScreenGeometryAndFrameOrder) {
    Piper piper(samples, 1200, 1500, 1);
    EXPECT_FLOAT_EQ(piper.scaleFactor(), 0.8f);
    EXPECT_EQ(piper.labelSize(), 33);
    EXPECT_EQ(piper.gap(), 60);
    const struct {
        const char* name;
        PiperPoint point, expected;
    } points[] = {
        {"D1", piper.D1, {600, 624}}, {"D2", piper.D2, {855, 1002}}, {"D3", piper.D3, {600, 1380}},
        {"D4", piper.D4, {345, 1002}}, {"K1", piper.K1, {60, 564}},   {"K2", piper.K2, {570, 564}},
        {"K3", piper.K3, {315, 942}},  {"N1", piper.N1, {630, 564}},  {"N2", piper.N2, {1140, 564}},
        {"N3", piper.N3, {885, 942}},
    };
    for (const auto& p : points) EXPECT_EQ(p.point, p.expected) << p.name;

    const Lines ops = decodeOps(*piper.drawing());
    const ColorRef white = rgb(255, 255, 255), border = rgb(0, 0, 63), grey = rgb(127, 127, 127);
    const std::string w = std::to_string(white), b = std::to_string(border), g = std::to_string(grey);
    const Lines head(ops.begin(), ops.begin() + 10);
    EXPECT_EQ(head, (Lines{"font 'Arial' 0 0 " + w, "pen 0 5 " + w, "brush 0 " + b + " " + b, "rect 0 1 1199 1499",
                           "brush 0 " + g + " " + g, "polygon 60,564 315,942 570,564 60,564",
                           "polygon 630,564 885,942 1140,564 630,564",
                           "polygon 600,624 345,1002 600,1380 855,1002 600,624", "pen 1 2 " + w,
                           "move 519 564"}));
    // The first grid line runs parallel to the left edge; the second grid's
    // 20 % line sticks out by its tick.
    EXPECT_EQ(ops[10], "line 544 601");
    EXPECT_TRUE(has(ops, "move 244 866")) << "tick of the 20 % line parallel to the base";
    // 9 lines per grid, 8 grids; the outlines.
    EXPECT_EQ(countOf(ops, "move "), 8 * 9 + 3 + 2);
    EXPECT_TRUE(has(ops, "pen 2 0 " + w));

    // The calcium scale reads 100 at the left corner and 0 at the right.
    EXPECT_TRUE(has(ops, "text '100' 70 534 33 0 34"));
    EXPECT_TRUE(has(ops, "text '0' 580 534 33 0 34"));
    // The magnesium scale right-aligned left of the left edge, 0 at the bottom.
    EXPECT_TRUE(has(ops, "text '0' 40 564 33 0 20"));
    EXPECT_TRUE(has(ops, "text '100' 295 942 33 0 20"));
    // The diamond's ends and its side scales of 20 to 80 only.
    for (const char* line : {"text '0 ' 345 1002 33 0 20", "text '100' 600 1410 33 5 10",
                             "text '100' 600 594 33 5 34", "text ' 0' 855 1002 33 10 17"})
        EXPECT_TRUE(has(ops, line)) << line;
    EXPECT_EQ(countOf(ops, "text '20' "), 4 + 4);
    EXPECT_EQ(countOf(ops, "text '100' "), 4 + 2);

    // Titles with subscripts: SO4 + Cl over the diamond's upper left edge.
    const int t = 39;
    const auto so = std::find(ops.begin(), ops.end(), "text 'SO' " + std::to_string(472 - 8 * 33) + " 1191 39 0 9");
    ASSERT_NE(so, ops.end());
    EXPECT_EQ(*(so + 1), "reltext '4' 0 -9 26 0 9");
    EXPECT_EQ(*(so + 2), "reltext '+Cl' 0 9 39 0 9");
    EXPECT_TRUE(has(ops, "text 'CATIONS' 315 369 39 0 10")) << "YB - 5 T = " << 564 - 5 * t;
    EXPECT_TRUE(has(ops, "text 'ANIONS' 885 369 39 0 10"));
    EXPECT_TRUE(has(ops, "text 'Ca' 315 447 39 0 10"));
}

TEST_F(DiagramTest, PiperPrintSettingsAndTheSectionsKeys) {
    {
        const Lines ops = decodeOps(*Piper(samples, 1200, 1500, 0).drawing());
        EXPECT_EQ(ops[0], "font 'Arial' 0 0 0");
        EXPECT_EQ(ops[1], "pen 0 5 0");
        EXPECT_EQ(ops[2], "brush 0 16777215 16777215");
    }
    profileWriteString("Piper", "PiperLinesPrint", "10 20 30", "VEK.INI");
    profileWriteString("Piper", "PiperLabFontPrint", "'Courier' 10 1 2 3 1 0", "VEK.INI");
    profileWriteString("Piper", "PiperLinesDisp", "1 2 3", "VEK.INI");
    profileWriteString("Piper", "Cations", "KATIONEN-KATIONEN-KATIONEN-KATIONEN", "VEK.INI");
    Piper printed(samples, 1500, 1500, 0);
    // 10 points are 35 tenths of a millimetre; the factor is 1.
    EXPECT_EQ(printed.labelFont().size, 35);
    EXPECT_EQ(printed.labelSize(), 35);
    const Lines ops = decodeOps(*printed.drawing());
    EXPECT_EQ(ops[0], "font 'Courier' 1 0 " + std::to_string(rgb(1, 2, 3)));
    EXPECT_EQ(ops[1], "pen 0 5 " + std::to_string(rgb(10, 20, 30)));
    // The label is cut to 29 characters.
    EXPECT_EQ(countOf(ops, "text 'KATIONEN-KATIONEN-KATIONEN-KA' "), 1);
}

TEST_F(DiagramTest, EndMembersLandOnTheCornersAndMixturesAtTheirPercentages) {
    Piper frame(samples, 1200, 1500, 1);
    const struct {
        const char* name;
        Water water;
        PiperPoint cation, anion, diamond;
    } cases[] = {
        {"calcium chloride", {.ca = "2", .cl = "2"}, frame.K1, frame.N2, frame.D3},
        {"sodium bicarbonate", {.na = "3", .hco3 = "3"}, frame.K2, frame.N1, frame.D1},
        {"magnesium sulphate", {.mg = "1.5", .so4 = "1.5"}, frame.K3, frame.N3, frame.D3},
        {"potassium carbonate", {.k = "1", .co3 = "1"}, frame.K2, frame.N1, frame.D1},
        // Ca 50 %, Mg 25 %, Na + K 25 %; Cl 25 %, SO4 50 %, HCO3 25 %.
        {"mixed", {.ca = "4", .mg = "2", .na = "1.5", .k = "0.5", .cl = "2", .so4 = "4", .hco3 = "2"},
         {251, 658}, {885, 753}, {600, 1191}},
        // The annex A water of DIN 38402-62 (meq/l; its Fe, Mn and NO3 take
        // no part): Ca 73.47 %, Mg 16.63 % of 10.393; Cl 18.41 %, SO4
        // 31.00 % of 9.805.
        {"DIN 38402-62 annex A",
         {.ca = "7.636", .mg = "1.728", .na = "0.957", .k = "0.072", .cl = "1.805", .so4 = "3.040", .hco3 = "4.960"},
         {152, 626}, {802, 681}, {496, 1151}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        samples->index->writeMarks(std::string(static_cast<size_t>(samples->index->keyTotal()), '\1'));
        storeWater("W-01", c.water, {{"Fe", "0.104"}, {"Mn", "0.038"}, {"NO3", "1.100"}});
        const Lines ops = plotted<Piper>();
        EXPECT_TRUE(has(ops, at("1", c.cation, 28, 18)));
        EXPECT_TRUE(has(ops, at("1", c.anion, 28, 18)));
        EXPECT_TRUE(has(ops, at("1", c.diamond, 28, 18)));
        EXPECT_EQ(legend(ops, 28), (std::vector<std::string>{"1 W-01 @50,250"}));
        // The values are the stored EPM, whichever unit is shown.
        program->showPpmValues();
        EXPECT_EQ(plotted<Piper>(), ops);
        program->showEpmValues();
    }
}

TEST_F(DiagramTest, PiperLegendColumnsAndTheSymbolAlphabet) {
    for (int i = 1; i <= 8; ++i) storeWater(("W-0" + std::to_string(i)).c_str(), {.ca = "1", .cl = "1"});
    const std::vector<std::string> lines = legend(plotted<Piper>(), 28);
    EXPECT_EQ(lines, (std::vector<std::string>{"1 W-01 @50,250", "2 W-02 @50,216", "3 W-03 @50,182",
                                               "4 W-04 @50,148", "5 W-05 @50,114", "6 W-06 @50,80", "7 W-07 @50,46",
                                               "8 W-08 @350,250"}));

    // Symbols run through the alphabet and start again at "1"; legend
    // lines stop where the drawing ends, so no text lies outside it.
    Piper piper(samples, 1200, 1500, 1);
    std::string symbols;
    for (int i = 0; i < 62; ++i) {
        piper.plotSample("X", 0, 1, 0, 0, 1, 0, 0, 0);
        symbols += SampleDiagram::kSymbols[(piper.symbolCounter() + 60) % 61];
    }
    EXPECT_EQ(symbols, std::string(SampleDiagram::kSymbols) + "1");
    EXPECT_EQ(symbols[9], 'A');
    EXPECT_EQ(symbols[35], 'a');
    EXPECT_EQ(symbols[60], 'z');
    for (int i = 0; i < 8000; ++i) piper.plotSample("X", 0, 1, 0, 0, 1, 0, 0, 0);
    const Lines ops = decodeOps(*piper.drawing());
    const std::vector<std::string> shown = legend(ops, 28);
    EXPECT_EQ(shown.size(), 4u * 7u) << "four columns of seven fit 1200 across";
    EXPECT_EQ(shown.back(), "S X @950,46");
    for (const Text& t : texts(ops)) {
        EXPECT_TRUE(t.x >= 0 && t.x < 1200 && t.y >= 0 && t.y < 1500) << t.text << " " << t.x << "," << t.y;
        if (HasFailure()) break;
    }
}

TEST_F(DiagramTest, SamplesThatLackAnElementAreReportedAndSkipped) {
    const struct {
        const char* name;
        Values values;
        const char* message; // null: plotted
    } cases[] = {
        {"all", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"K", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"CO3", "1"},
                 {"HCO3", "1"}}, nullptr},
        {"Na without K", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}}, nullptr},
        {"K without Na", {{"Mg", "1"}, {"Ca", "1"}, {"K", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"CO3", "1"}}, nullptr},
        {"no Mg, no Ca", {{"Na", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}}, "Magnesium"},
        {"no Ca", {{"Mg", "1"}, {"Na", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}}, "Calcium"},
        {"no Na, no K", {{"Mg", "1"}, {"Ca", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}}, "Sodium"},
        {"no carbonate", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "1"}, {"SO4", "1"}}, "Bicarbonate"},
        {"no SO4", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "1"}, {"HCO3", "1"}}, "Sulphate"},
        {"no Cl", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"SO4", "1"}, {"HCO3", "1"}}, "Cloride"},
        {"cations all 0", {{"Mg", "0"}, {"Ca", "0"}, {"Na", "0"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}},
         "Cations"},
        {"anions all 0", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "0"}, {"SO4", "0"}, {"HCO3", "0"}},
         "Anions"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        samples->index->writeMarks(std::string(static_cast<size_t>(samples->index->keyTotal()), '\1'));
        store("W-01", c.values);
        answers(c.message ? "expect \"W-01\\nAnalysis incomplete\\n" + std::string(c.message) + "\"\n" : "");
        const Lines ops = plotted<Piper>();
        EXPECT_TRUE(session->finished());
        EXPECT_TRUE(session->failures().empty());
        EXPECT_EQ(legend(ops, 28).size(), c.message ? 0u : 1u);
    }
}

TEST_F(DiagramTest, AValueThatIsNotFiniteCountsAsMissing) {
    store("W-01", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "1"}, {"SO4", "1"}, {"HCO3", "1"}});
    showWell("W-01");
    auto* so4 = dynamic_cast<ForNum*>(samples->field("SO4"));
    ASSERT_TRUE(so4);
    so4->setValue(std::numeric_limits<double>::infinity());
    samples->storeRecord();
    answers("expect \"W-01\\nAnalysis incomplete\\nSulphate\"\n");
    const Lines ops = plotted<Piper>();
    EXPECT_TRUE(session->finished());
    EXPECT_TRUE(legend(ops, 28).empty());
}

TEST_F(DiagramTest, AGroupOfThreeWhoseSecondLacksSulphateAndTheRecordShownBefore) {
    storeWater("W-01", {.ca = "2", .cl = "2"});
    store("W-02", {{"Mg", "1"}, {"Ca", "1"}, {"Na", "1"}, {"Cl", "1"}, {"HCO3", "1"}});
    storeWater("W-03", {.na = "2", .hco3 = "2"});
    // Shown: a well outside the group.
    store("W-05", {{"Ca", "7.5"}, {"Cl", "7.5"}}, false);
    showWell("W-05");
    answers("expect \"W-02\\nAnalysis incomplete\\nSulphate\"\n");
    const Lines ops = plotted<Piper>();
    EXPECT_TRUE(session->finished());
    EXPECT_TRUE(session->failures().empty());
    EXPECT_EQ(legend(ops, 28), (std::vector<std::string>{"1 W-01 @50,250", "2 W-03 @50,216"}));
    EXPECT_EQ(trim(samples->keyText()), "W-05");
    EXPECT_EQ(value("Ca"), "7.5000");
    EXPECT_EQ(samples->index->gotoKey("W-05"), 1);

    // An empty group: the frame alone, the record as it was.
    samples->index->writeMarks(std::string(static_cast<size_t>(samples->index->keyTotal()), '\1'));
    Piper empty(samples, 1200, 1500, 1);
    const size_t frame = decodeOps(*empty.drawing()).size();
    EXPECT_EQ(decodeOps(*empty.plotSamples()).size(), frame);
    EXPECT_EQ(trim(samples->keyText()), "W-05");
}

// ------------------------------------------------------------ Wilcox

TEST_F(DiagramTest, WilcoxScreenPositionsAndFrame) {
    Wilcox wilcox(samples, 1200, 1500, 1);
    const int positions[] = {wilcox.xa, wilcox.xb, wilcox.xc, wilcox.xd, wilcox.ya,
                             wilcox.yb, wilcox.yc, wilcox.yd, wilcox.ye, wilcox.yf};
    const int expected[] = {49, 176, 282, 1129, 383, 447, 493, 521, 576, 1315};
    EXPECT_TRUE(std::equal(std::begin(positions), std::end(positions), std::begin(expected)));
    EXPECT_EQ(wilcox.textSize(), 33);
    EXPECT_EQ(wilcox.legendTop(), 250);
    EXPECT_EQ(wilcox.xOf(100.0), 282);
    EXPECT_EQ(wilcox.xOf(5000.0), 1129);
    EXPECT_EQ(wilcox.yOf(1.0), 599);

    const Lines ops = decodeOps(*wilcox.drawing());
    const std::string w = std::to_string(rgb(255, 255, 255));
    const std::string x250 = std::to_string(wilcox.xOf(250.0));
    const Lines head(ops.begin(), ops.begin() + 9);
    const std::string blue = std::to_string(rgb(0, 0, 191));
    EXPECT_EQ(head, (Lines{"pen 0 5 " + w, "brush 0 " + std::to_string(rgb(0, 0, 63)) + " " + std::to_string(rgb(0, 0, 63)),
                           "rect 0 1 1199 1499",
                           "brush 0 " + std::to_string(rgb(127, 127, 127)) + " " + std::to_string(rgb(127, 127, 127)),
                           "rect 282 576 1129 1315", "brush 0 4294967295 4294967295", "rect 176 576 282 1315",
                           "brush 0 " + blue + " " + blue, "rect 49 576 176 806"}));
    EXPECT_EQ(ops[9], "rect 282 383 " + x250 + " 493");
    // The sloping sodium boundaries end at SAR 2.5, 6.7 and 11.2.
    for (const char* line : {"line 1129 633", "line 1129 730", "line 1129 834"}) EXPECT_TRUE(has(ops, line)) << line;
    // Class texts: the sodium strip's very-high class on three lines, the
    // salinity strip's on one.
    // The band from Y13 = 1176 to Yf = 1315, its middle 1245.
    EXPECT_TRUE(has(ops, "text 'Very' 112 1278 33 0 18"));
    EXPECT_TRUE(has(ops, "text 'High' 112 1245 33 0 18"));
    EXPECT_TRUE(has(ops, "text 'S4' 112 1212 33 0 18"));
    EXPECT_EQ(countOf(ops, "text 'Very High' "), 1);
    EXPECT_TRUE(has(ops, "text 'S A R' 218 945 39 860 18"));
    EXPECT_TRUE(has(ops, "text ' 2' 271 622 33 0 20"));
    EXPECT_TRUE(has(ops, "text '30' 271 1268 33 0 20"));
    EXPECT_TRUE(has(ops, "text '0' 1137 576 33 0 17"));
    EXPECT_TRUE(has(ops, "text '5000' 1129 1315 33 0 10"));
    EXPECT_TRUE(has(ops, "text '2250' " + std::to_string(wilcox.xOf(2250.0)) +
                             " 576 33 0 34"));
    const auto degrees = std::find(ops.begin(), ops.end(), "reltext ' o' 0 16 22 0 9");
    ASSERT_NE(degrees, ops.end());
    EXPECT_EQ(*(degrees + 1), "reltext 'C)' 0 -16 33 0 9");
}

TEST_F(DiagramTest, WilcoxMarksOnTheBoundariesAndOutOfRangeInTheLegendOnly) {
    Wilcox frame(samples, 1200, 1500, 1);
    const int x250 = frame.xOf(250.0);
    const int x750 = frame.xOf(750.0);
    const struct {
        const char* name;
        Values values;
        int x, y; // -1: not marked
    } cases[] = {
        {"SAR 1 at C1/C2", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "250"}}, x250, 599},
        {"SAR 10 at C2/C3", {{"Na", "10"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "750"}}, x750, 576 + 230},
        {"the lower left corner", {{"Na", "0"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "100"}}, 282, 576},
        {"SAR 32 at 5000", {{"Na", "32"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "5000"}}, 1129, 1315},
        {"conductivity 6000", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "6000"}}, -1, -1},
        {"conductivity 50", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "50"}}, -1, -1},
        {"SAR 40", {{"Na", "40"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "500"}}, -1, -1},
        {"Ca + Mg of 0", {{"Na", "1"}, {"Ca", "0"}, {"Mg", "0"}, {"Conductivity", "500"}}, -1, -1},
        {"conductivity 0", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "0"}}, -1, -1},
        {"conductivity below 0", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "-10"}}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        samples->index->writeMarks(std::string(static_cast<size_t>(samples->index->keyTotal()), '\1'));
        store("W-01", c.values);
        const Lines ops = plotted<Wilcox>();
        EXPECT_EQ(legend(ops, 33), (std::vector<std::string>{"1 W-01 @50,250"}));
        const int marks = countOf(ops, "text '1' ") - 1;
        if (c.x < 0) {
            EXPECT_EQ(marks, 0);
        } else {
            EXPECT_TRUE(has(ops, at("1", {c.x, c.y}, 33, 18)));
        }
    }
}

TEST_F(DiagramTest, WilcoxLegendAndTheElementsItNeeds) {
    for (int i = 1; i <= 7; ++i)
        store(("W-0" + std::to_string(i)).c_str(), {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "400"}});
    store("W-08", {{"Na", "1"}, {"Ca", "1"}, {"Mg", "1"}});
    store("W-09", {{"Ca", "1"}, {"Mg", "1"}, {"Conductivity", "400"}});
    answers("expect \"W-08\\nAnalysis incomplete\\nConductivity\"\nexpect \"W-09\\nAnalysis incomplete\\nNa\"\n");
    const std::vector<std::string> lines = legend(plotted<Wilcox>(), 33);
    EXPECT_TRUE(session->finished());
    EXPECT_TRUE(session->failures().empty());
    EXPECT_EQ(lines, (std::vector<std::string>{"1 W-01 @50,250", "2 W-02 @50,210", "3 W-03 @50,170",
                                               "4 W-04 @50,130", "5 W-05 @50,90", "6 W-06 @50,50",
                                               "7 W-07 @350,250"}));
}

TEST_F(DiagramTest, DrawLinesCutsAtBackslashesAndStopsAtTwentyLines) {
    Wilcox wilcox(samples, 1200, 1500, 0);
    const size_t frame = decodeOps(*wilcox.drawing()).size();
    wilcox.drawLines(nullptr, 100, 100, 30, 18);
    EXPECT_EQ(decodeOps(*wilcox.drawing()).size(), frame);
    wilcox.drawLines("a\\b\\c", 100, 500, 30, 2 | 16);
    wilcox.drawLines("a\\b", 100, 500, 30, 2 | 8);
    wilcox.drawLines("top", 100, 500, 30, 2 | 32);
    std::string many = "0";
    for (int i = 1; i < 30; ++i) many += "\\" + std::to_string(i);
    wilcox.drawLines(many.c_str(), 100, 1000, 10, 1 | 32);
    const Lines ops = decodeOps(*wilcox.drawing());
    const Lines added(ops.begin() + static_cast<long>(frame), ops.end());
    ASSERT_EQ(added.size(), 3u + 2u + 1u + 20u);
    EXPECT_EQ(Lines(added.begin(), added.begin() + 6),
              (Lines{"text 'a' 100 530 30 0 18", "text 'b' 100 500 30 0 18", "text 'c' 100 470 30 0 18",
                     "text 'a' 100 530 30 0 10", "text 'b' 100 500 30 0 10", "text 'top' 100 500 30 0 34"}));
    EXPECT_EQ(added.back(), "text '19' 100 810 10 0 33");
}

TEST_F(DiagramTest, WilcoxIsRegisteredUnderItsName) {
    const ClassInfo* info = ClassRegistry::instance().find("Wilcox");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->base, "Object");
    std::unique_ptr<Wilcox> made(static_cast<Wilcox*>(info->create()));
    EXPECT_FALSE(made->drawing());
    EXPECT_FALSE(made->plotSamples());
}

// ---------------------------------------------------------- commands

TEST_F(DiagramTest, ShowingADiagramOpensItsViewAndKeepsTheRecordShown) {
    storeWater("W-01", {.ca = "2", .cl = "2"}, {{"Conductivity", "300"}});
    store("W-05", {{"Ca", "7.5"}, {"Cl", "7.5"}}, false);
    showWell("W-05");
    for (int number : {200, 201}) {
        SCOPED_TRACE(number);
        const int before = program->childWindowCount();
        command(number);
        ASSERT_EQ(program->childWindowCount(), before + 1);
        auto* view = dynamic_cast<FormView*>(program->activeChildWindow());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->formWidth(), 1200);
        EXPECT_EQ(view->formHeight(), 1500);
        auto* field = dynamic_cast<DrawField*>(view->form()->fieldAt(0));
        ASSERT_TRUE(field);
        OBaseDrawing drawing(field->refAt(1));
        EXPECT_EQ(legend(decodeOps(drawing), number == 200 ? 28 : 33).size(), 1u);
        EXPECT_EQ(trim(samples->keyText()), "W-05");
        EXPECT_EQ(shown("Ca"), "7.5000");
    }
}

TEST_F(DiagramTest, SavingStoresTheDrawingAtTheChosenSizeWithThePrintColours) {
    storeWater("W-01", {.ca = "2", .cl = "2"}, {{"Conductivity", "300"}});
    for (int number : {305, 306}) {
        SCOPED_TRACE(number);
        const std::string name = number == 305 ? "PiperW" : "WilcoxW";
        answers("dialog DG_SAVE_DRV\n  set 101 \"" + name + "\"\n  set 103 \"150\"\n  set 104 \"200\"\n  press 106\nend\n");
        command(number);
        EXPECT_TRUE(session->finished());
        EXPECT_TRUE(session->failures().empty());
        const int32_t ref = lookupObject(name.c_str());
        ASSERT_GT(ref, 0);
        OBaseDrawing drawing(ref);
        int w = 0, h = 0;
        drawing.size(w, h);
        EXPECT_EQ(w, 1500);
        EXPECT_EQ(h, 2000);
        const Lines ops = decodeOps(drawing);
        EXPECT_TRUE(has(ops, "pen 0 5 0"));
        EXPECT_EQ(legend(ops, number == 305 ? 35 : 42), (std::vector<std::string>{"1 W-01 @50,350"}));
    }
    // A cancelled dialog stores nothing.
    answers("dialog DG_SAVE_DRV\n  press 107\nend\n");
    command(305);
    EXPECT_TRUE(session->finished());
}

TEST_F(DiagramTest, ReportFormDrawingFieldsGetTheirDiagrams) {
    storeWater("W-01", {.ca = "2", .cl = "2"}, {{"Conductivity", "300"}});
    Form* form = program->setReportForm("TableForm.Chemistry.Piper");
    ASSERT_TRUE(form);
    auto* wilcoxField = new DrawField();
    wilcoxField->setName("Wilcox");
    wilcoxField->setRect(100, 2100, 1000, 1250);
    form->addField(wilcoxField, true);
    program->bindReportDiagrams();
    int start = 0, width = 0, height = 0;
    DrawField* piperField = findFormFieldRect("Piper", start, width, height, program.get());
    ASSERT_TRUE(piperField);
    for (DrawField* field : {piperField, wilcoxField}) {
        ASSERT_GT(field->refAt(1), 0);
        OBaseDrawing drawing(field->refAt(1));
        int w = 0, h = 0;
        drawing.size(w, h);
        EXPECT_EQ(w, field->width());
        EXPECT_EQ(h, field->height());
        EXPECT_FALSE(legend(decodeOps(drawing), field == piperField ? 35 : 28).empty());
    }
    form->markUnchanged();
}

// ---------------------------------------------------------- pictures

TEST_F(DiagramTest, TheDemoGroupsDiagramsAsPicturesAndPdfs) {
    demoGroup();
    for (const char* name : {"piper", "wilcox"}) {
        SCOPED_TRACE(name);
        const bool piper = std::string(name) == "piper";
        const std::string png = binaryDir() + "/" + name + ".png", pdf = binaryDir() + "/" + name + ".pdf";
        {
            std::unique_ptr<OBaseDrawing> screen =
                piper ? Piper(samples, 1200, 1500, 1).plotSamples() : Wilcox(samples, 1200, 1500, 1).plotSamples();
            EXPECT_EQ(legend(decodeOps(*screen), piper ? 28 : 33).size(), 12u);
            playedPicture(*screen, 1200, 1500, 150, png);
        }
        std::unique_ptr<OBaseDrawing> printed =
            piper ? Piper(samples, 1800, 2250, 0).plotSamples() : Wilcox(samples, 1800, 2250, 0).plotSamples();
        EXPECT_EQ(printedIntoPdf(*printed, 150, 150, 1800, 2250, pdf), 1);
        EXPECT_EQ(pdfPages(pdf).size(), 1u);
    }
}

} // namespace
