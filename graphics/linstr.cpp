/*
 * Builds sets of polylines, cuts them to a window and mask, and records them with labels into a
 * drawing. Each string is a pair of float lists at the same index of xLists_ and yLists_; the
 * building methods append to both together, so the count of the x list serves for both. Points go
 * to the last string, so newString must come before addPoint. For drawing, clipTo makes a
 * temporary set of the pieces, and drawLines takes points from that set but pen, font and label
 * from the one being drawn.
 */
#include "graphics/linstr.h"

#include "graphics/area.h"
#include "graphics/saturate.h"
#include "graphics/xycs.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

VEK_REGISTER_CLASS(LinStr, Object);

namespace {

// What x and y give for points that do not exist; set to 0 before it is
// handed out, so a write through it is forgotten.
float sharedZero = 0;

// Clearing the whole field first supplies the closing zero byte, since at most size - 1 characters
// are copied after it. The text must not lie inside the field itself, as it would be wiped before
// the copy.
void copyText(char* field, int size, const char* text) {
    std::memset(field, 0, static_cast<size_t>(size));
    if (text) std::strncpy(field, text, static_cast<size_t>(size) - 1);
}

// Point p of a string of count points, whose values the list holds; the
// shared zero for a point that does not exist.
float* valueOf(LstFloat* list, int p, int count) {
    if (p >= 0 && p < count) return &list->at(p);
    sharedZero = 0;
    return &sharedZero;
}

} // namespace

LinStr::LinStr() {
    copyText(labelFace_, kFaceSize, "Arial");
}

LinStr::LinStr(const LinStr& other) : LinStr() {
    for (int s = 0; s < other.stringCount(); ++s) {
        xLists_.append(new LstFloat(*other.xList(s)));
        yLists_.append(new LstFloat(*other.yList(s)));
    }
}

LinStr::~LinStr() {
    deleteStrings();
}

void LinStr::deleteStrings() {
    // The lists hold void pointers, so each element must get its type back through xList or yList
    // before delete. Empty lists are then assigned, because LstPtr::clear would hand blocks made
    // with new to std::free.
    for (int s = 0; s < xLists_.count(); ++s) {
        delete xList(s);
        delete yList(s);
    }
    xLists_ = LstPtr();
    yLists_ = LstPtr();
}

LstFloat* LinStr::xList(int s) const {
    return static_cast<LstFloat*>(xLists_.at(s));
}

LstFloat* LinStr::yList(int s) const {
    return static_cast<LstFloat*>(yLists_.at(s));
}

// --- settings ----------------------------------------------------------------

void LinStr::setFont(const char* face, int16_t size, int32_t bold, int32_t italic,
                     ColorRef colour) {
    copyText(labelFace_, kFaceSize, face);
    labelSize_ = size;
    labelBold_ = static_cast<int16_t>(bold);
    labelItalic_ = static_cast<int16_t>(italic);
    labelColour_ = colour;
}

void LinStr::setPen(int16_t width, int16_t style, ColorRef colour) {
    penWidth_ = width;
    penStyle_ = style;
    penColour_ = colour;
}

void LinStr::setLabel(const char* text, int16_t start, int16_t spacing) {
    copyText(labelText_, kLabelSize, text);
    labelStart_ = start;
    labelSpacing_ = spacing;
}

void LinStr::setLabelValue(double value, int16_t decimals, int16_t start, int16_t spacing) {
    char text[kLabelSize];
    copyText(text, kLabelSize, formatFixedTrim(value, 20, decimals));
    // i is the number of characters before the point, a minus sign included. With "123.456789" and
    // 6 decimals, i is 3 and 3 + 6 exceeds 7, so d becomes 4 and the value is formatted again.
    // Nine characters before the point would give d = -2, raised to 0.
    if (const char* point = std::strchr(text, '.')) {
        int i = static_cast<int>(point - text);
        int d = decimals;
        if (i > 1 && i + d > 7) d = 7 - i;
        if (d < 0) d = 0;
        copyText(text, kLabelSize, formatFixedTrim(value, 20, d));
    }
    setLabel(text, start, spacing);
}

