// DGLeg: "Legend Parameters" (resource D_G_LEG): which corner of the drawing
// the legend field is placed at and which of its own corners lies there,
// an additional offset and the field's size, all in millimetres; "Font"
// edits the legend font (section "Legend", key "Font"). OK refuses with a
// beep a text that is no number; an empty one is 0.
//
// For playback scripts: "dialog D_G_LEG", map corner 103, legend corner
// 104, offset x 111 and y 113, width 114, height 117, OK 121, Cancel 122,
// Font 123. The corners: 0 "Lower Left", 1 "Upper Left", 2 "Upper Right",
// 3 "Lower Right".
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>

class DGLeg : public Dialog {
public:
    enum : int {
        PromptId = 101,
        MapCornerId = 103,
        LegendCornerId = 104,
        OffsetXId = 111,
        OffsetYId = 113,
        WidthId = 114,
        HeightId = 117,
        OkId = 121,
        CancelId = 122,
        FontId = 123,
    };
    static constexpr int kTextLimit = 29;

    struct Answer {
        int16_t mapCorner = 2;
        int16_t legendCorner = 1;
        int16_t offsetX = 0, offsetY = 0;
        int16_t width = 0, height = 0;
    };

    // Runs the dialog: 1 with the answer on OK, 0 on Cancel.
    static int ask(Window* parent, Answer& answer);

    explicit DGLeg(Window* parent);
    // The class registry's creator: no window.
    DGLeg();

    int command(int id, int notification) override;

    Answer answer;
    int result = 0;
    ListBox mapCorner;
    ListBox legendCorner;

private:
    void onOK();
};

// The legend font: section "Legend", key "Font".
inline constexpr const char* kLegendFontDefault = "'Arial' 10 0 0 0 0 0 0";
