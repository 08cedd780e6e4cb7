// LinStr: a set of line strings (polylines) in world coordinates, each a
// float list of x values and one of y values, with one common style: the
// pen of the lines and an optional label written along every line, first at
// labelStart drawing units from its start and then again every labelSpacing
// units after the end of the previous label. The line is left out under each
// label. A set draws into the drawing of a coordinate system, cut to its
// window (and to the inside of a mask's areas) first.
//
// A builder calls newString, then addPoint once or more, then endString for
// a closed line. The set lives in memory only.
#pragma once

#include "graphics/lstfloat.h"
#include "graphics/lstptr.h"
#include "platform/views/drawtypes.h"

#include <cstdint>
#include <memory>

class Area;
class XYCoordSys;

class LinStr {
public:
    static constexpr int kFaceSize = 40;  // 39 characters and a zero byte
    static constexpr int kLabelSize = 100; // 99 characters and a zero byte

    // No strings, no label (start 400, spacing 1200), font "Arial" 20 black,
    // pen 2, solid, black.
    LinStr();
    // The defaults, then a copy of every string of the other set (label,
    // font and pen are not copied).
    LinStr(const LinStr& other);
    LinStr& operator=(const LinStr&) = delete;
    virtual ~LinStr();

    // Stored without tests; texts are cut to what the fields hold.
    void setFont(const char* face, int16_t size, int32_t bold, int32_t italic, ColorRef colour);
    void setPen(int16_t width, int16_t style, ColorRef colour);
    // A null text is an empty one (no labels).
    void setLabel(const char* text, int16_t start, int16_t spacing);
    // The value as label: fixed point with the decimals, trailing zeros
    // dropped; with two or more characters before the point, integer part
    // and decimals together at most 7 characters.
    void setLabelValue(double value, int16_t decimals, int16_t start, int16_t spacing);

    int stringCount() const { return xLists_.count(); }
    // 0 for a string that does not exist.
    int pointCount(int string) const;
    // The point's value; for a string or point that does not exist, a shared
    // zero (callers only read it). Valid until points are added to the string.
    float* x(int string, int point);
    float* y(int string, int point);
    // The same values, read.
    float xAt(int string, int point) const;
    float yAt(int string, int point) const;

    // Deletes every string and the label text; the font becomes "Roman" 20
    // black, the pen 2, solid, black. Label start and spacing stay.
    virtual void clear();
    // A new empty string, unless the last one has no points yet.
    virtual void newString();
    // Appends the points to the last string, leaving out a point equal to
    // the one before it; nothing without a string or for n < 1.
    virtual void addPoint(const float* xs, const float* ys, int n);
    void addPoint(float x, float y) { addPoint(&x, &y, 1); }
    // Closes the last string as a ring: the first point is repeated at its
    // end unless it is there already; a string of fewer than 3 points is
    // emptied (and reused by the next newString).
    virtual void endString();
    // Appends a string of exactly these points, none left out, as a stored
    // set is read back; n below 1 (or no values) gives a string without
    // points.
    virtual void appendString(const float* xs, const float* ys, int n);
    // Cuts the set to the coordinate system's window (and the mask), then
    // records it with drawLines. The axes are built first when the
    // coordinate system has no drawing yet.
    virtual void drawInto(XYCoordSys& cs, Area* mask);
    virtual void draw(XYCoordSys& cs);

    // The parts of the strings inside the window (and inside the mask's
    // areas), each piece a string of its own ending on its crossings with
    // the window's edge or the mask's boundary, found to within tolerance.
    std::unique_ptr<LinStr> clipTo(Area* mask, float xmin, float ymin, float xmax, float ymax,
                                   float tolerance) const;
    // Records the source's strings into the coordinate system's drawing with
    // this set's pen, font and label.
    void drawLines(XYCoordSys& cs, const LinStr& source) const;

    const char* labelFace() const { return labelFace_; }
    const char* labelText() const { return labelText_; }
    int16_t labelBold() const { return labelBold_; }
    int16_t labelItalic() const { return labelItalic_; }
    int16_t labelStart() const { return labelStart_; }
    int16_t labelSpacing() const { return labelSpacing_; }
    int16_t labelSize() const { return labelSize_; }
    ColorRef labelColour() const { return labelColour_; }
    int16_t penWidth() const { return penWidth_; }
    int16_t penStyle() const { return penStyle_; }
    ColorRef penColour() const { return penColour_; }

    // Two values and a byte of the stored form that nothing here uses; kept
    // so that a set read from the data base and stored again keeps them.
    int32_t storedLongs[2] = {};
    uint8_t storedByte = 0;

protected:
    LstFloat* xList(int string) const;
    LstFloat* yList(int string) const;
    void deleteStrings();

    char labelFace_[kFaceSize] = {};
    char labelText_[kLabelSize] = {};
    int16_t labelBold_ = 0;
    int16_t labelItalic_ = 0;
    int16_t labelStart_ = 400;
    int16_t labelSpacing_ = 1200;
    int16_t labelSize_ = 20;
    ColorRef labelColour_ = 0;
    int16_t penWidth_ = 2;
    int16_t penStyle_ = 0;
    ColorRef penColour_ = 0;
    // One LstFloat (made with new, owned) per string.
    LstPtr xLists_;
    LstPtr yLists_;
};