// --- queries -------------------------------------------------------------------

int LinStr::pointCount(int s) const {
    LstFloat* xs = xList(s);
    return xs ? xs->count() : 0;
}

float* LinStr::x(int s, int p) {
    return valueOf(xList(s), p, pointCount(s));
}

float* LinStr::y(int s, int p) {
    return valueOf(yList(s), p, pointCount(s));
}

float LinStr::xAt(int s, int p) const {
    return p >= 0 && p < pointCount(s) ? xList(s)->data()[p] : 0.0f;
}

float LinStr::yAt(int s, int p) const {
    return p >= 0 && p < pointCount(s) ? yList(s)->data()[p] : 0.0f;
}

// --- building --------------------------------------------------------------------

void LinStr::clear() {
    deleteStrings();
    labelText_[0] = '\0';
    setFont("Roman", 20, 0, 0, 0);
    setPen(2, 0, 0);
}

void LinStr::newString() {
    int n = stringCount();
    if (n > 0 && pointCount(n - 1) == 0) return;
    xLists_.append(new LstFloat());
    yLists_.append(new LstFloat());
}

void LinStr::addPoint(const float* xs, const float* ys, int n) {
    int last = stringCount() - 1;
    if (last < 0 || n < 1 || !xs || !ys) return;
    LstFloat& lx = *xList(last);
    LstFloat& ly = *yList(last);
    for (int i = 0; i < n; ++i) {
        int m = lx.count();
        // The comparison is with the last stored point, so repeats are caught across calls too:
        // (1,1), (1,1), (2,1) stores two points. data() is fetched anew each round because append
        // may move the array.
        if (m > 0 && lx.data()[m - 1] == xs[i] && ly.data()[m - 1] == ys[i]) continue;
        lx.append(xs[i]);
        ly.append(ys[i]);
    }
}

void LinStr::endString() {
    int last = stringCount() - 1;
    if (last < 0) return;
    LstFloat& lx = *xList(last);
    LstFloat& ly = *yList(last);
    int m = lx.count();
    if (m < 3) {
        lx = LstFloat();
        ly = LstFloat();
        return;
    }
    float x0 = lx.data()[0], y0 = ly.data()[0];
    // (0,0), (4,0), (4,3) gains a fourth point (0,0). The values are repeated exactly, because
    // clipTo recognises a ring by its first and last points being equal.
    if (x0 != lx.data()[m - 1] || y0 != ly.data()[m - 1]) {
        lx.append(x0);
        ly.append(y0);
    }
}

void LinStr::appendString(const float* xs, const float* ys, int n) {
    if (n < 1 || !xs || !ys) {
        xLists_.append(new LstFloat());
        yLists_.append(new LstFloat());
        return;
    }
    xLists_.append(new LstFloat(xs, n));
    yLists_.append(new LstFloat(ys, n));
}

// --- cutting -------------------------------------------------------------------------

