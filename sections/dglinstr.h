// DGLinStr: the line attributes dialog (resource DGLINSTR) over a line-string
// set: the pen's thickness, pattern and colour, and the label with its two
// spacings in millimetres and its font. The set changes only on OK; the
// colour and font chosen meanwhile are kept by the dialog until then.
#pragma once

#include "graphics/linstr.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>

class DGLinStr : public Dialog {
public:
    enum : int {
        PenTitleId = 100,
        ThicknessTitleId = 101,
        ThicknessId = 102,
        PatternTitleId = 103,
        PatternId = 104,
        LineColorId = 105,
        LineTitleId = 106,
        LabelTitleId = 107,
        Distance1TitleId = 108,
        Distance1Id = 109,
        Distance2TitleId = 110,
        Distance2Id = 111,
        LabelFontId = 112,
        LabelId = 113,
        OkId = 114,
        CancelId = 115
    };
    // The widths of the thickness items, in drawing units; the pattern items
    // stand for the pen styles 0 to 5.
    static constexpr int16_t kWidths[8] = {1, 2, 3, 4, 6, 8, 10, 12};
    static constexpr int kPatterns = 6;

    // Runs the dialog over the set (the title, when given, as its caption).
    static void edit(LinStr& set, Window* owner, const char* title = nullptr);

    DGLinStr(LinStr& set, Window* owner, const char* title = nullptr);
    // The class registry's creator: no window.
    DGLinStr();

    int command(int id, int notification) override;
    void onOK();

    // Font sizes: tenths of a millimetre in the set, points in the font
    // dialog (245, not 254: the conversion the stored sets were made with).
    static int sizeToPoints(int tenths) { return (tenths * 72 + 122) / 245; }
    static int pointsToSize(int points) { return (points * 245 + 36) / 72; }

    ComboBox thickness;
    ComboBox pattern;
    EditLine label;
    EditLine distance1;
    EditLine distance2;
    PushButton colorButton;
    PushButton fontButton;
    PushButton okButton;
    PushButton cancelButton;
    LinStr* set = nullptr; // not owned
    int ok = 0;

    // What the colour and font buttons chose, for OK.
    ColorRef penColour = 0;
    char face[LinStr::kFaceSize] = {};
    int16_t fontSize = 0;
    int16_t bold = 0;
    int16_t italic = 0;

private:
    void chooseFace();
};
