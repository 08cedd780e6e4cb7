#include "sections/gdm.h"

#include "objbase/dbase.h"
#include "objbase/unitsys.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

VEK_REGISTER_CLASS(GDM, Object);

namespace {

// The quadratic through three equally spaced nodes, p from the middle one.
inline double lMinus(double p) {
    return p * (p - 1) / 2;
}
inline double lZero(double p) {
    return 1 - p * p;
}
inline double lPlus(double p) {
    return p * (p + 1) / 2;
}

// The first node of the neighbourhood of grid coordinate u along an axis of
// n nodes: truncate(u - 1), held within 0 .. n - 4 (0 for fewer than 4
// nodes). A coordinate that is no number starts at 0.
inline int firstNode(double u, int n) {
    double a = std::trunc(u - 1);
    if (!(a < n - 4)) a = n - 4;
    if (!(a > 0)) a = 0;
    return static_cast<int>(a);
}

// The two parabolas at t (from node 1 of the four) blended: only the one
// that lies inside the span is used before node 1 and after node 2.
inline float blend(double t, float v0, float v1, float v2, float v3) {
    const double t1 = t - 1;
    float a = static_cast<float>(lMinus(t) * v0 + lZero(t) * v1 + lPlus(t) * v2);
    float b = static_cast<float>(lMinus(t1) * v1 + lZero(t1) * v2 + lPlus(t1) * v3);
    if (t < 0) b = a;
    if (t > 1) a = b;
    return static_cast<float>(t * b - t1 * a);
}

void copyUnit(char* field, const char* name) {
    if (field == name) return;
    std::memset(field, 0, GDM::kUnitSize);
    std::strncpy(field, name, GDM::kUnitSize - 1);
}

double unitFactor(const char* name) {
    if (!*name) return 1.0;
    return currentUnits ? currentUnits->factor(name) : 1.0;
}

} // namespace

GDM::GDM() {
    init();
}

GDM::GDM(double x0v, double y0v, int nxv, int nyv, double dxv, double dyv) {
    init();
    x0 = static_cast<float>(x0v);
    y0 = static_cast<float>(y0v);
    nx = static_cast<int16_t>(nxv);
    ny = static_cast<int16_t>(nyv);
    dx = static_cast<float>(dxv);
    dy = static_cast<float>(dyv);
    allocValues();
}

GDM::~GDM() {
    clearContours();
    clearFill();
}

void GDM::init() {
    values_.reset();
    x0 = y0 = dx = dy = 0;
    nx = ny = 0;
    area.reset();
    wedge.reset();
    clearContours();
    spare.clear();
    lineStringA.reset();
    lineStringB.reset();
    clearFill();
    firstLevels.clear();
    secondLevels.clear();
    copyUnit(xUnit, "m");
    copyUnit(yUnit, "m");
    copyUnit(valueUnit, "");
    xFactor = yFactor = valueFactor = 1.0;
    valuesAllocated = 0;
}

void GDM::allocValues() {
    values_.reset();
    valuesAllocated = 0;
    if (nx <= 0 || ny <= 0) return;
    const size_t n = static_cast<size_t>(nx) * static_cast<size_t>(ny);
    values_.reset(new (std::nothrow) float[n]);
    if (!values_) return;
    std::fill(values_.get(), values_.get() + n, 0.0f);
    valuesAllocated = 1;
}

void GDM::setUnits(const char* xName, const char* yName, const char* valueName) {
    if (xName) {
        xFactor = unitFactor(xName);
        copyUnit(xUnit, xName);
    }
    if (yName) {
        yFactor = unitFactor(yName);
        copyUnit(yUnit, yName);
    }
    if (valueName) {
        valueFactor = unitFactor(valueName);
        copyUnit(valueUnit, valueName);
    }
}

float GDM::value(int i, int j) const {
    if (!hasValues() || i < 0 || j < 0 || i >= nx || j >= ny) return 0;
    return values_[static_cast<size_t>(j) * nx + i];
}

void GDM::setValue(int i, int j, float v) {
    if (!hasValues() || i < 0 || j < 0 || i >= nx || j >= ny) return;
    values_[static_cast<size_t>(j) * nx + i] = v;
}

