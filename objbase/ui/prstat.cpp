#include "objbase/ui/prstat.h"

#include "platform/core/classregistry.h"

#include <QWidget>

namespace {

const DialogItem prStatItems[] = {
    {CTL_STATIC, 100, "Text", 3, 3, 160, 41, SS_GRAYRECT},
    {CTL_STATIC, 101, "", 6, 6, 153, 15, SS_CENTER},
    {CTL_STATIC, 102, "", 6, 24, 153, 17, SS_CENTER},
};

const DialogResource PR_STAT = {"PR_STAT", "", 138, 60, 165, 47, WS_POPUP | WS_BORDER, "MS Sans Serif", 10,
                                prStatItems};
VEK_DIALOG_RESOURCE(PR_STAT);

} // namespace

VEK_REGISTER_CLASS(PrStat, Dialog);

PrStat* statusBox = nullptr;

PrStat::PrStat(Window* parent) : Dialog("PR_STAT", parent), frame(this, 100), line1(this, 101), line2(this, 102) {
    // Progress must not take the keyboard from the window the user works in.
    if (QWidget* w = widget()) w->setAttribute(Qt::WA_ShowWithoutActivating);
}

PrStat::PrStat() : Dialog(std::string(), nullptr), frame(nullptr, 100), line1(nullptr, 101), line2(nullptr, 102) {}

PrStat::~PrStat() {
    StatusLines* connected = setStatusLines(nullptr);
    if (connected != &lines_) setStatusLines(connected);
    if (statusBox == this) statusBox = nullptr;
}

void PrStat::setLine(TextBox& line, const char* text) {
    line.setText(text);
    // Long operations run without the message loop: the line is painted now.
    if (isVisible() && line.widget()) line.widget()->repaint();
}

void PrStat::setLines(const char* first, const char* second) {
    if (first) setLine(line1, first);
    if (second) setLine(line2, second);
}

void PrStat::showLine(int line, const char* text) {
    if (!text || !isValid()) return;
    if (!isVisible()) {
        showModeless();
        updateNow();
    }
    if (line == 0) setLine(line1, text);
    else if (line == 1) setLine(line2, text);
}

void PrStat::hideLines() {
    setLines(" ", " ");
    hide();
}
