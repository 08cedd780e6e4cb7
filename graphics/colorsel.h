// ColorSel: the view of the colour dialog. Three scroll bars set red, green
// and blue (0 to 255), a preview box shows the current colour, and a colour
// space of boxes offers the colours whose components are 0, 63, 127, 191 or
// 255; a click on a box picks its colour. "Rotate" changes which primary runs
// along which direction of the space. Every change of the colour goes to the
// owner's callback.
//
// Layout in fractions of the view (y down from the top): swatches x 0-0.15
// and bars x 0.15-0.75 in three rows over y 0-0.23; the preview x 0.8-1.0 over
// the same rows; Rotate x 0-0.2, y 0.25-0.3925; the colour space x 0.2-1.0,
// y 0.25-1.0, in seven rows: row 0 the five levels of axis 0, row 1 each
// column split into the five levels of axis 1, rows 2-6 the sums of all
// three axes; a legend of axis 2 at x 0-0.2 beside rows 2-6.
#pragma once

#include "platform/views/drawtypes.h"

#include "platform/views/controls.h"
#include "platform/views/view.h"

#include <cstdint>
#include <memory>

using ColorCallback = void (*)(void* context, ColorRef colour);

class ColorSel : public View {
public:
    // Ids of the view's controls (the dialog's playback presses Rotate).
    static constexpr int kRotateId = 102;
    static constexpr int kRedId = 103;
    static constexpr int kGreenId = 104;
    static constexpr int kBlueId = 105;
    static constexpr int kLevels[5] = {0, 63, 127, 191, 255};

    // A view at the fractional place of the parent's client area.
    ColorSel(Window* parent, const WindowPlace& place, ColorRef colour);
    ~ColorSel() override;

    void setCallback(void* context, ColorCallback callback);
    // Hands the current colour to the callback (when both are set).
    void notify();
    // The current colour and the bars take the colour; then scrollChanged.
    void setColor(ColorRef colour);
    ColorRef color() const { return colour_; }

    // The colour of one step along axis n (0, 1, 2) of the colour space.
    ColorRef unit(int axis) const;
    // The colour of the box under the point (pixels of the view); false
    // where no box is offered.
    bool colourAt(int x, int y, ColorRef& colour) const;

    // A click on a box picks its colour.
    void buttonDown(int x, int y);
    // A bar moved or a box was picked: the colour from the bars, the preview
    // repainted, the owner told.
    void scrollChanged();
    // Turns the primaries one place round the axes; repaints the space.
    void rotate();
    int queryClose() { return 1; }

    int paint(Port& port) override;
    int mouseDown(int x, int y, int keys) override;
    int doubleClick(int x, int y, int keys) override;
    int closeRequest() override { return queryClose(); }

    int permutation(int n) const { return permutation_[n]; }

private:
    WindowRect fractionRect(float x0, float y0, float x1, float y1) const;

    int W_ = 0;
    int H_ = 0;
    WindowRect preview_;
    std::unique_ptr<ScrollBar> red_;
    std::unique_ptr<ScrollBar> green_;
    std::unique_ptr<ScrollBar> blue_;
    std::unique_ptr<PushButton> rotate_;
    int32_t drawSpace_ = 1;
    int32_t drawPreview_ = 1;
    ColorRef colour_ = 0;
    int16_t axes_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    int16_t permutation_[3] = {0, 1, 2};
    ColorCallback callback_ = nullptr;
    void* context_ = nullptr;
};
