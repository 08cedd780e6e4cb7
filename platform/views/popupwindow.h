// A tool window that stays beside (above) its owner: its own top-level
// window, placed from the owner's client area, hidden until shown.
#pragma once

#include "platform/views/view.h"

class PopupWindow : public View {
public:
    PopupWindow(Window* owner, const WindowPlace& place, const std::string& title = "",
                unsigned style = WS_POPUP | WS_CAPTION | WS_SYSMENU);
};
