// DGTxtAttr: the text attributes dialog of a map label (resource
// D_G_TXT_ATTR): its text, X and Y in the label's unit, the angle, and
// the buttons for the font, the colour and the reference point. Modal in
// its constructor; OK (end code IDOK) leaves the edited values in the
// label, Cancel leaves the label as it was.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class TxtMap;

class DGTxtAttr : public Dialog {
public:
    enum : int {
        TextId = 100,
        TextLabelId = 101,
        XId = 102,
        YId = 103,
        AngleId = 104,
        AngleLabelId = 105,
        FontId = 106,
        ColorId = 107,
        AlignId = 108,
        OkId = 109,
        CancelId = 110,
        XLabelId = 111,
        YLabelId = 112,
        UpperRuleId = 113,
        LowerRuleId = 114,
    };
    static constexpr int kMaxText = 199;

    DGTxtAttr(TxtMap& label, Window* parent);
    // The class registry's creator: no window.
    DGTxtAttr();

    int command(int id, int notification) override;
    // Enter in a field moves on: text, X, Y, angle, then the Font button.
    int defaultAction() override;

    // The factor of the label's unit that X and Y are shown in (1.0 for an
    // unknown unit or without units).
    static double unitFactor(const char* unit);

    EditLine textEdit;

private:
    void takeFont();
    // Reads the fields into the label; false, with a beep and the focus on
    // the first field that holds no number, when one does not read.
    bool takeFields();

    TxtMap* label_ = nullptr;
    double factor_ = 1.0;
};
