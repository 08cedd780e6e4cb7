// The column drawing of well logs: the transforms, the scale fitting, and
// the recorded operations of whole columns; a full column as a picture.
#include "platform/views/port.h"

#include "sections_fixture.h"
#include "../graphics/drawsink.h"
#include "../graphics/playedpicture.h"

#include "graphics/obasedrawing.h"
#include "sections/stratounitindex.h"
#include "sections/welllog.h"

#include <QImage>

#include <fstream>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// Turns what the drawing has recorded into lines of text, so that whole columns can be compared as
// lists. Reading does not empty the drawing: a second draw adds to it unless it is cleared.
Lines recorded(OBaseDrawing& d) {
    std::vector<uint8_t> b = d.operationBytes();
    TextSink sink;
    readDrawOps(b.data(), b.size(), sink);
    return sink.lines;
}

// Values first, head second: words({625, 2000}, "move") gives "move 625 2000".
std::string words(std::initializer_list<long> values, const char* head) {
    std::ostringstream s;
    s << head;
    for (long v : values)
        s << " " << v;
    return s.str();
}

// What a unit's fill records: its background colour, no pattern.
Lines fillOps(COLORREF colour, int x1, int y1, int x2, int y2) {
    // Brush and pen are recorded for a white background as well, the rectangle is not. A fill with
    // kScreen is therefore two lines, one with the other colours of this fixture three.
    Lines l = {words({0, colour, colour}, "brush"), "pen 2 5 0"};
    if (colour != 0x00FFFFFF) l.push_back(words({x1, y1, x2, y2}, "rect"));
    return l;
}
// The comparison is by text, so the direction counts: walls run from the top down, with the larger
// y first, as y grows upwards.
Lines wallOps(int x, int top, int bottom) {
    return {words({x, top}, "move"), words({x, bottom}, "line")};
}
// Boundaries run from left to right.
Lines acrossOps(int x1, int x2, int y) {
    return {words({x1, y}, "move"), words({x2, y}, "line")};
}
Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Different colours, so that the brush of a rectangle tells which unit filled it.
constexpr COLORREF kSand = 0x0000FFFF, kClay = 0x00808080, kCement = 0x00C0C0C0,
                   kGravelPack = 0x0080C0FF, kEmpty = 0x00D2D2D2, kScreen = 0x00FFFFFF;

class ColumnTest : public StoredTest {
protected:
    void SetUp() override {
        add(lithology, "SA", kSand);
        add(lithology, "CL", kClay);
        add(annulus, "CEM", kCement);
        add(annulus, "GP", kGravelPack);
        add(screen, "EMPTY", kEmpty);
        add(screen, "SCREEN", kScreen);
        log.lithologyUnits = &lithology;
        log.annulusUnits = &annulus;
        log.screenUnits = &screen;
    }
    static void add(StratoUnitIndex& index, const char* code, COLORREF background) {
        StratoUnit u;
        u.setCode(code);
        u.background = background;
        index.add(&u);
    }
    // A depth is the lower end of its interval; the upper end is the depth before it, or 0 for the
    // first. {10, "SA"}, {25, "CL"} is sand from 0 to 10 m and clay from 10 to 25 m. The three
    // lists grow together, and depths are given in rising order.
    void lithologyTo(std::initializer_list<std::pair<float, const char*>> intervals) {
        for (const auto& [depth, code] : intervals) {
            log.lithologyDepths.append(depth);
            log.lithologyCodes.add(code);
            log.lithologyComments.add("");
        }
    }
    // Fills two lists that are read side by side, depth with diameter or screen start with screen
    // end. Calls append to what is there.
    static void pairs(FloatLst& a, FloatLst& b, std::initializer_list<std::pair<float, float>> v) {
        for (const auto& [x, y] : v) {
            a.append(x);
            b.append(y);
        }
    }
    // Axis at 1000, depth 0 at 3000, 1 m across = 1000 units, 1 m down = 100.
    Lines draw(int16_t left, int16_t right) {
        // A drawing unit is a tenth of a millimetre, so a scale of 10 gives 10000 / 10 = 1000
        // units a metre and one of 100 gives 100. A depth of 10 m is at 3000 - 1000 = 2000, a
        // length of 0.25 m at 1250.
        log.setDrawingScales(&drawing, 1000, 3000, 10, 100);
        log.drawColumn(drawing, left, right);
        return recorded(drawing);
    }

