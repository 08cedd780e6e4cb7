// SDialog: a modeless dialog window, made from a named dialog resource or
// empty at a size in dialog units; the base of the data programs' form
// dialogs and tool windows.
#pragma once

#include "platform/views/dialog.h"

#include <cstdint>

class SDialog : public Dialog {
public:
    // From the resource, beside its owner; shown at once when the resource
    // has WS_VISIBLE, else when the owner calls showModeless(). A resource
    // that does not exist is reported, and the object has no window.
    SDialog(const char* resourceName, Window* owner);
    // An empty window of that place and size in dialog units, not shown.
    SDialog(int x, int y, int width, int height, Window* owner);
    // The class registry's creator: no window.
    SDialog();

    // The window style of the empty window: a popup with border and system menu.
    virtual unsigned createParams() const;

    int16_t flag = 0; // free for the derived dialogs; 0 at construction
};
