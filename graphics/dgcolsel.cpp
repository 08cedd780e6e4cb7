/*
 * Runs a modal colour picker and gives back one colour. The constructor puts a colour view over
 * the host control, has each pick copied into the dialog's colour, and then blocks in the modal
 * loop. The static entry point therefore finds the result ready as soon as the dialog object
 * exists.
 */
#include "graphics/dgcolsel.h"

#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <string>

namespace {

const DialogItem colSelItems[] = {
    {CTL_BUTTON, DGColSel::OkId, "OK", 109, 119, 66, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGColSel::HostId, " ", 9, 6, 256, 113, SS_BLACKFRAME},
};
const DialogResource D_G_COL_SEL = {"D_G_COL_SEL", "", 36, 22, 273, 131, 0x90C000C0u,
                                    "MS Sans Serif", 10, colSelItems};
VEK_DIALOG_RESOURCE(D_G_COL_SEL);

} // namespace

VEK_REGISTER_CLASS(DGColSel, Dialog);

ColorRef DGColSel::selectColor(const char* label, ColorRef colour, Window* owner) {
    DGColSel dialog(label, colour, owner);
    // Picks made before a cancel are dropped here; any other end code returns the last one.
    return dialog.endCode() == IDCANCEL ? colour : dialog.colour;
}

DGColSel::DGColSel(const char* label, ColorRef c, Window* owner)
    : Dialog("D_G_COL_SEL", owner), okButton(this, OkId), host(this, HostId), colour(c) {
    if (label) setTitle(label);
    // The view takes the host's place, in fractions of the client area.
    const WindowRect r = host.rect();
    // A client area of zero size divides by 1 instead; a host 256 wide in a client 512 wide gives
    // 0.5.
    const double w = clientWidth() > 0 ? clientWidth() : 1, h = clientHeight() > 0 ? clientHeight() : 1;
    view = std::make_unique<ColorSel>(
        this, WindowPlace::fractions(r.x / w, r.y / h, r.width / w, r.height / h), colour);
    view->setCallback(this, [](void* context, ColorRef picked) {
        static_cast<DGColSel*>(context)->colour = picked;
    });
    // The host control covers the same rectangle, so the view must lie above it.
    view->bringToTop();
    // Must stay last: the view and callback have to exist before the loop starts.
    runModal();
}

DGColSel::DGColSel() : Dialog(std::string(), nullptr), okButton(nullptr, OkId), host(nullptr, HostId) {}

DGColSel::~DGColSel() {
    view.reset();
}

int DGColSel::command(int id, int notification) {
    if (id == OkId && notification == NotifyClicked) {
        end(IDOK);
        return 1;
    }
    return Dialog::command(id, notification);
}