    // The indexes are declared before the log that points to them, so they are destroyed after it.
    StratoUnitIndex lithology, annulus, screen;
    OBaseDrawing drawing;
    WellLog log;
};

} // namespace

TEST(ColumnScales, DepthsAndLengthsToTheDrawing) {
    // Comes before the log, because a WellLog reads its unit settings on construction.
    TempWindowsDir windows;
    WellLog log;
    log.columnTop = 2000;
    log.verticalScale = 100;
    log.horizontalScale = 20;
    log.xOrigin = 300;
    // 10000 / 100 = 100 units a metre: 2000 - 500 = 1500. Negative depths lie above the ground
    // line.
    EXPECT_EQ(log.depthToY(5), 1500);
    EXPECT_EQ(log.depthToY(-0.5), 2050);
    // Strip 1 lies one columnTop higher: 2 x 2000 - 500 = 3500.
    log.stripIndex = 1;
    EXPECT_EQ(log.depthToY(5), 3500);
    // 10000 / 20 = 500 units a metre from the axis at 300. xToLength undoes it: (200 - 300) / 500
    // = -0.2.
    EXPECT_EQ(log.lengthToX(-0.2), 200);
    EXPECT_EQ(log.lengthToX(0.25), 425);
    EXPECT_FLOAT_EQ(log.xToLength(200), -0.2f);
    // Held to 16 bits; a scale of 0 or below keeps depths on the ground line
    // and lengths on the axis.
    log.stripIndex = 0;
    EXPECT_EQ(log.depthToY(1e6), -32768);
    EXPECT_EQ(log.depthToY(-1e6), 32767);
    EXPECT_EQ(log.lengthToX(1e6), 32767);
    log.verticalScale = 0;
    log.horizontalScale = -5;
    EXPECT_EQ(log.depthToY(25), 2000);
    EXPECT_EQ(log.lengthToX(0.3), 300);
    // With a scale of 0 the depth no longer counts, but strip 3 would put the ground line at 4 x
    // 30000 = 120000, so the limit of 16 bits applies here too.
    log.columnTop = 30000;
    log.stripIndex = 3;
    EXPECT_EQ(log.depthToY(0), 32767);
}

