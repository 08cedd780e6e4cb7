// Filled areas: the inside test and the signed area, with rings of both
// orientations, holes, vertices straight above the point and flat sets;
// splitting and cutting to a rectangle.
#include "linestrings.h"

#include "graphics/area.h"
#include "platform/core/classregistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// With y up, clockwise: up the left side, along the top, down the right.
const Points kSquare = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const Points kSquareCcw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct Probe {
    float x, y;
    int inside;
};

void expectInside(Area& a, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(a.areaAt(p.x, p.y), p.inside) << p.x << ", " << p.y;
}

} // namespace

TEST(AreaInside, RingOrientationDecidesWhichSideIsInside) {
    Area cw;
    addString(cw, kSquare);
    EXPECT_FALSE(cw.indexValid());
    expectInside(cw, {{5, 5, 1}, {0.5f, 9.5f, 1}, {15, 5, 0}, {5, 10.3f, 0}, {-3, -3, 0}, {5, -0.01f, 0}});
    EXPECT_TRUE(cw.indexValid());
    EXPECT_DOUBLE_EQ(cw.signedArea(), 100);
    // Building the index closed the ring.
    EXPECT_EQ(cw.pointCount(0), 5);

    Area ccw;
    addString(ccw, kSquareCcw);
    expectInside(ccw, {{5, 5, 0}, {15, 5, 1}, {5, 10.3f, 1}, {-3, -3, 1}, {1000, 1000, 1}});
    EXPECT_DOUBLE_EQ(ccw.signedArea(), -100);

    // An outer ring with a hole running the other way.
    Area holed;
    addString(holed, kSquare);
    addString(holed, {{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    expectInside(holed, {{5, 5, 0}, {1, 5, 1}, {8, 8, 1}, {5, 2, 1}, {5, 7.5f, 1}, {12, 5, 0}});
    EXPECT_DOUBLE_EQ(holed.signedArea(), 84);

    Area empty;
    EXPECT_EQ(empty.areaAt(0, 0), 0);
    EXPECT_FALSE(empty.indexValid());

    const ClassInfo* info = ClassRegistry::instance().find("Area");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "LinStr");
}

TEST(AreaInside, PointsStraightBelowAVertex) {
    // A diamond, clockwise: bottom, left, top, right corners.
    Area diamond;
    addString(diamond, {{5, 0}, {0, 5}, {5, 10}, {10, 5}});
    // Below the top corner: the segment leaving it to the right counts.
    expectInside(diamond, {{5, 5, 1}, {5, 9.9f, 1}});
    // Below the right corner: neither segment counts.
    expectInside(diamond, {{10, 0, 0}, {10, 4, 0}});

    // Below the left corner of a wedge (outside it): both segments leave the
    // corner to the right, rising, and meet the ray at the same height; the
    // lower one just right of the corner decides, whichever is met first.
    Area wedge;
    addString(wedge, {{10, 6}, {0, 5}, {10, 9}});
    addString(wedge, {{20, -10}, {20, -9}, {21, -9}, {21, -10}}); // widens the index
    expectInside(wedge, {{0, 0, 0}, {0, 4, 0}, {1, 5.2f, 1}, {1, 5.5f, 0}, {5, 0, 0}});
}

TEST(AreaInside, AHoleBelowALongSlopedEdgeIsFound) {
    // The sloped top edge is entered in every row from 10 up; the hole's top
    // edge only in its own row, above the probe's.
    Area a;
    addString(a, {{0, 0}, {0, 10}, {100, 100}, {100, 0}});
    addString(a, {{45, 15}, {55, 15}, {55, 25}, {45, 25}});
    expectInside(a, {{50, 20, 0}, {50, 40, 1}, {20, 5, 1}, {50, 12, 1}, {50, 60, 0}});
}

TEST(AreaInside, OutsideTheIndexAndAfterChanges) {
    Area a;
    addString(a, kSquare);
    EXPECT_EQ(a.areaAt(50, 50), 0);
    // A second, larger outward ring makes the total negative.
    addString(a, {{-20, -20}, {30, -20}, {30, 30}, {-20, 30}});
    EXPECT_FALSE(a.indexValid());
    EXPECT_EQ(a.areaAt(500, 500), 1); // far outside the rebuilt index
    EXPECT_LT(a.signedArea(), 0);
    EXPECT_EQ(a.areaAt(5, 5), 1);   // inside the square
    EXPECT_EQ(a.areaAt(20, 20), 0); // between them

    // A copy of a set with a valid index has its own at once.
    Area copy(a);
    EXPECT_TRUE(copy.indexValid());
    EXPECT_EQ(copy.areaAt(20, 20), 0);
    EXPECT_EQ(copy.fillMode(), 1);
    a.setFill(0x123456, 0x654321, 0x1100);
    EXPECT_EQ(a.fillMode(), 0);
    EXPECT_EQ(a.screenFill(), 0x123456u);
    Area copy2(a);
    EXPECT_EQ(copy2.printerFill(), 0x654321u);
    EXPECT_EQ(copy2.fillMode(), 0);
}

TEST(AreaInside, FlatSetsEncloseNothing) {
    // All points on one x (or one y): no cell width to divide by, no area.
    Area vertical;
    addString(vertical, {{5, 0}, {5, 10}, {5, 20}});
    Area horizontal;
    addString(horizontal, {{0, 5}, {10, 5}, {20, 5}});
    for (Area* a : {&vertical, &horizontal}) {
        expectInside(*a, {{5, 5, 0}, {5, 4, 0}, {10, 0, 0}, {100, 100, 0}});
        EXPECT_DOUBLE_EQ(a->signedArea(), 0);
    }
}

TEST(AreaInside, APointThatIsNoNumberStaysInsideTheIndex) {
    // A damaged stored ring: the index files the segments at the point that
    // is no number in a cell of its own, and still answers for the others.
    Area a;
    addString(a, {{0, 0}, {0, 10}, {10, 10}, {std::nanf(""), 5}, {10, 0}});
    a.endString();
    EXPECT_EQ(a.areaAt(-5, 5), 0);
    a.areaAt(5, 5);
    a.areaAt(std::nanf(""), 5);
}

TEST(AreaCutting, SplittingASquareAtALine) {
    Area sq;
    addString(sq, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    sq.endString();
    std::unique_ptr<Area> lower, upper;
    sq.splitAtX(1, lower, upper);
    ASSERT_EQ(lower->stringCount(), 1);
    ASSERT_EQ(upper->stringCount(), 1);
    EXPECT_EQ(pointsOf(*lower, 0), (Points{{0, 0}, {0, 2}, {1, 2}, {1, 0}, {0, 0}}));
    EXPECT_EQ(pointsOf(*upper, 0), (Points{{1, 2}, {2, 2}, {2, 0}, {1, 0}, {1, 2}}));
    lower->buildPolygons();
    EXPECT_DOUBLE_EQ(lower->signedArea(), 2);

    sq.splitAtY(0.5f, lower, upper);
    EXPECT_EQ(pointsOf(*lower, 0), (Points{{0, 0}, {0, 0.5f}, {2, 0.5f}, {2, 0}, {0, 0}}));
    EXPECT_EQ(pointsOf(*upper, 0), (Points{{0, 0.5f}, {0, 2}, {2, 2}, {2, 0.5f}, {0, 0.5f}}));

    // A ring that crosses the line twice gives one ring a side, joined along it.
    Area u;
    addString(u, {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {2, 1}, {2, 4}, {3, 4}, {3, 0}});
    u.endString();
    u.splitAtY(2, lower, upper);
    EXPECT_EQ(upper->stringCount(), 1);
    EXPECT_EQ(pointsOf(*upper, 0),
              (Points{{0, 2}, {0, 4}, {1, 4}, {1, 2}, {2, 2}, {2, 4}, {3, 4}, {3, 2}, {0, 2}}));

    // Strings of fewer than 3 points are passed over; a side that gets
    // fewer than 3 points keeps an empty string.
    Area small;
    small.newString();
    small.addPoint(0, 0);
    small.addPoint(1, 1);
    small.splitAtX(0.5f, lower, upper);
    EXPECT_EQ(lower->stringCount(), 0);
    Area corner;
    addString(corner, {{0, 0}, {0, 1}, {3, 1}, {3, 0}});
    corner.endString();
    corner.splitAtX(3, lower, upper);
    EXPECT_EQ(upper->stringCount(), 1);
    EXPECT_EQ(upper->pointCount(0), 0);
}

TEST(AreaCutting, ClippingToARectangleKeepsTheInsideOfEveryRing) {
    Area a;
    addString(a, {{-5, -5}, {-5, 15}, {15, 15}, {15, -5}});
    addString(a, {{20, 20}, {20, 30}, {30, 30}, {30, 20}}); // wholly outside
    a.endString();
    std::unique_ptr<Area> c = a.clipToRect(0, 0, 10, 10);
    // The outside ring is emptied by the first cut and passed over after it.
    ASSERT_EQ(c->stringCount(), 1);
    EXPECT_EQ(pointsOf(*c, 0), (Points{{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}}));

    float x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    c->bounds(x0, y0, x1, y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 10);
    Area none;
    none.bounds(x0, y0, x1, y1); // no strings: nothing set
    EXPECT_EQ(x1, 10);
}
