// Poly-polygons built ring by ring and polygons cut to rectangles.
#include "graphics/polypoly.h"

#include "platform/core/classregistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Copies the points into a vector so that a test can compare a whole outline, order included, with
// one check. A null array reads as no points.
std::vector<ShortPoint> pointsOf(const PointArray* a) {
    return a ? std::vector<ShortPoint>(a->begin(), a->end()) : std::vector<ShortPoint>{};
}

// All rings lie one after the other in a single flat array, so this gives them joined together;
// countsOf tells where each one ends.
std::vector<ShortPoint> pointsOf(const PolyPoly& p) {
    return std::vector<ShortPoint>(p.points(), p.points() + p.pointCount());
}

std::vector<int16_t> countsOf(const PolyPoly& p) {
    return std::vector<int16_t>(p.counts(), p.counts() + p.ringCount());
}

// One call of clipPolygonToRect and the exact outline it must give. The comparison is point by
// point, so the same shape begun at another vertex fails the case.
struct ClipCase {
    const char* what;
    PointArray polygon;
    int left, top, right, bottom;
    std::vector<ShortPoint> want; // empty: null result
};

} // namespace

TEST(PolygonClip, CutsEdgeByEdgeWithIntegerCrossings) {
    // In the diamond case the side from (-5,5) to (5,-5) runs exactly through the corner (0,0). It
    // is cut there by both the left and the top edge, which is why each corner of the square turns
    // up twice among the eight points.
    const std::vector<ClipCase> cases = {
        {"triangle over the left edge",
         {{0, 0}, {20, 0}, {0, 20}},
         5,
         -10,
         30,
         30,
         {{5, 15}, {5, 0}, {20, 0}}},
        {"diamond over all four edges: coinciding points are kept",
         {{-5, 5}, {5, -5}, {15, 5}, {5, 15}},
         0,
         0,
         10,
         10,
         {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 10}, {0, 0}}},
        // 70 / -20 = -3.5 is cut toward zero to -3, not down to -4.
        {"negative quotient cut toward zero",
         {{-10, 0}, {10, -7}, {10, 10}},
         0,
         -20,
         20,
         20,
         {{0, 5}, {0, -3}, {10, -7}, {10, 10}}},
        // (32000 + 32000) * (-32000 - 32700) passes 32 bits.
        {"far-apart points",
         {{-32000, -32000}, {32700, 32700}, {-32000, 32700}},
         32000,
         -32768,
         32767,
         32767,
         {{32000, 32700}, {32000, 32000}, {32700, 32700}}},
        {"wholly inside comes back unchanged",
         {{3, 4}, {8, 2}, {6, 9}},
         0,
         0,
         10,
         10,
         {{3, 4}, {8, 2}, {6, 9}}},
        {"points on the boundary stay",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         0,
         0,
         10,
         10,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"a vertex touching the edge from inside",
         {{5, 5}, {10, 2}, {7, 8}},
         0,
         0,
         10,
         10,
         {{5, 5}, {10, 2}, {7, 8}}},
        {"wholly outside", {{20, 20}, {30, 20}, {25, 30}}, 0, 0, 10, 10, {}},
        {"beyond one edge, level with the rectangle",
         {{-9, 2}, {-3, 2}, {-5, 8}},
         0,
         0,
         10,
         10,
         {}},
        {"no points", {}, 0, 0, 10, 10, {}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = clipPolygonToRect(c.polygon, c.left, c.top, c.right, c.bottom);
        // When nothing remains the function must give null, not an array without points, so an
        // empty expectation is checked against the pointer itself.
        if (c.want.empty()) {
            EXPECT_EQ(got, nullptr);
        } else {
            // An assertion, because the next line dereferences the result.
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(pointsOf(got.get()), c.want);
        }
    }
}

