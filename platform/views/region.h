// Regions in device units: rectangles, polygons and poly-polygons (alternate
// or winding filling) and their combinations, used as clip areas and painted
// areas. A pixel belongs to a region when its centre lies inside, so a
// rectangle region 10, 10, 20, 20 covers the pixels 10 to 19 as on Windows.
#pragma once

#include "platform/views/drawtypes.h"

#include <QPainterPath>
#include <QRect>

#include <vector>

class Region {
public:
    // An empty region.
    Region() = default;
    // The rectangle between the corners (put in order first).
    explicit Region(const Rectangle& r);
    static Region rect(int left, int top, int right, int bottom);
    static Region polygon(const std::vector<Point>& points, int fillMode = ALTERNATE);
    // Rings of counts[0], counts[1], ... points, filled as one shape.
    static Region polyPolygon(const std::vector<Point>& points, const std::vector<int>& counts,
                              int fillMode = ALTERNATE);

    // This region becomes a combined with b (RGN_AND, RGN_OR, RGN_XOR,
    // RGN_DIFF; RGN_COPY takes a). Returns the kind of the result.
    int combine(const Region& a, const Region& b, int mode);
    void offset(int dx, int dy);

    bool isEmpty() const;
    // NULLREGION, SIMPLEREGION (a rectangle) or COMPLEXREGION.
    int kind() const;
    // The smallest rectangle holding the region (all 0 when empty).
    Rectangle box() const;
    bool contains(int x, int y) const;

    // A rectangle region keeps its rectangle; any other its outline.
    bool isRect() const { return isRect_; }
    QRect qrect() const { return rect_; }
    QPainterPath path() const;

private:
    bool isRect_ = true;
    QRect rect_;        // when isRect_: the covered pixels (may be empty)
    QPainterPath path_; // otherwise
    void normalize();
};
