// Symbol: a point symbol as a small drawing program of byte opcodes, each
// followed by its operands; an operand point is two signed bytes (dx, dy),
// an offset from the origin in definition units with y up:
//   "d" P   move to P            "e" P   line to P
//   "f" C E quarter arc from the current point to E inscribed in the angle
//           at the corner C, drawn as segments lines
//   "g" P   start a polygon at P  "h" P   add P to the polygon
//   "i" C E add the quarter arc's points to the polygon
//   "j"     fill the polygon      "k"     end
// Any other byte is passed over. The definition is the program up to its
// first "k" opcode (operand bytes are not opcodes), or up to its length when
// it has none; a record cut by the end is not carried out.
#pragma once

#include "graphics/pointarray.h"

#include <cstdint>
#include <string>
#include <vector>

class OBaseDrawing;
class Port;

class Symbol {
public:
    static constexpr int kMaxSegments = 10;
    static constexpr uint8_t kMove = 'd', kLine = 'e', kArc = 'f', kStartPolygon = 'g', kPolygonPoint = 'h',
                             kPolygonArc = 'i', kFillPolygon = 'j', kEnd = 'k';

    // An empty definition, 8 segments, scale 1.
    Symbol();
    // The text's definition (the text ends at its zero byte).
    explicit Symbol(const char* text);
    // The definition in the first length bytes.
    Symbol(const uint8_t* bytes, int length);
    virtual ~Symbol() = default;

    // The number of the definition's bytes that belong to it: through its
    // first "k" opcode, else all of them.
    static int definitionLength(const uint8_t* bytes, int length);

    // n limited to 1 .. 10; fills both tables.
    void setSegments(int n);
    int segments() const { return segments_; }
    void setScale(float scale) { scale_ = scale; }
    float scale() const { return scale_; }
    const std::vector<uint8_t>& definition() const { return definition_; }
    int length() const { return static_cast<int>(definition_.size()); }

    // The offset (dx, dy) from the origin on a device with y down:
    // x0 + dx s and y0 - dy s, each rounded away from the origin by the
    // sign of its offset (0 counting as negative), cut toward 0.
    ShortPoint transform(int dx, int dy, ShortPoint origin) const;
    // The segments points of the quarter arc from p through the corner c to
    // e, appended to out; the last is e.
    void arcPoints(ShortPoint p, ShortPoint c, ShortPoint e, PointArray& out) const;

    // Runs the definition at (x, y) with the port's pen and brush.
    void drawOnPort(Port& port, int x, int y);
    // Records it into the drawing (y up) at (x, y): lines and arcs with a
    // black solid pen 2 units wide, polygons with the drawing's pen and brush.
    void drawInto(OBaseDrawing& drawing, int x, int y);

    // The current point, the arc end, the origin and the polygon of the
    // last run.
    ShortPoint current;
    ShortPoint arcEnd;
    ShortPoint origin;
    PointArray polygon;
    float oneMinusCos[kMaxSegments] = {};
    float sine[kMaxSegments] = {};

private:
    class Target;
    class PortTarget;
    class DrawingTarget;
    void run(Target& target, int x, int y, int ySign);

    std::vector<uint8_t> definition_;
    int16_t segments_ = 8;
    float scale_ = 1.0f;
};
