// Readers and writers of the values every program keeps in the settings file
// "VEK.INI" (in the Windows directory). They fix the texts of reals,
// integers, colours and fonts for the whole suite:
//   real     formatExpTrim (value, 22, 14)          "1.25000000000000E-03"
//   integer  decimal                                "-12"
//   colour   red green blue                         "255 255 0"
//   font     'face' size red green blue bold italic underline, each number
//            followed by a blank                    "'Arial' 10 0 0 0 0 0 0 "
// Readers never fail: a missing key gives the default text, a missing or
// unreadable number reads as 0. Failed writes are not reported.
#pragma once

#include <cstdint>

// A Windows colour value: red in bits 0-7, green 8-15, blue 16-23.
typedef uint32_t COLORREF;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
           (static_cast<COLORREF>(blue & 0xFF) << 16);
}
constexpr int getRed(COLORREF colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int getGreen(COLORREF colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int getBlue(COLORREF colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

// A font setting.
struct FontSpec {
    char face[34];     // at most 33 characters and a zero byte
    int32_t bold;      // nonzero for bold
    int32_t italic;    // nonzero for italic
    int32_t underline; // nonzero for underlined
    int16_t size;      // points
    COLORREF colour;   // text colour
};

// "Arial", 20 points, black, no styles.
extern const FontSpec defaultFontSpec;

// The stored form of a font setting where a stored object holds one, 52
// bytes without padding: face 34, bold, italic, underline (4 each), size
// (2), colour (4), little-endian. The face is read back zero-terminated.
constexpr int kFontSpecBytes = 52;
void writeFontSpecBytes(const FontSpec& font, uint8_t* out);
void readFontSpecBytes(const uint8_t* in, FontSpec& font);

// The key's text, or def when it is missing, cut to size - 1 characters.
void iniReadString(const char* section, const char* key, const char* def, char* buffer, int size);
void iniWriteString(const char* section, const char* key, const char* text);

double iniReadReal(const char* section, const char* key, const char* def);
void iniWriteReal(const char* section, const char* key, double value);

// The number read with its fraction dropped.
int iniReadInt(const char* section, const char* key, const char* def);
void iniWriteInt(const char* section, const char* key, int value);

// Three numbers, the low byte of each; missing ones give 0.
COLORREF iniReadColor(const char* section, const char* key, const char* def);
void iniWriteColor(const char* section, const char* key, COLORREF colour);

// Fills font from the font text and returns it. A text without "'" gives the
// built-in default. A face longer than 33 characters is cut to 33; a face
// without its closing "'" runs to the end of the text and leaves the default
// size, colour and styles (there are no numbers to read after it).
FontSpec& iniReadFont(const char* section, const char* key, const char* def, FontSpec& font);
void iniWriteFont(const char* section, const char* key, const FontSpec& font);
