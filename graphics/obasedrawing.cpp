/*
 * Records drawing operations as bytes in a stream and reads them back in one piece. Element 0 of
 * the object refers to the stream and element 1 to a short sequence with width and height. A
 * recorder method has ops_ encode one operation and then calls flush, so the stream receives the
 * operations in call order and no bytes wait between calls. The composite recorders at the end are
 * built from these simple ones.
 */
#include "graphics/obasedrawing.h"

#include "graphics/pattern.h"
#include "graphics/polypoly.h"
#include "graphics/saturate.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

VEK_REGISTER_CLASS(OBaseDrawing, ObSeqObj);

// Room for the two references from the start.
OBaseDrawing::OBaseDrawing() : ObSeqObj(KindDrawing, 8) {
    newStream();
}

OBaseDrawing::OBaseDrawing(int32_t r) : ObSeqObj(r) {
    {
        // The order of the reads must match the writes in setSize: width, then height.
        ObSeqChar extent(refAt(1));
        extent.readShort(width_).readShort(height_);
    }
    int32_t s = refAt(0);
    if (s <= 0) {
        newStream();
        return;
    }
    // Appending to anything but a stream would write into another object.
    ObjMngr* t = currentObjects();
    // For another kind of object stream_ stays null; flush then discards the encoded bytes and
    // operationBytes gives an empty vector.
    if (t && isKindOf(t->kindOf(s), KindSerial)) stream_ = std::make_unique<ObSerial>(s);
}

OBaseDrawing::~OBaseDrawing() {
    stream_.reset();
}

void OBaseDrawing::newStream() {
    // The old stream object goes before the new one is made, and setAt then makes element 0 refer
    // to the new one, where the constructor taking a reference looks for it.
    stream_.reset();
    stream_ = std::make_unique<ObSerial>();
    setAt(0, stream_.get());
}

void OBaseDrawing::setSize(int16_t width, int16_t height) {
    width_ = width;
    height_ = height;
    ObSeqChar extent(KindCharSequence, 0);
    extent.writeShort(width).writeShort(height);
    setAt(1, &extent);
}

void OBaseDrawing::size(int& width, int& height) const {
    width = width_;
    height = height_;
}

void OBaseDrawing::clear() {
    // Replacing the stream drops the operations, while the size and element 1 stay.
    newStream();
}

void OBaseDrawing::flush() {
    if (stream_ && !ops_.bytes.empty())
        stream_->write(ops_.bytes.data(), static_cast<int>(ops_.bytes.size()));
    // Cleared even without a stream, so that operations cannot pile up in memory.
    ops_.bytes.clear();
}

std::vector<uint8_t> OBaseDrawing::operationBytes() {
    std::vector<uint8_t> bytes;
    if (!stream_) return bytes;
    stream_->rewind();
    uint8_t block[ObSerial::kChunkSize];
    for (;;) {
        int n = stream_->read(block, static_cast<int>(sizeof block));
        if (n <= 0) break;
        bytes.insert(bytes.end(), block, block + n);
    }
    return bytes;
}

// --- recorder ----------------------------------------------------------------

void OBaseDrawing::setPen(int16_t width, int16_t style, ColorRef colour) {
    ops_.pen(width, style, colour);
    flush();
}

void OBaseDrawing::setBrush(int16_t style, ColorRef colour, ColorRef second) {
    ops_.brush(style, colour, second);
    flush();
}

void OBaseDrawing::setFont(const char* face, int32_t bold, int32_t italic, ColorRef colour) {
    ops_.font(face, bold, italic, colour);
    flush();
}

void OBaseDrawing::moveTo(int16_t x, int16_t y) {
    ops_.move(x, y);
    flush();
}

void OBaseDrawing::lineTo(int16_t x, int16_t y) {
    ops_.line(x, y);
    flush();
}

void OBaseDrawing::textOut(const char* text, int16_t x, int16_t y, int16_t size, float angle,
                           int16_t align) {
    ops_.text(DrawOp::Text, text, x, y, size, angleToTenths(angle), align);
    flush();
}

void OBaseDrawing::textOutRel(const char* text, int16_t x, int16_t y, int16_t size, float angle,
                              int16_t align) {
    ops_.text(DrawOp::RelativeText, text, x, y, size, angleToTenths(angle), align);
    flush();
}

void OBaseDrawing::polygon(const PointArray& points) {
    ops_.polygon(points);
    flush();
}

void OBaseDrawing::polyPolygon(const PolyPoly& rings) {
    ops_.polyPolygon(rings);
    flush();
}

void OBaseDrawing::rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ops_.rectangle(x1, y1, x2, y2);
    flush();
}

void OBaseDrawing::pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ops_.pushClipRect(x1, y1, x2, y2);
    flush();
}

void OBaseDrawing::popClip() {
    ops_.popClip();
    flush();
}

void OBaseDrawing::setFillColors(ColorRef screen, ColorRef printer) {
    ops_.fillColors(screen, printer);
    flush();
}

void OBaseDrawing::setMaskMode(int flag) {
    ops_.maskMode(flag);
    flush();
}

void OBaseDrawing::pushClipPolyPolygon(const PointArray* const* rings) {
    ops_.pushClipPolygons(rings);
    flush();
}

