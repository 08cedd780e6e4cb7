/*
 * Gives checked element access, diverting indexes out of range to spareFloat.
 */
#include "graphics/lstfloat.h"

namespace {
float spareFloat = 0;
}

float& LstFloat::at(int index) {
    return inRange(index) ? item(index) : spareFloat;
}