TEST(PolygonClip, CutsLongOutlinesInPlaceOfRecursion) {
    // A circle of 30000 points and a square that cuts it on every side: what
    // remains is the square with its corners rounded off by the circle.
    PointArray circle;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        circle.add(static_cast<int16_t>(std::lround(1000 * std::cos(a))),
                   static_cast<int16_t>(std::lround(1000 * std::sin(a))));
    }
    auto got = clipPolygonToRect(circle, -800, -800, 800, 800);
    ASSERT_NE(got, nullptr);
    // The arcs left between the sides span about 16.3 degrees at each corner, together some 5400
    // of the 30000 points. Rounding to whole units makes many of them equal, and the bound can
    // only be met if such repeats are kept.
    EXPECT_GT(got->count(), n / 10);
    // The limits are inclusive since crossings lie on the edges themselves. The first stray point
    // ends the test instead of thousands being reported.
    for (const ShortPoint& p : *got) {
        ASSERT_GE(p.x, -800);
        ASSERT_LE(p.x, 800);
        ASSERT_GE(p.y, -800);
        ASSERT_LE(p.y, 800);
    }
    // Staying within the limits would also be true of an outline that shrank too far. The circle
    // reaches 1000 on each side, so each of the four cuts at 800 must leave a point exactly on its
    // edge.
    auto onEdge = [&](auto test) { return std::any_of(got->begin(), got->end(), test); };
    EXPECT_TRUE(onEdge([](ShortPoint p) { return p.x == 800; }));
    EXPECT_TRUE(onEdge([](ShortPoint p) { return p.x == -800; }));
    EXPECT_TRUE(onEdge([](ShortPoint p) { return p.y == 800; }));
    EXPECT_TRUE(onEdge([](ShortPoint p) { return p.y == -800; }));
}

TEST(PolyPoly, RingsFromAListOfPointArrays) {
    PointArray closed{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    PointArray open{{0, 0}, {10, 0}, {10, 10}};
    PointArray empty;
    // The counts include the closing point: an open ring of 3 points is stored as 4.
    struct Case {
        const char* what;
        std::vector<const PointArray*> list;
        std::vector<int16_t> counts;
        std::vector<ShortPoint> points;
    };
    const std::vector<Case> cases = {
        {"closed ring stays as it is", {&closed}, {4}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"open ring gets its first point again", {&open}, {4}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"an empty array alone is a ring of no points", {&empty}, {0}, {}},
        {"an empty array after points gives no ring",
         {&open, &empty},
         {4},
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"two rings one after the other",
         {&closed, &open},
         {4, 4},
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 0}}},
        {"no arrays", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor gets no length, so the list has to end with a null pointer; the case is
        // const, hence the copy.
        std::vector<const PointArray*> list = c.list;
        list.push_back(nullptr);
        PolyPoly p(list.data());
        EXPECT_EQ(countsOf(p), c.counts);
        EXPECT_EQ(pointsOf(p), c.points);
    }
    // A null list, as opposed to a list holding only the final null, also gives no rings. The cast
    // picks the constructor that takes a list.
    PolyPoly none(static_cast<const PointArray* const*>(nullptr));
    EXPECT_EQ(none.ringCount(), 0);

    const ClassInfo* info = ClassRegistry::instance().find("PolyPoly");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "Object");
    // The registry hands over a new object that the caller must delete.
    delete static_cast<PolyPoly*>(ClassRegistry::instance().create("PolyPoly"));
}

// An array grows before an entry is added once count >= capacity - 1, so one slot stays free. An
// empty array passes this test too (0 >= -1) and gets its first block.
TEST(PolyPoly, ArraysGrowByTenRingsAndTwentyPoints) {
    PolyPoly p;
    EXPECT_EQ(p.ringCapacity(), 0);
    EXPECT_EQ(p.pointCapacity(), 0);
    p.startPolygon();
    EXPECT_EQ(p.ringCapacity(), 10);
    for (int i = 2; i <= 9; ++i)
        p.startPolygon();
    EXPECT_EQ(p.ringCount(), 9);
    EXPECT_EQ(p.ringCapacity(), 10);
    p.startPolygon(); // the 10th ring: 9 >= 10 - 1
    EXPECT_EQ(p.ringCapacity(), 20);

    PolyPoly q;
    // A point needs a ring to go into, so one is started first.
    q.startPolygon();
    q.addPoint(0, 0);
    EXPECT_EQ(q.pointCapacity(), 20);
    for (int i = 2; i <= 19; ++i)
        q.addPoint(static_cast<int16_t>(i), 0);
    EXPECT_EQ(q.pointCapacity(), 20);
    // 19 >= 20 - 1, so the capacity goes from 20 to 40 although one slot was still free.
    q.addPoint(20, 0); // the 20th point
    EXPECT_EQ(q.pointCapacity(), 40);
    EXPECT_EQ(q.pointCount(), 20);
    EXPECT_EQ(q.counts()[0], 20);
    EXPECT_EQ(q.points()[19], (ShortPoint{20, 0}));
}