namespace {

// The blend over the 4 × 4 neighbourhood of the point in a grid of values
// (x fastest); the last node of an axis of fewer than 4 nodes stands in for
// those beyond it.
inline float blendAt(const float* data, int nx, int ny, double u, double v) {
    const int i0 = firstNode(u, nx);
    const int j0 = firstNode(v, ny);
    const double t = u - (i0 + 1);
    const double s = v - (j0 + 1);
    float r[4];
    if (nx >= 4 && ny >= 4) {
        const float* row = data + static_cast<size_t>(j0) * nx + i0;
        for (int k = 0; k < 4; ++k, row += nx)
            r[k] = blend(t, row[0], row[1], row[2], row[3]);
    } else {
        int is[4];
        for (int k = 0; k < 4; ++k)
            is[k] = std::min(i0 + k, nx - 1);
        for (int k = 0; k < 4; ++k) {
            const float* row = data + static_cast<size_t>(std::min(j0 + k, ny - 1)) * nx;
            r[k] = blend(t, row[is[0]], row[is[1]], row[is[2]], row[is[3]]);
        }
    }
    return blend(s, r[0], r[1], r[2], r[3]);
}

} // namespace

float GDM::interpolateCell(double x, double y) const {
    if (!hasValues()) return 0;
    return blendAt(values_.get(), nx, ny, (x - x0) / dx, (y - y0) / dy);
}

std::unique_ptr<LinStr> GDM::profile(double x1, double y1, double x2, double y2, int n) const {
    if (!hasValues() || n < 2) return nullptr;
    auto result = std::make_unique<LinStr>();
    const float* data = values_.get();
    const double ox = x0, oy = y0, sdx = dx, sdy = dy;
    // Distances from the start point as the line holds it, so that the first
    // is 0.
    const double sx = static_cast<float>(x1), sy = static_cast<float>(y1);
    std::vector<float> distances, values;
    distances.reserve(static_cast<size_t>(n));
    values.reserve(static_cast<size_t>(n));
    // One point of the line into the string being built: a point equal to
    // the one before is left out, as a line string leaves it out.
    auto sample = [&](float px, float py) {
        const double ex = px - sx, ey = py - sy;
        const float d = static_cast<float>(std::sqrt(ex * ex + ey * ey));
        const float v = blendAt(data, nx, ny, (px - ox) / sdx, (py - oy) / sdy);
        if (!distances.empty() && d == distances.back() && v == values.back()) return;
        distances.push_back(d);
        values.push_back(v);
    };
    auto endString = [&] {
        result->appendString(distances.data(), values.data(), static_cast<int>(distances.size()));
        distances.clear();
        values.clear();
    };

    // The n points as a line string holds them: floats, a point equal to
    // the one before left out.
    const double stepX = (x2 - x1) / (n - 1), stepY = (y2 - y1) / (n - 1);
    if (!area) {
        double x = x1, y = y1;
        float lastX = 0, lastY = 0;
        for (int k = 0; k < n; ++k, x += stepX, y += stepY) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (k > 0 && fx == lastX && fy == lastY) continue;
            lastX = fx;
            lastY = fy;
            sample(fx, fy);
        }
        endString();
        return result;
    }

    // With an area set, only the pieces inside the window and the areas.
    LinStr line;
    line.newString();
    double x = x1, y = y1;
    for (int k = 0; k < n; ++k, x += stepX, y += stepY)
        line.addPoint(static_cast<float>(x), static_cast<float>(y));
    const float xmax = static_cast<float>(x0 + (nx - 1) * static_cast<double>(dx));
    const float ymax = static_cast<float>(y0 + (ny - 1) * static_cast<double>(dy));
    const float tolerance = (dx + dy) / 16;
    std::unique_ptr<LinStr> inside = line.clipTo(area.get(), x0, y0, xmax, ymax, tolerance);
    for (int k = 0; k < inside->stringCount(); ++k) {
        for (int p = 0, m = inside->pointCount(k); p < m; ++p)
            sample(inside->xAt(k, p), inside->yAt(k, p));
        endString();
    }
    return result;
}

void GDM::clearContours() {
    contours.clear();
}

void GDM::clearFill() {
    firstFill.clear();
    secondFill.clear();
}
