// Area: a line-string set whose strings are closed rings bounding filled
// areas, with a screen and a printer fill colour and a fill mode. With y up,
// a ring running clockwise encloses its area (the area lies to the right of
// every boundary segment); a ring running the other way encloses a hole.
// When the rings enclose a negative total area, every point outside all of
// them counts as inside.
//
// The inside test is answered from an index of 20 x 20 cells over the
// rings' extent; the index is rebuilt whenever the rings changed.
#pragma once

#include "graphics/linstr.h"

#include <cstdint>
#include <memory>
#include <vector>

class Area : public LinStr {
public:
    static constexpr int kCells = 20;

    // No rings; both fill colours white, fill mode 1.
    Area();
    // The rings of the other set (label, font and pen are the defaults), its
    // fill colours and mode; the index is built at once when the other's is.
    Area(const Area& other);
    ~Area() override;

    // The fill mode keeps its low 8 bits: nonzero combines the fill with what
    // lies below (mask mode), 0 covers it.
    void setFill(ColorRef screen, ColorRef printer, int32_t mode);
    ColorRef screenFill() const { return screenFill_; }
    ColorRef printerFill() const { return printerFill_; }
    uint8_t fillMode() const { return fillMode_; }

    // Closes the previous ring first; the index becomes invalid.
    void newString() override;
    using LinStr::addPoint;
    void addPoint(const float* xs, const float* ys, int n) override;
    void endString() override;
    void appendString(const float* xs, const float* ys, int n) override;

    // 1 when the point lies inside the areas (the index is built first when
    // needed); 0 for a set without strings, and for one whose points all
    // share one x or one y (it encloses nothing).
    int16_t areaAt(float x, float y);
    // Builds the index and the signed area; closes the last ring. Nothing
    // for a set without strings.
    void buildPolygons();
    bool indexValid() const { return indexValid_; }
    // Positive when the rings run clockwise (y up); 0 until the index is built.
    double signedArea() const { return signedArea_; }

    // Smallest and largest x and y of all points, starting from point 0 of
    // string 0 (0 when it has none); nothing is set without strings.
    void bounds(float& xmin, float& ymin, float& xmax, float& ymax) const;
    // The part of the areas inside the rectangle.
    std::unique_ptr<Area> clipToRect(float xmin, float ymin, float xmax, float ymax) const;
    // The parts of every ring on both sides of x = c (lower: x <= c) or of
    // y = c; a ring crossing the line several times gives one ring on each
    // side whose pieces are joined along the line.
    void splitAtX(float c, std::unique_ptr<Area>& lower, std::unique_ptr<Area>& upper) const;
    void splitAtY(float c, std::unique_ptr<Area>& lower, std::unique_ptr<Area>& upper) const;

    // The filled areas (through the coordinate system's frame), then the
    // rings as lines in the set's own pen and labels.
    void draw(XYCoordSys& cs) override;

private:
    void split(bool alongX, float c, std::unique_ptr<Area>& lower,
               std::unique_ptr<Area>& upper) const;
    void invalidate() { indexValid_ = false; }
    void freeIndex();
    int cellIndex(int i, int j) const { return i * kCells + j; }

    ColorRef screenFill_ = 0x00FFFFFF;
    ColorRef printerFill_ = 0x00FFFFFF;
    uint8_t fillMode_ = 1;
    bool indexValid_ = false;
    // Head entry of every cell's segment list, column by column; -4 empty.
    std::vector<int32_t> cells_;
    // One entry per (segment, cell): next entry (-4 ends), string, point.
    struct Entry {
        int32_t next;
        int32_t string;
        int32_t point;
    };
    std::vector<Entry> entries_;
    double gridXMin_ = 0, gridYMin_ = 0, gridXMax_ = 0, gridYMax_ = 0;
    double cellWidth_ = 0, cellHeight_ = 0;
    double signedArea_ = 0;
    bool flat_ = false; // every point on one x or one y
};
