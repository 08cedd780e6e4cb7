// The axes drawing of a coordinate system: margin bands, plot area, full
// grid lines or ticks with crosses, the frame, and the numbered labels along
// the bottom and left edges.
#include "graphics/xycs.h"

#include "objbase/dbase.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;

// The world positions from a step below the window to two steps above it:
// first = trunc(min / step - 1) x step, then adding step while below
// trunc(max / step + 2) x step. A step that is no positive number, or a
// window holding more than the limit of positions, gives none, so a
// careless step never keeps the loop from ending.
std::vector<double> gridPositions(double min, double max, double step, int limit) {
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(min) || !std::isfinite(max))
        return out;
    double first = std::trunc(min / step - 1) * step;
    double last = std::trunc(max / step + 2) * step;
    if (!std::isfinite(first) || !std::isfinite(last) || (last - first) / step > limit) return out;
    for (double x = first; x < last; x += step) {
        // Also ends a step too small to change x.
        if (static_cast<int>(out.size()) >= limit) return {};
        out.push_back(x);
    }
    return out;
}

// The axis factor of a unit; a unit the units system does not know (factor
// 0) shows world values.
double axisFactor(const char* unit) {
    double f = currentUnits ? currentUnits->factor(unit) : 1.0;
    return (f != 0 && std::isfinite(f)) ? f : 1.0;
}

int16_t sum16(int a, int b) {
    return static_cast<int16_t>(std::clamp(a + b, -32768, 32767));
}

} // namespace

void XYCoordSys::recordBands(OBaseDrawing& d, COLORREF border, int16_t left, int16_t bottom, int16_t right,
                             int16_t top, int16_t width, int16_t height) {
    d.setPen(0, 5, border);
    if (border == kWhite) return;
    d.setBrush(0, border, border);
    d.rectangle(0, 0, left, height);
    d.rectangle(0, 0, width, bottom);
    d.rectangle(0, top, width, height);
    d.rectangle(right, 0, width, height);
}

void XYCoordSys::makeAxes() {
    const XYCSParams& p = params;
    const int16_t X0 = toDrawingX(p.xMin), Y0 = toDrawingY(p.yMin);
    const int16_t X1 = toDrawingX(p.xMax), Y1 = toDrawingY(p.yMax);
    const int16_t W = sum16(X1, p.rightMargin), H = sum16(Y1, p.topMargin);
    const double fx = axisFactor(p.xUnit), fy = axisFactor(p.yUnit);

    drawing_ = std::make_unique<OBaseDrawing>();
    setAt(1, drawing_.get());
    OBaseDrawing& d = *drawing_;
    d.setSize(W, H);

    if (useIniStyle) params.style = params.iniStyle;
    const XYCSStyle& s = params.style;

    // Without a usable scale nothing can be placed on the drawing.
    auto usable = [](double scale) { return scale != 0 && std::isfinite(scale); };
    if (!usable(p.xScale) || !usable(p.yScale)) return;

    recordBands(d, s.border, X0, Y0, X1, Y1, W, H);
    // The frame colour decides, not the background's.
    if (s.frame != kWhite) {
        d.setBrush(0, s.back, s.back);
        d.rectangle(X0, Y0, X1, Y1);
    }

    const std::vector<double> xs = gridPositions(p.xMin, p.xMax, p.xStep, kMaxGridPositions);
    const std::vector<double> ys = gridPositions(p.yMin, p.yMax, p.yStep, kMaxGridPositions);
    std::vector<int16_t> Xs, Ys;
    for (double x : xs)
        Xs.push_back(toDrawingX(x));
    for (double y : ys)
        Ys.push_back(toDrawingY(y));

    auto line = [&d](int xa, int ya, int xb, int yb) {
        d.moveTo(sum16(xa, 0), sum16(ya, 0));
        d.lineTo(sum16(xb, 0), sum16(yb, 0));
    };
    d.setPen(s.crossT, 0, s.cLin);
    if (s.crossH >= 1000) {
        for (int16_t X : Xs)
            if (X0 < X && X < X1) line(X, Y0, X, Y1);
        for (int16_t Y : Ys)
            if (Y0 < Y && Y < Y1) line(X0, Y, X1, Y);
    } else {
        const int half = s.crossH / 2;
        const int tick = std::max(half, 10);
        for (int16_t X : Xs)
            if (X0 < X && X < X1) line(X, Y0, X, Y0 + tick);
        for (int16_t X : Xs)
            if (X0 < X && X < X1) line(X, Y1, X, Y1 - tick);
        for (int16_t Y : Ys)
            if (Y0 < Y && Y < Y1) line(X0, Y, X0 + tick, Y);
        for (int16_t Y : Ys)
            if (Y0 < Y && Y < Y1) line(X1, Y, X1 - tick, Y);
        // Crosses at the grid nodes, cut at the frame.
        for (int16_t X : Xs)
            for (int16_t Y : Ys) {
                int xa = std::max(X - half, static_cast<int>(X0)), xb = std::min(X + half, static_cast<int>(X1));
                int ya = std::max(Y - half, static_cast<int>(Y0)), yb = std::min(Y + half, static_cast<int>(Y1));
                if (ya < Y && Y < yb && xa < xb) line(xa, Y, xb, Y);
                if (xa < X && X < xb && ya < yb) line(X, ya, X, yb);
            }
    }

    d.setPen(s.frameT, 0, s.frame);
    d.moveTo(X0, Y0);
    d.lineTo(X1, Y0);
    d.lineTo(X1, Y1);
    d.lineTo(X0, Y1);
    d.lineTo(X0, Y0);

    // Points to drawing units, rounded: 10 points give 35.
    const int h = (p.labelFont.size * 254 + 36) / 72;
    const auto h16 = static_cast<int16_t>(std::clamp(h, -32768, 32767));
    d.setFont(p.labelFont.face, p.labelFont.bold, p.labelFont.italic, s.label);
    d.setPen(s.frameT, 0, s.label);
    // Right-aligned and centred: every label ends h / 3 outside the frame.
    const int16_t gap = static_cast<int16_t>(h / 3);
    for (size_t i = 0; i < xs.size(); ++i)
        if (X0 <= Xs[i] && Xs[i] <= X1)
            d.textOut(formatFixedTrim(xs[i] / fx, 12, 2), Xs[i], sum16(Y0, -gap), h16, 90.0f, 20);
    for (size_t i = 0; i < ys.size(); ++i)
        if (Y0 <= Ys[i] && Ys[i] <= Y1)
            d.textOut(formatFixedTrim(ys[i] / fy, 12, 2), sum16(X0, -gap), Ys[i], h16, 0.0f, 20);
}
