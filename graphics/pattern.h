// Pattern: a small line drawing of point paths, used as a fill or hatching
// motif. Points have 16-bit coordinates in pattern units and a 16-bit code:
// 2 starts a run (a pen-up move), 0 marks the control point of a quadratic
// curve piece, anything else is a plain vertex. A scale maps pattern units
// to the target's units. A pattern draws once at an offset, or as tiles
// repeated over a rectangle and cut to it, on a port (device units) or on a
// drawing field (the field's own moves and lines).
#pragma once

#include <cstdint>
#include <memory>

class DrawField;
class Port;

// Where a pattern's moves and lines go.
class PatternTarget {
public:
    virtual ~PatternTarget() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
};

class Pattern {
public:
    // Empty: no points, no arrays, no runs, scale 1.
    Pattern();
    // Copies of n points (capacity n), scale 1; a null array gives zeros.
    Pattern(const int16_t* x, const int16_t* y, const int16_t* code, int n);
    virtual ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // Appends a point; full arrays grow by 10. Past 32767 points (what the
    // 16-bit count holds) the point is dropped.
    void addPoint(int16_t x, int16_t y, int16_t code);
    // A negative scale draws the pattern turned half round its origin; its
    // curves are flattened as for the scale's magnitude.
    void setScale(float scale);
    float scale() const { return scale_; }

    // Every run at the offset (dx, dy), in the port's device units.
    void drawOnPort(Port& port, int16_t dx, int16_t dy);
    // Every run as tiles of cellWidth x cellHeight repeated over x0..x1,
    // y0..y1 and cut to it; nothing for a cell size of 0 or less.
    void drawInRectOnPort(Port& port, int16_t cellWidth, int16_t cellHeight, int16_t x0, int16_t y0,
                          int16_t x1, int16_t y1);
    // The same two drawings in a drawing field's units, with the field's
    // moves and lines (the pen the field has selected).
    void drawOnField(DrawField& field, int16_t dx, int16_t dy);
    void drawInRectOnField(DrawField& field, int16_t cellWidth, int16_t cellHeight, int16_t x0,
                           int16_t y0, int16_t x1, int16_t y1);
    // The same two drawings onto any target.
    void drawAt(PatternTarget& target, int dx, int dy);
    void drawInRect(PatternTarget& target, int cellWidth, int cellHeight, int x0, int y0, int x1,
                    int y1);

    int16_t count() const { return count_; }
    int16_t capacity() const { return capacity_; }
    int16_t runCount() const { return runCount_; }
    const int16_t* xs() const { return x_.get(); }
    const int16_t* ys() const { return y_.get(); }
    const int16_t* codes() const { return code_.get(); }

private:
    void indexRuns();
    void drawRun(PatternTarget& target, int first, int end, int dx, int dy);
    void drawRunTile(PatternTarget& target, int first, int end, int tx, int ty, int x0, int y0,
                     int x1, int y1);

    std::unique_ptr<int16_t[]> runStarts_; // count + 1 entries once indexed
    int16_t runCount_ = 0;
    int16_t capacity_ = 0;
    std::unique_ptr<int16_t[]> x_;
    std::unique_ptr<int16_t[]> y_;
    std::unique_ptr<int16_t[]> code_;
    int16_t count_ = 0;
    float scale_ = 1.0f;
    float scaleRoot_ = 1.0f;
};
