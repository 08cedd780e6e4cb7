// DGColSel: the colour dialog every program picks colours with (resource
// D_G_COL_SEL: an "OK" button and the place of the ColorSel view), modal in
// its constructor. selectColor is the way in.
#pragma once

#include "graphics/colorsel.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <memory>

class DGColSel : public Dialog {
public:
    enum : int { OkId = 100, HostId = 101 };

    // Runs the dialog with the label as its caption (none: no caption text)
    // and the colour preselected; returns the colour shown when "OK" ends
    // it, and the given colour when the dialog is cancelled (Esc).
    static ColorRef selectColor(const char* label, ColorRef colour, Window* owner);

    DGColSel(const char* label, ColorRef colour, Window* owner);
    // The class registry's creator: no window.
    DGColSel();
    ~DGColSel() override;

    int command(int id, int notification) override;

    PushButton okButton;
    TextBox host;
    ColorRef colour = 0; // the initial colour, then the last one picked
    std::unique_ptr<ColorSel> view;
};
