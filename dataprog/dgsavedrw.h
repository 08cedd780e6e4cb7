// DgSaveDrw: "Save Drawing", the name under which a drawing is saved and,
// when the caller lets it change, the drawing's size in millimetres. OK
// removes every blank from the name; an empty name counts as Cancel. A size
// is rounded to whole millimetres and must be at least 1 (and fit 16 bits);
// otherwise the dialog stays open.
//
// For playback scripts: "dialog DG_SAVE_DRV" (or its caption), the name
// 101, Dx 103, Dy 104, OK 106, Cancel 107:
//     dialog DG_SAVE_DRV
//       set 101 "Log W-01"
//       set 103 "180"
//       press 106
//     end
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>
#include <string>

class DgSaveDrw : public Dialog {
public:
    enum : int {
        NameId = 101,
        WidthId = 103,
        HeightId = 104,
        OkId = 106,
        CancelId = 107,
        NameLabelId = 108,
        SeparatorId = 109,
        SizeLabelId = 111,
        WidthLabelId = 112,
        HeightLabelId = 113,
    };
    static constexpr int kMaxName = 120;
    static constexpr int kMaxSizeText = 50;

    // Runs modally. title null: "Save Drawing". A proposed size above 0 is
    // shown; with sizeEditable false the size fields are disabled and the
    // proposed size comes back as it was.
    DgSaveDrw(const char* title, const char* proposedName, int proposedWidth, int proposedHeight,
              bool sizeEditable, Window* owner);
    // The class registry's creator: no window.
    DgSaveDrw();
    ~DgSaveDrw() override;

    int command(int id, int notification) override;

    EditLine nameEdit;
    EditLine widthEdit;
    EditLine heightEdit;
    PushButton okButton;
    PushButton cancelButton;
    TextBox nameLabel;
    TextBox sizeLabel;
    TextBox widthLabel;
    TextBox heightLabel;
    std::string name;
    int16_t proposedWidth = 0;
    int16_t proposedHeight = 0;
    bool sizeEditable = true;
    int result = 0; // 1 when a name was accepted
    int16_t width = 0;
    int16_t height = 0;

private:
    void accept();
    // The size in a field, rounded; false when it is no number, below 1 mm
    // or too large.
    bool readSize(EditLine& edit, int16_t& size);
};
