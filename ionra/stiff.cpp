#include "ionra/stiff.h"

#include "graphics/pointarray.h"
#include "graphics/saturate.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cmath>

VEK_REGISTER_CLASS(Stiff, Object);

namespace {

constexpr char kSection[] = "Stiff";
constexpr int kHeadingSize = 50;

} // namespace

Stiff::Stiff() = default;

Stiff::Stiff(int width, int height, int display, const char* /*well*/, const double values[kValueCount])
    : SampleDiagram(nullptr, width, height, display, kSection) {
    heading_ = text("StiffHeading", "Milliequivalents per liter", kHeadingSize);
    lines_ = color("StiffLines", display ? "255 255 255" : "0 0 0");
    border_ = color("StiffBorder", display ? "0 0 63" : "255 255 255");
    background_ = color("StiffBackground", display ? "127 127 127" : "255 255 255");
    interior_ = color("StiffInterior", display ? "255 255 0" : "255 255 255");
    symbolFont_ = font("StiffSymFont", display ? "'Arial' 10 255 255 255 0 0 0" : "'Arial' 10 0 0 0 0 0");
    labelFont_ = font("StiffLabFont", display ? "'Arial' 12 255 255 255 0 0" : "'Arial' 12 0 0 0 0 0");
    // What is not a finite number is no value: 0, and a missing Fe or NO3.
    auto given = [&](int which) { return std::isfinite(values[which]) ? values[which] : 0.0; };
    auto optional = [&](int which) { return std::isfinite(values[which]) ? values[which] : -0.0001; };
    v_[PMg] = given(Mg);
    v_[PCa] = given(Ca);
    v_[PNaK] = given(Na) + given(K);
    v_[PFe] = optional(Fe);
    v_[PCarbonate] = given(HCO3) + given(CO3);
    v_[PSO4] = given(SO4);
    v_[PCl] = given(Cl);
    v_[PNO3] = optional(NO3);
    drawFrame(0, 0, width, height);
}

Stiff::~Stiff() = default;

void Stiff::scaleFor(double largest, double& end, int& intervals) {
    static constexpr double kSteps[] = {0.0001, 0.0002, 0.0005};
    static constexpr int kIntervals[] = {5, 4, 5};
    // The values are finite; the powers stop before they overflow.
    for (double p = 1.0; std::isfinite(p * 0.0005); p *= 10.0) {
        for (int i = 0; i < 3; ++i) {
            if (kSteps[i] * p > largest) {
                end = kSteps[i] * p;
                intervals = kIntervals[i];
                return;
            }
        }
    }
    end = largest > 0 ? largest : 1.0;
    intervals = 5;
}

int Stiff::cationX(double v) const { return truncToInt(xm + v * (left - xm) / scale_end_); }

int Stiff::anionX(double v) const { return truncToInt(xm + v * (right - xm) / scale_end_); }

