// PolyPoly: closed rings of 16-bit points kept as one array of ring point
// counts and one array of points, ring after ring, the layout that polygon
// sets take when they are filled or made into clip regions. It is built ring
// by ring, made from a list of point arrays, or copied from ready arrays.
//
// clipPolygonToRect cuts one polygon to an axis-parallel rectangle.
#pragma once

#include "graphics/pointarray.h"

#include <cstdint>
#include <memory>

class PolyPoly {
public:
    // Empty: no rings, no points, no arrays.
    PolyPoly();
    // Copies m counts and n points into arrays of exactly that size.
    PolyPoly(int m, int n, const int16_t* counts, const ShortPoint* points);
    // One closed ring for every array of the null-terminated list.
    explicit PolyPoly(const PointArray* const* list);
    virtual ~PolyPoly();
    PolyPoly(const PolyPoly&) = delete;
    PolyPoly& operator=(const PolyPoly&) = delete;

    // Starts a new ring at the end of the points.
    void startPolygon();
    // Closes the ring being built, then starts a new one.
    void newPolygon();
    // Appends a point to the last ring. Without a ring the point is dropped;
    // past 32767 points (what the 16-bit counts hold) as well.
    void addPoint(int16_t x, int16_t y);
    // Drops a ring without points; otherwise repeats the ring's first point
    // at its end unless the ring ends there already.
    void closePolygon();
    // Closes the ring being built, then appends the points to it.
    void addPoints(const PointArray& points);

    int16_t pointCount() const { return pointCount_; }
    int16_t pointCapacity() const { return pointCapacity_; }
    int16_t ringCount() const { return ringCount_; }
    int16_t ringCapacity() const { return ringCapacity_; }
    int16_t currentRingStart() const { return ringStart_; }
    const int16_t* counts() const { return counts_.get(); }
    ShortPoint* points() { return points_.get(); }
    const ShortPoint* points() const { return points_.get(); }

private:
    int16_t pointCount_ = 0;
    int16_t pointCapacity_ = 0;
    int16_t ringCount_ = 0;
    int16_t ringCapacity_ = 0;
    std::unique_ptr<int16_t[]> counts_;
    int16_t ringStart_ = 0;
    std::unique_ptr<ShortPoint[]> points_;
};

// The part of the polygon inside the rectangle left..right, top..bottom
// (left < right, top < bottom; points on the edges count as inside), cut
// edge by edge; null when nothing of it lies inside. A polygon wholly inside
// comes back unchanged.
std::unique_ptr<PointArray> clipPolygonToRect(const PointArray& polygon, int left, int top,
                                              int right, int bottom);
