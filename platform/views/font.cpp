#include "platform/views/font.h"

#include "platform/views/qttext.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

namespace {

std::string lower(const std::string& s) {
    std::string r = s;
    // The cast matters: tolower is undefined for the negative values a plain char can have.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The family fontconfig gives for a generic name ("sans-serif" -> "DejaVu Sans").
std::string genericFamily(const char* generic) {
    // QFontInfo reports the family that was really matched, where QFont would just repeat the
    // generic name.
    QFont f{QString::fromLatin1(generic)};
    return fromQt(QFontInfo(f).family());
}

const std::string& defaultSans() {
    // Looked up at the first call and not at program start, because Qt's fonts need the
    // application object.
    static const std::string family = genericFamily("sans-serif");
    return family;
}

// The faces the programs name, and the installed faces that stand in for them.
struct FaceAlias {
    const char* face;
    const char* family; // null: the default sans face
};
const FaceAlias kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helv", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", nullptr},
    {"System", nullptr},
};
// The aliases the font dialog lists beside the installed faces.
const char* const kListedAliases[] = {"Arial", "Courier", "Courier New", "MS Sans Serif", "Times New Roman"};

// Cell height (ascent + descent) of a face per pixel of character height.
double cellRatio(const QString& family, int weight, bool italic) {
    static std::map<std::tuple<QString, int, bool>, double> cache;
    auto key = std::make_tuple(family, weight, italic);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont f;
    f.setFamilies(QStringList{family});
    // Measuring at a large size keeps rounding in the metrics small in the ratio.
    f.setPixelSize(200);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    QFontMetricsF fm(f);
    double ratio = (fm.ascent() + fm.descent()) / 200.0;
    // Written as a negation so that a ratio that is not a number also falls back to 1.15.
    if (!(ratio > 0.5 && ratio < 3.0)) ratio = 1.15;
    cache.emplace(key, ratio);
    return ratio;
}

} // namespace

// Aliases match without regard to case; an unknown face comes back unchanged.
std::string resolveFontFace(const std::string& face) {
    std::string key = lower(face);
    for (const FaceAlias& a : kAliases)
        if (key == lower(a.face)) return a.family ? std::string(a.family) : defaultSans();
    return face;
}

Font::Font() : Font(stock(SYSTEM_FONT)) {}

Font::Font(const LogFont& description) : lf_(description) {
    // One place stays free for the ending null of a Windows face name.
    if (lf_.faceName.size() >= static_cast<size_t>(LF_FACESIZE)) lf_.faceName.resize(LF_FACESIZE - 1);
}

Font::Font(const std::string& face, int points, bool bold, bool italic, bool underline, int escapement) {
    lf_.faceName = face.substr(0, LF_FACESIZE - 1);
    lf_.weight = bold ? FW_BOLD : FW_NORMAL;
    lf_.italic = italic ? 1 : 0;
    lf_.underline = underline ? 1 : 0;
    lf_.escapement = escapement;
    lf_.orientation = escapement;
    // Zero means no size in points, and qfont then goes by the height in lf_.
    points_ = points > 0 ? points : 0;
}

// Unknown numbers give the system font. The default constructor comes through here too, which is
// no endless recursion because the fonts below use the constructor with a face.
Font Font::stock(int which) {
    switch (which) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        return Font("Courier", 10);
    case ANSI_VAR_FONT:
        return Font("MS Sans Serif", 8);
    case DEVICE_DEFAULT_FONT:
        return Font("MS Sans Serif", 10);
    case SYSTEM_FONT:
    default:
        return Font("System", 10, true);
    }
}

QFont Font::qfont(int dpiY) const {
    if (dpiY <= 0) dpiY = 96;
    std::string family;
    if (!lf_.faceName.empty()) {
        family = resolveFontFace(lf_.faceName);
    } else {
        // The high four bits hold the family and the low two the pitch. The family is tested
        // first: 0x11 (FF_ROMAN with FIXED_PITCH) gives the serif face although its pitch is
        // fixed.
        int fam = lf_.pitchAndFamily & 0xF0;
        if (fam == FF_ROMAN)
            family = "Liberation Serif";
        else if (fam == FF_MODERN || (lf_.pitchAndFamily & 0x03) == FIXED_PITCH)
            family = "Liberation Mono";
        else
            family = defaultSans();
    }
    QFont f;
    QString qfamily = toQt(family);
    f.setFamilies(QStringList{qfamily});
    // Zero or less means normal; the rest is held to 100 to 900, so 1000 becomes 900.
    int weight = lf_.weight <= 0 ? FW_NORMAL : std::clamp(lf_.weight, 100, 900);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(lf_.italic != 0);
    f.setUnderline(lf_.underline != 0);
    f.setStrikeOut(lf_.strikeOut != 0);
    // Text extents add up character by character, as the programs' layouts expect.
    f.setKerning(false);

    int pixels;
    if (points_ > 0) {
        // A point is 1/72 inch, and adding 36 rounds to the nearest pixel: 8 points at 96 dpi give
        // (768 + 36) / 72 = 11.
        pixels = (points_ * dpiY + 36) / 72;
    } else if (lf_.height < 0) {
        // A negative height is the character height and is used as it is; a positive one is the
        // cell height and is divided by the cell ratio, so 23 with a ratio of 1.15 gives 20
        // pixels.
        pixels = -lf_.height;
    } else if (lf_.height > 0) {
        pixels = static_cast<int>(std::lround(lf_.height / cellRatio(qfamily, weight, lf_.italic != 0)));
    } else {
        pixels = (10 * dpiY + 36) / 72;
    }
    // Qt refuses a pixel size of 0 or less.
    f.setPixelSize(std::max(1, pixels));
    return f;
}

FontFaceInfo fontFaceInfo(const std::string& face, int dpiY) {
    FontFaceInfo info;
    info.name = face;
    QString family = toQt(resolveFontFace(face));
    // A face that is not installed is reported as not scalable and without heights, under the name
    // asked for.
    if (!QFontDatabase::hasFamily(family)) {
        info.scalable = false;
        return info;
    }
    info.scalable = QFontDatabase::isScalable(family);
    if (!info.scalable) {
        // Bitmap faces exist in certain sizes only, so these are listed in pixels with the same
        // rounding as in qfont.
        for (int pt : QFontDatabase::pointSizes(family)) info.charHeights.push_back((pt * dpiY + 36) / 72);
        std::sort(info.charHeights.begin(), info.charHeights.end());
    }
    return info;
}

std::vector<FontFaceInfo> enumerateFontFaces(int dpiY) {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) names.push_back(fromQt(family));
    for (const char* alias : kListedAliases)
        if (QFontDatabase::hasFamily(toQt(resolveFontFace(alias)))) names.push_back(alias);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    // unique removes only neighbours, so it relies on the sort above using the same lower-case
    // comparison. A face both installed and listed as an alias appears once.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return lower(a) == lower(b); }),
                names.end());
    std::vector<FontFaceInfo> faces;
    faces.reserve(names.size());
    for (const std::string& n : names) faces.push_back(fontFaceInfo(n, dpiY));
    return faces;
}
