/*
 * Keeps one map label and moves it between memory, a binary stream, a two-line text form, a
 * drawing and an edit dialog. assign copies the fields, unit included, for the copy constructor,
 * readText and edit. readText and edit work on a copy and assign it back only on success, so a
 * read that breaks off or a cancelled dialog changes nothing, while readFrom writes straight into
 * the label. draw checks and converts the point, then leaves font and offset to drawAt.
 */
#include "dataprog/txtmap.h"

#include "dataprog/dgtxtattr.h"
#include "graphics/obasedrawing.h"
#include "graphics/xycs.h"
#include "objbase/namedobj.h"
#include "objbase/objref.h"
#include "objbase/textnum.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Copies at most size - 1 characters and ends them with a zero byte: size 26 takes 25 characters.
// A null text gives an empty string; a null target or a size of 0 is left alone.
void copyCut(char* target, int size, const char* text) {
    if (!target || size <= 0) return;
    size_t n = text ? std::min(std::strlen(text), static_cast<size_t>(size - 1)) : 0;
    if (n) std::memcpy(target, text, n);
    target[n] = 0;
}

// The next number of a text line; false, and p where it was, when the line
// holds no number there.
bool nextNumber(const char*& p, double& value) {
    int used = 0;
    double v = textToRealCount(p, &used);
    bool digits = false;
    for (int i = 0; i < used; ++i)
        if (std::isdigit(static_cast<unsigned char>(p[i]))) digits = true;
    if (!digits) return false;
    value = v;
    p += used;
    return true;
}

// Fractions are dropped toward zero, so 12.7 gives 12; without a number value is untouched.
template <class T> void nextInteger(const char*& p, T& value) {
    double v = 0;
    if (nextNumber(p, v)) value = static_cast<T>(static_cast<int32_t>(v));
}

} // namespace

TxtMap::TxtMap() = default;

TxtMap::TxtMap(const TxtMap& other) {
    assign(other);
    copyCut(unit, kUnitLength, "m");
}

void TxtMap::assign(const TxtMap& other) {
    // Assigning a label to itself would hand memcpy overlapping memory, which it does not allow.
    if (this == &other) return;
    label = other.label;
    x = other.x;
    y = other.y;
    xOffset = other.xOffset;
    yOffset = other.yOffset;
    alignment = other.alignment;
    size = other.size;
    angle = other.angle;
    std::memcpy(face, other.face, sizeof face);
    colour = other.colour;
    flag1 = other.flag1;
    flag2 = other.flag2;
    flag3 = other.flag3;
    std::memcpy(unit, other.unit, sizeof unit);
}

void TxtMap::setText(const char* text, double x, double y, float angle) {
    label = text ? text : "";
    this->x = x;
    this->y = y;
    this->angle = angle;
}

void TxtMap::text(char* buffer, int size, double& x, double& y, float& angle) const {
    copyCut(buffer, size, label.c_str());
    x = this->x;
    y = this->y;
    angle = this->angle;
}

void TxtMap::setPlacement(int16_t xOffset, int16_t yOffset, int16_t alignment) {
    this->xOffset = xOffset;
    this->yOffset = yOffset;
    this->alignment = alignment;
}

void TxtMap::placement(int16_t& xOffset, int16_t& yOffset, int16_t& alignment) const {
    xOffset = this->xOffset;
    yOffset = this->yOffset;
    alignment = this->alignment;
}

void TxtMap::setFont(const char* face, int16_t size, int32_t flag1, int32_t flag2, ColorRef colour) {
    // A null face, or one of 25 characters or more, leaves the old face in place, but size, flags
    // and colour still change.
    if (face && std::strlen(face) < kStoredFaceBytes) copyCut(this->face, kFaceLength, face);
    this->size = size;
    this->flag1 = flag1;
    this->flag2 = flag2;
    this->colour = colour;
}

void TxtMap::font(char* face, int16_t& size, int32_t& flag1, int32_t& flag2, ColorRef& colour) const {
    copyCut(face, kFaceLength, this->face);
    size = this->size;
    flag1 = this->flag1;
    flag2 = this->flag2;
    colour = this->colour;
}

void TxtMap::storeOn(ObjRef& stream) const {
    // A label cut to what the 16-bit length holds.
    std::string t = label.substr(0, 32766);
    // The stored length counts the zero byte, so 32766 characters give 32767, the largest value a
    // signed 16-bit length takes.
    stream.writeString(t.empty() ? nullptr : t.c_str());
    stream.writeDouble(x).writeDouble(y);
    stream.writeShort(xOffset).writeShort(yOffset).writeShort(alignment).writeShort(size);
    stream.writeFloat(angle);
    for (int i = 0; i < kStoredFaceBytes; ++i) stream.writeChar(face[i]);
    stream.writeLong(static_cast<int32_t>(colour)).writeLong(flag1).writeLong(flag2).writeLong(flag3);
}

