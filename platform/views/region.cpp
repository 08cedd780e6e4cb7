/*
 * Keeps a set of device pixels in one of two forms, a QRect or a QPainterPath, with isRect_
 * telling which one counts. Two rectangles intersected stay an exact rectangle; the other
 * combining operations turn both sides into outlines through path() and give an outline. Outlines
 * built here pass through normalize(), which turns one without area into the empty rectangle.
 */
#include "platform/views/region.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

QPolygonF ring(const Point* p, int n) {
    QPolygonF poly;
    poly.reserve(n + 1);
    for (int i = 0; i < n; ++i) poly << QPointF(p[i].x, p[i].y);
    if (n > 0) poly << QPointF(p[0].x, p[0].y);
    return poly;
}

} // namespace

Region::Region(const Rectangle& r) {
    int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
    int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    // QRect takes its second corner as covered, hence the - 1: left 10 and right 20 cover 10 to
    // 19. Equal edges give width 0, an empty region.
    rect_ = QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
}

Region Region::rect(int left, int top, int right, int bottom) { return Region(Rectangle{left, top, right, bottom}); }

Region Region::polygon(const std::vector<Point>& points, int fillMode) {
    return polyPolygon(points, {static_cast<int>(points.size())}, fillMode);
}

Region Region::polyPolygon(const std::vector<Point>& points, const std::vector<int>& counts, int fillMode) {
    Region r;
    r.isRect_ = false;
    r.path_.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    size_t at = 0;
    for (int n : counts) {
        if (n <= 0) continue;
        // A count that runs past the points is cut: with 7 points and counts 4 and 5, the second
        // ring gets 3. A ring of fewer than 3 points adds no area but still uses up its points.
        size_t take = std::min(static_cast<size_t>(n), points.size() - std::min(at, points.size()));
        if (take >= 3) r.path_.addPolygon(ring(points.data() + at, static_cast<int>(take)));
        at += take;
    }
    r.normalize();
    return r;
}

QPainterPath Region::path() const {
    if (!isRect_) return path_;
    QPainterPath p;
    if (!rect_.isEmpty()) p.addRect(QRectF(rect_.x(), rect_.y(), rect_.width(), rect_.height()));
    return p;
}

void Region::normalize() {
    if (!isRect_ && path_.boundingRect().isEmpty()) {
        isRect_ = true;
        rect_ = QRect();
        path_ = QPainterPath();
    }
}

int Region::combine(const Region& a, const Region& b, int mode) {
    if (mode == RGN_COPY) {
        *this = a;
        return kind();
    }
    if (mode == RGN_AND && a.isRect_ && b.isRect_) {
        Region r;
        r.rect_ = a.rect_ & b.rect_;
        *this = r;
        return kind();
    }
    QPainterPath pa = a.path(), pb = b.path();
    QPainterPath out;
    switch (mode) {
    case RGN_AND: out = pa.intersected(pb); break;
    case RGN_OR: out = pa.united(pb); break;
    case RGN_XOR: out = pa.united(pb).subtracted(pa.intersected(pb)); break;
    case RGN_DIFF: out = pa.subtracted(pb); break;
    default: return REGION_ERROR;
    }
    // Built apart from this region, since a or b may be this region itself.
    Region r;
    r.isRect_ = false;
    r.path_ = out;
    r.normalize();
    *this = r;
    return kind();
}

void Region::offset(int dx, int dy) {
    if (isRect_)
        rect_.translate(dx, dy);
    else
        path_.translate(dx, dy);
}

bool Region::isEmpty() const { return isRect_ ? rect_.isEmpty() : path_.boundingRect().isEmpty(); }

int Region::kind() const {
    if (isEmpty()) return NULLREGION;
    return isRect_ ? SIMPLEREGION : COMPLEXREGION;
}

Rectangle Region::box() const {
    if (isEmpty()) return {};
    if (isRect_) return {rect_.left(), rect_.top(), rect_.right() + 1, rect_.bottom() + 1};
    // The pixels whose centres the outline's bounds take in.
    QRectF b = path_.boundingRect();
    // A pixel counts when its centre is inside: bounds 2.3 to 7.6 give 2 and 8, the pixels 2 to 7.
    auto edge = [](double v) { return static_cast<int>(std::ceil(v - 0.5)); };
    return {edge(b.left()), edge(b.top()), edge(b.right()), edge(b.bottom())};
}

bool Region::contains(int x, int y) const {
    if (isRect_) return rect_.contains(x, y);
    return path_.contains(QPointF(x + 0.5, y + 0.5));
}
