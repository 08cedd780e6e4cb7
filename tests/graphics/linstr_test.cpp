// Line structures: building strings, label texts from values, cutting to a
// window and a mask, and the records of lines with labels along them.
#include "linestrings.h"
#include "xycs_fixture.h"

#include "graphics/area.h"
#include "graphics/linstr.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

class LinStrTest : public XYTest {
protected:
    void makeSystem(XYCoordSys& cs, double w, double h) { makeAxesSystem(cs, w, h, 1000); }
};

} // namespace

TEST(LinStrBuilding, StringsSkipRepeatedPointsAndCloseAsRings) {
    LinStr ls;
    ls.addPoint(1, 1); // no string yet
    EXPECT_EQ(ls.stringCount(), 0);
    ls.newString();
    ls.newString(); // the empty string is reused
    EXPECT_EQ(ls.stringCount(), 1);
    const float xs[] = {1, 1, 2}, ys[] = {1, 1, 1};
    ls.addPoint(xs, ys, 3);
    ls.addPoint(2, 1); // equal to the last point, across calls
    EXPECT_EQ(pointsOf(ls, 0), (Points{{1, 1}, {2, 1}}));
    ls.addPoint(xs, ys, 0);
    EXPECT_EQ(ls.pointCount(0), 2);

    // Fewer than 3 points: emptied, and reused by the next string.
    ls.endString();
    EXPECT_EQ(ls.pointCount(0), 0);
    ls.newString();
    EXPECT_EQ(ls.stringCount(), 1);
    addString(ls, {{0, 0}, {1, 0}, {1, 1}});
    ls.endString();
    EXPECT_EQ(pointsOf(ls, 0), (Points{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
    ls.endString(); // closed already
    EXPECT_EQ(ls.pointCount(0), 4);

    // Points that do not exist read as a shared zero that forgets writes.
    EXPECT_EQ(ls.pointCount(7), 0);
    *ls.x(7, 0) = 5;
    EXPECT_EQ(*ls.x(0, 9), 0.0f);
    EXPECT_EQ(*ls.y(-1, 0), 0.0f);
    *ls.x(0, 1) = 3; // a real point can be changed in place
    EXPECT_EQ(ls.xAt(0, 1), 3.0f);

    // A copy takes the strings, not the label or the pen.
    ls.setLabel("L", 10, 20);
    ls.setPen(5, 1, 255);
    LinStr copy(ls);
    EXPECT_EQ(copy.stringCount(), 1);
    EXPECT_EQ(pointsOf(copy, 0), pointsOf(ls, 0));
    EXPECT_STREQ(copy.labelText(), "");
    EXPECT_EQ(copy.labelStart(), 400);
    EXPECT_EQ(copy.labelSpacing(), 1200);
    EXPECT_EQ(copy.penWidth(), 2);
    EXPECT_STREQ(copy.labelFace(), "Arial");

    // Clearing resets the font to "Roman" and keeps the distances.
    ls.clear();
    EXPECT_EQ(ls.stringCount(), 0);
    EXPECT_STREQ(ls.labelText(), "");
    EXPECT_STREQ(ls.labelFace(), "Roman");
    EXPECT_EQ(ls.penWidth(), 2);
    EXPECT_EQ(ls.penColour(), 0u);
    EXPECT_EQ(ls.labelStart(), 10);
    EXPECT_EQ(ls.labelSpacing(), 20);

    // Texts longer than the fields are cut.
    ls.setLabel(std::string(150, 'x').c_str(), 0, 0);
    EXPECT_EQ(std::string(ls.labelText()), std::string(99, 'x'));
    ls.setFont(std::string(60, 'f').c_str(), 30, 0x10001, 0, 0);
    EXPECT_EQ(std::string(ls.labelFace()), std::string(39, 'f'));
    EXPECT_EQ(ls.labelBold(), 1); // the low 16 bits
    ls.setLabel(nullptr, 1, 2);
    EXPECT_STREQ(ls.labelText(), "");

    const ClassInfo* info = ClassRegistry::instance().find("LinStr");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "Object");
}

TEST(LinStrBuilding, LabelTextsFromValuesKeepSevenCharactersOfIntegerAndDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {12345.678, 4, "12345.68"}, {1234567.5, 2, "1234568"}, {5.123456, 6, "5.123456"},
        {100.0, 2, "100"},          {12.5, 3, "12.5"},         {-12.25, 6, "-12.25"},
        {-123.456789, 6, "-123.457"},
    };
    LinStr ls;
    for (const Case& c : cases) {
        ls.setLabelValue(c.value, static_cast<int16_t>(c.decimals), 11, 22);
        EXPECT_STREQ(ls.labelText(), c.text) << c.value;
        EXPECT_EQ(ls.labelStart(), 11);
        EXPECT_EQ(ls.labelSpacing(), 22);
    }
}

TEST(LinStrCutting, PiecesInsideTheWindowEndOnItsEdge) {
    const float tol = 0.01f;
    auto near = [tol](std::pair<float, float> p, float x, float y) {
        return std::fabs(p.first - x) <= 2 * tol && std::fabs(p.second - y) <= 2 * tol;
    };
    LinStr ls;
    addString(ls, {{20, 20}, {30, 30}});                  // outside
    addString(ls, {{1, 1}, {9, 1}, {9, 9}});              // inside
    addString(ls, {{5, 5}, {15, 5}, {15, 6}, {5, 6}});    // leaves and comes back
    // A ring starting inside with one corner outside.
    addString(ls, {{5, 5}, {15, 6}, {5, 8}, {4, 6}, {5, 5}});
    ls.newString();                                       // empty
    std::unique_ptr<LinStr> cut = ls.clipTo(nullptr, 0, 0, 10, 10, tol);
    ASSERT_EQ(cut->stringCount(), 4);
    EXPECT_EQ(pointsOf(*cut, 0), (Points{{1, 1}, {9, 1}, {9, 9}}));

    Points a = pointsOf(*cut, 1), b = pointsOf(*cut, 2);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], std::make_pair(5.0f, 5.0f));
    EXPECT_TRUE(near(a[1], 10, 5)) << a[1].first << " " << a[1].second;
    ASSERT_EQ(b.size(), 2u);
    EXPECT_TRUE(near(b[0], 10, 6)) << b[0].first;
    EXPECT_EQ(b[1], std::make_pair(5.0f, 6.0f));

    // The ring's piece runs from its crossing on the way in round to its
    // crossing on the way out.
    Points r = pointsOf(*cut, 3);
    ASSERT_EQ(r.size(), 5u);
    EXPECT_TRUE(near(r.front(), 10, 7)) << r.front().first << " " << r.front().second;
    EXPECT_EQ(r[1], std::make_pair(5.0f, 8.0f));
    EXPECT_EQ(r[3], std::make_pair(5.0f, 5.0f));
    EXPECT_TRUE(near(r.back(), 10, 5.5f)) << r.back().first << " " << r.back().second;
}

