#include "objbase/inifile.h"

#include "objbase/lebytes.h"
#include "objbase/textnum.h"
#include "platform/core/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

const FontSpec defaultFontSpec = {"Arial", 0, 0, 0, 20, 0};

void writeFontSpecBytes(const FontSpec& f, uint8_t* out) {
    std::memcpy(out, f.face, sizeof f.face);
    putLE32(out + 34, f.bold);
    putLE32(out + 38, f.italic);
    putLE32(out + 42, f.underline);
    putLE16(out + 46, f.size);
    putLE32(out + 48, f.colour);
}

void readFontSpecBytes(const uint8_t* in, FontSpec& f) {
    std::memcpy(f.face, in, sizeof f.face);
    f.face[sizeof f.face - 1] = '\0';
    f.bold = getLE32(in + 34);
    f.italic = getLE32(in + 38);
    f.underline = getLE32(in + 42);
    f.size = getLE16(in + 46);
    f.colour = static_cast<COLORREF>(getLE32(in + 48));
}

namespace {

const char* const kSettingsFile = "VEK.INI";
// Values are read through a buffer of 100 bytes.
constexpr size_t kValueChars = 99;

std::string orEmpty(const char* text) {
    return text ? std::string(text) : std::string();
}

// The key's text (or def) as the fixed-size read buffer holds it: up to the
// first zero byte, at most 99 characters.
std::string readValue(const char* section, const char* key, const char* def) {
    std::string v = profileReadString(orEmpty(section), orEmpty(key), orEmpty(def), kSettingsFile);
    size_t end = v.find('\0');
    if (end == std::string::npos) end = v.size();
    return v.substr(0, std::min(end, kValueChars));
}

// A number's whole part; out-of-range values saturate, NaN gives 0.
int32_t wholePart(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Reads numbers one after another; a number missing at the end reads as 0.
class NumberReader {
public:
    explicit NumberReader(const char* text) : p_(text) {}
    int32_t next() {
        int count = 0;
        double v = textToRealCount(p_, &count);
        p_ += count;
        return wholePart(v);
    }

private:
    const char* p_;
};

int lowByte(int32_t v) {
    return static_cast<int>(static_cast<uint32_t>(v) & 0xFF);
}

// Red, green and blue: the low bytes of the next three numbers.
COLORREF readColour(NumberReader& numbers) {
    const int red = lowByte(numbers.next());
    const int green = lowByte(numbers.next());
    const int blue = lowByte(numbers.next());
    return RGB(red, green, blue);
}

// "red green blue" in decimal.
std::string colourText(COLORREF colour) {
    std::string text = intToText(static_cast<int16_t>(getRed(colour)));
    text += ' ';
    text += intToText(static_cast<int16_t>(getGreen(colour)));
    text += ' ';
    text += intToText(static_cast<int16_t>(getBlue(colour)));
    return text;
}

} // namespace

void iniReadString(const char* section, const char* key, const char* def, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::string v = profileReadString(orEmpty(section), orEmpty(key), orEmpty(def), kSettingsFile);
    size_t n = std::min(v.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, v.data(), n);
    buffer[n] = 0;
}

void iniWriteString(const char* section, const char* key, const char* text) {
    profileWriteString(orEmpty(section), orEmpty(key), orEmpty(text), kSettingsFile);
}

double iniReadReal(const char* section, const char* key, const char* def) {
    return textToReal(readValue(section, key, def).c_str());
}

void iniWriteReal(const char* section, const char* key, double value) {
    iniWriteString(section, key, formatExpTrim(value, 22, 14));
}

int iniReadInt(const char* section, const char* key, const char* def) {
    return wholePart(textToReal(readValue(section, key, def).c_str()));
}

void iniWriteInt(const char* section, const char* key, int value) {
    // The same text as for a 16-bit value; wider values are written whole.
    iniWriteString(section, key, longToText(value));
}

COLORREF iniReadColor(const char* section, const char* key, const char* def) {
    std::string text = readValue(section, key, def);
    NumberReader numbers(text.c_str());
    return readColour(numbers);
}

void iniWriteColor(const char* section, const char* key, COLORREF colour) {
    iniWriteString(section, key, colourText(colour).c_str());
}

FontSpec& iniReadFont(const char* section, const char* key, const char* def, FontSpec& font) {
    font = defaultFontSpec;
    std::string text = readValue(section, key, def);
    size_t open = text.find('\'');
    if (open == std::string::npos) return font;
    size_t close = text.find('\'', open + 1);
    size_t faceEnd = close == std::string::npos ? text.size() : close;
    size_t faceLen = std::min(faceEnd - open - 1, sizeof font.face - 1);
    std::memcpy(font.face, text.data() + open + 1, faceLen);
    font.face[faceLen] = 0;
    // A face that is not closed leaves nothing to read the numbers from; the
    // default size and colour are kept rather than reading them as 0.
    if (close == std::string::npos) return font;

    NumberReader numbers(text.c_str() + close + 1);
    int32_t size = numbers.next();
    font.size =
        static_cast<int16_t>(size > INT16_MAX ? INT16_MAX : (size < INT16_MIN ? INT16_MIN : size));
    font.colour = readColour(numbers);
    font.bold = numbers.next();
    font.italic = numbers.next();
    font.underline = numbers.next();
    return font;
}

void iniWriteFont(const char* section, const char* key, const FontSpec& font) {
    std::string text = "'";
    text.append(font.face, strnlen(font.face, sizeof font.face - 1));
    text += "' ";
    text += intToText(font.size);
    text += ' ';
    text += colourText(font.colour);
    text += ' ';
    text += font.bold ? "1 " : "0 ";
    text += font.italic ? "1 " : "0 ";
    text += font.underline ? "1 " : "0 ";
    iniWriteString(section, key, text.c_str());
}