std::unique_ptr<LinStr> LinStr::clipTo(Area* mask, float xmin, float ymin, float xmax, float ymax,
                                       float tolerance) const {
    auto result = std::make_unique<LinStr>();
    auto inside = [&](float x, float y) -> int {
        // The window's edges count as inside; a NaN coordinate fails the comparisons and so counts
        // as outside.
        if (!(xmin <= x && x <= xmax && ymin <= y && y <= ymax)) return 0;
        return mask ? (mask->areaAt(x, y) != 0 ? 1 : 0) : 1;
    };
    const float tol2 = tolerance * tolerance;
    // Bisection between a point with flag f and one with the other flag.
    auto crossing = [&](float ax, float ay, int f, float bx, float by, float& cx, float& cy) {
        // Each round halves the stretch from a to b, keeping flag f at a and the other flag at b,
        // until the midpoint is nearer to b than the tolerance. With a length of 8 and a tolerance
        // of 1 the distances to b are 2, 1 and 0.5, so the third round ends it. Ten rounds are the
        // limit.
        float ex = (ax + bx) / 2, ey = (ay + by) / 2;
        for (int it = 0; it < 10; ++it) {
            if (inside(ex, ey) == f) {
                ax = ex;
                ay = ey;
            } else {
                bx = ex;
                by = ey;
            }
            ex = (ax + bx) / 2;
            ey = (ay + by) / 2;
            float dx = ex - bx, dy = ey - by;
            if (dx * dx + dy * dy < tol2) break;
        }
        cx = ex;
        cy = ey;
    };

    std::vector<int> flag;
    for (int s = 0; s < stringCount(); ++s) {
        const int m = pointCount(s);
        if (m < 1) continue;
        const float* xs = xList(s)->data();
        const float* ys = yList(s)->data();
        flag.assign(static_cast<size_t>(m), 0);
        int in = 0;
        for (int k = 0; k < m; ++k)
            in += flag[static_cast<size_t>(k)] = inside(xs[k], ys[k]);
        if (in == 0) continue;
        if (in == m) {
            result->newString();
            result->addPoint(xs, ys, m);
            continue;
        }
        // Past the two tests above the string has points of both kinds, so m is at least 2 and the
        // searches below are sure to stop.
        const bool closed = xs[0] == xs[m - 1] && ys[0] == ys[m - 1];
        int c, p;
        if (flag[0]) {
            if (closed) {
                // o ends on the last outside point, above 0 because point 0 is inside. For a ring
                // with flags 1 1 0 1 1 the walk visits 2, 3, 4, 0, 1, 2, so the piece runs on
                // through the closing point, whose repeat addPoint drops.
                int o = m - 1;
                while (o > 0 && flag[static_cast<size_t>(o)]) --o;
                c = o;
                p = o - 1;
            } else {
                c = 0;
                // -1 marks that no segment leads to the starting point, so no crossing is looked
                // for there.
                p = -1;
            }
        } else {
            int i0 = 0;
            while (!flag[static_cast<size_t>(i0)]) ++i0;
            c = i0;
            p = i0 - 1;
        }
        // A ring that starts inside is walked from its first point outside
        // and back to it, so that the piece before that point also ends on
        // its crossing.
        const int steps = closed && flag[0] ? m + 1 : m;
        int f = 0;
        for (int step = 0; step < steps; ++step) {
            int g = flag[static_cast<size_t>(c)];
            if (f == 0 && g != 0) result->newString();
            // The crossing comes before an entering point and after the last inside one. With x
            // values 0, 4, 8, 12 on a level line and a window from 2 to 10, the piece is about 2,
            // 4, 8, about 10.
            if (f != g && p != -1) {
                float cx, cy;
                crossing(xs[p], ys[p], f, xs[c], ys[c], cx, cy);
                result->addPoint(&cx, &cy, 1);
            }
            if (g != 0) result->addPoint(&xs[c], &ys[c], 1);
            p = c;
            f = g;
            if (++c == m) {
                if (!closed) break;
                c = 0;
            }
        }
    }
    return result;
}

// --- drawing -------------------------------------------------------------------------

void LinStr::draw(XYCoordSys& cs) {
    drawInto(cs, nullptr);
}

void LinStr::drawInto(XYCoordSys& cs, Area* mask) {
    if (!cs.drawing()) cs.makeAxes();
    const XYCSParams& p = cs.params;
    const auto xmin = static_cast<float>(p.xMin), ymin = static_cast<float>(p.yMin);
    const auto xmax = static_cast<float>(p.xMax), ymax = static_cast<float>(p.yMax);
    std::unique_ptr<LinStr> cut = clipTo(mask, xmin, ymin, xmax, ymax, (xmax - xmin) * 0.001f);
    drawLines(cs, *cut);
}

