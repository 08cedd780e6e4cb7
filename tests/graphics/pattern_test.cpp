// Patterns: runs, curve pieces and their steps, drawing at an offset and as
// tiles cut to a rectangle, on a recording target and on an image port.
#include "graphics/pattern.h"

#include "platform/core/classregistry.h"
#include "platform/views/imagecheck.h"
#include "platform/views/port.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes "M x y" and "L x y" for every move and line.
class Trace : public PatternTarget {
public:
    void moveTo(int x, int y) override {
        ops.push_back("M" + std::to_string(x) + "," + std::to_string(y));
    }
    void lineTo(int x, int y) override {
        ops.push_back("L" + std::to_string(x) + "," + std::to_string(y));
    }
    int lines() const {
        int n = 0;
        for (const std::string& s : ops)
            n += s[0] == 'L';
        return n;
    }
    std::vector<std::string> ops;
};

using Ops = std::vector<std::string>;

std::unique_ptr<Pattern> make(std::initializer_list<std::array<int16_t, 3>> points) {
    auto p = std::make_unique<Pattern>();
    for (const auto& [x, y, code] : points)
        p->addPoint(x, y, code);
    return p;
}

} // namespace

TEST(Pattern, RunsAndCurvePiecesAtAnOffset) {
    struct Case {
        const char* what;
        std::vector<std::array<int16_t, 3>> points;
        int dx, dy;
        Ops want;
    };
    const std::vector<Case> cases = {
        {"a curve piece in three steps",
         {{0, 0, 2}, {10, 10, 0}, {20, 0, 1}},
         0,
         0,
         {"M0,0", "L6,4", "L13,4", "L20,0"}},
        {"joined lines need no new move; a new run starts with one",
         {{0, 0, 2}, {5, 0, 1}, {5, 5, 1}, {9, 9, 2}, {1, 1, 1}},
         100,
         200,
         {"M100,200", "L105,200", "L105,205", "M109,209", "L101,201"}},
        {"points before the first run start are never drawn",
         {{7, 7, 1}, {8, 8, 1}, {0, 0, 2}, {3, 0, 1}},
         0,
         0,
         {"M0,0", "L3,0"}},
        {"without a run start nothing is drawn", {{0, 0, 1}, {5, 5, 1}}, 0, 0, {}},
        {"a run of one point draws nothing",
         {{4, 4, 2}, {0, 0, 2}, {1, 0, 1}},
         0,
         0,
         {"M0,0", "L1,0"}},
        // The control point ends its run: the piece ends on it.
        {"a last control point", {{0, 0, 2}, {9, 0, 0}}, 0, 0, {"M0,0", "L5,0", "L8,0", "L9,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern p;
        for (const auto& [x, y, code] : c.points)
            p.addPoint(x, y, code);
        Trace t;
        p.drawAt(t, c.dx, c.dy);
        EXPECT_EQ(t.ops, c.want);
    }
}

TEST(Pattern, CurveStepsFollowTheRootOfTheScale) {
    struct Case {
        float scale;
        int steps;
    };
    for (const Case& c : {Case{1, 3}, Case{4, 6}, Case{0.25f, 3}, Case{100, 25}, Case{-4, 6}}) {
        SCOPED_TRACE(c.scale);
        auto p = make({{0, 0, 2}, {10, 10, 0}, {20, 0, 1}});
        p->setScale(c.scale);
        Trace t;
        p->drawAt(t, 0, 0);
        EXPECT_EQ(t.lines(), c.steps);
    }
    // Scaled coordinates are cut toward zero; a negative scale turns the
    // pattern half round its origin.
    auto p = make({{0, 0, 2}, {10, 3, 1}});
    p->setScale(1.5f);
    Trace a;
    p->drawAt(a, 0, 0);
    EXPECT_EQ(a.ops, (Ops{"M0,0", "L15,4"}));
    p->setScale(-1.5f);
    EXPECT_EQ(p->scale(), -1.5f);
    Trace b;
    p->drawAt(b, 0, 0);
    EXPECT_EQ(b.ops, (Ops{"M0,0", "L-15,-4"}));
}

TEST(Pattern, TilesStartAtOrBelowTheRectangleAndAreCutToIt) {
    // A short dash at x 6..9 of every 10 x 10 cell.
    auto dash = make({{6, 5, 2}, {9, 5, 1}});
    Trace left;
    dash->drawInRect(left, 10, 10, -5, 0, 12, 10);
    EXPECT_EQ(left.ops, (Ops{"M-4,5", "L-1,5", "M6,5", "L9,5"}));
    Trace right;
    dash->drawInRect(right, 10, 10, 15, 0, 30, 10);
    EXPECT_EQ(right.ops, (Ops{"M16,5", "L19,5", "M26,5", "L29,5"}));

    // A segment across the left edge is cut at it; one on the edge is dropped.
    auto across = make({{-8, 5, 2}, {2, 5, 1}});
    Trace cut;
    across->drawInRect(cut, 100, 100, 0, 0, 50, 50);
    EXPECT_EQ(cut.ops, (Ops{"M0,5", "L2,5"}));
    auto onEdge = make({{0, 1, 2}, {0, 9, 1}});
    Trace none;
    onEdge->drawInRect(none, 100, 100, 0, 0, 50, 50);
    EXPECT_TRUE(none.ops.empty());

    // Curve pieces in tiles always take three steps, whatever the scale.
    auto curve = make({{0, 0, 2}, {10, 10, 0}, {20, 0, 1}});
    curve->setScale(100);
    Trace big;
    curve->drawInRect(big, 30000, 30000, -1, -1, 30000, 30000);
    EXPECT_EQ(big.lines(), 3);

    // No cells, no drawing.
    Trace empty;
    dash->drawInRect(empty, 0, 10, 0, 0, 100, 100);
    dash->drawInRect(empty, 10, -1, 0, 0, 100, 100);
    EXPECT_TRUE(empty.ops.empty());
}

TEST(Pattern, PointsAddedLaterAreDrawnAndArraysGrowByTen) {
    const int16_t x[] = {0, 4}, y[] = {0, 0}, code[] = {2, 1};
    Pattern p(x, y, code, 2);
    EXPECT_EQ(p.capacity(), 2);
    EXPECT_EQ(p.runCount(), 1);
    Trace a;
    p.drawAt(a, 0, 0);
    EXPECT_EQ(a.ops, (Ops{"M0,0", "L4,0"}));
    p.addPoint(0, 3, 2);
    p.addPoint(4, 3, 1);
    EXPECT_EQ(p.capacity(), 12);
    Trace b;
    p.drawAt(b, 0, 0);
    EXPECT_EQ(b.ops, (Ops{"M0,0", "L4,0", "M0,3", "L4,3"}));
    EXPECT_EQ(p.runCount(), 2);

    Pattern empty;
    EXPECT_EQ(empty.scale(), 1.0f);
    EXPECT_EQ(empty.count(), 0);
    Trace none;
    empty.drawAt(none, 0, 0);
    empty.drawInRect(none, 5, 5, 0, 0, 20, 20);
    EXPECT_TRUE(none.ops.empty());

    const ClassInfo* info = ClassRegistry::instance().find("Pattern");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "Object");
    delete static_cast<Pattern*>(ClassRegistry::instance().create("Pattern"));
}

TEST(Pattern, DrawsWithThePortsPen) {
    QImage image = whiteImage(60, 40);
    ImagePort port(image);
    port.setPen(Pen(1, PS_SOLID, rgb(0, 0, 0)));
    // A horizontal stroke at an offset, then hatching tiles in a rectangle.
    auto stroke = make({{0, 0, 2}, {10, 0, 1}});
    stroke->drawOnPort(port, 5, 5);
    auto hatch = make({{0, 0, 2}, {0, 10, 1}});
    hatch->drawInRectOnPort(port, 4, 10, 20, 20, 41, 31);
    port.close();

    EXPECT_EQ(pixelAt(image, 5, 5), rgb(0, 0, 0));
    EXPECT_EQ(pixelAt(image, 14, 5), rgb(0, 0, 0));
    EXPECT_EQ(pixelAt(image, 15, 5), rgb(255, 255, 255)); // a line leaves out its end point
    // The hatch lines stand at x 24, 28, .., 40 and stay inside the rectangle.
    for (int x : {24, 28, 32, 36, 40})
        EXPECT_EQ(pixelAt(image, x, 25), rgb(0, 0, 0)) << x;
    EXPECT_EQ(pixelAt(image, 26, 25), rgb(255, 255, 255));
    EXPECT_EQ(pixelAt(image, 20, 25), rgb(255, 255, 255)); // on the left edge: dropped
    auto box = boxOf(image, [](ColorRef c) { return c != rgb(255, 255, 255); });
    ASSERT_TRUE(box);
    EXPECT_LE(box->bottom, 31);
}
