#include "ionra/oldsamples.h"

#include "objbase/lebytes.h"
#include "objbase/textnum.h"

#include <cmath>

const char* const kOldConstituentNames[kOldConstituents] = {
    "Ca",  "Mg", "Na", "K",    "Fe",  "Mn",  "HCO3",     "CO3",        "SO4",          "Cl",
    "NO3", "PO4", "F", "B",    "SiO2", "TDS", "Hardness", "Alkalinity", "Conductivity", "pH",
};

const double kOldConstituentFactors[kOldConstituents] = {
    0.0499, 0.08224, 0.0435, 0.02558, 0.05372, 0.0364, 0.01639, 0.03333, 0.02082, 0.0282,
    0.01613, 0.03159, 0.05263, 0.2775, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
};

namespace {

constexpr int64_t kPresenceAt = 200;
constexpr int64_t kBlock = 100;
constexpr size_t kTextUsed = 51;
constexpr int kValueWidth = 15;
constexpr int kValueDigits = 8;
constexpr int kItemsPerLine = 5;

const uint8_t* at(const std::string& bytes, int64_t offset) {
    return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
}

// Blanks and control characters alike: a text of them ends there, and
// within the text each becomes "_", so that it stays one value.
bool isBlankLike(unsigned char c) { return c <= ' ' || c == 127; }

std::string sampleText(const std::string& bytes, int64_t offset) {
    std::string text = bytes.substr(static_cast<size_t>(offset), kTextUsed);
    while (!text.empty() && isBlankLike(static_cast<unsigned char>(text.back())))
        text.pop_back();
    for (char& c : text)
        if (isBlankLike(static_cast<unsigned char>(c))) c = '_';
    return text.empty() ? "_" : text;
}

// A value no number can stand for is written as the standard form of none:
// blanks with "_" in the middle. A value that fills its field gets a blank
// before it, or it would run into the one before.
std::string valueText(float value) {
    if (!std::isfinite(value)) {
        std::string none(kValueWidth, ' ');
        none[kValueWidth / 2] = '_';
        return none;
    }
    const char* text = formatReal(value, kValueWidth, kValueDigits);
    return text[0] == ' ' ? std::string(text) : " " + std::string(text);
}

} // namespace

int64_t oldSampleCount(const std::string& bytes) {
    const auto size = static_cast<int64_t>(bytes.size());
    if (size < kPresenceAt + 4 * kOldConstituents) return -1;
    const int64_t count = getLE32(at(bytes, 0));
    if (count < 0) return -1;
    // The last sample's 20 values end the part that is read.
    if (count > 0 && (2 * count + 2) * kBlock + 4 * kOldConstituents > size) return -1;
    return count;
}

std::string oldSamplesToStdAscii(const std::string& bytes) {
    const int64_t count = oldSampleCount(bytes);
    if (count < 0) return std::string();
    bool present[kOldConstituents] = {};
    for (int i = 0; i < kOldConstituents; ++i)
        present[i] = getLE32(at(bytes, kPresenceAt + 4 * i)) != 0;

    std::string out = "<Well Ident> <Description> ";
    int items = 1;
    for (int i = 0; i < kOldConstituents; ++i) {
        if (!present[i]) continue;
        if (items == kItemsPerLine) {
            out += "\r\n";
            items = 0;
        }
        out += "<";
        out += kOldConstituentNames[i];
        out += "> ";
        ++items;
    }
    out += "\r\n";

    for (int64_t k = 1; k <= count; ++k) {
        std::string number = longToTextWidth(static_cast<int32_t>(k), 5);
        for (char& c : number)
            if (c == ' ') c = '0';
        out += number;
        out += ' ';
        out += sampleText(bytes, (2 * k + 1) * kBlock);
        out += "\r\n";
        const int64_t values = (2 * k + 2) * kBlock;
        int written = 0;
        for (int i = 0; i < kOldConstituents; ++i) {
            if (!present[i]) continue;
            ++written;
            if (written % kItemsPerLine == 0) out += "\r\n";
            // Multiplied as a double, then rounded to a float as stored.
            const double ppm = getFloatLE(at(bytes, values + 4 * i));
            out += valueText(static_cast<float>(ppm * kOldConstituentFactors[i]));
        }
        out += "\r\n";
    }
    out += '\x1a';
    return out;
}