void LinStr::drawLines(XYCoordSys& cs, const LinStr& source) const {
    OBaseDrawing* d = cs.drawing();
    if (!d) return;
    d->setFont(labelFace_, labelBold_, labelItalic_, labelColour_);
    d->setPen(penWidth_, penStyle_, penColour_);
    // X and Y are scratch copies that the label walk overwrites, so they are refilled for each
    // string and the source stays unchanged.
    std::vector<int16_t> X, Y;
    for (int s = 0; s < source.stringCount(); ++s) {
        const int m = source.pointCount(s);
        if (m < 1) continue;
        X.resize(static_cast<size_t>(m));
        Y.resize(static_cast<size_t>(m));
        const float* xs = source.xList(s)->data();
        const float* ys = source.yList(s)->data();
        for (int k = 0; k < m; ++k) {
            X[static_cast<size_t>(k)] = cs.toDrawingX(xs[k]);
            Y[static_cast<size_t>(k)] = cs.toDrawingY(ys[k]);
        }
        if (labelText_[0] == '\0') {
            d->moveTo(X[0], Y[0]);
            for (int k = 1; k < m; ++k)
                d->lineTo(X[static_cast<size_t>(k)], Y[static_cast<size_t>(k)]);
            continue;
        }
        // The label walk measures along the drawn line, in drawing units.
        auto at = [&](int k) { return static_cast<size_t>(k); };
        auto between = [](float t, int16_t a, int16_t b) {
            return truncToShort(static_cast<double>(t) * b + (1.0 - static_cast<double>(t)) * a);
        };
        // rest is the distance still to draw before the next label. With a start of 400 and
        // segments of 300 and 500, the first is drawn whole, rest falls to 100, and the label
        // begins at t = 0.2 of the second.
        float rest = labelStart_;
        int k = 1;
        d->moveTo(X[0], Y[0]);
        while (k < m) {
            float dx = static_cast<float>(X[at(k)] - X[at(k - 1)]);
            float dy = static_cast<float>(Y[at(k)] - Y[at(k - 1)]);
            float seg = std::sqrt(dx * dx + dy * dy);
            if (rest > seg) {
                d->lineTo(X[at(k)], Y[at(k)]);
                rest -= seg;
                ++k;
                continue;
            }
            // The label starts on this segment.
            const int before = k;
            const float restBefore = rest;
            const int16_t bx = X[at(k - 1)], by = Y[at(k - 1)];
            float t = seg > 0 ? rest / seg : 0.0f;
            // Point k - 1 is moved to the label's start, so the arrays from there on are the
            // remaining path, m - k + 1 points long, that textAlongPath receives.
            X[at(k - 1)] = between(t, X[at(k - 1)], X[at(k)]);
            Y[at(k - 1)] = between(t, Y[at(k - 1)], Y[at(k)]);
            d->lineTo(X[at(k - 1)], Y[at(k - 1)]);
            int u = 0;
            float t2 = 0;
            d->textAlongPath(labelText_, labelSize_, &X[at(k - 1)], &Y[at(k - 1)], m - k + 1, u, t2);
            // u counts segments from point k - 1 and is at most m - k - 1, so k stays below m.
            // When the text does not fit, u and t2 are 0 and the line goes on without a gap.
            k += u;
            X[at(k - 1)] = between(t2, X[at(k - 1)], X[at(k)]);
            Y[at(k - 1)] = between(t2, Y[at(k - 1)], Y[at(k)]);
            d->moveTo(X[at(k - 1)], Y[at(k - 1)]);
            // Without a positive spacing, rest becomes longer than any segment between 16-bit
            // points, so no label follows and the remaining line is drawn.
            rest = labelSpacing_ > 0 ? static_cast<float>(labelSpacing_) : 1.0e20f;
            // Back where this pass began (a spacing too short to move the
            // point by a whole unit, and no room for the label): the walk
            // would repeat for ever, so the line is drawn on to the segment's
            // end and the next label is tried from there.
            if (k == before && rest == restBefore && X[at(k - 1)] == bx && Y[at(k - 1)] == by) {
                d->lineTo(X[at(k)], Y[at(k)]);
                ++k;
            }
        }
    }
}
