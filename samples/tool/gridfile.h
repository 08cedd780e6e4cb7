// The text form of a grid model that the sample files use:
//   x0 y0 nx ny dx dy unit      the first node, the node counts, the spacing
//                               and the values' unit (may be left out)
//   ny lines of nx values       the first line for y0, then going up
//   AREA n                      optionally: the model's outline, a ring of
//   n lines "x y"               n points (at least 3)
// Numbers are separated by blanks or tabs; blank lines are passed over.
#pragma once

#include "sections/gdm.h"

#include <istream>
#include <memory>
#include <string>

// The most values a stored model takes: its value stream's chunks.
constexpr long kMaxGridValues = 4096L * 8190 / 4;

// The model of the text, or null with error set to what is wrong and on
// which line of name.
std::unique_ptr<GDM> readGridText(std::istream& in, const std::string& name, std::string& error);
std::unique_ptr<GDM> readGridFile(const std::string& path, std::string& error);
