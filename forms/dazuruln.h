// DazuRULN: the edit line of in-place entry. It lies over a data field's
// value box and hands every key to its parent window first; the keys the
// parent leaves (result 0) are edited as usual.
#pragma once

#include "platform/views/port.h"

#include "platform/views/controls.h"

class Font;

class DazuRULN : public EditLine {
public:
    // For the class registry.
    DazuRULN();
    // A child of the parent at x, y, w, h (pixels of its client area),
    // without a border, scrolling its text sideways.
    DazuRULN(int x, int y, int w, int h, Window* parent);
    ~DazuRULN() override;

    // The parent's answer to the key; 0 without a parent.
    int keyDown(int keyCode) override;
    // The text is shown in the font (a field's value font).
    void setFont(const Font& font);
};
