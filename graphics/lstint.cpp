/*
 * Bounds element access in 16-bit lists, with spareInt catching bad indexes.
 */
#include "graphics/lstint.h"

namespace {
int16_t spareInt = 0;
}

int16_t& LstInt::at(int index) {
    return inRange(index) ? item(index) : spareInt;
}
