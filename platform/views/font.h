// Fonts of the drawing layer: a logical-font description as the Windows
// interface has it, the font made from it (by device height, or by size in
// points as the class library's font), the stock fonts, and the faces the
// font dialog offers. Faces the programs name resolve to the installed
// Liberation and DejaVu faces.
#pragma once

#include "platform/views/drawtypes.h"

#include <QFont>

#include <cstdint>
#include <string>
#include <vector>

// Room for a face name, terminator included.
constexpr int LF_FACESIZE = 32;

struct LogFont {
    int height = 0;      // > 0 cell height, < 0 character height, 0 default (device units)
    int width = 0;       // average character width; 0 for the face's own
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 0;      // 0 normal, 400 normal, 700 bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName; // Windows-1252, at most LF_FACESIZE - 1 bytes
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

struct TextMetrics {
    int height = 0;           // cell height: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // cell height minus the character height
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
    bool italic = false;
};

class Font {
public:
    // The system font.
    Font();
    // A font of a logical-font description; heights are device units.
    explicit Font(const LogFont& description);
    // The class library's font: a face and a size in points, turned into a
    // height when the font is used on a device.
    Font(const std::string& face, int points, bool bold = false, bool italic = false,
         bool underline = false, int escapement = 0);

    static Font stock(int which);

    const LogFont& logFont() const { return lf_; }
    // The size in points of a font made by size; 0 for one made by height.
    int points() const { return points_; }
    int escapement() const { return lf_.escapement; }

    // The Qt font for a device of dpiY dots per inch along y.
    QFont qfont(int dpiY) const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    LogFont lf_;
    int points_ = 0;
};

// The installed family a face name stands for ("Arial" -> "Liberation Sans").
std::string resolveFontFace(const std::string& face);

struct FontFaceInfo {
    std::string name;             // Windows-1252
    bool scalable = true;
    std::vector<int> charHeights; // raster faces: character heights in pixels
};
// Every face the display offers: the installed families and the names the
// programs use for them, in alphabetical order.
std::vector<FontFaceInfo> enumerateFontFaces(int dpiY = 96);
// One face; scalable is false with no heights when the face is unknown.
FontFaceInfo fontFaceInfo(const std::string& face, int dpiY = 96);
