// LstFloat: a growable list of single-precision reals, kept in memory only
// (the x and y values of line strings).
#pragma once

#include "graphics/lstbase.h"

class LstFloat : public LstBase<float, LstFloat> {
public:
    LstFloat() = default;
    LstFloat(const float* values, int n) : LstBase(values, n) {}

    // Element index; out of range, a spare cell that all float lists share
    // (a write through it changes only that cell).
    float& at(int index);
};
