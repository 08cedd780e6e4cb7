// GrayBox: a static control filled grey, the background of tool windows; it
// can show a text, aligned as set, and tells the size its text wants.
#pragma once

#include "platform/views/control.h"
#include "platform/views/drawtypes.h"

class GrayBox : public Control {
public:
    // Placed by fractions of the parent's client area, or by pixels. The box
    // lies below the parent's other controls.
    GrayBox(float x, float y, float width, float height, Window* parent);
    GrayBox(int x, int y, int width, int height, Window* parent);
    // The class registry's creator: no window.
    GrayBox() = default;

    // 0 centred, 2 right-aligned, anything else left-aligned; redrawn.
    void setAlignment(int kind);
    int alignment() const { return alignment_; }

    // Average character width x (text length + 2) by 1.5 x the character
    // height, in the box's font.
    Size preferredSize() const;
    // columns character widths by rows character heights.
    Size preferredSize(int columns, int rows) const;

private:
    void init();
    int alignment_ = 1;
};
