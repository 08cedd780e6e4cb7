// DGAbout: the about box of the programs, modal in its constructor.
#pragma once

#include "platform/views/dialog.h"

class DGAbout : public Dialog {
public:
    explicit DGAbout(Window* parent);
    // The class registry's creator: no window.
    DGAbout();

    int command(int id, int notification) override;
    // Enter closes the box.
    int defaultAction() override;
};
