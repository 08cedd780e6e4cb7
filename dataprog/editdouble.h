// EditDouble: an edit line that holds one real number. It shows the number
// in a compact form (formatRealTrim with 16 characters and 7 digits) and
// reads the user's text back; a text that is not a whole number beeps and
// keeps the focus, and clears the valid flag.
#pragma once

#include "platform/views/controls.h"

#include <cstdint>

// A number typed into an edit line, read with textToReal: valid when the
// whole text is a number. An empty or blank text is 0 and valid; the parse
// flag, which such a text would leave as an earlier text set it, is not
// consulted for it.
double parseNumberText(const char* text, bool& valid);

class EditDouble : public EditLine {
public:
    // The longest text read.
    static constexpr int kMaxText = 50;

    // Over the edit control of that id of a dialog.
    EditDouble(Window* parent, int id, double value);
    // Made in code in the parent.
    EditDouble(Window* parent, int id, const WindowPlace& place, double value);
    EditDouble(Window* parent, int id, const WindowPlace& place, unsigned style, double value);
    ~EditDouble() override;

    // The text becomes the value in compact form.
    void showValue();
    // Parses the text into the value (also when it fails: what the start
    // of the text made, 0 for none) and sets the valid flag; on failure a
    // beep, and the focus goes to the line.
    double readValue();
    // readValue's result.
    double value();
    void setValue(double v) {
        value_ = v;
        showValue();
    }
    bool isValid() const { return valid_ != 0; }

private:
    double value_ = 0.0;
    uint8_t valid_ = 1;
};
