// Line strings and rings written as lists of (x, y) pairs, for the line
// structure and area tests.
#pragma once

#include "graphics/linstr.h"

#include <utility>
#include <vector>

using Points = std::vector<std::pair<float, float>>;

// A new string of the points (an area's newString closes the ring before).
inline void addString(LinStr& ls, const Points& points) {
    ls.newString();
    for (auto [x, y] : points)
        ls.addPoint(x, y);
}

inline Points pointsOf(const LinStr& ls, int s) {
    Points p;
    for (int k = 0; k < ls.pointCount(s); ++k)
        p.emplace_back(ls.xAt(s, k), ls.yAt(s, k));
    return p;
}
