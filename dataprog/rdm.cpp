#include "dataprog/rdm.h"

#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>

VEK_REGISTER_CLASS(RDM, Object);

namespace {

void copyUnit(char* target, const char* unit) {
    size_t n = std::min(std::strlen(unit), static_cast<size_t>(RDM::kUnitLength - 1));
    std::memcpy(target, unit, n);
    std::memset(target + n, 0, RDM::kUnitLength - n);
}

} // namespace

RDM::RDM() { setDefaults(); }

RDM::RDM(const float* xs, const float* ys, const float* values, const char* const* idents, int n) {
    n = std::clamp(n, 0, kMaxPoints);
    if (!xs || !ys || !values) n = 0;
    x.assign(xs, xs + n);
    y.assign(ys, ys + n);
    value.assign(values, values + n);
    ident.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        if (idents && idents[i]) ident[static_cast<size_t>(i)] = idents[i];
    count = capacity = static_cast<int16_t>(n);
    setDefaults();
}

RDM::~RDM() = default;

void RDM::setDefaults() {
    symbolSize = 15;
    const int16_t gap = static_cast<int16_t>(symbolSize / 2 + 5);
    identLabels.setFont("Arial", 30, 0, 0, 0);
    identLabels.setPlacement(gap, 0, 17);
    valueLabels.setFont("Arial", 30, 0, 0, 0);
    valueLabels.setPlacement(0, gap, 10);
    // A circle of radius 10: one smoothed run through the points on the
    // axes, the square's corners its control points.
    const int16_t px[] = {-10, -10, 0, 10, 10, 10, 0, -10, -10};
    const int16_t py[] = {0, 10, 10, 10, 0, -10, -10, -10, 0};
    const int16_t pc[] = {2, 0, 1, 0, 1, 0, 1, 0, 1};
    pattern = std::make_unique<Pattern>(px, py, pc, 9);
    setting2 = 2;
    setting3 = 1;
    symbol.reset();
    copyUnit(xUnit, "m");
    copyUnit(yUnit, "m");
    copyUnit(valueUnit, "");
}

void RDM::setUnits(const char* x, const char* y, const char* v) {
    if (x) copyUnit(xUnit, x);
    if (y) copyUnit(yUnit, y);
    if (v) copyUnit(valueUnit, v);
}

void RDM::units(char* x, char* y, char* v) const {
    if (x) std::memcpy(x, xUnit, kUnitLength);
    if (y) std::memcpy(y, yUnit, kUnitLength);
    if (v) std::memcpy(v, valueUnit, kUnitLength);
}