void TxtMap::readFrom(ObjRef& stream) {
    // -1 stays when the stream has ended; a stored length is never negative.
    int16_t n = -1;
    stream.readShort(n);
    if (n == -1) return;
    if (n <= 0) {
        label.clear();
    } else {
        // n counts the zero byte: a text of 4 characters is stored as 5 and five bytes. Assigning
        // from c_str stops at the first zero byte, so none gets into label.
        std::string bytes(static_cast<size_t>(n), '\0');
        for (char& c : bytes) stream.readChar(c);
        label.assign(bytes.c_str());
    }
    stream.readDouble(x).readDouble(y);
    stream.readShort(xOffset).readShort(yOffset).readShort(alignment).readShort(size);
    stream.readFloat(angle);
    for (int i = 0; i < kStoredFaceBytes; ++i) stream.readChar(face[i]);
    // A face of 25 characters fills the stored field and leaves no zero byte in it, so one is
    // added here.
    face[kStoredFaceBytes] = 0;
    int32_t c = static_cast<int32_t>(colour);
    stream.readLong(c).readLong(flag1).readLong(flag2).readLong(flag3);
    colour = static_cast<ColorRef>(c);
}

void TxtMap::writeText(std::ostream& out) const {
    if (label.empty()) return;
    std::string xText = formatFixedTrim(x, 20, 2);
    std::string line = formatText("%c%s%c %s", '"', label.c_str(), '"', xText.c_str());
    line += formatText(" %s\r\n", formatFixedTrim(y, 20, 2));
    // The angle loses its fraction, 22.5 becoming 22, and the flags are narrowed to 16 bits;
    // storeOn keeps both whole.
    line += formatText("%d %d %d %d %d %c%s%c %d %d %d  %d %d %d\r\n", xOffset, yOffset, alignment, size,
                       static_cast<int>(angle), '"', face, '"', blueOf(colour), greenOf(colour), redOf(colour),
                       static_cast<int16_t>(flag1), static_cast<int16_t>(flag2), static_cast<int16_t>(flag3));
    out << line;
}

int TxtMap::readText(std::istream& in) {
    char first[kLineLength + 1];
    if (readTextLine(&in, first, sizeof first) <= 0) return 0;
    const char* open = std::strchr(first, '"');
    if (!open) return 1;
    TxtMap read;
    // assign and not the copy constructor: that would set the unit to "m", and the assign at the
    // end would bring it into this label.
    read.assign(*this);
    const char* start = open + 1;
    const char* close = std::strchr(start, '"');
    const char* end = close ? close : start + std::strlen(start);
    read.label.assign(start, end);
    if (!close) {
        // A line cut inside the text: the blanks of the line's end are none of it.
        while (!read.label.empty() && read.label.back() == ' ') read.label.pop_back();
    }
    const char* p = close ? close + 1 : end;
    nextNumber(p, read.x);
    nextNumber(p, read.y);

    char second[kLineLength + 1];
    if (readTextLine(&in, second, sizeof second) <= 0) return 0;
    p = second;
    nextInteger(p, read.xOffset);
    nextInteger(p, read.yOffset);
    nextInteger(p, read.alignment);
    nextInteger(p, read.size);
    double a = read.angle;
    if (nextNumber(p, a)) read.angle = static_cast<float>(a);
    // A field without a number leaves p in place, so the number fields after it fail too;
    // searching for the quote gets past them. Without a quote the colour is read from where p
    // stands.
    if (const char* q = std::strchr(p, '"')) {
        const char* f = q + 1;
        const char* fe = std::strchr(f, '"');
        size_t n = fe ? static_cast<size_t>(fe - f) : std::strlen(f);
        // The face field holds 25 characters; a longer face is cut.
        n = std::min(n, static_cast<size_t>(kStoredFaceBytes));
        std::memcpy(read.face, f, n);
        read.face[n] = 0;
        p = fe ? fe + 1 : f + std::strlen(f);
    }
    int b = blueOf(read.colour), g = greenOf(read.colour), r = redOf(read.colour);
    nextInteger(p, b);
    nextInteger(p, g);
    nextInteger(p, r);
    // Red is the lowest byte: blue 0, green 128 and red 255 give 255 + 256 * 128 = 33023.
    read.colour = static_cast<ColorRef>(r + 256 * g + 65536 * b);
    nextInteger(p, read.flag1);
    nextInteger(p, read.flag2);
    nextInteger(p, read.flag3);
    assign(read);
    return 1;
}

void TxtMap::draw(OBaseDrawing& drawing, const XYCoordSys& map) const {
    if (label.empty()) return;
    const XYCSParams& m = map.params;
    if (x < m.xMin || x > m.xMax || y < m.yMin || y > m.yMax) return;
    drawAt(drawing, map.toDrawingX(x), map.toDrawingY(y));
}

void TxtMap::drawAt(OBaseDrawing& drawing, int u, int v) const {
    drawing.setFont(face, flag1, flag2, colour);
    // With u 1200 and xOffset 10 the text goes to 1210. The sums are narrowed to 16 bits, so they
    // must stay within -32768 to 32767.
    drawing.textOut(label.c_str(), static_cast<int16_t>(u + xOffset), static_cast<int16_t>(v + yOffset), size, angle,
                    alignment);
}

int TxtMap::edit(Window* parent) {
    TxtMap copy(*this);
    // The copy constructor has set the unit to "m"; the dialog needs the label's own, and assign
    // takes it back after OK.
    std::memcpy(copy.unit, unit, sizeof unit);
    DGTxtAttr dialog(copy, parent);
    if (dialog.endCode() != IDOK) return 0;
    assign(copy);
    return 1;
}
