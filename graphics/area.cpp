#include "graphics/area.h"

#include "graphics/xycs.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>

VEK_REGISTER_CLASS(Area, LinStr);

namespace {
constexpr int32_t kEnd = -4; // ends a cell's list
} // namespace

Area::Area() = default;

Area::Area(const Area& other)
    : LinStr(other), screenFill_(other.screenFill_), printerFill_(other.printerFill_),
      fillMode_(other.fillMode_) {
    if (other.indexValid_) buildPolygons();
}

Area::~Area() = default;

void Area::setFill(ColorRef screen, ColorRef printer, int32_t mode) {
    screenFill_ = screen;
    printerFill_ = printer;
    fillMode_ = static_cast<uint8_t>(mode & 0xFF);
}

void Area::newString() {
    endString();
    LinStr::newString();
    invalidate();
}

void Area::addPoint(const float* xs, const float* ys, int n) {
    LinStr::addPoint(xs, ys, n);
    invalidate();
}

void Area::endString() {
    LinStr::endString();
    invalidate();
}

void Area::appendString(const float* xs, const float* ys, int n) {
    LinStr::appendString(xs, ys, n);
    invalidate();
}

void Area::freeIndex() {
    cells_.clear();
    entries_.clear();
}

// --- index ---------------------------------------------------------------------

void Area::buildPolygons() {
    const int n = stringCount();
    if (n == 0) return;

    float fxmin = 0, fymin = 0, fxmax = 0, fymax = 0;
    bounds(fxmin, fymin, fxmax, fymax);
    double xmin = fxmin, xmax = fxmax, ymin = fymin, ymax = fymax;
    // Points all on one x or one y enclose nothing, and leave a cell of no
    // width to divide by.
    flat_ = !(xmax > xmin) || !(ymax > ymin);
    // Nineteen cells span the widened extent; the twentieth lies beyond.
    auto widen = [](double& lo, double& hi) {
        double size = (hi - lo) / (kCells - 1);
        lo -= 0.1 * size;
        hi += 0.1 * size;
        return (hi - lo) / (kCells - 1);
    };
    const double cw = widen(xmin, xmax);
    const double ch = widen(ymin, ymax);
    gridXMin_ = xmin;
    gridYMin_ = ymin;
    gridXMax_ = xmax;
    gridYMax_ = ymax;
    cellWidth_ = cw;
    cellHeight_ = ch;

    endString();

    double total = 0;
    for (int s = 0; s < n; ++s) {
        double ring = 0;
        for (int k = 1, m = pointCount(s); k < m; ++k)
            ring += (static_cast<double>(xAt(s, k)) - xAt(s, k - 1)) *
                    (static_cast<double>(yAt(s, k)) + yAt(s, k - 1) - 2 * ymin);
        total += 0.5 * ring;
    }
    signedArea_ = total;

    freeIndex();
    cells_.assign(static_cast<size_t>(kCells * kCells), kEnd);
    if (!flat_) {
        // A point that is no number (a damaged stored ring) files its
        // segments in the first cell rather than outside the index.
        auto cell = [](double v, double origin, double size) {
            double t = std::trunc((v - origin) / size);
            if (std::isnan(t)) return 0;
            return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(kCells - 1)));
        };
        for (int s = 0; s < n; ++s)
            for (int k = 0, m = pointCount(s); k + 1 < m; ++k) {
                float x1 = xAt(s, k), x2 = xAt(s, k + 1);
                // Vertical segments (and repeated points) never cross an
                // upward ray.
                if (x1 == x2) continue;
                float y1 = yAt(s, k), y2 = yAt(s, k + 1);
                int i0 = cell(std::min(x1, x2), xmin, cw), i1 = cell(std::max(x1, x2), xmin, cw);
                int j0 = cell(std::min(y1, y2), ymin, ch), j1 = cell(std::max(y1, y2), ymin, ch);
                for (int i = i0; i <= i1; ++i)
                    for (int j = j0; j <= j1; ++j) {
                        int32_t& head = cells_[static_cast<size_t>(cellIndex(i, j))];
                        entries_.push_back({head, s, k});
                        head = static_cast<int32_t>(entries_.size() - 1);
                    }
            }
    }
    indexValid_ = true;
}

