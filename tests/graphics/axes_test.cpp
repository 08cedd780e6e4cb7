// The axes drawing: the records of a frame with full grid lines (the
// settings' style) and with ticks and crosses (the built-in style), labels
// and their units, and windows whose steps would never end a loop.
#include "xycs_fixture.h"

#include "objbase/dbase.h"
#include "objbase/perskind.h"

#include <algorithm>
#include <cstring>

namespace {

class AxesTest : public XYTest {
protected:
    // The texts of the label records.
    static Lines labels(const Lines& ops) {
        Lines out;
        for (const std::string& l : ops)
            if (l.rfind("text '", 0) == 0) out.push_back(l.substr(6, l.find('\'', 6) - 6));
        return out;
    }
};

} // namespace

TEST_F(AxesTest, TheSettingsStyleDrawsBandsGridLinesFrameAndLabels) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    // 1 m is one drawing unit: the frame runs from 125 to 425 and 125 to 325.
    setWindow(cs, 0, 0, 300, 200, 100, 10000);
    cs.makeAxes();
    ASSERT_NE(cs.drawing(), nullptr);
    EXPECT_EQ(cs.refAt(1), cs.drawing()->ref);
    int w = 0, h = 0;
    cs.drawing()->size(w, h);
    EXPECT_EQ(w, 550);
    EXPECT_EQ(h, 450);
    const Lines expected = {
        "pen 0 5 8323072",
        "brush 0 8323072 8323072",
        "rect 0 0 125 450",
        "rect 0 0 550 125",
        "rect 0 325 550 450",
        "rect 425 0 550 450",
        "brush 0 16777215 16777215",
        "rect 125 125 425 325",
        "pen 1 0 8355711",
        // Grid lines inside the frame only: x 100 and 200, y 100.
        "move 225 125",
        "line 225 325",
        "move 325 125",
        "line 325 325",
        "move 125 225",
        "line 425 225",
        "pen 3 0 8355711",
        "move 125 125",
        "line 425 125",
        "line 425 325",
        "line 125 325",
        "line 125 125",
        // 10 points are 35 units; every label ends 11 units outside the frame.
        "font 'Arial' 0 0 16777215",
        "pen 3 0 16777215",
        "text '0' 125 114 35 900 20",
        "text '100' 225 114 35 900 20",
        "text '200' 325 114 35 900 20",
        "text '300' 425 114 35 900 20",
        "text '0' 114 125 35 0 20",
        "text '100' 114 225 35 0 20",
        "text '200' 114 325 35 0 20",
    };
    EXPECT_EQ(decodeOps(*cs.drawing()), expected);
}

TEST_F(AxesTest, TheBuiltInStyleDrawsTicksAndCrossesCutAtTheFrame) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    cs.setUseIniStyle(0);
    setWindow(cs, 0, 0, 300, 200, 100, 10000);
    cs.makeAxes();
    const Lines expected = {
        // White bands are left out; the plot area is white.
        "pen 0 5 16777215",
        "brush 0 16777215 16777215",
        "rect 125 125 425 325",
        "pen 1 0 0",
        // Ticks of 10 units: bottom, top, left, right.
        "move 225 125", "line 225 135",
        "move 325 125", "line 325 135",
        "move 225 325", "line 225 315",
        "move 325 325", "line 325 315",
        "move 125 225", "line 135 225",
        "move 425 225", "line 415 225",
        // Crosses of 20 units at the nodes, cut at the frame.
        "move 125 225", "line 135 225",
        "move 225 125", "line 225 135",
        "move 215 225", "line 235 225",
        "move 225 215", "line 225 235",
        "move 225 315", "line 225 325",
        "move 325 125", "line 325 135",
        "move 315 225", "line 335 225",
        "move 325 215", "line 325 235",
        "move 325 315", "line 325 325",
        "move 415 225", "line 425 225",
        "pen 3 0 0",
        "move 125 125",
        "line 425 125",
        "line 425 325",
        "line 125 325",
        "line 125 125",
        "font 'Arial' 0 0 0",
        "pen 3 0 0",
        "text '0' 125 114 35 900 20",
        "text '100' 225 114 35 900 20",
        "text '200' 325 114 35 900 20",
        "text '300' 425 114 35 900 20",
        "text '0' 114 125 35 0 20",
        "text '100' 114 225 35 0 20",
        "text '200' 114 325 35 0 20",
    };
    EXPECT_EQ(decodeOps(*cs.drawing()), expected);
}

