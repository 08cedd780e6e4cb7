#include "appframe/dgcustsel.h"

#include "platform/core/classregistry.h"

namespace {

const DialogItem custSelItems[] = {
    {CTL_LISTBOX, DGCustSel::ListId, "", 3, 12, 164, 82,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT},
    {CTL_STATIC, DGCustSel::PromptId, "Select Item(s) ", 4, 2, 164, 8, SS_LEFT},
    {CTL_BUTTON, DGCustSel::OkId, "OK", 52, 95, 36, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCustSel::CancelId, "Cancel", 91, 95, 36, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_CUST_SEL = {"D_G_CUST_SEL", "", 30, 30, 170, 110, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     "MS Sans Serif", 8, custSelItems};
VEK_DIALOG_RESOURCE(D_G_CUST_SEL);

} // namespace

VEK_REGISTER_CLASS(DGCustSel, Dialog);

DGCustSel::DGCustSel(const char* title, const char* const* texts, Window* owner)
    : Dialog("D_G_CUST_SEL", owner), list(this, ListId), prompt(this, PromptId), okButton(this, OkId),
      cancelButton(this, CancelId) {
    setTitle(title ? title : "");
    if (texts)
        for (const char* const* t = texts; *t; ++t) list.addString(*t);
    setItemFocus(ListId);
    runModal();
}

DGCustSel::DGCustSel()
    : Dialog(std::string(), nullptr), list(nullptr, ListId), prompt(nullptr, PromptId), okButton(nullptr, OkId),
      cancelButton(nullptr, CancelId) {}

int DGCustSel::command(int id, int notification) {
    if ((id == OkId || id == CancelId) && notification == NotifyClicked) {
        result = id == OkId ? 1 : 0;
        end(id == OkId ? IDOK : IDCANCEL);
        return 1;
    }
    if (id == IDCANCEL && notification == NotifyClicked) result = 0;
    return Dialog::command(id, notification);
}

int selectItems(const char* title, const char* const* texts, int* indexes, int maxCount, Window* owner) {
    DGCustSel dialog(title, texts, owner);
    if (dialog.result != 1 || !texts || !indexes) return 0;
    int written = 0;
    for (int i = 0; texts[i] && written < maxCount; ++i)
        if (dialog.list.isSelected(i)) indexes[written++] = i;
    return written;
}