TEST(ColumnScales, FitToRangeAndFitVerticalScale) {
    TempWindowsDir windows;
    WellLog log;
    // The deepest lithology depth sets the length of the column. Without one above 0 there is
    // nothing to fit: no strips, and a scale of 0.
    EXPECT_EQ(log.fitVerticalScale(1500, 0), 0) << "nothing without lithology";
    log.lithologyDepths.append(0);
    EXPECT_EQ(log.fitVerticalScale(1500, 0), 0) << "nor with its deepest depth at 0";
    log.fitToRange(500, 2500);
    EXPECT_EQ(log.verticalScale, 0.0);

    log.lithologyDepths.removeAt(0);
    // 25 m on the 2000 units from 500 to 2500 make 80 units a metre, a scale of 10000 / 80 = 125.
    // The upper bound becomes columnTop.
    log.lithologyDepths.append(25);
    log.fitToRange(500, 2500);
    EXPECT_DOUBLE_EQ(log.verticalScale, 125);
    EXPECT_EQ(log.columnTop, 2500);
    EXPECT_EQ(log.depthToY(0), 2500);
    EXPECT_EQ(log.depthToY(25), 500);
    // Equal bounds leave no units for the depth; the scale of 0 then puts depths on the ground
    // line at 900.
    log.fitToRange(900, 900);
    EXPECT_EQ(log.verticalScale, 0.0) << "no span";
    EXPECT_EQ(log.depthToY(25), 900);

    // The fields up to height are the input, the rest is the result. A vertical scale of 0 asks
    // for one to be fitted, a height of 0 for a drawing as tall as the scale needs.
    struct Case {
        float depth, mph;
        double vertical, horizontal;
        int16_t width, height;
        int strips;
        double fittedVertical, fittedHorizontal;
        int header, drawingHeight, top;
    };
    // First row: with neither scale nor height 500 is taken, so 50 m x 20 = 1000 units plus a
    // header of 100. Second: 2100 less the header leaves 2000 for 50 m, 40 units a metre, a scale
    // of 250; the horizontal scale of 0 becomes 25. Fourth: 200 m at 20 units a metre are 4000,
    // four strips of 1000. Fifth: the same in one strip, 4100 high.
    const Case cases[] = {
        {50, 0.5f, 0, 20, 1500, 0, 1, 500, 20, 100, 1100, 1000},
        {50, 0.5f, 0, 0, 1500, 2100, 1, 250, 25, 100, 2100, 2000},
        // A high measuring point deepens the header, in both passes.
        {50, 4.0f, 0, 20, 1500, 2100, 1, 50 * 10000.0 / (2100 - 180), 20, 173, 2100, 1927},
        {200, 0, 500, 20, 1500, 1100, 4, 500, 20, 100, 1100, 1000},
        {200, 0, 500, 20, 1500, 0, 1, 500, 20, 100, 4100, 4000},
        // Too deep for 16 bits at this scale: the height is held.
        {5000, 0, 100, 20, 1500, 0, 16, 100, 20, 100, 32767, 32667},
    };
    // The header is the measuring point's height on the drawing plus 20, but at least 100. In the
    // third row 40 units a metre give 4 x 40 + 20 = 180; refitting to 2100 - 180 = 1920 gives
    // 38.4, and 4 x 38.4 + 20 = 173.6 is cut to 173. In the last row 5000 m need 500000 units,
    // which take 16 strips of 32667.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.height);
        WellLog l;
        l.lithologyDepths.append(c.depth);
        l.measuringPointHeight = c.mph;
        l.verticalScale = c.vertical;
        l.horizontalScale = c.horizontal;
        // A value other than 0, to show that fitting sets the strip back to 0.
        l.stripIndex = 2;
        EXPECT_EQ(l.fitVerticalScale(c.width, c.height), c.strips);
        EXPECT_NEAR(l.verticalScale, c.fittedVertical, 1e-9);
        EXPECT_DOUBLE_EQ(l.horizontalScale, c.fittedHorizontal);
        EXPECT_EQ(l.headerHeight, c.header);
        EXPECT_EQ(l.drawingHeight, c.drawingHeight);
        EXPECT_EQ(l.columnTop, c.top);
        EXPECT_EQ(l.drawingWidth, c.width);
        EXPECT_EQ(l.stripIndex, 0);
    }
    // A page no taller than its header holds nothing.
    WellLog l;
    // The header takes 100: a page of 100 has no units left for the column, and one of 40 would
    // have fewer than none.
    l.lithologyDepths.append(10);
    EXPECT_EQ(l.fitVerticalScale(1500, 100), 0);
    EXPECT_EQ(l.fitVerticalScale(1500, 40), 0);
}

// Hole, casing and screens alone record nothing, not even a pen, as the last lithology depth is
// the bottom of the column. The second draw needs no clear, because the first left the drawing
// empty.
TEST_F(ColumnTest, NothingWithoutLithology) {
    pairs(log.holeDepths, log.holeDiameters, {{20, 0.3f}});
    pairs(log.casingDepths, log.casingDiameters, {{20, 0.2f}});
    pairs(log.screenStarts, log.screenEnds, {{5, 8}});
    EXPECT_TRUE(draw(900, 1100).empty());
    lithologyTo({{0, "SA"}});
    EXPECT_TRUE(draw(900, 1100).empty()) << "a log 0 m deep";
}

TEST_F(ColumnTest, LithologyOnly) {
    lithologyTo({{10, "SA"}, {25, "CL"}});
    // The order within a region: fills from the top down, the outline pen, left wall, right wall,
    // then a line at the lower end of each interval. The ground line gets none. 10 m is at 2000,
    // 25 m at 500.
    EXPECT_EQ(draw(875, 1125), concat({{"pen 2 0 0"},
                                       fillOps(kSand, 875, 2000, 1125, 3000),
                                       fillOps(kClay, 875, 500, 1125, 2000),
                                       {"pen 2 0 0"},
                                       wallOps(875, 3000, 500),
                                       wallOps(1125, 3000, 500),
                                       acrossOps(875, 1125, 2000),
                                       acrossOps(875, 1125, 500)}));
}

