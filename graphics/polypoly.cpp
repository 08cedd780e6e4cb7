#include "graphics/polypoly.h"

#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>
#include <vector>

VEK_REGISTER_CLASS(PolyPoly, Object);

namespace {
// The 16-bit counts of the stored form hold at most this many rings and points.
constexpr int kMaxCount = INT16_MAX;

template <typename T>
void growTo(std::unique_ptr<T[]>& array, int16_t& capacity, int used, int step) {
    int room = std::min(capacity + step, kMaxCount);
    auto grown = std::make_unique<T[]>(static_cast<size_t>(room));
    if (used > 0) std::copy(array.get(), array.get() + used, grown.get());
    array = std::move(grown);
    capacity = static_cast<int16_t>(room);
}
} // namespace

PolyPoly::PolyPoly() = default;

PolyPoly::PolyPoly(int m, int n, const int16_t* counts, const ShortPoint* points) {
    m = std::clamp(m, 0, kMaxCount);
    n = std::clamp(n, 0, kMaxCount);
    if (m > 0) {
        counts_ = std::make_unique<int16_t[]>(static_cast<size_t>(m));
        if (counts) std::copy(counts, counts + m, counts_.get());
    }
    if (n > 0) {
        points_ = std::make_unique<ShortPoint[]>(static_cast<size_t>(n));
        if (points) std::copy(points, points + n, points_.get());
    }
    ringCount_ = ringCapacity_ = static_cast<int16_t>(m);
    pointCount_ = pointCapacity_ = static_cast<int16_t>(n);
    // The last ring starts behind the points of the rings before it.
    long before = 0;
    for (int i = 0; i + 1 < m; ++i)
        before += counts_[static_cast<size_t>(i)];
    ringStart_ = static_cast<int16_t>(std::clamp<long>(before, 0, std::max(n - 1, 0)));
}

PolyPoly::PolyPoly(const PointArray* const* list) {
    if (!list) return;
    for (; *list; ++list) {
        newPolygon();
        for (const ShortPoint& p : **list)
            addPoint(p.x, p.y);
        closePolygon();
    }
}

PolyPoly::~PolyPoly() = default;

void PolyPoly::startPolygon() {
    if (ringCount_ >= kMaxCount) return;
    if (ringCount_ >= ringCapacity_ - 1) growTo(counts_, ringCapacity_, ringCount_, 10);
    counts_[static_cast<size_t>(ringCount_)] = 0;
    ++ringCount_;
    ringStart_ = pointCount_;
}

void PolyPoly::newPolygon() {
    closePolygon();
    startPolygon();
}

void PolyPoly::addPoint(int16_t x, int16_t y) {
    if (ringCount_ <= 0 || pointCount_ >= kMaxCount) return;
    if (pointCount_ >= pointCapacity_ - 1) growTo(points_, pointCapacity_, pointCount_, 20);
    ++counts_[static_cast<size_t>(ringCount_ - 1)];
    points_[static_cast<size_t>(pointCount_)] = {x, y};
    ++pointCount_;
}

void PolyPoly::closePolygon() {
    if (ringCount_ <= 0 || pointCount_ <= 0) return;
    if (counts_[static_cast<size_t>(ringCount_ - 1)] == 0) {
        --ringCount_;
        return;
    }
    ShortPoint first = points_[static_cast<size_t>(ringStart_)];
    ShortPoint last = points_[static_cast<size_t>(pointCount_ - 1)];
    if (first.x != last.x || first.y != last.y) addPoint(first.x, first.y);
}

void PolyPoly::addPoints(const PointArray& points) {
    closePolygon();
    for (const ShortPoint& p : points)
        addPoint(p.x, p.y);
}

// ---------------------------------------------------------------------------
// Polygon clipping: one pass per rectangle edge, each cutting the outline of
// the previous pass along the edge's line. Buffers live on the heap, so any
// number of points is cut in constant stack.

namespace {

enum Edge { LeftEdge, BottomEdge, RightEdge, TopEdge };

// Crossing kinds of a polygon edge p->q against the cutting line.
enum Crossing { BothIn = 0, BothOut = 1, Exit = 2, Entry = 3 };

struct Cut {
    Edge edge;
    int line; // x of a vertical edge, y of a horizontal one

    bool outside(ShortPoint p) const {
        switch (edge) {
        case LeftEdge:
            return p.x < line;
        case BottomEdge:
            return p.y > line;
        case RightEdge:
            return p.x > line;
        case TopEdge:
            return p.y < line;
        }
        return false;
    }
    // Where p->q meets the line; only asked of edges that cross it, so the
    // divisor is never 0. The products can pass 32 bits for far-apart 16-bit
    // points; the quotient is cut toward zero as integer division does.
    ShortPoint crossing(ShortPoint p, ShortPoint q) const {
        int64_t px = p.x, py = p.y, qx = q.x, qy = q.y, a = line;
        if (edge == LeftEdge || edge == RightEdge)
            return {static_cast<int16_t>(a),
                    static_cast<int16_t>(py + (a - px) * (py - qy) / (px - qx))};
        return {static_cast<int16_t>(px + (a - py) * (px - qx) / (py - qy)),
                static_cast<int16_t>(a)};
    }
    Crossing kind(ShortPoint p, ShortPoint q) const {
        bool po = outside(p), qo = outside(q);
        if (!po && !qo) return BothIn;
        if (po && qo) return BothOut;
        return po ? Entry : Exit;
    }
};

void clipPass(const std::vector<ShortPoint>& in, std::vector<ShortPoint>& out, const Cut& cut) {
    out.clear();
    const size_t n = in.size();
    if (n == 0) return;
    auto next = [&](size_t i) { return i + 1 < n ? i + 1 : 0; };

    size_t start = n;
    Crossing lastKind = BothIn;
    for (size_t i = 0; i < n; ++i) {
        lastKind = cut.kind(in[i], in[next(i)]);
        if (lastKind == Exit) {
            start = i;
            break;
        }
    }
    if (start == n) {
        // No exit: wholly inside or wholly outside.
        if (lastKind == BothIn) out = in;
        return;
    }
    out.push_back(cut.crossing(in[start], in[next(start)]));
    bool inside = false;
    for (size_t looked = 1; looked <= n; ++looked) {
        size_t j = (start + looked) % n;
        ShortPoint p = in[j], q = in[next(j)];
        Crossing k = cut.kind(p, q);
        if (!inside) {
            if (k == Entry) {
                out.push_back(cut.crossing(p, q));
                out.push_back(q);
                inside = true;
            }
        } else if (k == BothIn) {
            out.push_back(q);
        } else if (k == Exit) {
            if (looked < n) out.push_back(cut.crossing(p, q));
            inside = false;
        }
    }
}

} // namespace

std::unique_ptr<PointArray> clipPolygonToRect(const PointArray& polygon, int left, int top,
                                              int right, int bottom) {
    std::vector<ShortPoint> a(polygon.begin(), polygon.end()), b;
    const Cut cuts[] = {{LeftEdge, left}, {BottomEdge, bottom}, {RightEdge, right}, {TopEdge, top}};
    for (const Cut& cut : cuts) {
        if (a.empty()) return nullptr;
        clipPass(a, b, cut);
        a.swap(b);
    }
    if (a.empty()) return nullptr;
    auto result = std::make_unique<PointArray>(static_cast<int>(a.size()));
    for (const ShortPoint& p : a)
        result->add(p);
    return result;
}
