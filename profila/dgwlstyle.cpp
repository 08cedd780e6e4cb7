#include "profila/dgwlstyle.h"

#include "dataprog/editdouble.h"
#include "graphics/saturate.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <algorithm>

VEK_REGISTER_CLASS(DgWlStyle, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

const DialogItem styleItems[] = {
    {CTL_STATIC, -1, "Horizontal Scale  1: ", 8, 10, 74, 9, SS_LEFT},
    {CTL_EDIT, DgWlStyle::ScaleId, "", 84, 8, 60, 12, kEdit},
    {CTL_STATIC, -1, "Column Width [mm]", 8, 28, 74, 9, SS_LEFT},
    {CTL_EDIT, DgWlStyle::WidthId, "", 84, 26, 60, 12, kEdit},
    {CTL_BUTTON, DgWlStyle::ConstructionId, "Plot Well Construction", 8, 46, 136, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {CTL_STATIC, -1, "To the Right", 8, 66, 60, 9, SS_LEFT},
    {CTL_COMBOBOX, DgWlStyle::RightId, "", 70, 64, 74, 80, kCombo},
    {CTL_STATIC, -1, "To the Left", 8, 84, 60, 9, SS_LEFT},
    {CTL_COMBOBOX, DgWlStyle::LeftId, "", 70, 82, 74, 80, kCombo},
    {CTL_BUTTON, DgWlStyle::OkId, "OK", 8, 104, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgWlStyle::CancelId, "Cancel", 84, 104, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource DG_WL_STYLE = {"DG_WL_STYLE",
                                    "Log Plotting Style",
                                    40,
                                    30,
                                    152,
                                    126,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif",
                                    8,
                                    styleItems};
VEK_DIALOG_RESOURCE(DG_WL_STYLE);

} // namespace

int DgWlStyle::ask(const std::vector<std::string>* constituents, double& scale, int16_t& widthMm,
                   int32_t& construction, int16_t& left, int16_t& right, Window* parent) {
    DgWlStyle dialog(constituents, scale, widthMm, construction, left, right, parent);
    if (!dialog.result) return 0;
    scale = dialog.scale;
    widthMm = dialog.widthMm;
    construction = dialog.construction;
    left = dialog.left;
    right = dialog.right;
    return 1;
}

DgWlStyle::DgWlStyle(const std::vector<std::string>* constituents, double s, int16_t w, int32_t c,
                     int16_t l, int16_t r, Window* parent)
    : Dialog("DG_WL_STYLE", parent), scale(s), widthMm(w), construction(c), left(l), right(r),
      constructionBox(this, ConstructionId), rightBox(this, RightId), leftBox(this, LeftId) {
    const int count = constituents ? static_cast<int>(constituents->size()) : 0;
    left = static_cast<int16_t>(std::min<int>(std::max<int>(left, 0), count - 1));
    right = static_cast<int16_t>(std::min<int>(std::max<int>(right, 0), count - 1));
    if (count > 0) {
        for (ComboBox* box : {&rightBox, &leftBox}) {
            box->addString("<none>");
            for (int i = 1; i < count; ++i)
                box->addString((*constituents)[static_cast<size_t>(i)]);
        }
        rightBox.select(right);
        leftBox.select(left);
    } else {
        enableItem(RightId, false);
        enableItem(LeftId, false);
    }
    if (scale != 0) setItemText(ScaleId, formatFixedTrim(scale, 10, 1));
    if (widthMm > 0) setItemText(WidthId, formatFixedTrim(widthMm, 10, 0));
    constructionBox.check(construction ? 1 : 0);
    setDefaultId(OkId);
    runModal();
}

DgWlStyle::DgWlStyle()
    : Dialog(std::string(), nullptr), constructionBox(nullptr, ConstructionId),
      rightBox(nullptr, RightId), leftBox(nullptr, LeftId) {}

void DgWlStyle::onOK() {
    auto read = [&](int id, double& value) {
        std::string text = itemText(id);
        if (text.size() > static_cast<size_t>(kTextLimit)) text.resize(kTextLimit);
        bool valid = true;
        value = parseNumberText(text.c_str(), valid);
        // A column needs a scale and a width above 0.
        if (valid && value > 0) return true;
        beep();
        setItemFocus(id);
        return false;
    };
    double s = 0, w = 0;
    if (!read(ScaleId, s) || !read(WidthId, w)) return;
    scale = s;
    widthMm = truncToShort(w);
    if (widthMm <= 0) {
        beep();
        setItemFocus(WidthId);
        return;
    }
    construction = constructionBox.isChecked() ? 1 : 0;
    left = static_cast<int16_t>(leftBox.selected());
    right = static_cast<int16_t>(rightBox.selected());
    result = 1;
    end(IDOK);
}

int DgWlStyle::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case OkId:
    case IDOK:
        onOK();
        return 1;
    case CancelId:
    case IDCANCEL:
        result = 0;
        end(IDCANCEL);
        return 1;
    default:
        return Dialog::command(id, notification);
    }
}
