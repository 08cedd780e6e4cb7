#include "dataprog/dgtxtattr.h"

#include "appframe/fontseldlg.h"
#include "dataprog/aligndlg.h"
#include "dataprog/colordlg.h"
#include "dataprog/txtmap.h"
#include "objbase/dbase.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <cstdint>
#include <string>

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kButton = BS_PUSHBUTTON | WS_TABSTOP;

const DialogItem txtAttrItems[] = {
    {CTL_STATIC, DGTxtAttr::TextLabelId, "Text", 6, 7, 40, 8, SS_LEFT},
    {CTL_EDIT, DGTxtAttr::TextId, "", 50, 5, 144, 12, kEdit},
    {CTL_STATIC, DGTxtAttr::UpperRuleId, "", 4, 22, 192, 1, SS_BLACKFRAME},
    {CTL_STATIC, DGTxtAttr::XLabelId, "X -Coordinate", 6, 30, 60, 8, SS_LEFT},
    {CTL_EDIT, DGTxtAttr::XId, "", 70, 28, 70, 12, kEdit},
    {CTL_STATIC, DGTxtAttr::YLabelId, "Y -Coordinate", 6, 46, 60, 8, SS_LEFT},
    {CTL_EDIT, DGTxtAttr::YId, "", 70, 44, 70, 12, kEdit},
    {CTL_STATIC, DGTxtAttr::AngleLabelId, "Angle [deg]", 6, 62, 60, 8, SS_LEFT},
    {CTL_EDIT, DGTxtAttr::AngleId, "", 70, 60, 40, 12, kEdit},
    {CTL_STATIC, DGTxtAttr::LowerRuleId, "", 4, 78, 192, 1, SS_BLACKFRAME},
    {CTL_BUTTON, DGTxtAttr::FontId, "Font", 6, 84, 58, 14, kButton},
    {CTL_BUTTON, DGTxtAttr::ColorId, "Color", 71, 84, 58, 14, kButton},
    {CTL_BUTTON, DGTxtAttr::AlignId, "Alignment", 136, 84, 58, 14, kButton},
    {CTL_BUTTON, DGTxtAttr::OkId, "OK", 40, 104, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGTxtAttr::CancelId, "Cancel", 110, 104, 50, 14, kButton},
};
const DialogResource D_G_TXT_ATTR = {"D_G_TXT_ATTR", "Text Attributes", 30, 30, 200, 124,
                                     WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, txtAttrItems};
VEK_DIALOG_RESOURCE(D_G_TXT_ATTR);

// A coordinate or angle as the fields show it: two decimals at most, empty for 0.
std::string shown(double value) { return value == 0 ? std::string() : std::string(formatFixedTrim(value, 15, 2)); }

} // namespace

VEK_REGISTER_CLASS(DGTxtAttr, Dialog);

double DGTxtAttr::unitFactor(const char* unit) {
    double f = currentUnits ? currentUnits->factor(unit) : 1.0;
    return f == 0 ? 1.0 : f;
}

DGTxtAttr::DGTxtAttr(TxtMap& label, Window* parent) : Dialog("D_G_TXT_ATTR", parent), textEdit(this, TextId), label_(&label) {
    // One factor both ways, so that OK gives back what was shown.
    factor_ = unitFactor(label.unit);
    textEdit.limitText(kMaxText);
    setItemText(TextId, label.label.substr(0, kMaxText));
    setItemText(XId, shown(label.x / factor_));
    setItemText(YId, shown(label.y / factor_));
    setItemText(AngleId, shown(label.angle));
    setDefaultId(OkId);
    setItemFocus(TextId);
    runModal();
}

DGTxtAttr::DGTxtAttr() : Dialog(std::string(), nullptr), textEdit(nullptr, TextId) {}

void DGTxtAttr::takeFont() {
    TxtMap& l = *label_;
    // The dialog shows points; the label keeps tenths of a millimetre.
    int shownPoints = (l.size * 72 + 127) / 254;
    int points = shownPoints;
    int bold = l.flag1, italic = l.flag2;
    chooseFont(l.face, TxtMap::kFaceLength, points, bold, italic, l.flag3, this);
    // A size left as it was keeps its exact value.
    if (points != shownPoints) l.size = static_cast<int16_t>((points * 254 + 36) / 72);
    l.flag1 = bold;
    l.flag2 = italic;
}

bool DGTxtAttr::takeFields() {
    const int ids[] = {XId, YId, AngleId};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::string s = itemText(ids[i]);
        // An empty field is 0; only a text that does not read is refused.
        if (isBlank(s.c_str())) continue;
        values[i] = textToReal(s.c_str());
        if (textToRealFailed()) {
            beep();
            setItemFocus(ids[i]);
            return false;
        }
    }
    std::string text = itemText(TextId).substr(0, kMaxText);
    label_->setText(text.c_str(), values[0] * factor_, values[1] * factor_, static_cast<float>(values[2]));
    return true;
}

int DGTxtAttr::command(int id, int notification) {
    if (notification != NotifyClicked || !label_) return Dialog::command(id, notification);
    switch (id) {
    case FontId: takeFont(); return 1;
    case ColorId: label_->colour = ColorDlg::run("Text Color", label_->colour, this); return 1;
    case AlignId: {
        uint8_t a = static_cast<uint8_t>(label_->alignment);
        alignDialog("Text Position and Justification", a, label_->xOffset, label_->yOffset, this);
        label_->alignment = a;
        return 1;
    }
    case OkId:
        if (takeFields()) end(IDOK);
        return 1;
    case CancelId: end(IDCANCEL); return 1;
    default: return Dialog::command(id, notification);
    }
}

int DGTxtAttr::defaultAction() {
    switch (focusId()) {
    case TextId: setItemFocus(XId); return 1;
    case XId: setItemFocus(YId); return 1;
    case YId: setItemFocus(AngleId); return 1;
    case AngleId: setItemFocus(FontId); return 1;
    default: return Dialog::defaultAction();
    }
}