TEST(PolyPoly, BuildingRingByRing) {
    PolyPoly p;
    p.newPolygon();
    p.addPoint(0, 0);
    p.addPoint(5, 0);
    p.addPoint(5, 5);
    p.newPolygon(); // closes the first ring
    // The first ring takes indexes 0 to 3: its three points and the repeated (0,0).
    EXPECT_EQ(p.currentRingStart(), 4);
    p.addPoint(1, 1);
    p.addPoint(2, 2);
    p.closePolygon();
    p.closePolygon(); // a closed ring stays closed
    EXPECT_EQ(countsOf(p), (std::vector<int16_t>{4, 3}));
    // addPoints closes the ring being built and then goes on in it.
    p.addPoints(PointArray{{7, 7}, {8, 8}});
    // The ring was closed already, so nothing is repeated: 3 + 2 = 5. It now ends in (8,8) and is
    // open again.
    EXPECT_EQ(countsOf(p), (std::vector<int16_t>{4, 5}));
    EXPECT_EQ(pointsOf(p).back(), (ShortPoint{8, 8}));
    // A ring left empty is dropped by closing.
    p.newPolygon();
    // Closing drops the empty third ring before a new one is started, so the count is 3 here and
    // not 4.
    p.newPolygon();
    EXPECT_EQ(p.ringCount(), 3);
    p.closePolygon();
    EXPECT_EQ(p.ringCount(), 2);
}

TEST(PolyPoly, CopiesReadyArraysAndStaysWithinItsCounts) {
    const int16_t counts[] = {3, 2};
    const ShortPoint points[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    PolyPoly p(2, 5, counts, points);
    // The arrays are made to measure, without the spare slot that growing leaves.
    EXPECT_EQ(p.ringCapacity(), 2);
    EXPECT_EQ(p.pointCapacity(), 5);
    EXPECT_EQ(countsOf(p), (std::vector<int16_t>{3, 2}));
    EXPECT_EQ(pointsOf(p), (std::vector<ShortPoint>(points, points + 5)));
    // Appending grows the exact arrays.
    p.addPoint(6, 6);
    // The new point goes to the last ring. With 5 >= 5 - 1 the array grows by 20, to 25.
    EXPECT_EQ(countsOf(p), (std::vector<int16_t>{3, 3}));
    EXPECT_EQ(p.pointCapacity(), 25);

    // Negative counts are taken as zero, even with arrays that hold data.
    PolyPoly negative(-1, -4, counts, points);
    EXPECT_EQ(negative.ringCount(), 0);
    EXPECT_EQ(negative.pointCount(), 0);

    // A point without a ring is dropped rather than written anywhere.
    PolyPoly bare;
    bare.addPoint(1, 2);
    EXPECT_EQ(bare.pointCount(), 0);

    // The 16-bit counts end at 32767 points.
    PolyPoly big;
    big.startPolygon();
    // The loop offers 233 points more than fit, and those must be dropped. The mask keeps x within
    // 16 bits: 32768 becomes 0.
    for (int i = 0; i < 33000; ++i)
        big.addPoint(static_cast<int16_t>(i & 0x7FFF), 0);
    EXPECT_EQ(big.pointCount(), 32767);
    EXPECT_EQ(big.counts()[0], 32767);
    // Steps of 20 lead to a capacity of 32780, more than a signed 16-bit number holds, so a
    // capacity that wrapped to a negative value would fail here.
    EXPECT_GE(big.pointCapacity(), big.pointCount());
}
