#include "sections/obarea.h"

#include "platform/core/classregistry.h"

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBArea, OBLinStr);

OBArea::OBArea(const Area& area) : OBLinStr(area, KindArea) {}

OBArea::OBArea(int32_t r) : OBLinStr(r) {}

std::unique_ptr<Area> OBArea::makeArea() const {
    auto area = std::make_unique<Area>();
    readInto(*area);
    return area;
}
