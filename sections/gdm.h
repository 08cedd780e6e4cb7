// GDM: a grid model in memory, a regular grid of values of one variable over
// the map plane. Node (i, j) lies at (x0 + i·dx, y0 + j·dy), i = 0 .. nx - 1,
// j = 0 .. ny - 1. Between the nodes the model blends two overlapping
// parabolas along each axis over a 4 × 4 neighbourhood, so the surface passes
// through every node and varies smoothly; beyond the outer nodes the parabola
// inside the grid is extrapolated.
//
// The values are one block of nx·ny floats, x running fastest (the order the
// stored model keeps them in). The area set limits the profile; the wedge,
// the two line-string sets and the level lists travel with the model and are
// kept as they are. Contours and fills are made by the writing program; they
// are never stored.
#pragma once

#include "graphics/area.h"
#include "graphics/linstr.h"
#include "sections/wedge.h"

#include <cstdint>
#include <memory>
#include <vector>

class GDM {
public:
    static constexpr int kUnitSize = 21; // 20 characters and a zero byte

    // Empty: no nodes, no values, nothing attached; units "m", "m" and none,
    // factors 1.0.
    GDM();
    // The geometry kept in single precision; every value 0 (allocValues).
    GDM(double x0, double y0, int nx, int ny, double dx, double dy);
    virtual ~GDM();
    GDM(const GDM&) = delete;
    GDM& operator=(const GDM&) = delete;

    // Back to the empty model of the first constructor.
    void init();
    // nx·ny values, all 0. valuesAllocated is 1 when they could be had; for
    // a grid without nodes, or one too big for memory, it is 0 and the
    // model has no values.
    void allocValues();
    // Each name that is given (not null) is kept, cut to 20 characters, and
    // its factor looked up: 1.0 for an empty name and when no unit table is
    // loaded, 0.0 for a unit the table does not know.
    void setUnits(const char* xUnitName, const char* yUnitName, const char* valueUnitName);

    // True when there are values to sample.
    bool hasValues() const { return valuesAllocated && nx > 0 && ny > 0; }
    // Node (i, j); 0 outside the grid or without values.
    float value(int i, int j) const;
    void setValue(int i, int j, float v);
    // The block of values, x fastest; null without values.
    float* values() { return values_.get(); }
    const float* values() const { return values_.get(); }

    // The blend at the map point; 0 for a model without values. With fewer
    // than 4 nodes along an axis the neighbourhood repeats the edge node.
    float interpolateCell(double x, double y) const;
    float valueAt(double x, double y) const { return interpolateCell(x, y); }
    // The model along the section line from (x1, y1) to (x2, y2), sampled at
    // n points: each piece of the line that the area set lets through (the
    // whole line without an area set) becomes one line string of points
    // (distance from (x1, y1), value). None for a model without values and
    // for n below 2.
    std::unique_ptr<LinStr> profile(double x1, double y1, double x2, double y2, int n) const;

    void clearContours();
    void clearFill();

    float x0 = 0, y0 = 0;
    int16_t nx = 0, ny = 0;
    float dx = 0, dy = 0;
    std::unique_ptr<Area> area;
    std::unique_ptr<Wedge> wedge;
    std::vector<std::unique_ptr<LinStr>> contours;
    std::vector<uint8_t> spare;
    std::unique_ptr<LinStr> lineStringA;
    std::unique_ptr<LinStr> lineStringB;
    std::vector<std::unique_ptr<LinStr>> firstFill;
    std::vector<std::unique_ptr<LinStr>> secondFill;
    // Stored with the model; their sizes are its two level counts.
    std::vector<float> firstLevels;
    std::vector<float> secondLevels;
    char xUnit[kUnitSize] = {};
    char yUnit[kUnitSize] = {};
    char valueUnit[kUnitSize] = {};
    double xFactor = 1.0, yFactor = 1.0, valueFactor = 1.0;
    int valuesAllocated = 0;

private:
    std::unique_ptr<float[]> values_;
};