TEST_F(ColumnTest, ScreensWithoutHole) {
    lithologyTo({{10, "SA"}, {20, "CL"}});
    // The screens split the pipe at their ends: blank to 5 m, screen to 8, blank to 12, screen to
    // 15, blank to 20. These ends are at y 2500, 2200, 1800, 1500 and 1000.
    pairs(log.screenStarts, log.screenEnds, {{5, 8}, {12, 15}});
    // Outer thirds of lithology, the middle third of blank pipe and screens.
    auto side = [](int l, int r) {
        // The width of 750 is shared in thirds of 250, so the two sides differ in x alone.
        return concat({fillOps(kSand, l, 2000, r, 3000), fillOps(kClay, l, 1000, r, 2000),
                       {"pen 2 0 0"}, wallOps(l, 3000, 1000), wallOps(r, 3000, 1000),
                       acrossOps(l, r, 2000), acrossOps(l, r, 1000)});
    };
    // The pipe comes after both sides. The outline pen is selected anew for each region, since the
    // fills change the pen.
    EXPECT_EQ(draw(625, 1375),
              concat({{"pen 2 0 0"}, side(625, 875), side(1125, 1375),
                      fillOps(kEmpty, 875, 2500, 1125, 3000),
                      fillOps(kScreen, 875, 2200, 1125, 2500),
                      fillOps(kEmpty, 875, 1800, 1125, 2200),
                      fillOps(kScreen, 875, 1500, 1125, 1800),
                      fillOps(kEmpty, 875, 1000, 1125, 1500), {"pen 2 0 0"},
                      wallOps(875, 3000, 1000), wallOps(1125, 3000, 1000),
                      acrossOps(875, 1125, 2500), acrossOps(875, 1125, 2200),
                      acrossOps(875, 1125, 1800), acrossOps(875, 1125, 1500),
                      acrossOps(875, 1125, 1000)}));
}

TEST_F(ColumnTest, TwoIntervalHole) {
    lithologyTo({{12, "SA"}, {25, "CL"}});
    // Diameters are halved: 0.5 m gives walls at 750 and 1250, 0.25 m at 875 and 1125. A fill ends
    // where the lithology or the wall changes, at 10, 12, 20 and 25 m, so both sand and clay take
    // two rectangles a side. Lines across mark lithology boundaries alone, at 1800 and 500; the
    // steps of the hole belong to the line of the wall.
    pairs(log.holeDepths, log.holeDiameters, {{10, 0.5f}, {20, 0.25f}});
    // The inner wall 0.25 m from the axis to 10 m, 0.125 m to 20 m, then at
    // the axis down to 25 m.
    EXPECT_EQ(draw(500, 1500),
              concat({{"pen 2 0 0"},
                      fillOps(kSand, 500, 2000, 750, 3000),
                      fillOps(kSand, 500, 1800, 875, 2000),
                      fillOps(kClay, 500, 1000, 875, 1800),
                      fillOps(kClay, 500, 500, 1000, 1000),
                      {"pen 2 0 0"},
                      wallOps(500, 3000, 500),
                      {"move 750 3000", "line 750 2000", "line 875 2000", "line 875 1000",
                       "line 1000 1000", "line 1000 500"},
                      acrossOps(500, 875, 1800),
                      acrossOps(500, 1000, 500),
                      fillOps(kSand, 1250, 2000, 1500, 3000),
                      fillOps(kSand, 1125, 1800, 1500, 2000),
                      fillOps(kClay, 1125, 1000, 1500, 1800),
                      fillOps(kClay, 1000, 500, 1500, 1000),
                      {"pen 2 0 0"},
                      {"move 1250 3000", "line 1250 2000", "line 1125 2000", "line 1125 1000",
                       "line 1000 1000", "line 1000 500"},
                      wallOps(1500, 3000, 500),
                      acrossOps(1125, 1500, 1800),
                      acrossOps(1000, 1500, 500)}));
}