TEST(LinStrCutting, AMaskKeepsThePartsInsideItsAreas) {
    Area mask;
    addString(mask, {{20, 20}, {20, 80}, {80, 80}, {80, 20}}); // clockwise
    LinStr ls;
    addString(ls, {{10, 50}, {30, 50}, {70, 50}, {90, 50}});
    std::unique_ptr<LinStr> cut = ls.clipTo(&mask, 0, 0, 100, 100, 0.1f);
    ASSERT_EQ(cut->stringCount(), 1);
    Points p = pointsOf(*cut, 0);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[0].first, 20, 0.2);
    EXPECT_EQ(p[1], std::make_pair(30.0f, 50.0f));
    EXPECT_EQ(p[2], std::make_pair(70.0f, 50.0f));
    EXPECT_NEAR(p[3].first, 80, 0.2);
    EXPECT_EQ(p[0].second, 50);
}

TEST_F(LinStrTest, ALabelInterruptsTheLineUnderIt) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs, 2000, 2000);
    LinStr ls;
    addString(ls, {{0, 0}, {1000, 0}});
    ls.setLabel("AB", 400, 0);
    ls.setFont("Arial", 40, 0, 0, 255);
    ls.setPen(3, 1, 0x00FF00);
    ls.draw(cs);
    // Characters of 30 units, the first with a lead of 10, and a margin of
    // 7.5 behind: the text takes 77.5 units from 400.
    const Lines expected = {
        "font 'Arial' 0 0 255", "pen 3 1 65280",         "move 0 0",
        "line 400 0",           "text 'A' 420 0 40 0 18", "text 'B' 455 0 40 0 18",
        "move 477 0",           "line 1000 0",
    };
    EXPECT_EQ(recordedOps(cs), expected);
}

