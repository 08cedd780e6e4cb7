// TxtMap: one text label of a map, a text at a point in world coordinates
// with a paper offset (0.1 mm), an alignment (1 left, 2 centre, 4 right;
// 8 bottom, 16 centre, 32 top), a font (face, height in 0.1 mm, angle in
// degrees, colour, bold, italic and underline flags) and the unit in which
// its coordinates are shown for editing. The random model keeps two of them
// as the styles of its identifier and value labels.
//
// Stored form (storeOn / readFrom, at a stream's position; the unit is not
// stored), little-endian:
//   s n (text length + 1, 0 without text), n bytes text with its zero byte,
//   d X, d Y, s x offset, s y offset, s alignment, s size, f angle,
//   25 bytes face, l colour, l flag 1, l flag 2, l flag 3
//
// Text form (writeText / readText), two lines ended by CR LF:
//   "text" X Y
//   xoff yoff align size angle "face" blue green red  flag1 flag2 flag3
#pragma once

#include "platform/views/drawtypes.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class ObjRef;
class OBaseDrawing;
class Window;
class XYCoordSys;

class TxtMap {
public:
    static constexpr int kFaceLength = 26;  // 25 characters and a zero byte
    static constexpr int kUnitLength = 30;  // 29 characters and a zero byte
    static constexpr int kStoredFaceBytes = 25;
    static constexpr int kLineLength = 200; // a line of the text form read at most

    TxtMap();
    // Every field; the copy's unit is "m".
    TxtMap(const TxtMap& other);
    TxtMap& operator=(const TxtMap& other) {
        assign(other);
        return *this;
    }
    virtual ~TxtMap() = default;

    // A null text is no text.
    void setText(const char* text, double x, double y, float angle);
    // text gets the text (at most size - 1 characters; size 0: not copied).
    void text(char* buffer, int size, double& x, double& y, float& angle) const;
    void setPlacement(int16_t xOffset, int16_t yOffset, int16_t alignment);
    void placement(int16_t& xOffset, int16_t& yOffset, int16_t& alignment) const;
    // The face only when it is shorter than 25 characters.
    void setFont(const char* face, int16_t size, int32_t flag1, int32_t flag2, ColorRef colour);
    // face gets at most kFaceLength - 1 characters.
    void font(char* face, int16_t& size, int32_t& flag1, int32_t& flag2, ColorRef& colour) const;
    // Every field, the unit included.
    void assign(const TxtMap& other);

    void storeOn(ObjRef& stream) const;
    // What the stream lacks keeps its value.
    void readFrom(ObjRef& stream);

    // Nothing for a label without text.
    void writeText(std::ostream& out) const;
    // 0 at the end of the file (line 1 or line 2 missing; the label is then
    // unchanged), else 1. A first line without a double quote leaves the
    // label as it is. A number or face missing from line 2 keeps its value;
    // a face longer than 25 characters is cut.
    int readText(std::istream& in);

    // Records the label into the map's drawing at its point; nothing
    // without text or for a point outside the map's world rectangle.
    void draw(OBaseDrawing& drawing, const XYCoordSys& map) const;
    // Font and text at (u + x offset, v + y offset) in drawing units.
    void drawAt(OBaseDrawing& drawing, int u, int v) const;

    // The text attributes dialog on a copy; OK takes every field of it.
    // 1 after OK.
    int edit(Window* parent);

    std::string label; // the text; empty: none
    double x = 0;
    double y = 0;
    int16_t xOffset = 10;
    int16_t yOffset = 0;
    int16_t alignment = 17;
    int16_t size = 40;
    float angle = 0;
    char face[kFaceLength] = "Arial";
    ColorRef colour = 0;
    int32_t flag1 = 0; // bold
    int32_t flag2 = 0; // italic
    int32_t flag3 = 0; // underlined
    char unit[kUnitLength] = "m";
};
