// The wells of the group on a cross section: each well log is plotted at
// the well projected onto the section line, from its top elevation down to
// its deepest logged depth, as the lithology strip or the whole column with
// the construction, its identifier written upright above it; beside the
// column one constituent each from the well's concentration-depth table, to
// the right and to the left, as a curve or as bars.
#pragma once

#include <cstdint>

class BathoFile;
class OBaseDrawing;
class ProfilaSection;
class WellLog;

// Records the well into the section's drawing; a well whose column misses
// the frame (beside it, or wholly below or above it) records nothing. The
// section's plot rectangle is refreshed.
void plotWell(ProfilaSection& section, WellLog& log);

// The constituent's column of the well between innerX (the side of the well
// column) and outerX, from topY (the well's top elevation z) down to bottomY.
// 1 when drawn; 0, with nothing recorded, when the chemistry file has no
// record or table for the well, the table lacks the constituent or has no
// rows, its deepest depth is not below the top, the value range is empty,
// or the column's top is not above its bottom.
int drawChemistryColumn(ProfilaSection& section, int16_t topY, int16_t bottomY, float z,
                        int16_t outerX, int16_t innerX, const char* name, const char* ident,
                        BathoFile* chemistry, OBaseDrawing& drawing);
