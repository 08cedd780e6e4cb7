#include "appframe/dgfntcol.h"

#include "appframe/fontseldlg.h"
#include "graphics/dgcolsel.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

namespace {

const DialogItem fntColItems[] = {
    {CTL_BUTTON, DGFntCol::FamilyId, "Family and Size", 4, 4, 64, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGFntCol::ColorId, "Color", 76, 4, 64, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGFntCol::OkId, "OK", 30, 20, 38, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGFntCol::CancelId, "Cancel", 76, 20, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_FNT_COL = {"D_G_FNT_COL", "", 40, 40, 150, 38, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif", 8, fntColItems};
VEK_DIALOG_RESOURCE(D_G_FNT_COL);

} // namespace

VEK_REGISTER_CLASS(DGFntCol, Dialog);

DGFntCol::DGFntCol(const char* label, const char* section, const char* key, const char* def, Window* parent)
    : Dialog("D_G_FNT_COL", parent), familyButton(this, FamilyId), colorButton(this, ColorId), okButton(this, OkId),
      cancelButton(this, CancelId), section(section ? section : ""), key(key ? key : ""), label(label ? label : "") {
    setTitle(this->label);
    iniReadFont(this->section.c_str(), this->key.c_str(), def && *def ? def : "'Arial' 12 0 0 0 0 0", font);
    runModal();
}

DGFntCol::DGFntCol()
    : Dialog(std::string(), nullptr), familyButton(nullptr, FamilyId), colorButton(nullptr, ColorId),
      okButton(nullptr, OkId), cancelButton(nullptr, CancelId) {}

int DGFntCol::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    // Face, size, bold and italic; the dialog leaves underline alone.
    case FamilyId: chooseFontSpec(font, this); return 1;
    case ColorId: font.colour = DGColSel::selectColor(label.c_str(), font.colour, this); return 1;
    case OkId:
        iniWriteFont(section.c_str(), key.c_str(), font);
        end(IDOK);
        return 1;
    case CancelId: end(IDCANCEL); return 1;
    default: return Dialog::command(id, notification);
    }
}
