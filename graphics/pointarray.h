// The class library's point array: 16-bit points in order, the form in which
// polygons, rings and clipped outlines pass between the drawing code's parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct ShortPoint {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const ShortPoint&, const ShortPoint&) = default;
};

class PointArray {
public:
    PointArray() = default;
    // Room for n points; none in it yet.
    explicit PointArray(int room) {
        points_.reserve(room > 0 ? static_cast<std::size_t>(room) : 0);
    }
    PointArray(std::initializer_list<ShortPoint> points) : points_(points) {}

    void add(int16_t x, int16_t y) { points_.push_back({x, y}); }
    void add(ShortPoint p) { points_.push_back(p); }
    void clear() { points_.clear(); }

    int count() const { return static_cast<int>(points_.size()); }
    bool empty() const { return points_.empty(); }
    ShortPoint& operator[](int i) { return points_[static_cast<std::size_t>(i)]; }
    const ShortPoint& operator[](int i) const { return points_[static_cast<std::size_t>(i)]; }
    ShortPoint* data() { return points_.data(); }
    const ShortPoint* data() const { return points_.data(); }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }

    friend bool operator==(const PointArray&, const PointArray&) = default;

private:
    std::vector<ShortPoint> points_;
};

// A list of point arrays as the recorders and the clip take it: an array of
// pointers ended by a null entry. The number of arrays before the null.
inline int pointArrayCount(const PointArray* const* list) {
    int n = 0;
    if (list)
        while (list[n])
            ++n;
    return n;
}
