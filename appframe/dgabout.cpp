#include "appframe/dgabout.h"

#include "platform/core/classregistry.h"
#include "platform/views/controls.h"

#ifndef VEK_VERSION
#define VEK_VERSION "0.1"
#endif

namespace {

constexpr int kOk = 107;

const DialogItem aboutItems[] = {
    {CTL_STATIC, 100, "", 6, 6, 270, 124, SS_BLACKFRAME},
    {CTL_STATIC, 101, "VEK  Version " VEK_VERSION, 12, 12, 258, 10, SS_CENTER},
    {CTL_STATIC, 102, "Copyright \xA9 the VEK developers", 12, 26, 258, 10, SS_CENTER},
    {CTL_STATIC, 103, "A groundwater data base and diagram suite for hydrogeologists", 12, 40, 258, 10, SS_CENTER},
    {CTL_STATIC, 104, "Data base, entry and report forms: the VEK developers", 18, 62, 246, 10, SS_LEFT},
    {CTL_STATIC, 105, "Chemistry diagrams, well logs, sections and fences: the VEK developers", 18, 74, 246, 10,
     SS_LEFT},
    {CTL_STATIC, 106, "Help pages and sample data: the VEK developers", 18, 86, 246, 10, SS_LEFT},
    {CTL_STATIC, 108, "Technical advice: the hydrogeologists who work with VEK", 18, 108, 246, 10, SS_LEFT},
    {CTL_BUTTON, kOk, "OK", 121, 138, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

const DialogResource D_G_ABOUT = {"D_G_ABOUT", "About VEK", 30, 20, 282, 158, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif", 8, aboutItems};
VEK_DIALOG_RESOURCE(D_G_ABOUT);

} // namespace

VEK_REGISTER_CLASS(DGAbout, Dialog);

DGAbout::DGAbout(Window* parent) : Dialog("D_G_ABOUT", parent) {
    setItemFocus(kOk);
    runModal();
}

DGAbout::DGAbout() : Dialog(std::string(), nullptr) {}

int DGAbout::command(int id, int notification) {
    if (id == kOk && notification == NotifyClicked) {
        end(IDOK);
        return 1;
    }
    return Dialog::command(id, notification);
}

int DGAbout::defaultAction() {
    end(IDOK);
    return 1;
}