void OBaseDrawing::pattern(const Pattern& pattern, int16_t dx, int16_t dy) {
    ops_.pattern(pattern, dx, dy);
    flush();
}

void OBaseDrawing::patternInRect(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight,
                                 int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ops_.patternInRect(pattern, cellWidth, cellHeight, x1, y1, x2, y2);
    flush();
}

void OBaseDrawing::quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                                  int16_t y2) {
    ops_.quadraticCurve(x0, y0, x1, y1, x2, y2);
    flush();
}

void OBaseDrawing::cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2, int16_t x3, int16_t y3) {
    ops_.cubicCurve(x0, y0, x1, y1, x2, y2, x3, y3);
    flush();
}

// --- composite recorders -------------------------------------------------------

void OBaseDrawing::fillPolyPolygon(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight,
                                   const PointArray* const* rings) {
    // The box around the rings limits how much pattern is laid: points (10,20), (40,5) and (30,60)
    // give 10, 5 to 40, 60.
    int16_t minX = 32766, minY = 32766, maxX = 0, maxY = 0;
    for (int i = 0, m = pointArrayCount(rings); i < m; ++i)
        for (const ShortPoint& p : *rings[i]) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // The pattern is laid over the whole box, so the rings must be the clip while it is recorded;
    // without popClip the operations that follow would be clipped too.
    pushClipPolyPolygon(rings);
    patternInRect(pattern, cellWidth, cellHeight, minX, minY, maxX, maxY);
    popClip();
}

void OBaseDrawing::fillPolygon(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight,
                               const PointArray& ring) {
    // The null pointer ends the list, which is passed without a count.
    const PointArray* list[] = {&ring, nullptr};
    fillPolyPolygon(pattern, cellWidth, cellHeight, list);
}

void OBaseDrawing::textAlongPath(const char* text, int16_t size, const int16_t* xs,
                                 const int16_t* ys, int n, int& segment, float& fraction) {
    // Set before the tests, so a return without text reports segment 0 and fraction 0, which
    // drawLines takes as no movement along the path.
    segment = 0;
    fraction = 0;
    if (!text || !*text || n < 2 || size <= 0 || !xs || !ys) return;
    const size_t chars = std::strlen(text);
    // Every character advances by three quarters of the size; the first one
    // also by a lead of a quarter, and a quarter of the last one's advance
    // trails behind the text.
    const float advance = 0.75f * size;
    auto advanceOf = [&](size_t k) { return k == 0 ? advance + 0.25f * size : advance; };
    // At size 20 the text "50" takes 20 for the first character, 15 for the second and 3.75 behind
    // it, 38.75 in all.
    float total = 0;
    for (size_t k = 0; k < chars; ++k)
        total += advanceOf(k);
    total += 0.25f * advanceOf(chars - 1);

    // along[i] is the distance from the start to point i; direction[i] is the angle in degrees of
    // the segment from i to i + 1, left at 0 where the two points coincide.
    std::vector<float> along(static_cast<size_t>(n), 0.0f);
    std::vector<double> direction(static_cast<size_t>(n), 0.0);
    for (int i = 1; i < n; ++i) {
        float dx = static_cast<float>(xs[i] - xs[i - 1]),
              dy = static_cast<float>(ys[i] - ys[i - 1]);
        float length = std::sqrt(dx * dx + dy * dy);
        along[static_cast<size_t>(i)] = along[static_cast<size_t>(i) - 1] + length;
        if (length > 0)
            direction[static_cast<size_t>(i) - 1] =
                std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 /
                std::numbers::pi;
    }
    // The text is recorded whole or not at all.
    if (along[static_cast<size_t>(n) - 1] < total) return;

    float p = 0;
    int j = 0;
    // Segment j-1 holds the position p; t is how far along it.
    auto seek = [&]() {
        // j only moves forward, since p only grows, and it ends between 1 and n - 1, so that j - 1
        // and j are both valid points.
        while (j < n - 1 && along[static_cast<size_t>(j)] < p)
            ++j;
        if (j < 1) j = 1;
        float from = along[static_cast<size_t>(j) - 1], to = along[static_cast<size_t>(j)];
        return to > from ? (p - from) / (to - from) : 0.0f;
    };
    auto onLine = [](float t, int16_t a, int16_t b) {
        return truncToShort(t * static_cast<float>(b - a) + static_cast<float>(a));
    };
    for (size_t k = 0; k < chars; ++k) {
        // A character is placed at the middle of its advance: for "50" at size 20 these are 10 and
        // 27.5 along the path.
        float half = advanceOf(k) * 0.5f;
        p += half;
        float t = seek();
        char one[2] = {text[k], '\0'};
        textOut(one, onLine(t, xs[j - 1], xs[j]), onLine(t, ys[j - 1], ys[j]), size,
                static_cast<float>(direction[static_cast<size_t>(j) - 1]), 18);
        p += half;
    }
    // The trailing quarter is passed before the end is reported. On the path (0,0), (30,0),
    // (100,0) the text "50" at size 20 ends at 38.75, so j is 2, segment 1 and fraction 8.75 / 70
    // = 0.125.
    p += 0.25f * advanceOf(chars - 1);
    fraction = seek();
    segment = j - 1;
}
