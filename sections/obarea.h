// OBArea: an area set stored in the data base (kind 20), exactly the stored
// form of OBLinStr written from the rings of an Area. The fill settings and
// the polygons are not stored; a set read back has a new Area's fill
// settings, and its polygons are derived again when needed.
#pragma once

#include "graphics/area.h"
#include "sections/oblinstr.h"

#include <memory>

class OBArea : public OBLinStr {
public:
    // Writes the rings as a new object of kind 20.
    explicit OBArea(const Area& area);
    // Opens a stored area set.
    explicit OBArea(int32_t r);

    std::unique_ptr<Area> makeArea() const;
};