void Stiff::drawFrame(int x0, int y0, int w, int h) {
    OBaseDrawing& d = *drawing_;
    int u = symbolFont_.size;
    u_ = static_cast<int16_t>(u);
    left = x0 + 6 * u;
    right = x0 + w - 6 * u;
    bottom = y0 + u;
    top = y0 + h - 3 * u;
    xm = (left + right) / 2;
    const int rows = top - bottom;
    y4 = bottom + (rows * 4) / 5;
    y3 = bottom + (rows * 3) / 5;
    y2 = bottom + (rows * 2) / 5;
    y1 = bottom + rows / 5;
    scaleFor(*std::max_element(std::begin(v_), std::end(v_)), scale_end_, n_);

    const bool fe = v_[PFe] >= 0, no3 = v_[PNO3] >= 0;
    const int ca = cationX(v_[PCa]), mg = cationX(v_[PMg]), naK = cationX(v_[PNaK]);
    const int carbonate = anionX(v_[PCarbonate]), so4 = anionX(v_[PSO4]), cl = anionX(v_[PCl]);
    // A missing element lies on the centre line: at its mark's -0.0001 it
    // would lie a scale's width away when the scale end is as small.
    const int feX = fe ? cationX(v_[PFe]) : xm, no3X = no3 ? anionX(v_[PNO3]) : xm;

    d.setSize(truncToShort(x0 + w), truncToShort(y0 + h));
    selectFont(symbolFont_);
    d.setPen(0, 5, lines_);
    d.setBrush(0, border_, border_);
    rectangle(x0, y0, x0 + w, y0 + h);
    d.setBrush(0, background_, background_);
    rectangle(left, bottom, right, top);

    PointArray polygon(14);
    auto add = [&](int x, int y) { polygon.add(truncToShort(x), truncToShort(y)); };
    add(ca, y4);
    add(mg, y3);
    add(naK, y2);
    if (fe) {
        add(feX, y1);
    } else {
        add(xm, y2);
        add(xm, y1);
    }
    if (no3) {
        add(no3X, y1);
    } else {
        add(xm, y1);
        add(xm, y2);
    }
    add(cl, y2);
    add(so4, y3);
    add(carbonate, y4);
    add(ca, y4);
    d.setBrush(0, interior_, interior_);
    d.polygon(polygon);

    d.setPen(3, 0, lines_);
    moveTo(left, bottom);
    lineTo(right, bottom);
    lineTo(right, top);
    lineTo(left, top);
    lineTo(left, bottom);
    moveTo(xm, bottom);
    lineTo(xm, top);
    const int rowLines[][3] = {{ca, carbonate, y4}, {mg, so4, y3}, {naK, cl, y2}, {feX, no3X, y1}};
    for (const auto& r : rowLines) {
        moveTo(r[0], r[2]);
        lineTo(r[1], r[2]);
    }

    d.setPen(2, 0, lines_);
    moveTo(carbonate, y4);
    lineTo(so4, y3);
    lineTo(cl, y2);
    if (no3) {
        lineTo(no3X, y1);
    } else {
        lineTo(xm, y2);
        lineTo(xm, y1);
    }
    moveTo(ca, y4);
    lineTo(mg, y3);
    lineTo(naK, y2);
    if (fe) {
        lineTo(feX, y1);
    } else {
        lineTo(xm, y2);
        lineTo(xm, y1);
    }

    const int tick = (right - left) / (2 * n_);
    for (int k = 0; k <= 2 * n_; ++k) {
        const int x = left + k * tick;
        moveTo(x, top);
        lineTo(x, top - u / 3);
        moveTo(x, bottom);
        lineTo(x, bottom + u / 3);
    }
    const int centreBottom = kAlignHCenter | kAlignBottom;
    const double step = scale_end_ / n_;
    for (double v = -scale_end_; v <= 1.01 * scale_end_; v += step)
        textOut(formatFixedTrim(std::fabs(v), 20, 6), truncToInt(xm + v * (right - xm) / scale_end_), top + u / 5, u,
                0.0f, centreBottom);

    selectFont(labelFont_);
    u = labelFont_.size;
    textOut(heading_.c_str(), xm, truncToInt((y0 + h) - 1.3 * u), u, 0.0f, centreBottom);

    selectFont(symbolFont_);
    u = symbolFont_.size;
    const int leftMiddle = kAlignLeft | kAlignVCenter;
    const int anions = right + u / 4;
    auto subscript = [&](const char* digit) { textOutRel(digit, 0, (-u) / 3, (u * 2) / 3, 0.0f, leftMiddle); };
    textOut("HCO", anions, y4, u, 0.0f, leftMiddle);
    subscript("3");
    textOutRel("+CO", 0, u / 3, u, 0.0f, leftMiddle);
    subscript("3");
    textOut("SO", anions, y3, u, 0.0f, leftMiddle);
    subscript("4");
    textOut("Cl", anions, y2, u, 0.0f, leftMiddle);
    textOut("NO", anions, y1, u, 0.0f, leftMiddle);
    subscript("3");
    const int rightMiddle = kAlignRight | kAlignVCenter;
    const int cations = left - u / 4;
    textOut("Ca", cations, y4, u, 0.0f, rightMiddle);
    textOut("Mg", cations, y3, u, 0.0f, rightMiddle);
    textOut("Na+K", cations, y2, u, 0.0f, rightMiddle);
    textOut("Fe", cations, y1, u, 0.0f, rightMiddle);
}
