#include "dataprog/editdouble.h"

#include "objbase/textnum.h"
#include "platform/core/userio.h"

#include <string>

double parseNumberText(const char* text, bool& valid) {
    if (isBlank(text)) {
        valid = true;
        return 0.0;
    }
    const double v = textToReal(text);
    valid = textToRealFailed() == 0;
    return v;
}

EditDouble::EditDouble(Window* parent, int id, double value) : EditLine(parent, id), value_(value) {
    showValue();
}

EditDouble::EditDouble(Window* parent, int id, const WindowPlace& place, double value)
    : EditLine(parent, id, "", place), value_(value) {
    showValue();
}

EditDouble::EditDouble(Window* parent, int id, const WindowPlace& place, unsigned style, double value)
    : EditLine(parent, id, "", place, style), value_(value) {
    showValue();
}

EditDouble::~EditDouble() = default;

void EditDouble::showValue() { setText(formatRealTrim(value_, 16, 7)); }

double EditDouble::readValue() {
    std::string text = this->text();
    if (text.size() > static_cast<size_t>(kMaxText)) text.resize(kMaxText);
    bool valid = false;
    value_ = parseNumberText(text.c_str(), valid);
    valid_ = valid ? 1 : 0;
    if (!valid) {
        beep();
        setFocus();
    }
    return value_;
}

double EditDouble::value() { return readValue(); }
