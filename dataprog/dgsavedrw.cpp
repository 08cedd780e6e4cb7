#include "dataprog/dgsavedrw.h"

#include "dataprog/editdouble.h"
#include "platform/core/classregistry.h"

#include <cmath>

VEK_REGISTER_CLASS(DgSaveDrw, Dialog);

namespace {

const DialogItem saveDrwItems[] = {
    {CTL_EDIT, DgSaveDrw::NameId, "", 56, 4, 88, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, DgSaveDrw::WidthId, "", 32, 36, 34, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, DgSaveDrw::HeightId, "", 100, 36, 34, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, DgSaveDrw::OkId, "OK", 36, 56, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgSaveDrw::CancelId, "Cancel", 86, 56, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DgSaveDrw::NameLabelId, "Drawing Name", 2, 2, 44, 18, SS_RIGHT},
    {CTL_STATIC, DgSaveDrw::SeparatorId, "", 4, 20, 142, 2, SS_BLACKRECT},
    {CTL_STATIC, DgSaveDrw::SizeLabelId, "Drawing Dimensions [mm]", 4, 24, 142, 10, SS_CENTER},
    {CTL_STATIC, DgSaveDrw::WidthLabelId, "Dx", 4, 38, 24, 12, SS_RIGHT},
    {CTL_STATIC, DgSaveDrw::HeightLabelId, "Dy", 72, 36, 26, 12, SS_RIGHT},
};
const DialogResource DG_SAVE_DRV = {"DG_SAVE_DRV", "Save Drawing", 40, 40, 150, 74,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 10, saveDrwItems};
VEK_DIALOG_RESOURCE(DG_SAVE_DRV);

std::string cut(std::string text, int longest) {
    if (text.size() > static_cast<size_t>(longest)) text.resize(static_cast<size_t>(longest));
    return text;
}

} // namespace

DgSaveDrw::DgSaveDrw(const char* title, const char* proposedName, int proposedWidth, int proposedHeight,
                     bool sizeEditable, Window* owner)
    : Dialog("DG_SAVE_DRV", owner), nameEdit(this, NameId), widthEdit(this, WidthId), heightEdit(this, HeightId),
      okButton(this, OkId), cancelButton(this, CancelId), nameLabel(this, NameLabelId), sizeLabel(this, SizeLabelId),
      widthLabel(this, WidthLabelId), heightLabel(this, HeightLabelId),
      proposedWidth(static_cast<int16_t>(proposedWidth)), proposedHeight(static_cast<int16_t>(proposedHeight)),
      sizeEditable(sizeEditable), width(this->proposedWidth), height(this->proposedHeight) {
    if (title) setTitle(title);
    nameEdit.limitText(kMaxName);
    if (proposedName) nameEdit.setText(cut(proposedName, kMaxName));
    if (this->proposedWidth > 0) widthEdit.setText(std::to_string(this->proposedWidth));
    if (this->proposedHeight > 0) heightEdit.setText(std::to_string(this->proposedHeight));
    if (!sizeEditable) {
        for (int id : {WidthId, HeightId, SizeLabelId, WidthLabelId, HeightLabelId}) enableItem(id, false);
    }
    setItemFocus(NameId);
    runModal();
}

DgSaveDrw::DgSaveDrw()
    : Dialog(std::string(), nullptr), nameEdit(nullptr, NameId), widthEdit(nullptr, WidthId),
      heightEdit(nullptr, HeightId), okButton(nullptr, OkId), cancelButton(nullptr, CancelId),
      nameLabel(nullptr, NameLabelId), sizeLabel(nullptr, SizeLabelId), widthLabel(nullptr, WidthLabelId),
      heightLabel(nullptr, HeightLabelId) {}

DgSaveDrw::~DgSaveDrw() = default;

bool DgSaveDrw::readSize(EditLine& edit, int16_t& size) {
    bool valid = false;
    const double v = parseNumberText(cut(edit.text(), kMaxSizeText).c_str(), valid);
    if (!valid) return false;
    const double rounded = std::trunc(v + 0.5);
    // Sizes are 16-bit: a larger one is refused like a size below 1 mm.
    if (!(rounded >= 1.0 && rounded <= 32767.0)) return false;
    size = static_cast<int16_t>(rounded);
    return true;
}

void DgSaveDrw::accept() {
    std::string typed = cut(nameEdit.text(), kMaxName);
    std::string compact;
    for (char c : typed)
        if (c != ' ') compact.push_back(c);
    if (compact.empty()) {
        name.clear();
        result = 0;
        end(IDCANCEL);
        return;
    }
    int16_t w = proposedWidth, h = proposedHeight;
    // A size the user may not change comes back as proposed, whatever the
    // disabled fields hold (nothing, for a proposed size of 0).
    if (sizeEditable && (!readSize(widthEdit, w) || !readSize(heightEdit, h))) return;
    name = compact;
    width = w;
    height = h;
    result = 1;
    end(IDOK);
}

int DgSaveDrw::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    if (id == OkId || id == IDOK) {
        accept();
        return 1;
    }
    if (id == CancelId || id == IDCANCEL) {
        result = 0;
        end(IDCANCEL);
        return 1;
    }
    return Dialog::command(id, notification);
}
