// Area filling through a coordinate system: pieces of at most 50 points
// inside clip pushes, a window area, a holed area cut to a window, the fill
// of outward rings, and areas whose points halving cannot separate.
#include "linestrings.h"
#include "xycs_fixture.h"

#include "graphics/area.h"
#include "graphics/polypoly.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// n points on a circle, clockwise with y up, closed.
Points circle(float cx, float cy, float r, int n) {
    Points p;
    // The angle runs from 0 down towards -2 pi, so the first point is (cx + r, cy) and the order
    // is clockwise. The list holds n different points; the closing one comes with endString, so 39
    // points make a ring of 40.
    for (int k = 0; k < n; ++k) {
        double t = -2 * std::numbers::pi * k / n;
        p.emplace_back(static_cast<float>(cx + r * std::cos(t)), static_cast<float>(cy + r * std::sin(t)));
    }
    return p;
}

// A poly-polygon record taken apart again.
struct Rings {
    std::vector<int> counts;
    std::vector<std::pair<int, int>> points;
};

// Expects words such as "polypolygon 5 5 : 10,10 10,50 ...": ring sizes up to the lone colon, then
// x,y pairs in one flat list. The sizes are what divides that list into rings again.
Rings parsePolyPolygon(const std::string& line) {
    Rings r;
    std::istringstream in(line.substr(std::string("polypolygon").size()));
    std::string w;
    while (in >> w && w != ":")
        r.counts.push_back(std::stoi(w));
    while (in >> w) {
        size_t comma = w.find(',');
        r.points.emplace_back(std::stoi(w.substr(0, comma)), std::stoi(w.substr(comma + 1)));
    }
    return r;
}

// Even-odd test of a point against one record's rings.
bool insideRings(const Rings& r, double x, double y) {
    // One parity runs over all the rings together, so a point in a hole is flipped by the outer
    // ring and again by the hole, and ends outside. Ring direction plays no part.
    bool in = false;
    size_t start = 0;
    for (int n : r.counts) {
        // j trails i by one and starts at the last point, so the edge from last to first is tested
        // too. In a ring that repeats its first point this edge has no length and flips nothing.
        for (size_t i = 0, j = static_cast<size_t>(n) - 1; i < static_cast<size_t>(n); j = i++) {
            auto [xi, yi] = r.points[start + i];
            auto [xj, yj] = r.points[start + j];
            // Counts edges crossed by a ray to the right. With y strictly compared at both ends, a
            // vertex at the ray's height is not counted twice where the outline passes through it,
            // and a level edge fails the first test, so yj - yi is never zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / static_cast<double>(yj - yi) + xi)
                in = !in;
        }
        start += static_cast<size_t>(n);
    }
    return in;
}

class AreaFillTest : public XYTest {
protected:
    // 0..1000 both ways; the axes first.
    void makeSystem(XYCoordSys& cs) { makeAxesSystem(cs, 1000, 1000, 500); }
    Lines fillOps(XYCoordSys& cs) { return recordedOps(cs); }
};

} // namespace

TEST_F(AreaFillTest, FortyPointsAreOnePiece) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    Area a;
    addString(a, circle(500, 500, 100, 39));
    a.endString();
    ASSERT_EQ(a.pointCount(0), 40);
    cs.fillAreas(&a, nullptr);
    Lines ops = fillOps(cs);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0], "cliprect 0 0 1000 1000");
    EXPECT_EQ(ops[1], "pen 0 5 0");
    Rings r = parsePolyPolygon(ops[2]);
    EXPECT_EQ(r.counts, std::vector<int>{40});
    // The circle's first point, 500 + 100 across at height 500, is recorded with the same numbers:
    // one world unit is one recorded unit in this system.
    EXPECT_EQ(r.points.front(), std::make_pair(600, 500));
    EXPECT_EQ(ops[3], "pop");
}

