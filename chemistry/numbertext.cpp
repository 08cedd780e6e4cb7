#include "chemistry/numbertext.h"

#include "objbase/format.h"
#include "objbase/textnum.h"

#include <cstring>

namespace {
constexpr int kWide = 45;

const char* skipBlanks(const char* t) {
    while (*t == ' ')
        ++t;
    return t;
}
} // namespace

bool fillsWidth(const std::string& text) {
    return text.empty() || text[0] != ' ';
}

std::string fullNumberText(ForNum& format, double value) {
    const char* t = nullptr;
    switch (format.style()) {
    case NumberExponent:
        t = formatExp(value, kWide, format.decimals());
        break;
    case NumberFloating:
        t = formatReal(value, kWide, format.decimals());
        break;
    default:
        t = formatFixed(value, kWide, format.decimals());
        break;
    }
    // Too many decimals for even the widest field: the single reals a table
    // holds need no more than 9 significant digits.
    if (std::strchr(t, '*')) t = formatExp(value, kWide, 8);
    return skipBlanks(t);
}

std::string numberText(ForNum& format, double value) {
    format.setValue(value);
    const char* t = format.text();
    if (format.width() > 0 && !std::strchr(t, '*')) return t;
    return fullNumberText(format, value);
}