TEST_F(ColumnTest, CasingWithoutHole) {
    lithologyTo({{20, "SA"}});
    pairs(log.casingDepths, log.casingDiameters, {{20, 0.25f}});
    EXPECT_EQ(draw(500, 1500), Lines{"pen 2 0 0"}) << "no lithology, and no screens";

    // Without this the second result would start with the pen of the first draw.
    drawing.clear();
    // The pipe takes its width from the casing, half of 0.25 m or 125 units on either side of
    // 1000, and not the middle third as in ScreensWithoutHole.
    pairs(log.screenStarts, log.screenEnds, {{5, 8}});
    EXPECT_EQ(draw(500, 1500),
              concat({{"pen 2 0 0"}, fillOps(kEmpty, 875, 2500, 1125, 3000),
                      fillOps(kScreen, 875, 2200, 1125, 2500),
                      fillOps(kEmpty, 875, 1000, 1125, 2200), {"pen 2 0 0"},
                      wallOps(875, 3000, 1000), wallOps(1125, 3000, 1000),
                      acrossOps(875, 1125, 2500), acrossOps(875, 1125, 2200),
                      acrossOps(875, 1125, 1000)}));
}

TEST_F(ColumnTest, WallsAreCutAtTheLastLithologyDepth) {
    // A hole deeper than the lithology is cut at it; a casing that ends
    // above it ends the screen column there.
    lithologyTo({{20, "SA"}});
    pairs(log.holeDepths, log.holeDiameters, {{30, 0.5f}});
    // The casing's 10 m are at y 2000. The hole's 30 m would be at 0, but its region ends at 1000,
    // the 20 m of the lithology.
    pairs(log.casingDepths, log.casingDiameters, {{10, 0.25f}});
    pairs(log.screenStarts, log.screenEnds, {{2, 5}});
    // An annulus list that ends above the region leaves the rest unfilled.
    log.annulusDepths.append(4);
    log.annulusCodes.add("CEM");
    const Lines ops = draw(500, 1500);
    // Looks for the part as one unbroken run: its inner order is checked, while the mirrored right
    // side need not be listed.
    auto has = [&](const Lines& part) {
        return std::search(ops.begin(), ops.end(), part.begin(), part.end()) != ops.end();
    };
    // Lithology beside the hole wall, 0.25 m out, down to 20 m only.
    EXPECT_TRUE(has(concat({fillOps(kSand, 500, 1000, 750, 3000), {"pen 2 0 0"},
                            wallOps(500, 3000, 1000), wallOps(750, 3000, 1000),
                            acrossOps(500, 750, 1000)})));
    // The annulus: cement to 4 m, then the casing closing to the axis at 20.
    EXPECT_TRUE(has(concat({fillOps(kCement, 750, 2600, 875, 3000), {"pen 2 0 0"},
                            wallOps(750, 3000, 1000),
                            {"move 875 3000", "line 875 2000", "line 1000 2000",
                             "line 1000 1000"},
                            acrossOps(750, 875, 2600)})));
    // The screen column stops with the casing at 10 m; its last boundary
    // (20 m) has no wall.
    EXPECT_TRUE(has(concat({fillOps(kEmpty, 875, 2800, 1125, 3000),
                            fillOps(kScreen, 875, 2500, 1125, 2800),
                            fillOps(kEmpty, 875, 2000, 1125, 2500), {"pen 2 0 0"},
                            wallOps(875, 3000, 2000), wallOps(1125, 3000, 2000),
                            acrossOps(875, 1125, 2800), acrossOps(875, 1125, 2500)})));
    // This is the line at 5 m, the lower end of the screen. As the last operation it shows that
    // the blank pipe below gets no closing line, neither at 10 m nor at 20 m.
    EXPECT_EQ(ops.back(), "line 1125 2500");
}

