// Compiled into every target that links the graphics library (an interface
// source of vek_graphics), so that each program registers the drawing
// field before main runs: forms opened by a program that never names
// DrawField itself still make their drawing fields of it.
#include "graphics/drawfield.h"

namespace {
[[maybe_unused]] const bool drawFieldRegistered = (registerDrawField(), true);
} // namespace
