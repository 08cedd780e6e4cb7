#include "appframe/sdialog.h"

#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

VEK_REGISTER_CLASS(SDialog, Dialog);

namespace {
constexpr unsigned kSDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
}

SDialog::SDialog(const char* resourceName, Window* owner) : Dialog(std::string(resourceName ? resourceName : ""), owner) {
    const std::string name = resourceName ? resourceName : "";
    const DialogResource* resource = findDialogResource(name);
    if (!isValid() || !resource) {
        messageBox("Dialog resource " + name + " not found\n");
        return;
    }
    if (resource->style & WS_VISIBLE) showModeless();
}

SDialog::SDialog(int x, int y, int width, int height, Window* owner)
    : Dialog(owner, x, y, width, height, "", kSDialogStyle) {}

SDialog::SDialog() : Dialog(std::string(), nullptr) {}

unsigned SDialog::createParams() const { return kSDialogStyle; }