int16_t Area::areaAt(float px, float py) {
    if (stringCount() == 0) return 0;
    if (!indexValid_) buildPolygons();
    if (flat_) return 0;
    const int16_t outside = signedArea_ < 0 ? 1 : 0;
    double ti = std::trunc((px - gridXMin_) / cellWidth_);
    double tj = std::trunc((py - gridYMin_) / cellHeight_);
    if (!(ti >= 0 && ti < kCells && tj >= 0 && tj < kCells)) return outside;
    const int i = static_cast<int>(ti), j = static_cast<int>(tj);

    // A ray straight up: the nearest boundary above the point tells which
    // side it is on.
    int16_t result = outside;
    float best = static_cast<float>((kCells + 1) * cellHeight_ + gridYMin_);
    float bestSlope = 0;
    bool found = false;
    for (int row = j; row < kCells; ++row) {
        for (int32_t e = cells_[static_cast<size_t>(cellIndex(i, row))]; e != kEnd;
             e = entries_[static_cast<size_t>(e)].next) {
            const Entry& en = entries_[static_cast<size_t>(e)];
            float x1 = xAt(en.string, en.point), x2 = xAt(en.string, en.point + 1);
            if (!(std::min(x1, x2) <= px && px < std::max(x1, x2))) continue;
            float y1 = yAt(en.string, en.point), y2 = yAt(en.string, en.point + 1);
            float ys = y1 + (y2 - y1) * (px - x1) / (x2 - x1);
            if (!(ys > py)) continue;
            // Two segments leaving a vertex right above the point meet the
            // ray at the same height: the one running lower just to the
            // right is the nearer, as for every other point of the column.
            float slope = (y2 - y1) / (x2 - x1);
            if (ys < best || (found && ys == best && slope < bestSlope)) {
                best = ys;
                bestSlope = slope;
                found = true;
                result = x2 > x1 ? 1 : 0;
            }
        }
        // A segment found here may cross the ray higher up than one that is
        // entered only in the rows above: stop once the nearest crossing lies
        // within the rows walked.
        if (found && best < gridYMin_ + (row + 1) * cellHeight_) break;
    }
    return result;
}

// --- extent and cutting ----------------------------------------------------------

void Area::bounds(float& xmin, float& ymin, float& xmax, float& ymax) const {
    const int n = stringCount();
    if (n == 0) return;
    xmin = xmax = xAt(0, 0);
    ymin = ymax = yAt(0, 0);
    for (int s = 0; s < n; ++s)
        for (int k = 0, m = pointCount(s); k < m; ++k) {
            xmin = std::min(xmin, xAt(s, k));
            xmax = std::max(xmax, xAt(s, k));
            ymin = std::min(ymin, yAt(s, k));
            ymax = std::max(ymax, yAt(s, k));
        }
}

void Area::split(bool alongX, float c, std::unique_ptr<Area>& lower,
                 std::unique_ptr<Area>& upper) const {
    lower = std::make_unique<Area>();
    upper = std::make_unique<Area>();
    for (int s = 0; s < stringCount(); ++s) {
        const int m = pointCount(s);
        if (m < 3) continue;
        lower->newString();
        upper->newString();
        auto along = [&](int k) { return alongX ? xAt(s, k) : yAt(s, k); };
        auto sideOf = [&](int k) { return along(k) <= c ? lower.get() : upper.get(); };
        Area* side = sideOf(0);
        side->addPoint(xAt(s, 0), yAt(s, 0));
        for (int k = 1; k < m; ++k) {
            Area* next = sideOf(k);
            if (next != side) {
                double x1 = xAt(s, k - 1), y1 = yAt(s, k - 1), x2 = xAt(s, k), y2 = yAt(s, k);
                float cx, cy;
                if (alongX) {
                    cx = c;
                    cy = static_cast<float>(y1 + (c - x1) / (x2 - x1) * (y2 - y1));
                } else {
                    cx = static_cast<float>(x1 + (c - y1) / (y2 - y1) * (x2 - x1));
                    cy = c;
                }
                lower->addPoint(cx, cy);
                upper->addPoint(cx, cy);
            }
            next->addPoint(xAt(s, k), yAt(s, k));
            side = next;
        }
        lower->endString();
        upper->endString();
    }
}

void Area::splitAtX(float c, std::unique_ptr<Area>& lower, std::unique_ptr<Area>& upper) const {
    split(true, c, lower, upper);
}

void Area::splitAtY(float c, std::unique_ptr<Area>& lower, std::unique_ptr<Area>& upper) const {
    split(false, c, lower, upper);
}

std::unique_ptr<Area> Area::clipToRect(float xmin, float ymin, float xmax, float ymax) const {
    std::unique_ptr<Area> lower, upper;
    splitAtX(xmin, lower, upper);
    std::unique_ptr<Area> kept = std::move(upper);
    kept->splitAtX(xmax, lower, upper);
    kept = std::move(lower);
    kept->splitAtY(ymin, lower, upper);
    kept = std::move(upper);
    kept->splitAtY(ymax, lower, upper);
    return lower;
}

// --- drawing ---------------------------------------------------------------------

void Area::draw(XYCoordSys& cs) {
    if (!cs.drawing()) cs.makeAxes();
    if (!indexValid_) buildPolygons();
    OBaseDrawing& d = *cs.drawing();
    d.setPen(0, 5, 0);
    d.setMaskMode(fillMode_);
    d.setFillColors(screenFill_, printerFill_);
    // Rings facing outward fill the window outside them; the even-odd fill
    // of the rings together with a ring around the window does that. A set
    // that encloses nothing (no rings, or no area) fills nothing, as its
    // inside test answers.
    if (signedArea_ >= 0) {
        cs.fillAreas(this, nullptr);
    } else {
        const XYCSParams& p = cs.params;
        const auto x0 = static_cast<float>(p.xMin), y0 = static_cast<float>(p.yMin);
        const auto x1 = static_cast<float>(p.xMax), y1 = static_cast<float>(p.yMax);
        Area frame;
        frame.newString();
        const float xs[] = {x0, x0, x1, x1}, ys[] = {y0, y1, y1, y0};
        frame.addPoint(xs, ys, 4);
        frame.endString();
        cs.fillAreas(this, &frame);
    }
    drawInto(cs, nullptr);
}
