// DGCSPar1: the drawing parameters dialog (resource D_G_C_S_PAR1) over a
// copy of a coordinate system's settings: the four margins and the tick
// height in millimetres, the five colours of the settings' style and the
// label font. OK makes them the new defaults of section XYCS.
#pragma once

#include "graphics/xycs.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class DGCSPar1 : public Dialog {
public:
    enum : int {
        TextFrameId = 100,
        MarginsTitleId = 101,
        LeftTitleId = 102,
        LeftId = 103,
        RightTitleId = 104,
        RightId = 105,
        AboveTitleId = 106,
        AboveId = 107,
        BelowTitleId = 108,
        BelowId = 109,
        ColorsTitleId = 110,
        BorderId = 112,
        BackgroundId = 114,
        FrameId = 116,
        CoordLinesId = 118,
        LabelColorId = 120,
        SecondFrameId = 129,
        FontTitleId = 131,
        LabelFontId = 133,
        TickTitleId = 134,
        TickId = 135,
        OkId = 136,
        CancelId = 137
    };
    static constexpr int kTextLimit = 49;

    // Runs the dialog over a copy of the settings; on OK copies the result
    // back, writes it as the XYCS defaults and returns 1; else 0 and the
    // settings stay as they were.
    static int ask(XYCSParams& settings, Window* owner);

    DGCSPar1(const XYCSParams& settings, Window* owner);
    // The class registry's creator: no window.
    DGCSPar1();

    int command(int id, int notification) override;
    // Takes the five numbers; at the first that is not a number alone it
    // beeps, puts the focus there and stays open.
    void onOK();

    XYCSParams params;
    int ok = 0;
    EditLine left;
    EditLine right;
    EditLine above;
    EditLine below;
    EditLine tick;
};

// The settings' style colours and widths, margins and label font as section
// XYCS of VEK.INI, the keys XYCoordSys::readSettings reads.
void writeXYCSSettings(const XYCSParams& settings);
