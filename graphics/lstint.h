// LstInt: a growable list of 16-bit integers, kept in memory only.
#pragma once

#include "graphics/lstbase.h"

#include <cstdint>

class LstInt : public LstBase<int16_t, LstInt> {
public:
    LstInt() = default;
    LstInt(const int16_t* values, int n) : LstBase(values, n) {}

    // Element index; out of range, a spare cell that all integer lists share.
    int16_t& at(int index);
};
