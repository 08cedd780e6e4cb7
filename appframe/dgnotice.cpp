#include "platform/views/port.h"

#include "appframe/dgnotice.h"

#include "platform/core/classregistry.h"

VEK_REGISTER_CLASS(DgNotice, Dialog);

const char* const DgNotice::noticeText =
    "VEK is a groundwater data base and diagram suite for hydrogeologists. It keeps wells with "
    "their master data, water chemistry analyses, concentrations against depth and time, well "
    "logs and well construction, step-drawdown tests and user data files in one data base file, "
    "and draws Piper, Wilcox, Stiff and Schoeller diagrams, chemical well logs, cross sections, "
    "fence diagrams and step-drawdown curves from them.\n\n"
    "Diagrams and reports are only as good as the data entered: check every result against the "
    "measurements before you rely on it, and keep a backup copy of your data base.";

DgNotice::DgNotice(Window* parent)
    : Dialog(parent, 25, 25, 220, 150, "VEK Notice"),
      okButton(this, IDOK, "OK", WindowPlace::fractions(0.403846, 0.863636, 0.192308, 0.090909), BS_DEFPUSHBUTTON),
      textBox(this, 100, "Text", WindowPlace::fractions(0.023077, 0.032468, 0.957692, 0.818182)) {
    textBox.hide();
    setDefaultId(IDOK);
    setItemFocus(IDOK);
    runModal();
}

DgNotice::DgNotice() : Dialog(std::string(), nullptr), okButton(nullptr, IDOK), textBox(nullptr, 100) {}

int DgNotice::defaultAction() {
    end(IDOK);
    return 1;
}

int DgNotice::paint(Port& port) {
    WindowRect box = textBox.rect();
    Rectangle area{box.x, box.y, box.right(), box.bottom()};
    LogFont lf;
    lf.height = -(port.deviceCaps(LOGPIXELSY) * 8 / 72);
    lf.faceName = "MS Sans Serif";
    Font previous = port.setFont(Font(lf));
    port.setBkMode(TRANSPARENT);
    Rectangle measured = area;
    int textHeight = port.drawText(noticeText, measured, DT_CALCRECT | DT_WORDBREAK);
    int spare = area.height() - textHeight;
    if (spare > 0) {
        area.top += spare / 2;
        area.bottom += spare / 2;
    }
    port.drawText(noticeText, area, DT_WORDBREAK);
    port.setFont(previous);
    return 1;
}
