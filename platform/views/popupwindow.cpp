#include "platform/views/popupwindow.h"

PopupWindow::PopupWindow(Window* owner, const WindowPlace& place, const std::string& title, unsigned style) {
    createView(owner, place, style, title, true);
}
