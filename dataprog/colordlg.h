// ColorDlg: an RGB colour dialog laid out in code and titled by the caller:
// three scroll bars for red, green and blue (0 to 255; the arrows step by 1,
// the track by 16), each with a field showing its value, and a sample of
// the colour. Enter in a value field takes the number typed as the bar's
// position. Modal in its constructor; run is the way in.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"
#include "platform/views/drawtypes.h"

#include <string>

class ColorDlg : public Dialog {
public:
    // Control ids, for the playback; OK and Cancel are IDOK and IDCANCEL.
    enum : int {
        RedBarId = 101,
        GreenBarId = 102,
        BlueBarId = 103,
        RedValueId = 111,
        GreenValueId = 112,
        BlueValueId = 113,
        SampleId = 120,
    };
    static constexpr int kValueDigits = 3;

    // The chosen colour on OK, the given one on Cancel.
    static ColorRef run(const std::string& title, ColorRef colour, Window* owner = nullptr);

    ColorDlg(const std::string& title, ColorRef colour, Window* owner);

    // The colour of the three bars: red + 256 x green + 65536 x blue.
    ColorRef colour() const;

    int defaultAction() override;
    int paint(Port& port) override;

    TextBox redLabel, greenLabel, blueLabel;
    ScrollBar redBar, greenBar, blueBar;
    EditLine redValue, greenValue, blueValue;
    TextBox sample;
    PushButton okButton, cancelButton;

private:
    // A bar has moved: its field shows the value, the sample is painted anew.
    void barMoved(int index);
    // Enter in a value field: the number as the bar's position; a beep for
    // a text that is no number.
    void takeValue(int index);
    ScrollBar& bar(int index);
    EditLine& value(int index);
};
