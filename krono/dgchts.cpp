#include "krono/dgchts.h"

#include "chemistry/designlists.h"
#include "platform/core/classregistry.h"

#include <string>

VEK_REGISTER_CLASS(DgChTS, Dialog);

namespace {

constexpr unsigned kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

const DialogItem timeLogItems[] = {
    {CTL_STATIC, DgChTS::FieldsLabelId, "Fields", 6, 6, 70, 9, SS_LEFT},
    {CTL_LISTBOX, DgChTS::FieldsId, "", 6, 16, 70, 110, kList},
    {CTL_STATIC, DgChTS::SelectedLabelId, "Selected", 84, 6, 70, 9, SS_LEFT},
    {CTL_LISTBOX, DgChTS::SelectedId, "", 84, 16, 70, 110, kList},
    {CTL_BUTTON, DgChTS::AttributesId, "Attributes", 6, 132, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChTS::DelId, "Del", 84, 132, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChTS::OkId, "OK", 6, 154, 70, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChTS::CancelId, "Cancel", 84, 154, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// The depth log's dialog is registered under the same resource name, so
// this one is built from its table directly.
const DialogResource timeLogDesign = {"DG_CH_WL",
                                      "Concentration / Time Log Design",
                                      20,
                                      20,
                                      160,
                                      174,
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      "MS Sans Serif",
                                      8,
                                      timeLogItems};

} // namespace

DgChTS::DgChTS(IonraWellDesign& d, bool showEpm, Window* owner)
    : Dialog(timeLogDesign, owner), design(&d), epm(showEpm), params(d.params),
      fields(this, FieldsId), selected(this, SelectedId) {
    lists().copyFrom(d);
    lists().fill();
    setDefaultId(OkId);
    setItemFocus(FieldsId);
    runModal();
}

DgChTS::DgChTS()
    : Dialog(std::string(), nullptr), fields(nullptr, FieldsId), selected(nullptr, SelectedId) {}

DgChTS::~DgChTS() = default;

void DgChTS::edit(IonraWellDesign& d, bool showEpm, Window* owner) {
    { DgChTS dialog(d, showEpm, owner); }
    d.write();
}

DesignLists DgChTS::lists() {
    return {columns, selection, fields, selected};
}

void DgChTS::onOk() {
    design->params = params;
    lists().giveTo(*design);
    result = 1;
    end(IDOK);
}

int DgChTS::command(int id, int notification) {
    if (lists().command(id, notification, epm, this)) return 1;
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case OkId:
    case IDOK:
        onOk();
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