TEST_F(LinStrTest, LabelsRepeatAlongTheLineWhileTheyFit) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs, 4000, 4000);
    LinStr ls;
    // A bend, a second label one spacing after the first, and no room for
    // a third before the end.
    addString(ls, {{0, 0}, {1000, 0}, {1000, 2000}});
    ls.setLabel("AB", 400, 1200);
    ls.setFont("Arial", 40, 0, 0, 0);
    ls.draw(cs);
    Lines ops = recordedOps(cs);
    Lines texts;
    for (const std::string& l : ops)
        if (l.rfind("text", 0) == 0) texts.push_back(l);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "text 'A' 420 0 40 0 18");
    // The second label runs up the second segment, 677 units after the
    // first label's end.
    EXPECT_EQ(texts[2].substr(0, 14), "text 'A' 1000 ");
    EXPECT_EQ(texts[2].substr(texts[2].size() - 10), " 40 900 18");
    EXPECT_NEAR(std::stoi(texts[2].substr(14)), 696, 1);
    EXPECT_EQ(ops.back(), "line 1000 2000");

    // Without room for the text the line is drawn on, and a single point
    // only moves.
    XYCoordSys other;
    ObjRef keep2(other.ref);
    makeSystem(other, 4000, 4000);
    LinStr shortLine;
    addString(shortLine, {{0, 0}, {100, 0}});
    addString(shortLine, {{50, 50}});
    shortLine.setLabel("Long label", 0, 10);
    shortLine.draw(other);
    const Lines expected = {
        "font 'Arial' 0 0 0", "pen 2 0 0", "move 0 0", "line 0 0", "move 0 0",
        "line 10 0",          "move 10 0", "line 20 0", "move 20 0", "line 30 0",
        "move 30 0",          "line 40 0", "move 40 0", "line 50 0", "move 50 0",
        "line 60 0",          "move 60 0", "line 70 0", "move 70 0", "line 80 0",
        "move 80 0",          "line 90 0", "move 90 0", "line 100 0", "move 100 0",
        "line 100 0",         "move 50 50",
    };
    EXPECT_EQ(recordedOps(other), expected);
}

TEST_F(LinStrTest, AShortSpacingOnASteepLineStillReachesTheEnd) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    makeSystem(cs, 2000, 2000);
    LinStr ls;
    // One unit along the diagonal moves neither coordinate by a whole unit,
    // and the text never fits.
    addString(ls, {{0, 0}, {200, 200}});
    ls.setLabel("ABCDEFGHIJ", 0, 1);
    ls.setFont("Arial", 40, 0, 0, 0);
    ls.draw(cs);
    const Lines expected = {
        "font 'Arial' 0 0 0", "pen 2 0 0", "move 0 0", "line 0 0", "move 0 0",
        "line 0 0",           "move 0 0",  "line 200 200",
    };
    EXPECT_EQ(recordedOps(cs), expected);
}

TEST_F(LinStrTest, DrawingCutsToTheWindowAndBuildsMissingAxes) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    setWindow(cs, 0, 0, 100, 100, 50, 10000, 0);
    LinStr ls;
    addString(ls, {{50, 50}, {150, 50}});
    addString(ls, {{200, 200}, {300, 300}});
    ls.draw(cs);
    ASSERT_NE(cs.drawing(), nullptr);
    Lines ops = decodeOps(*cs.drawing());
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0], "pen 0 5 8323072"); // the axes came first
    EXPECT_EQ(ops[ops.size() - 2], "move 50 50");
    EXPECT_EQ(ops.back(), "line 100 50");
}
