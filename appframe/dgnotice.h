// DgNotice: the notice of the programs, a dialog laid out in code whose text
// is painted into the rectangle of a hidden text box; modal in its
// constructor.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class DgNotice : public Dialog {
public:
    explicit DgNotice(Window* parent);
    // The class registry's creator: no window.
    DgNotice();

    // Enter closes the notice.
    int defaultAction() override;
    int paint(Port& port) override;

    static const char* const noticeText;

    PushButton okButton;
    TextBox textBox;
};
