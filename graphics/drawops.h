// The operation stream of recorded drawings: one record after another, each
// an opcode byte and its operands (16-bit and 32-bit integers, 32-bit reals
// and bytes, little-endian), nothing between records and no end marker.
// Coordinates and lengths are drawing units (0.1 mm, y up); colours are
// 0x00BBGGRR; a point is x then y, 16 bits each.
//
// DrawOpWriter appends records to a byte buffer; readDrawOps takes a buffer
// apart again and hands every record to a DrawOpSink. Every recorder writes
// these bytes and the player reads them through readDrawOps.
#pragma once

#include "graphics/pointarray.h"
#include "platform/views/drawtypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Pattern;
class PolyPoly;

enum class DrawOp : uint8_t {
    Pen = 1,               // s width, s style, l colour
    Brush = 2,             // s style, l colour, l second colour
    Font = 3,              // s n, n bytes face, l colour, b bold, b italic
    Move = 4,              // s x, s y
    Line = 5,              // s x, s y
    Text = 6,              // s n, n bytes text, s x, s y, s size, s angle (0.1 degree), s align
    RelativeText = 7,      // as Text, x and y relative to the current point
    Polygon = 8,           // s n, n points
    PolyPolygon = 9,       // s m, s n, m x s counts, n points
    Rectangle = 10,        // s x1, s y1, s x2, s y2
    PushClipRect = 11,     // s x1, s y1, s x2, s y2
    PopClip = 12,          // none
    FillColors = 13,       // l screen colour, l printer colour
    MaskMode = 14,         // b flag
    PushClipPolygons = 15, // s m, then m times: s n, n points
    Pattern = 16,          // s dx, s dy, s n, f scale, n x s x, n x s y, n x s code
    PatternInRect = 17,    // s cell w, s cell h, s x1, s y1, s x2, s y2, then as Pattern from s n
    QuadraticCurve = 18,   // s x0, s y0, s x1, s y1, s x2, s y2
    CubicCurve = 19,       // s x0, s y0 .. s x3, s y3
};

constexpr int kFirstDrawOp = 1;
constexpr int kLastDrawOp = 19;

// An angle in degrees as the stream keeps it: tenths of a degree, the
// product with 10 taken in single precision (so 0.7 gives 7) and cut toward
// zero. An angle beyond what 16 bits hold is brought into range by whole
// turns; NaN gives 0.
int16_t angleToTenths(float degrees);

class DrawOpWriter {
public:
    std::vector<uint8_t> bytes;

    void pen(int16_t width, int16_t style, ColorRef colour);
    void brush(int16_t style, ColorRef colour, ColorRef second);
    // A null face counts as an empty one; bold and italic keep their lowest byte.
    void font(const char* face, int32_t bold, int32_t italic, ColorRef colour);
    void move(int16_t x, int16_t y);
    void line(int16_t x, int16_t y);
    // Text or RelativeText; nothing for a null text.
    void text(DrawOp op, const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
              int16_t align);
    void polygon(const PointArray& points);
    void polyPolygon(const PolyPoly& rings);
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void popClip();
    void fillColors(ColorRef screen, ColorRef printer);
    void maskMode(int flag);
    // The arrays of a null-terminated list; a null list has no rings.
    void pushClipPolygons(const PointArray* const* rings);
    void pattern(const Pattern& pattern, int16_t dx, int16_t dy);
    void patternInRect(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight, int16_t x1,
                       int16_t y1, int16_t x2, int16_t y2);
    void quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t x3, int16_t y3);

private:
    void op(DrawOp code) { bytes.push_back(static_cast<uint8_t>(code)); }
    // The opcode and one point (ops 4 and 5), or two corners (ops 10 and 11).
    void point(DrawOp code, int16_t x, int16_t y);
    void corners(DrawOp code, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void s(int v);
    void l(uint32_t v);
    void f(float v);
    void points(const ShortPoint* p, int n);
    void patternPoints(const Pattern& pattern);
};

// What the records of a stream ask for, in stream order. Texts and faces
// come zero-terminated; the arrays, poly-polygons and patterns are made for
// the one call and live until it returns (a sink may change them, as the
// drawing field maps points in place).
class DrawOpSink {
public:
    virtual ~DrawOpSink() = default;
    virtual void setPen(int16_t width, int16_t style, ColorRef colour) = 0;
    virtual void setBrush(int16_t style, ColorRef colour, ColorRef second) = 0;
    virtual void setFont(const char* face, bool bold, bool italic, ColorRef colour) = 0;
    virtual void moveTo(int16_t x, int16_t y) = 0;
    virtual void lineTo(int16_t x, int16_t y) = 0;
    // The angle as recorded, in tenths of a degree.
    virtual void textOut(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                         int16_t align) = 0;
    virtual void textOutRel(const char* text, int16_t x, int16_t y, int16_t size, int16_t tenths,
                            int16_t align) = 0;
    virtual void polygon(PointArray& points) = 0;
    virtual void polyPolygon(PolyPoly& rings) = 0;
    virtual void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
    virtual void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) = 0;
    virtual void popClip() = 0;
    virtual void setFillColors(ColorRef screen, ColorRef printer) = 0;
    virtual void setMaskMode(uint8_t flag) = 0;
    // A null-terminated list; its first entry is null when the record has no rings.
    virtual void pushClipPolygons(const PointArray* const* rings) = 0;
    virtual void pattern(Pattern& pattern, int16_t dx, int16_t dy) = 0;
    virtual void patternInRect(Pattern& pattern, int16_t cellWidth, int16_t cellHeight, int16_t x1,
                               int16_t y1, int16_t x2, int16_t y2) = 0;
    virtual void quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2,
                                int16_t y2) = 0;
    virtual void cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                            int16_t x3, int16_t y3) = 0;
};

struct DrawOpStats {
    int records = 0;        // records handed to the sink
    int skipped = 0;        // bytes that were no opcode
    bool truncated = false; // the last record ran past the end of the stream
};

// Hands every record of the size bytes at data to the sink, in order. A
// byte that is no opcode is passed over and the next one read as an opcode.
// A record that runs past the end is still handed on with what is there:
// a value missing some of its bytes has them as 0, a missing value is 0,
// an array keeps the elements whose bytes are all present (a pattern the
// points whose x, y and code all are; a ring list the rings whose count
// was read). Nothing is read outside the buffer, and no array is made
// larger than what the bytes left can fill.
DrawOpStats readDrawOps(const uint8_t* data, size_t size, DrawOpSink& sink);