TEST_F(ColumnTest, ListsOfUnequalLengthAndUnknownCodes) {
    lithologyTo({{10, "SA"}, {20, "XX"}});
    // A depth without a code still makes an interval: the list of depths decides how far the
    // column goes.
    log.lithologyDepths.append(30);
    pairs(log.screenStarts, log.screenEnds, {});
    // A start without an end is no screen. Were it one, the column would be split in thirds with a
    // pipe in the middle.
    log.screenStarts.append(5);
    // 30 m is at y 0, the bottom edge of the drawing. No line across is drawn there, so those at
    // 10 and 20 m are the last.
    const Lines ops = draw(875, 1125);
    // The known code fills; the unknown one and the interval without a code
    // leave their pieces empty, outlined all the same.
    EXPECT_EQ(ops, concat({{"pen 2 0 0"}, fillOps(kSand, 875, 2000, 1125, 3000), {"pen 2 0 0"},
                           wallOps(875, 3000, 0), wallOps(1125, 3000, 0),
                           acrossOps(875, 1125, 2000), acrossOps(875, 1125, 1000)}));
    log.screenUnits = nullptr;
    log.lithologyUnits = nullptr;
    drawing.clear();
    // The sand fill was a brush, a pen and a rectangle. These three lines go, the outline stays.
    EXPECT_EQ(draw(875, 1125).size(), ops.size() - 3) << "no index: no fills";
}

TEST_F(ColumnTest, FullConstructionWithLabelsAndStickUp) {
    lithologyTo({{10, "SA"}, {20, "CL"}});
    pairs(log.holeDepths, log.holeDiameters, {{20, 0.5f}});
    pairs(log.casingDepths, log.casingDiameters, {{20, 0.25f}});
    pairs(log.screenStarts, log.screenEnds, {{12, 18}});
    log.annulusDepths.append(2);
    log.annulusCodes.add("CEM");
    log.annulusDepths.append(20);
    log.annulusCodes.add("GP");
    log.measuringPointHeight = 0.5f;
    log.verticalScale = 100;
    log.horizontalScale = 10;
    // At 100 units a metre 20 m make 2000. The header stays at 100, as 0.5 x 100 + 20 = 70 is
    // below that. The draw helper is not used here, since it would set its own axis and scales
    // over the fitted ones.
    ASSERT_EQ(log.fitVerticalScale(1500, 0), 1);
    EXPECT_EQ(log.drawingHeight, 2100);
    log.xOrigin = 750;
    // Labels stand in the middle of these columns, at 100 + 100 = 200 and 1300 + 100 = 1400. The
    // columns drawn above leave the fields unset and record no labels.
    log.holeLabelX = 100;
    log.holeLabelWidth = 200;
    log.casingLabelX = 1300;
    log.casingLabelWidth = 200;
    log.labelLineColour = 0x000000FF;
    // The order is stick-up, lithology left and right, hole labels, annulus left and right, casing
    // labels, pipe and screens. The hole's walls are at 500 and 1000, the casing's at 625 and 875.
    // The stick-up has the width of the casing and rises to 2000 + 0.5 x 100 = 2050.
    log.drawColumn(drawing, 375, 1125);

    // Depth 0 at 2000 and 20 m at the bottom edge (0), lengths 1000 units a
    // metre from 750; labels 35 units high (10 points on 150 mm).
    const Lines labels = {"pen 1 0 255", "font 'Arial' 0 0 0"};
    EXPECT_EQ(recorded(drawing),
              concat({{"pen 2 0 0"},
                      {"move 625 2000", "line 625 2050", "line 875 2050", "line 875 2000"},
                      fillOps(kSand, 375, 1000, 500, 2000), fillOps(kClay, 375, 0, 500, 1000),
                      {"pen 2 0 0"}, wallOps(375, 2000, 0), wallOps(500, 2000, 0),
                      acrossOps(375, 500, 1000),
                      fillOps(kSand, 1000, 1000, 1125, 2000), fillOps(kClay, 1000, 0, 1125, 1000),
                      {"pen 2 0 0"}, wallOps(1000, 2000, 0), wallOps(1125, 2000, 0),
                      acrossOps(1000, 1125, 1000),
                      labels, {"text '0.5' 200 1000 35 0 18", "text '20' 200 0 35 0 10"},
                      acrossOps(100, 300, 0),
                      fillOps(kCement, 500, 1800, 625, 2000),
                      fillOps(kGravelPack, 500, 0, 625, 1800), {"pen 2 0 0"},
                      wallOps(500, 2000, 0), wallOps(625, 2000, 0), acrossOps(500, 625, 1800),
                      fillOps(kCement, 875, 1800, 1000, 2000),
                      fillOps(kGravelPack, 875, 0, 1000, 1800), {"pen 2 0 0"},
                      wallOps(875, 2000, 0), wallOps(1000, 2000, 0), acrossOps(875, 1000, 1800),
                      labels, {"text '0.25' 1400 1000 35 0 18", "text '20' 1400 0 35 0 10"},
                      acrossOps(1300, 1500, 0),
                      fillOps(kEmpty, 625, 800, 875, 2000), fillOps(kScreen, 625, 200, 875, 800),
                      fillOps(kEmpty, 625, 0, 875, 200), {"pen 2 0 0"},
                      wallOps(625, 2000, 0), wallOps(875, 2000, 0), acrossOps(625, 875, 800),
                      acrossOps(625, 875, 200)}));
}

