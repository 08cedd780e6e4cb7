// A data base with the test units and a settings folder of its own, for the
// cross section and its dialogs.
#pragma once

#include "../graphics/xycs_fixture.h"

#include "profila/profilasection.h"

#include <gtest/gtest.h>

inline SectionParameters sectionParameters(double x1, double y1, double x2, double y2,
                                           double bottom, double top, double step, double h,
                                           double v) {
    SectionParameters p;
    p.startX = x1;
    p.startY = y1;
    p.endX = x2;
    p.endY = y2;
    p.bottom = bottom;
    p.top = top;
    p.labelStep = step;
    p.hScale = h;
    p.vScale = v;
    return p;
}

class ProfilaTest : public ::testing::Test {
protected:
    // The settings of a new section: section XYCS as it stands.
    static XYCSParams settings() {
        XYCSParams s;
        XYCoordSys::readSettings(s);
        return s;
    }

    TempWindowsDir windows;
    TestInstallation installation;
    ScriptedSession user{""};
    TestDataBase db;
};
