#include "platform/views/port.h"

#include "dataprog/colordlg.h"

#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>

// Made only by run, never by name.
VEK_REGISTER_ABSTRACT_CLASS(ColorDlg, Dialog);

ColorRef ColorDlg::run(const std::string& title, ColorRef colour, Window* owner) {
    ColorDlg dialog(title, colour, owner);
    return dialog.endCode() == IDOK ? dialog.colour() : colour;
}

ColorDlg::ColorDlg(const std::string& title, ColorRef colour, Window* owner)
    : Dialog(owner, 40, 40, 166, 100, title), redLabel(this, -1, "Red", unitsPlace(6, 7, 24, 8)),
      greenLabel(this, -1, "Green", unitsPlace(6, 23, 24, 8)), blueLabel(this, -1, "Blue", unitsPlace(6, 39, 24, 8)),
      redBar(this, RedBarId, unitsPlace(32, 6, 100, 10)), greenBar(this, GreenBarId, unitsPlace(32, 22, 100, 10)),
      blueBar(this, BlueBarId, unitsPlace(32, 38, 100, 10)), redValue(this, RedValueId, "", unitsPlace(138, 5, 22, 12)),
      greenValue(this, GreenValueId, "", unitsPlace(138, 21, 22, 12)),
      blueValue(this, BlueValueId, "", unitsPlace(138, 37, 22, 12)),
      sample(this, SampleId, "", unitsPlace(32, 56, 100, 18), SS_BLACKFRAME),
      okButton(this, IDOK, "OK", unitsPlace(30, 80, 46, 14), BS_DEFPUSHBUTTON),
      cancelButton(this, IDCANCEL, "Cancel", unitsPlace(90, 80, 46, 14)) {
    const int parts[3] = {redOf(colour), greenOf(colour), blueOf(colour)};
    for (int i = 0; i < 3; ++i) {
        ScrollBar& b = bar(i);
        b.setRange(0, 255);
        b.setSteps(1, 16);
        b.setPosition(parts[i]);
        b.setScrollHandler([this, i](int) { barMoved(i); });
        value(i).limitText(kValueDigits);
        value(i).setText(formatText("%d", parts[i]));
    }
    setDefaultId(IDOK);
    setItemFocus(RedValueId);
    runModal();
}

ScrollBar& ColorDlg::bar(int index) { return index == 0 ? redBar : index == 1 ? greenBar : blueBar; }
EditLine& ColorDlg::value(int index) { return index == 0 ? redValue : index == 1 ? greenValue : blueValue; }

ColorRef ColorDlg::colour() const {
    return static_cast<ColorRef>(redBar.position() + 256 * greenBar.position() + 65536 * blueBar.position());
}

void ColorDlg::barMoved(int index) {
    value(index).setText(formatText("%d", bar(index).position()));
    invalidate();
}

void ColorDlg::takeValue(int index) {
    std::string typed = value(index).text().substr(0, kValueDigits);
    double v = 0;
    if (!isBlank(typed.c_str())) {
        v = textToReal(typed.c_str());
        if (textToRealFailed()) {
            beep();
            return;
        }
    }
    bar(index).setPosition(std::clamp(static_cast<int>(v), 0, 255));
    barMoved(index);
}

int ColorDlg::defaultAction() {
    switch (focusId()) {
    case RedValueId: takeValue(0); return 1;
    case GreenValueId: takeValue(1); return 1;
    case BlueValueId: takeValue(2); return 1;
    default: return Dialog::defaultAction();
    }
}

int ColorDlg::paint(Port& port) {
    WindowRect r = dialogUnitsToPixels(baseUnits(), 32, 56, 100, 18);
    port.fillRect(Rectangle{r.x + 1, r.y + 1, r.right() - 1, r.bottom() - 1}, Brush(colour()));
    return 1;
}