TEST_F(ColumnTest, IntervalLabelsKeepClearOfTheEdges) {
    // Labels in feet and inches: none for an interval within a text height
    // of the top, a value only where its interval has room, a depth only
    // above the bottom.
    log.lengthFactor = 0.3048;
    // Factors are metres per unit, and the stored metres are divided by them: 6.096 / 0.3048 = 20
    // ft, 0.2032 / 0.0254 = 8 in.
    log.diameterFactor = 0.0254;
    log.drawingWidth = 3000;
    log.drawingHeight = 2100;
    log.headerHeight = 100;
    log.columnTop = 2000;
    log.verticalScale = 100;
    // The labels are drawn here without fitVerticalScale or setDrawingScales, so the fields these
    // would set are filled in by hand.
    log.drawing = &drawing;
    FloatLst depths, values;
    // The first depth is at about 1970, less than 70 below the top. It is skipped without moving
    // the start of the next interval: 8 stands midway between 2000 and 1390, at 1695. The last
    // depth would be at -1048; its interval is cut at 0, so 6 stands at 695 and the depth is left
    // out.
    pairs(depths, values, {{0.3048f, 0.3048f}, {6.096f, 0.2032f}, {30.48f, 0.1524f}});
    log.drawIntervalLabels(depths, values, 0, 100);
    // t = 3000 / 1500 x 10 x 254 / 72 = 70.
    EXPECT_EQ(recorded(drawing),
              concat({{"pen 1 0 0", "font 'Arial' 0 0 0"},
                      {"text '8' 50 1695 70 0 18", "text '20' 50 1390 70 0 10"},
                      acrossOps(0, 100, 1390),
                      {"text '6' 50 695 70 0 18"}}));
}

TEST_F(ColumnTest, DrawLithologyAsAStrip) {
    // The boundaries are at 2000, 1000 and 0. The strip drawn below covers 5 m to 18 m, so the
    // third interval lies outside it and records nothing.
    lithologyTo({{10, "SA"}, {20, "CL"}, {30, "SA"}});
    log.setDrawingScales(&drawing, 0, 3000, 10, 100);
    // Clipped to y 1200..2500: the first box loses its top edge, the last
    // its bottom edge.
    log.drawLithology(drawing, 100, 200, 1200, 2500);
    EXPECT_EQ(recorded(drawing),
              concat({fillOps(kSand, 100, 2000, 200, 2500),
                      {"pen 2 0 0", "move 100 2000", "line 100 2500", "move 200 2500",
                       "line 200 2000", "line 100 2000"},
                      fillOps(kClay, 100, 1200, 200, 2000),
                      {"pen 2 0 0", "move 100 1200", "line 100 2000", "line 200 2000",
                       "line 200 1200"}}));
}