TEST_F(AreaFillTest, LargeAreasAreCutIntoPiecesThatTogetherCoverThem) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    Area a;
    // With its closing point the ring has 120 points, more than two pieces of 50 can hold, hence
    // at least three pieces below.
    addString(a, circle(500, 500, 300, 119));
    a.endString();
    cs.fillAreas(&a, nullptr);
    Lines ops = fillOps(cs);
    std::vector<Rings> pieces;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].rfind("polypolygon", 0) != 0) continue;
        // Each piece inside its own push and pop of the frame.
        ASSERT_GE(i, 2u);
        EXPECT_EQ(ops[i - 2], "cliprect 0 0 1000 1000");
        EXPECT_EQ(ops[i - 1], "pen 0 5 0");
        ASSERT_LT(i + 1, ops.size());
        EXPECT_EQ(ops[i + 1], "pop");
        pieces.push_back(parsePolyPolygon(ops[i]));
        EXPECT_LE(pieces.back().points.size(), 50u);
    }
    EXPECT_GT(pieces.size(), 2u);
    // Four records a piece (clip, pen, polygon, pop) must account for the whole recording, so
    // nothing is drawn outside a push.
    EXPECT_EQ(ops.size(), 4 * pieces.size());
    // Every point well inside lies in exactly one piece, none well outside.
    for (int y = 5; y < 1000; y += 10)
        for (int x = 5; x < 1000; x += 10) {
            double d = std::hypot(x - 500.0, y - 500.0);
            // Recorded corners are whole units and the outline is made of chords, so points within
            // 4 units of the circle could fall on either side and are not judged.
            if (std::fabs(d - 300) < 4) continue;
            int n = 0;
            for (const Rings& r : pieces)
                n += insideRings(r, x, y);
            // Overlapping pieces would give 2 and a gap between them 0, so this checks the cuts as
            // well as the outline.
            EXPECT_EQ(n, d < 300 ? 1 : 0) << x << ", " << y;
        }
}

TEST_F(AreaFillTest, AHoledAreaCutToAWindowArea) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeAxesSystem(cs, 100, 100, 50);
    Area main;
    addString(main, {{10, 10}, {10, 90}, {90, 90}, {90, 10}});
    addString(main, {{40, 40}, {60, 40}, {60, 60}, {40, 60}}); // the hole
    main.endString();
    Area window;
    addString(window, {{0, 0}, {0, 50}, {50, 50}, {50, 0}});
    window.endString();
    cs.fillAreasInWindow(&main, nullptr, &window);
    // Both rings are cut at 50: the outer one from 10..90 to 10..50, the hole from 40..60 to
    // 40..50, each still running its own way round. The two pops match the two clips, rectangle
    // and window polygon.
    const Lines expected = {
        "cliprect 0 0 100 100",
        "clippolygons [ 0,50 50,50 50,0 0,0 0,50 ]",
        "pen 0 5 0",
        "polypolygon 5 5 : 10,10 10,50 50,50 50,10 10,10 40,40 50,40 50,50 40,50 40,40",
        "pop",
        "pop",
    };
    EXPECT_EQ(fillOps(cs), expected);
}

TEST_F(AreaFillTest, WindowAreasThatLeaveNothing) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    Area a;
    addString(a, circle(500, 500, 100, 20));
    a.endString();
    // A window whose box lies outside the coordinate system's window.
    Area far;
    addString(far, {{2000, 2000}, {2000, 2100}, {2100, 2100}, {2100, 2000}});
    far.endString();
    cs.fillAreasInWindow(&a, nullptr, &far);
    // A window of one point: a box of no width.
    Area flat;
    flat.newString();
    flat.addPoint(100, 100);
    cs.fillAreasInWindow(&a, nullptr, &flat);
    // An area with nothing in the window.
    Area outside;
    addString(outside, {{-50, -50}, {-50, -10}, {-10, -10}, {-10, -50}});
    outside.endString();
    cs.fillAreas(&outside, nullptr);
    // The three fills share one recording, so a record from any of them fails here. Being empty,
    // it also leaves the counts below to the last fill alone.
    EXPECT_TRUE(fillOps(cs).empty());

    // With a window area, every piece pushes and pops twice.
    Area big;
    addString(big, circle(500, 500, 400, 99));
    big.endString();
    Area win;
    addString(win, {{100, 100}, {100, 900}, {900, 900}, {900, 100}});
    win.endString();
    cs.fillAreasInWindow(&big, nullptr, &win);
    Lines ops = fillOps(cs);
    int pushes = 0, polygons = 0, pops = 0, pieces = 0;
    for (const std::string& l : ops) {
        // The prefix "clip" matches both cliprect and clippolygons, which is why a piece counts as
        // two pushes.
        pushes += l.rfind("clip", 0) == 0;
        polygons += l.rfind("clippolygons", 0) == 0;
        pops += l == "pop";
        pieces += l.rfind("polypolygon", 0) == 0;
    }
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(polygons, pieces);
    EXPECT_EQ(pushes, 2 * pieces);
    EXPECT_EQ(pops, 2 * pieces);
}

