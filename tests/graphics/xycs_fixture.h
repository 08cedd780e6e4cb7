// A data base with the test units installed, a settings folder of its own
// and a scripted user that fails on any message, for the coordinate system,
// line structure and area tests; helpers that decode a drawing's records.
#pragma once

#include "../objbase/records_fixture.h"
#include "drawsink.h"

#include "graphics/obasedrawing.h"
#include "graphics/xycs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The records after the first n.
inline Lines after(const Lines& lines, size_t n) {
    return n < lines.size() ? Lines(lines.begin() + static_cast<long>(n), lines.end()) : Lines();
}

class XYTest : public ::testing::Test {
protected:
    // A coordinate system over x0..x1, y0..y1 at the scale (1 m = 10000 /
    // scale drawing units) with the given margins and steps.
    static void setWindow(XYCoordSys& cs, double x0, double y0, double x1, double y1, double step,
                          double scale, int16_t margin = 125) {
        XYCSParams& p = cs.params;
        p.xMin = x0;
        p.yMin = y0;
        p.xMax = x1;
        p.yMax = y1;
        p.xStep = p.yStep = step;
        p.xScale = p.yScale = scale;
        p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = margin;
    }

    // A coordinate system of one metre per drawing unit without margins over
    // 0..w by 0..h, its axes built; recordedOps gives the records after them.
    void makeAxesSystem(XYCoordSys& cs, double w, double h, double step) {
        setWindow(cs, 0, 0, w, h, step, 10000, 0);
        cs.makeAxes();
        axesOps = decodeOps(*cs.drawing()).size();
    }
    Lines recordedOps(XYCoordSys& cs) { return after(decodeOps(*cs.drawing()), axesOps); }
    size_t axesOps = 0;

    TempWindowsDir windows;
    TestInstallation installation;
    ScriptedSession user{""};
    TestDataBase db;
};