TEST_F(ColumnTest, AFullColumnAsAPicture) {
    // The sample units, the installation's screen symbols.
    StratoUnitIndex units, fillings, screens;
    for (auto [index, path] : {std::pair{&units, sourceDir() + "/samples/units.dlt"},
                               std::pair{&fillings, sourceDir() + "/samples/annulus.dlt"},
                               std::pair{&screens, sourceDir() + "/install/screen.dlt"}}) {
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // The result 0 is success; the path in the message tells which of the three files failed.
        ASSERT_EQ(readUnitFile(in, *index), 0) << path;
    }
    // Replaces the fixture's indexes by these local ones, which have to live until the column is
    // drawn.
    log.lithologyUnits = &units;
    log.annulusUnits = &fillings;
    log.screenUnits = &screens;
    // Hides the fixture's index of the same name for the rest of the test; the log points to units
    // by now.
    const std::pair<float, const char*> lithology[] = {
        {0.6f, "TS"}, {3.5f, "CL"}, {12, "FS"}, {18, "MS"}, {24, "SICL"},
        {30, "SG"},   {40, "GR"},   {44, "CS"}, {48, "MARL"}};
    for (const auto& [depth, code] : lithology) {
        log.lithologyDepths.append(depth);
        log.lithologyCodes.add(code);
        log.lithologyComments.add("");
    }
    pairs(log.holeDepths, log.holeDiameters, {{20, 0.6f}, {48, 0.45f}});
    pairs(log.casingDepths, log.casingDiameters, {{46, 0.25f}});
    pairs(log.screenStarts, log.screenEnds, {{31, 39}, {41, 44}});
    const std::pair<float, const char*> annulusFill[] = {
        {1.5f, "CEM"}, {26, "BF"}, {28, "BENT"}, {29.5f, "FSND"}, {48, "GP"}};
    for (const auto& [depth, code] : annulusFill) {
        log.annulusDepths.append(depth);
        log.annulusCodes.add(code);
    }
    log.measuringPointHeight = 0.6f;
    // 10000 / 250 = 40 units a metre: 48 m make 1920, and with the header of 100 the drawing is
    // 2020 high.
    log.verticalScale = 250;
    log.horizontalScale = 10;
    ASSERT_EQ(log.fitVerticalScale(1000, 0), 1);
    log.xOrigin = 500;
    log.holeLabelX = 40;
    log.holeLabelWidth = 120;
    log.casingLabelX = 840;
    log.casingLabelWidth = 120;
    log.labelLineColour = RGB(0, 0, 160);
    log.drawColumn(drawing, 150, 850);
    const int w = log.drawingWidth, h = log.drawingHeight;
    drawing.setSize(static_cast<int16_t>(w), static_cast<int16_t>(h));

    // At 254 dots per inch a pixel is one drawing unit.
    const QImage image = playedPicture(drawing, w, h, 254, binaryDir() + "/welllog_column.png");
    // Picture rows run down from the top: y = h - drawing y.
    auto at = [&](int x, int y) { return image.pixelColor(x, h - y); };
    // An unknown code gives an invalid colour, which equals that of no pixel, so the comparison
    // fails instead of following a null pointer.
    auto unitColour = [](StratoUnitIndex& index, const char* code) {
        const StratoUnit* u = index.find(code);
        return u ? QColor(getRed(u->background), getGreen(u->background), getBlue(u->background))
                 : QColor();
    };
    // Clay beside the hole at 2 m; cement in the annulus at 1 m; blank pipe
    // inside the casing at 10 m.
    const int y2 = log.depthToY(2), y1 = log.depthToY(1), y10 = log.depthToY(10);
    // The hole's radius of 0.3 m puts its left wall at 500 - 300 = 200, so x 170 is in the
    // lithology that starts at 150. The colours compared are backgrounds: a point moved onto a
    // wall or a pattern stroke would fail.
    EXPECT_EQ(at(170, y2), unitColour(units, "CL"));
    // 0.2 m left of the axis is x 300, between the hole wall at 200 and the casing wall at 375.
    EXPECT_EQ(at(log.lengthToX(-0.2), y1), unitColour(fillings, "CEM"));
    // x 550 is inside the casing, which reaches to 625, and 10 m is well above the first screen at
    // 31 m.
    EXPECT_EQ(at(log.lengthToX(0.05), y10), unitColour(screens, "EMPTY"));
    // The stick-up rises above the ground line; nothing below the log.
    EXPECT_EQ(at(log.lengthToX(-0.125), log.depthToY(-0.3)), QColor(0, 0, 0));
}
