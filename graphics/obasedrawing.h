// OBaseDrawing: a stored vector picture, the stream of drawing operations of
// drawops.h in drawing units (0.1 mm, x right, y up from the lower left
// corner) together with the picture's extent. The stored drawing (kind 18)
// is a reference sequence of two elements: 0 the operation stream (an
// ObSerial; chunk boundaries mean nothing, a record may span two chunks),
// 1 the extent block (4 bytes: width, height, 16 bits each).
//
// A program makes a drawing, sets its extent, records in drawing order (the
// stream is only ever appended to; clear starts it anew), calls end, and
// stores the drawing under a name or in another object before it lets the
// handle go. A stored drawing opened again appends after what it holds.
#pragma once

#include "graphics/drawops.h"
#include "objbase/obseq.h"
#include "objbase/obserial.h"

#include <cstdint>
#include <memory>
#include <vector>

class DrawField;
class Pattern;
class PolyPoly;

class OBaseDrawing : public ObSeqObj {
public:
    // A new stored drawing with an empty stream; extent 0, 0 and no extent
    // block until setSize.
    OBaseDrawing();
    // Opens a stored drawing for appending. Without an extent block the data
    // base's error stop is called and the extent is 0, 0; without a stream
    // a new one is stored. An element 0 that is not a stream is left as it
    // is: the drawing then records and plays nothing.
    explicit OBaseDrawing(int32_t ref);
    ~OBaseDrawing() override;

    // Keeps the extent and stores it as a new extent block (element 1).
    void setSize(int16_t width, int16_t height);
    void size(int& width, int& height) const;
    // A new empty stream in element 0; the extent stays.
    void clear();
    // Recording is finished; nothing to do.
    void end() {}

    // --- recorder: each appends one record --------------------------------
    void setPen(int16_t width, int16_t style, ColorRef colour);
    void setBrush(int16_t style, ColorRef colour, ColorRef second);
    void setFont(const char* face, int32_t bold, int32_t italic, ColorRef colour);
    void moveTo(int16_t x, int16_t y);
    void lineTo(int16_t x, int16_t y);
    // Angle in degrees, counter-clockwise, kept in tenths (angleToTenths);
    // nothing is recorded for a null text.
    void textOut(const char* text, int16_t x, int16_t y, int16_t size, float angle, int16_t align);
    void textOutRel(const char* text, int16_t x, int16_t y, int16_t size, float angle,
                    int16_t align);
    void polygon(const PointArray& points);
    void polyPolygon(const PolyPoly& rings);
    void rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void pushClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void popClip();
    void setFillColors(ColorRef screen, ColorRef printer);
    void setMaskMode(int flag);
    void pushClipPolyPolygon(const PointArray* const* rings);
    void pattern(const Pattern& pattern, int16_t dx, int16_t dy);
    void patternInRect(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight, int16_t x1,
                       int16_t y1, int16_t x2, int16_t y2);
    void quadraticCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void cubicCurve(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t x3, int16_t y3);
    // The names the fence and section programs record their curves under.
    void arc(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        quadraticCurve(x0, y0, x1, y1, x2, y2);
    }
    void ellipseArc(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t x3, int16_t y3) {
        cubicCurve(x0, y0, x1, y1, x2, y2, x3, y3);
    }

    // --- composite recorders --------------------------------------------
    // The rings as a clip, the pattern tiled over their bounding box inside
    // it, and the pop. The box starts from 32766 for its minimum and from 0
    // for its maximum corner.
    void fillPolyPolygon(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight,
                         const PointArray* const* rings);
    void fillPolygon(const Pattern& pattern, int16_t cellWidth, int16_t cellHeight,
                     const PointArray& ring);
    // The text character by character along the polyline of n points, each
    // character centred on the line and turned with its segment. segment and
    // fraction tell where along the line the text (and a trailing margin)
    // ends; both are 0 when nothing is recorded (no text, fewer than two
    // points, a size of 0 or less, or a line too short for the text).
    void textAlongPath(const char* text, int16_t size, const int16_t* xs, const int16_t* ys, int n,
                       int& segment, float& fraction);

    // --- player (player.cpp) ----------------------------------------------
    // Carries out every operation of the stream, from its first, on the
    // field. Damaged streams play what they can: bytes that are no opcode
    // are passed over, a record cut by the end is played with what is
    // there, and pops beyond the play's own pushes are ignored; pushes left
    // over are popped at the end. The stream stays open for appending.
    void play(DrawField& field);
    // The curves of ops 18 and 19 as line segments of the line style: a
    // move to the first point, then lines to points of the curve (the
    // parameter grows by repeated addition, so the last one can fall a unit
    // short of the end point).
    static void playQuadraticCurve(int x0, int y0, int x1, int y1, int x2, int y2, int style,
                                   DrawField& field);
    static void playCubicCurve(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                               int style, DrawField& field);

    // The recorded bytes from the first on; the stream stays open for
    // appending. Empty without a stream.
    std::vector<uint8_t> operationBytes();
    bool hasStream() const { return stream_ != nullptr; }

private:
    void newStream();
    // Writes the record built in ops_ to the stream.
    void flush();

    int16_t width_ = 0;
    int16_t height_ = 0;
    std::unique_ptr<ObSerial> stream_;
    DrawOpWriter ops_;
};