TEST_F(AreaFillTest, OneLeafTakesEveryStringWithPoints) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    Area a;
    addString(a, {{10, 10}, {10, 20}, {20, 20}});
    a.newString(); // empty: left out
    a.newString();
    a.addPoint(30, 30);
    a.addPoint(40, 40); // two points: a degenerate ring
    Area b;
    b.newString();
    b.addPoint(50, 50);
    // Strings of both areas go into one record, those of the first area before those of the
    // second. The triangle is recorded with 4 points, its first repeated, while the strings of two
    // and one points keep their counts.
    cs.fillLeaf(&a, &b, nullptr);
    const Lines expected = {
        "cliprect 0 0 1000 1000",
        "pen 0 5 0",
        "polypolygon 4 2 1 : 10,10 10,20 20,20 10,10 30,30 40,40 50,50",
        "pop",
    };
    EXPECT_EQ(fillOps(cs), expected);

    // The list has one array for each string with points, so the empty string takes no place and
    // list[1] is the two-point string. It is given back through freePointArrays.
    PointArray** list = cs.toPointArrays(&a);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(pointArrayCount(list), 2);
    EXPECT_EQ(list[0]->count(), 4);
    EXPECT_EQ((*list[1])[1], (ShortPoint{40, 40}));
    XYCoordSys::freePointArrays(list);
    EXPECT_EQ(cs.toPointArrays(nullptr), nullptr);
}

TEST_F(AreaFillTest, PointsHalvingCannotSeparateAreRecordedAsTheyAre) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    // Sixty corners a few float steps apart.
    Points p;
    float x = 500, y = 500;
    // Each step moves x or y to the next float, about 0.00003 at 500, so the whole staircase spans
    // less than 0.001. Halving soon comes to neighbouring floats with no value between them to cut
    // at.
    for (int k = 0; k < 30; ++k) {
        p.emplace_back(x, y);
        x = std::nextafter(x, 1000.0f);
        p.emplace_back(x, y);
        y = std::nextafter(y, 1000.0f);
    }
    p.emplace_back(x, 400);
    p.emplace_back(400, 400);
    Area a;
    addString(a, p);
    a.endString();
    ASSERT_GT(a.pointCount(0), 60);
    cs.fillAreas(&a, nullptr);
    Lines ops = fillOps(cs);
    size_t points = 0;
    for (const std::string& l : ops)
        if (l.rfind("polypolygon", 0) == 0) points += parsePolyPolygon(l).points.size();
    // Cutting may add points along the cuts, so only a lower bound is sure. Getting here also
    // shows that the halving ended.
    EXPECT_GE(points, 60u);
}

TEST_F(AreaFillTest, DrawingAnAreaFillsItThenDrawsItsRings) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs);
    Area a;
    a.setFill(0x00FF00, 0x0000FF, 0);
    addString(a, {{100, 100}, {100, 200}, {200, 200}, {200, 100}});
    a.setPen(1, 0, 0x112233);
    a.draw(cs);
    // Colours are recorded in decimal: 0x00FF00 is 65280 and 0x112233 is 1122867. The fill's clip
    // is popped before the outline starts, and the outline's last line returns to its first point.
    const Lines expected = {
        "pen 0 5 0",
        "mask 0",
        "fill 65280 255",
        "cliprect 0 0 1000 1000",
        "pen 0 5 0",
        "polypolygon 5 : 100,100 100,200 200,200 200,100 100,100",
        "pop",
        "font 'Arial' 0 0 0",
        "pen 1 0 1122867",
        "move 100 100",
        "line 100 200",
        "line 200 200",
        "line 200 100",
        "line 100 100",
    };
    EXPECT_EQ(fillOps(cs), expected);

    // Outward rings fill the window outside them: the frame ring joins them.
    XYCoordSys cs2;
    ObjRef keep2(cs2.ref);
    makeSystem(cs2);
    Area out;
    // Counterclockwise, so the signed area is negative and the inside lies outside the square. The
    // frame ring added to the record runs the other way, along the window's corners.
    addString(out, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    out.draw(cs2);
    Lines ops = fillOps(cs2);
    ASSERT_GE(ops.size(), 6u);
    EXPECT_EQ(ops[1], "mask 1");
    EXPECT_EQ(ops[5], "polypolygon 5 5 : 100,100 200,100 200,200 100,200 100,100 "
                      "0,1000 1000,1000 1000,0 0,0 0,1000");

    // An area set without rings fills nothing.
    XYCoordSys cs3;
    ObjRef keep3(cs3.ref);
    makeSystem(cs3);
    Area none;
    none.draw(cs3);
    // The pen, mask, fill and font records are written even without rings; what is absent is the
    // clip, the polygon and the outline. No setter was called, so these are the defaults, with
    // both fill colours white (16777215).
    EXPECT_EQ(fillOps(cs3), (Lines{"pen 0 5 0", "mask 1", "fill 16777215 16777215", "font 'Arial' 0 0 0",
                                   "pen 2 0 0"}));
}
