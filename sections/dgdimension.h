// The "Drawing Dimension" dialogs: the size of a drawing on paper in
// centimetres, shown with an OK button and nothing to enter. DGPFDim
// (resource DGPFDIM) shows a width and height given in tenths of a
// millimetre; DGMapSP (resource D_G_MAP_S_P) the paper size of a coordinate
// system's frame: its world window at its scales with the margins added.
#pragma once

#include "platform/views/dialog.h"

class XYCoordSys;

class DimensionDialog : public Dialog {
public:
    enum : int {
        HorizontalId = 100,
        VerticalId = 101,
        OkId = 107,
        HorizontalTitleId = 108,
        FrameId = 112,
        VerticalTitleId = 116,
    };

    int command(int id, int notification) override;

    // The two values as shown, in centimetres.
    double horizontal = 0;
    double vertical = 0;

protected:
    // Shows width x 0.01 and height x 0.01 and runs the dialog.
    DimensionDialog(const char* resource, Window* parent, double width, double height);
    DimensionDialog();
};

class DGPFDim : public DimensionDialog {
public:
    DGPFDim(Window* parent, int width, int height);
    DGPFDim() = default;
};

class DGMapSP : public DimensionDialog {
public:
    DGMapSP(const XYCoordSys& system, Window* parent);
    DGMapSP() = default;

    // Tenths of a millimetre: (world extent / scale x 10000 + the lower
    // margin + 0.5, cut to an integer) + the upper margin; a scale that is
    // 0 or no number counts no extent.
    static int paperWidth(const XYCoordSys& system);
    static int paperHeight(const XYCoordSys& system);
};
