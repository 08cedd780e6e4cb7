// Filled areas recorded through a coordinate system: cut to its frame (and
// to a window area), halved until every piece holds at most 50 points, and
// recorded piece by piece as poly-polygons inside clip pushes, so that
// playback never hands a large polygon set to the graphics layer.
#include "graphics/area.h"
#include "graphics/polypoly.h"
#include "graphics/xycs.h"

#include <algorithm>

namespace {

constexpr int kMaxPiecePoints = 50;

int totalPoints(const Area* a) {
    if (!a) return 0;
    int n = 0;
    for (int s = 0; s < a->stringCount(); ++s)
        n += a->pointCount(s);
    return n;
}

} // namespace

void XYCoordSys::fillAreas(Area* main, Area* second) {
    fillAreasInWindow(main, second, nullptr);
}

void XYCoordSys::fillAreasInWindow(Area* main, Area* second, Area* window) {
    if (!main) return;
    if (!drawing_) makeAxes();
    double left = params.xMin, bottom = params.yMin, right = params.xMax, top = params.yMax;
    if (window) {
        float bx0 = static_cast<float>(left), by0 = static_cast<float>(bottom);
        float bx1 = static_cast<float>(right), by1 = static_cast<float>(top);
        window->bounds(bx0, by0, bx1, by1);
        left = std::max(left, static_cast<double>(bx0));
        bottom = std::max(bottom, static_cast<double>(by0));
        right = std::min(right, static_cast<double>(bx1));
        top = std::min(top, static_cast<double>(by1));
    }
    if (!(top > bottom) || !(right > left)) return;
    const auto x0 = static_cast<float>(left), y0 = static_cast<float>(bottom);
    const auto x1 = static_cast<float>(right), y1 = static_cast<float>(top);
    std::unique_ptr<Area> a = main->clipToRect(x0, y0, x1, y1);
    std::unique_ptr<Area> b = second ? second->clipToRect(x0, y0, x1, y1) : nullptr;
    std::unique_ptr<Area> w = window ? window->clipToRect(x0, y0, x1, y1) : nullptr;
    fillSplit(x0, y0, x1, y1, a.get(), b.get(), w.get());
}

void XYCoordSys::fillSplit(float x0, float y0, float x1, float y1, Area* a, Area* b, Area* w,
                           int depth) {
    const int nA = totalPoints(a), nB = totalPoints(b), nW = totalPoints(w);
    if (w && nW == 0) return;
    // Points closer together than halving can separate would be halved for
    // ever: past the depth limit the piece is recorded as it is.
    if (nA + nB + nW > kMaxPiecePoints && depth < kMaxSplitDepth) {
        std::unique_ptr<Area> aLow, aHigh, bLow, bHigh, wLow, wHigh;
        const bool alongX = static_cast<double>(x1) - x0 > static_cast<double>(y1) - y0;
        const float mid = alongX ? (x0 + x1) / 2 : (y0 + y1) / 2;
        auto cut = [&](Area* area, std::unique_ptr<Area>& low, std::unique_ptr<Area>& high) {
            if (!area) return;
            if (alongX) area->splitAtX(mid, low, high);
            else area->splitAtY(mid, low, high);
        };
        cut(a, aLow, aHigh);
        cut(b, bLow, bHigh);
        cut(w, wLow, wHigh);
        if (alongX) {
            fillSplit(x0, y0, mid, y1, aLow.get(), bLow.get(), wLow.get(), depth + 1);
            fillSplit(mid, y0, x1, y1, aHigh.get(), bHigh.get(), wHigh.get(), depth + 1);
        } else {
            fillSplit(x0, mid, x1, y1, aHigh.get(), bHigh.get(), wHigh.get(), depth + 1);
            fillSplit(x0, y0, x1, mid, aLow.get(), bLow.get(), wLow.get(), depth + 1);
        }
        return;
    }
    if ((w && nW == 0) || nA + nB == 0) return;
    fillLeaf(a, b, w);
}

void XYCoordSys::fillLeaf(Area* a, Area* b, Area* w) {
    OBaseDrawing& d = *drawing_;
    d.pushClipRect(toDrawingX(params.xMin), toDrawingY(params.yMin), toDrawingX(params.xMax),
                   toDrawingY(params.yMax));
    if (w) {
        PointArray** rings = toPointArrays(w);
        d.pushClipPolyPolygon(rings);
        freePointArrays(rings);
    }
    d.setPen(0, 5, 0);
    PolyPoly shape;
    for (const Area* area : {a, b}) {
        if (!area) continue;
        for (int s = 0; s < area->stringCount(); ++s) {
            const int m = area->pointCount(s);
            if (m < 1) continue;
            shape.startPolygon();
            for (int k = 0; k < m; ++k)
                shape.addPoint(toDrawingX(area->xAt(s, k)), toDrawingY(area->yAt(s, k)));
        }
    }
    d.polyPolygon(shape);
    d.popClip();
    if (w) d.popClip();
}

PointArray** XYCoordSys::toPointArrays(const LinStr* lines) const {
    if (!lines) return nullptr;
    const int n = lines->stringCount();
    auto** list = new PointArray*[static_cast<size_t>(n) + 1];
    list[n] = nullptr;
    for (int s = 0; s < n; ++s) {
        const int m = lines->pointCount(s);
        list[s] = new PointArray(m);
        for (int k = 0; k < m; ++k)
            list[s]->add(toDrawingX(lines->xAt(s, k)), toDrawingY(lines->yAt(s, k)));
    }
    return list;
}

void XYCoordSys::freePointArrays(PointArray** list) {
    if (!list) return;
    for (PointArray** p = list; *p; ++p)
        delete *p;
    delete[] list;
}