TEST_F(AxesTest, TickAndCrossSizesFollowCrossH) {
    for (int crossH : {999, 0}) {
        XYCoordSys cs;
        ObjRef keep(cs.ref);
        cs.setUseIniStyle(0);
        cs.params.style.crossH = static_cast<int16_t>(crossH);
        setWindow(cs, 0, 0, 2000, 2000, 1000, 10000);
        cs.makeAxes();
        Lines ops = decodeOps(*cs.drawing());
        auto first = std::find(ops.begin(), ops.end(), "move 1125 125");
        ASSERT_NE(first, ops.end()) << crossH;
        if (crossH == 999) {
            // Ticks of 499, crosses of 998 cut at the frame.
            EXPECT_EQ(*(first + 1), "line 1125 624");
            EXPECT_NE(std::find(ops.begin(), ops.end(), "line 1624 1125"), ops.end());
            EXPECT_NE(std::find(ops.begin(), ops.end(), "move 626 1125"), ops.end());
        } else {
            // Ticks of 10, no crosses: 4 ticks, 8 records.
            EXPECT_EQ(*(first + 1), "line 1125 135");
            auto pen = std::find(ops.begin(), ops.end(), "pen 1 0 0");
            auto frame = std::find(ops.begin(), ops.end(), "pen 3 0 0");
            EXPECT_EQ(frame - pen - 1, 8);
        }
    }
}

TEST_F(AxesTest, LabelsShowTwoDecimalsAtMostAndTheAxisUnit) {
    {
        XYCoordSys cs;
        ObjRef keep(cs.ref);
        setWindow(cs, 0, 0, 50, 25, 12.5, 10000);
        cs.makeAxes();
        EXPECT_EQ(labels(decodeOps(*cs.drawing())),
                  (Lines{"0", "12.5", "25", "37.5", "50", "0", "12.5", "25"}));
    }
    {
        // Feet: a label shows the world value divided by 0.3048.
        ASSERT_NE(currentUnits, nullptr);
        XYCoordSys cs;
        ObjRef keep(cs.ref);
        setWindow(cs, 0, 0, 60.96, 30, 30.48, 1000);
        cs.params.yStep = 10;
        std::strcpy(cs.params.xUnit, "ft");
        std::strcpy(cs.params.yUnit, "No such unit");
        cs.makeAxes();
        // A unit the units system does not know shows world values.
        EXPECT_EQ(labels(decodeOps(*cs.drawing())),
                  (Lines{"0", "100", "200", "0", "10", "20", "30"}));
    }
}

TEST_F(AxesTest, StepsThatWouldNeverEndLeaveTheirAxisWithoutGridAndLabels) {
    struct Case {
        double xStep;
        double xMin, xMax;
    };
    const Case cases[] = {
        {0, 0, 1000},      // adding nothing
        {-100, 0, 1000},   // running away from the end
        {1e-9, 0, 1000},   // more positions than can be drawn
        {100, 1e20, 1e20 + 1000}, // a step too small to change the value
        {100, 500, 500},   // no width: a frame of one line, the labels at it
    };
    for (const Case& c : cases) {
        XYCoordSys cs;
        ObjRef keep(cs.ref);
        setWindow(cs, c.xMin, 0, c.xMax, 200, 100, 10000);
        cs.params.xStep = c.xStep;
        cs.makeAxes();
        Lines ops = decodeOps(*cs.drawing());
        Lines texts = labels(ops);
        if (c.xMin == 500) {
            EXPECT_EQ(texts, (Lines{"500", "0", "100", "200"}));
            continue;
        }
        // The y axis keeps its lines and labels.
        EXPECT_EQ(texts, (Lines{"0", "100", "200"})) << c.xStep << " " << c.xMin;
        EXPECT_NE(std::find(ops.begin(), ops.end(), "move 125 225"), ops.end());
    }

    // A zero scale places nothing: the drawing is made, and left empty.
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    setWindow(cs, 0, 0, 100, 100, 10, 0);
    cs.makeAxes();
    ASSERT_NE(cs.drawing(), nullptr);
    EXPECT_TRUE(decodeOps(*cs.drawing()).empty());
}
