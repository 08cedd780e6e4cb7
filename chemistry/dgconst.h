// DgConst: "Constituents Attributes" (resource DG_CONST), how the
// cross-section program plots each constituent of the chemistry tables:
// line and fill colour, minimum and maximum (PPM), logarithmic axis, bars,
// and the column width in millimetres. It works on a copy per constituent
// (every description but the depth column's); OK writes the copies into the
// descriptions once the constituent shown passes its checks, Cancel leaves
// them. Leaving a constituent whose values are refused is refused too: a
// message box names the fault and the focus goes to the field.
//
// For playback scripts: "dialog DG_CONST", list 100, "Line Color" 106,
// "Fill Color" 108, maximum 110, width 113, "Logarithmic" 114, "Cancel"
// 116, "OK" 117, minimum 120, "Bar" 121.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class BathoFile;

class DgConst : public Dialog {
public:
    enum : int {
        ListId = 100,
        LineColorId = 106,
        FillColorId = 108,
        MaximumId = 110,
        WidthId = 113,
        LogarithmicId = 114,
        CancelId = 116,
        OkId = 117,
        MinimumId = 120,
        BarId = 121,
    };
    static constexpr int kTextLimit = 30;

    struct Attributes {
        std::string name;
        uint32_t lineColor = 0;
        uint32_t fillColor = 0;
        uint8_t flags = 0;
        float minimum = 0;
        float maximum = 0;
        int16_t width = 0;
    };

    // Runs modally over the file's descriptions.
    DgConst(BathoFile& file, Window* owner);
    // The class registry's creator: no window.
    DgConst();

    int command(int id, int notification) override;

    // Takes the edits of the constituent shown into its copy: false after
    // the first refused value (message box, focus on its field).
    bool takeShown();
    void show(int index);

    std::vector<Attributes> copies;
    int shown = -1;
    int result = 0; // 1 after an accepted OK
    ListBox list;
    CheckBox logarithmic;
    CheckBox bar;
    EditLine minimumEdit;
    EditLine maximumEdit;
    EditLine widthEdit;

private:
    bool refuse(const char* text, const std::string& caption, int focus, bool withBeep);
    BathoFile* file_ = nullptr;
};
