#include "ionra/piper.h"

#include "graphics/pointarray.h"
#include "graphics/saturate.h"

#include <cmath>
#include <string>

namespace {

constexpr char kSection[] = "Piper";

PiperPoint mid(PiperPoint p, PiperPoint q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

PiperPoint plus(PiperPoint p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// The alignment fraction as a flag: 0 the first, 0.5 the second, 1 the
// third of the three.
int flagOf(float fraction, int first) { return first << static_cast<int>(fraction * 2.1f); }

void closedPolygon(OBaseDrawing& drawing, std::initializer_list<PiperPoint> points) {
    PointArray ring(static_cast<int>(points.size()));
    for (const PiperPoint& p : points) ring.add(truncToShort(p.x), truncToShort(p.y));
    drawing.polygon(ring);
}

} // namespace

Piper::Piper(IonraFile* file, int width, int height, int display)
    : SampleDiagram(file, width, height, display, kSection) {
    cations_ = text("Cations", "CATIONS", 30);
    anions_ = text("Anions", "ANIONS", 30);
    lines_ = color("PiperLines", display ? "255 255 255" : "0 0 0");
    border_ = color("PiperBorder", display ? "0 0 63" : "255 255 255");
    background_ = color("PiperBackground", display ? "127 127 127" : "255 255 255");
    symbolFont_ = font("PiperSymFont", display ? "'Arial' 10 255 0 0 0 0" : "'Arial' 10 0 0 0 0 0");
    labelFont_ = font("PiperLabFont", display ? "'Arial' 12 255 255 255 0 0" : "'Arial' 12 0 0 0 0 0");
    band_ = height / 5;
    drawFrame(0, height / 5, width, height - height / 5);
    legendX_ = 50;
    legendY_ = height / 5 - 50;
}

Piper::~Piper() = default;

void Piper::drawFrame(int x0, int y0, int w, int h) {
    s_ = static_cast<int>(labelFont_.size * scale_);
    g_ = static_cast<int>(0.05 * w);
    const int xl = static_cast<int>(0.05 * w + x0);
    const int xr = static_cast<int>(0.95 * w + x0);
    yb_ = 8 * s_ + y0;
    const int yt = static_cast<int>(0.9 * h + y0);
    const int xm = (xl + xr) / 2;
    D1 = {xm, yb_ + g_};
    D2 = {((xr + xm) - g_ / 2) / 2, ((yt + yb_) + g_) / 2};
    D4 = {2 * xm - D2.x, D2.y};
    D3 = {xm, yt};
    K1 = {xl, yb_};
    K2 = {((xl + xr) - g_) / 2, yb_};
    K3 = {D4.x + K2.x - D1.x, D4.y + K2.y - D1.y};
    N1 = {K2.x + g_, yb_};
    N2 = {xr, yb_};
    N3 = {D2.x + N1.x - D1.x, D2.y + N1.y - D1.y};

    OBaseDrawing& d = *drawing_;
    d.setSize(truncToShort(x0 + w), truncToShort(y0 + h));
    selectFont(labelFont_);
    d.setPen(0, 5, lines_);
    d.setBrush(0, border_, border_);
    rectangle(x0, 1, x0 + w - 1, y0 + h - 1);
    d.setBrush(0, background_, background_);
    closedPolygon(d, {K1, K3, K2, K1});
    closedPolygon(d, {N1, N3, N2, N1});
    closedPolygon(d, {D1, D4, D3, D2, D1});

    d.setPen(1, 2, lines_);
    const PiperPoint none{0, 0};
    drawGrid(K1, K3, K2, K2, none);
    drawGrid(K1, K2, K3, K3, {-20, 0});
    drawGrid(K2, K3, K1, K1, {10, -20});
    drawScale(plus(K2, 10, -30), plus(K1, 10, -30), 0.5f, 1.0f, 0, 100);
    drawScale(plus(K1, -20, 0), plus(K3, -20, 0), 1.0f, 0.5f, 0, 100);
    drawGrid(N2, N3, N1, N1, none);
    drawGrid(N2, N1, N3, N3, {20, 0});
    drawGrid(N1, N3, N2, N2, {-10, -20});
    drawScale(plus(N1, -10, -30), plus(N2, -10, -30), 0.5f, 1.0f, 0, 100);
    drawScale(plus(N2, 20, 0), plus(N3, 20, 0), 0.0f, 0.5f, 0, 100);
    drawGrid(D3, D4, D2, D1, {10, 20});
    drawGrid(D3, D2, D4, D1, {-10, 20});
    textOut("0 ", D4.x, D4.y, s_, 0.0f, kAlignRight | kAlignVCenter);
    drawScale(plus(D4, -20, 20), plus(D3, -20, 20), 1.0f, 0.0f, 20, 80);
    textOut("100", D3.x, D3.y + g_ / 2, s_, 0.5f, kAlignHCenter | kAlignBottom);
    drawScale(plus(D2, 20, 20), plus(D3, 20, 20), 0.0f, 0.0f, 20, 80);
    textOut("100", D1.x, D1.y - g_ / 2, s_, 0.5f, kAlignHCenter | kAlignTop);
    drawScale(mid(D4, K3), mid(D1, K2), 0.5f, 0.5f, 20, 80);
    textOut(" 0", D2.x, D2.y, s_, 1.0f, kAlignLeft | kAlignVCenter);
    drawScale(mid(D2, N3), mid(D1, N1), 0.5f, 0.5f, 20, 80);

    d.setPen(2, 0, lines_);
    moveTo(K1.x, K1.y);
    lineTo(K3.x, K3.y);
    lineTo(K2.x, K2.y);
    lineTo(K1.x, K1.y);
    moveTo(N1.x, N1.y);
    lineTo(N3.x, N3.y);
    lineTo(N2.x, N2.y);
    lineTo(N1.x, N1.y);
    moveTo(D1.x, D1.y);
    lineTo(D4.x, D4.y);
    lineTo(D3.x, D3.y);
    lineTo(D2.x, D2.y);
    lineTo(D1.x, D1.y);

    const int t = (s_ * 6) / 5;
    const int sub = (t * 2) / 3;
    const int drop = (-t) / 4;
    const int rise = t / 4;
    const int leftBottom = kAlignLeft | kAlignBottom;
    const PiperPoint upperLeft = mid(D4, D3);
    textOut("SO", upperLeft.x - 8 * s_, upperLeft.y, t, 0.0f, leftBottom);
    textOutRel("4", 0, drop, sub, 0.0f, leftBottom);
    textOutRel("+Cl", 0, rise, t, 0.0f, leftBottom);

    PiperPoint p = mid(K3, D4);
    PiperPoint q = plus(p, (D4.x - D1.x) / 5, (D4.y - D1.y) / 5);
    PiperPoint r{static_cast<int>(q.x - 2.5 * t), q.y};
    moveTo(p.x, p.y);
    lineTo(q.x, q.y);
    lineTo(r.x, r.y);
    textOut("Na+K", r.x, q.y + t / 2, t, 0.0f, leftBottom);
    textOut("Ca+Mg", D2.x, (D2.y + D3.y) / 2, t, 0.0f, leftBottom);

    p = mid(N3, D2);
    q = plus(p, (D2.x - D1.x) / 5, (D2.y - D1.y) / 5);
    r = {q.x + 5 * t, q.y};
    moveTo(p.x, p.y);
    lineTo(q.x, q.y);
    lineTo(r.x, r.y);
    textOut("CO", q.x, q.y + t / 2, t, 0.0f, leftBottom);
    textOutRel("3", 0, drop, sub, 0.0f, leftBottom);
    textOutRel("+HCO", 0, rise, t, 0.0f, leftBottom);
    textOutRel("3", 0, drop, sub, 0.0f, leftBottom);

    textOut("Mg", K1.x, (K1.y + K3.y) / 2, t, 0.0f, kAlignLeft | kAlignVCenter);
    textOut("Ca", (K1.x + K2.x) / 2, yb_ - 3 * t, t, 0.0f, kAlignHCenter | kAlignBottom);
    textOut(cations_.c_str(), (K1.x + K2.x) / 2, yb_ - 5 * t, t, 0.0f, kAlignHCenter | kAlignBottom);
    textOut("Cl", (N1.x + N2.x) / 2, yb_ - 3 * t, t, 0.0f, kAlignHCenter | kAlignBottom);
    textOut(anions_.c_str(), (N1.x + N2.x) / 2, yb_ - 5 * t, t, 0.0f, kAlignHCenter | kAlignBottom);
    textOut("SO", N2.x, (N2.y + N3.y) / 2, t, 0.0f, kAlignRight | kAlignBottom);
    textOut("4", N2.x, (N2.y + N3.y) / 2 - t / 4, sub, 0.0f, leftBottom);
}

void Piper::drawGrid(PiperPoint e1, PiperPoint e2, PiperPoint f1, PiperPoint f2, PiperPoint tick) {
    for (int p = 10; p <= 90; p += 10) {
        PiperPoint a{(p * e1.x + (100 - p) * f1.x) / 100, (p * e1.y + (100 - p) * f1.y) / 100};
        const PiperPoint b{(p * e2.x + (100 - p) * f2.x) / 100, (p * e2.y + (100 - p) * f2.y) / 100};
        if (p % 20 == 0) a = plus(a, tick.x, tick.y);
        moveTo(a.x, a.y);
        lineTo(b.x, b.y);
    }
}

void Piper::drawScale(PiperPoint from, PiperPoint to, float horizontal, float vertical, int first, int last) {
    const int align = flagOf(horizontal, kAlignLeft) | flagOf(vertical, kAlignBottom);
    for (int p = first; p <= last; p += 20) {
        const std::string number = std::to_string(p);
        textOut(number.c_str(), (p * to.x + (100 - p) * from.x) / 100, (p * to.y + (100 - p) * from.y) / 100, s_,
                0.0f, align);
    }
}

void Piper::plotRecord(const std::string& well) {
    double mg = 0, ca = 0, na = 0, k = 0, cl = 0, so4 = 0, co3 = 0, hco3 = 0;
    const bool hasMg = value("Mg", mg);
    const bool hasCa = value("Ca", ca);
    const bool hasNa = value("Na", na);
    const bool hasK = value("K", k);
    const bool hasCl = value("Cl", cl);
    const bool hasSo4 = value("SO4", so4);
    const bool hasCo3 = value("CO3", co3);
    const bool hasHco3 = value("HCO3", hco3);
    const char* missing = !hasMg              ? "Magnesium"
                          : !hasCa            ? "Calcium"
                          : !hasNa && !hasK   ? "Sodium"
                          : !hasCo3 && !hasHco3 ? "Bicarbonate"
                          : !hasSo4           ? "Sulphate"
                          : !hasCl            ? "Cloride"
                                              : nullptr;
    // Without a sum there are no fractions to plot.
    if (!missing && static_cast<float>(mg + ca + na + k) == 0.0f) missing = "Cations";
    if (!missing && static_cast<float>(cl + so4 + co3 + hco3) == 0.0f) missing = "Anions";
    if (missing) {
        incomplete(well, missing);
        return;
    }
    plotSample(well, mg, ca, na, k, cl, so4, co3, hco3);
}

void Piper::plotSample(const std::string& well, double mg, double ca, double na, double k, double cl,
                       double so4, double co3, double hco3) {
    const int size = static_cast<int>(symbolFont_.size * scale_);
    selectFont(symbolFont_);
    const float cations = static_cast<float>(mg + ca + na + k);
    const float anions = static_cast<float>(cl + so4 + co3 + hco3);
    const double fCa = ca / cations, fMg = mg / cations;
    const double fCl = cl / anions, fSo4 = so4 / anions;
    const char* symbol = nextSymbol();
    // Edge vectors in single precision, the sums in double.
    auto at = [](PiperPoint base, double f1, PiperPoint to1, PiperPoint from1, double f2, PiperPoint to2,
                 PiperPoint from2) {
        const double x = base.x + f1 * static_cast<float>(to1.x - from1.x) + f2 * static_cast<float>(to2.x - from2.x);
        const double y = base.y + f1 * static_cast<float>(to1.y - from1.y) + f2 * static_cast<float>(to2.y - from2.y);
        return PiperPoint{truncToShort(x), truncToShort(y)};
    };
    const PiperPoint cation = at(K2, fMg, K3, K2, fCa, K1, K2);
    const PiperPoint anion = at(N1, fSo4, N3, N1, fCl, N2, N1);
    const PiperPoint diamond = at(D1, fCa + fMg, D4, D1, fSo4 + fCl, D2, D1);
    const int centred = kAlignHCenter | kAlignVCenter;
    textOut(symbol, cation.x, cation.y, size, 0.0f, centred);
    textOut(symbol, anion.x, anion.y, size, 0.0f, centred);
    textOut(symbol, diamond.x, diamond.y, size, 0.0f, centred);
    legendLine(symbol, well, size, labelFont_);
}
