#include "ionra/shoeller.h"

#include "chemistry/conversiontable.h"
#include "graphics/saturate.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cctype>
#include <cmath>

VEK_REGISTER_CLASS(Shoeller, Object);

namespace {

constexpr char kSection[] = "Schoeller";
const char* const kDefaultElements[] = {"Ca", "Mg", "Na", "Cl", "SO4", "HCO3", nullptr};

} // namespace

Shoeller::Shoeller() = default;

Shoeller::Shoeller(IonraFile* file, int width, int height, double minimum, double maximum, int display)
    : Shoeller(file, width, height, minimum, maximum, display, kDefaultElements) {}

Shoeller::Shoeller(IonraFile* file, int width, int height, double minimum, double maximum, int display,
                   const char* const* elements)
    : SampleDiagram(file, width, height, display, kSection), minimum_(minimum), maximum_(maximum) {
    setUp(elements);
}

Shoeller::~Shoeller() = default;

void Shoeller::setUp(const char* const* elements) {
    for (const char* const* e = elements; e && *e && elements_.size() < kMaxElements; ++e) elements_.emplace_back(*e);
    lines_ = color("SchoellerLines", display_ ? "255 255 255" : "0 0 0");
    graph_ = color("SchoellerGraph", "0 0 0");
    border_ = color("SchoellerBorder", display_ ? "0 0 63" : "255 255 255");
    background_ = color("SchoellerBackground", display_ ? "127 127 127" : "255 255 255");
    labelFont_ = font("SchoellerLabFont", display_ ? "'Arial' 12 255 255 255 0 0" : "'Arial' 12 0 0 0 0 0");
    counter_ = 0;
    legendBase_ = width_ / 8;
    legendX_ = width_ - width_ / 8;
    legendTop_ = legendY_ = height_ - 150;
    drawFrame(0, 0, width_, height_);
}

bool Shoeller::rangeValid() const {
    return minimum_ > 0 && maximum_ > minimum_ && std::isfinite(maximum_);
}

int Shoeller::yOf(double v) const {
    const double lmin = std::log10(minimum_);
    return truncToInt((std::log10(v) - lmin) / (std::log10(maximum_) - lmin) * (yT - yB) + yB);
}

void Shoeller::drawFrame(int x0, int y0, int w, int h) {
    OBaseDrawing& d = *drawing_;
    d.setSize(truncToShort(x0 + w), truncToShort(y0 + h));
    selectFont(labelFont_);
    t_ = h / 40;
    const int n = static_cast<int>(elements_.size());
    const int step = legendX_ / (n + 2);
    xL = x0 + step / 2;
    xR = legendX_ - step / 2;
    columns.clear();
    for (int i = 0; i < n; ++i) columns.push_back(xL + (i + 1) * step);
    yB = y0 + 100;
    yT = y0 + h - 100;

    d.setPen(0, 5, 0);
    d.setBrush(0, border_, border_);
    rectangle(1, 1, w - 2, h);
    d.setBrush(0, background_, background_);
    rectangle(xL, yB, xR, yT);

    d.setPen(1, 0, lines_);
    yN = truncToInt(yB - 1.2 * t_);
    drawLogAxis(xL, yB, yT, minimum_, maximum_, LabelsRight);
    drawName("EPM", xL, yN, t_);
    drawLogAxis(xR, yB, yT, minimum_, maximum_, LabelsLeft);
    drawName("EPM", xR, yN, t_);
    for (int i = 0; i < n; ++i) {
        const char* name = elements_[static_cast<size_t>(i)].c_str();
        drawName(name, columns[static_cast<size_t>(i)], yN, t_);
        if (!rangeValid()) continue;
        // The table's factors are positive: the conversion never divides
        // by 0.
        const double factor = conversionFactor(name);
        const double low = minimum_ / factor, high = maximum_ / factor;
        drawLogAxis(columns[static_cast<size_t>(i)], yB, yOf(high * factor), low, high, LabelsRight);
    }
}

void Shoeller::drawLogAxis(int x, int yBottom, int yTop, double low, double high, int side) {
    // Without a range to divide there are no scales, and a high beyond the
    // reals would never be reached.
    if (low > 0 && high > low && std::isfinite(high)) {
        const double l = std::log10(low), span = std::log10(high) - l;
        auto fraction = [&](double v) { return static_cast<float>((std::log10(v) - l) / span); };
        auto at = [&](float f) { return truncToInt(f * yTop + (1.0f - f) * yBottom); };
        const int offset = side > 0 ? 15 : -15;
        const int align = (side > 0 ? kAlignLeft : kAlignRight) | kAlignVCenter;
        const int direction = side > 0 ? 1 : -1;
        double p = std::pow(10.0, std::trunc(l >= 0 ? l - 0.5 : l - 1.5));
        for (; p <= high; p *= 10.0) {
            for (int k = 1; k <= 9; ++k) {
                const float f = fraction(k * p);
                if (f > 1) break;
                if (f >= 0)
                    textOut(formatFixedTrim(k * p, 15, 4), x + offset, at(f), (2 * t_) / 3, 0.0f, align);
                const int m = k <= 2 ? 1 : 2;
                for (int j = 0; j < 10; j += m) {
                    const float g = fraction((k + 0.1 * j) * p);
                    if (g < 0 || g > 1) continue;
                    const int y = at(g);
                    moveTo(x, y);
                    lineTo(x + direction * (j == 0 ? 10 : 5), y);
                }
            }
        }
    }
    moveTo(x, yTop);
    lineTo(x, yBottom);
}

void Shoeller::drawName(const char* text, int x, int y, int size) {
    if (!text || !*text) return;
    int width = 0;
    for (const char* c = text; *c; ++c) {
        const auto ch = static_cast<unsigned char>(*c);
        width += std::isdigit(ch) ? size / 2 : std::islower(ch) ? (2 * size) / 3 : size;
    }
    width /= 2;
    const char first[] = {text[0], '\0'};
    textOut(first, x - width / 2, y, size, 0.0f, kAlignHCenter | kAlignBottom);
    // A run of digits stays down once; the next letter comes back up.
    int drop = 0;
    for (const char* c = text + 1; *c; ++c) {
        const char one[] = {*c, '\0'};
        if (std::isdigit(static_cast<unsigned char>(*c))) {
            const int dy = drop ? 0 : (-size) / 4;
            textOutRel(one, 0, dy, (2 * size) / 3, 0.0f, kAlignLeft | kAlignBottom);
            drop += dy;
        } else {
            textOutRel(one, 0, -drop, size, 0.0f, kAlignLeft | kAlignBottom);
            drop = 0;
        }
    }
}

void Shoeller::plotRecord(const std::string& well) {
    std::vector<double> values(elements_.size());
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (!value(elements_[i].c_str(), values[i])) {
            incomplete(well, elements_[i].c_str());
            return;
        }
    }
    plotSample(well, values);
}

void Shoeller::plotSample(const std::string& well, const std::vector<double>& values) {
    OBaseDrawing& d = *drawing_;
    selectFont(labelFont_);
    const int16_t style = kStyles[counter_ % kStyleCount];
    d.setPen(2, style, graph_);
    const size_t n = std::min(values.size(), columns.size());
    if (rangeValid() && n > 0) {
        auto positive = [&](size_t i) { return values[i] > 0 && std::isfinite(values[i]); };
        std::vector<int> ys(n, yB);
        // A line that stays inside the plot needs no clip; on paper each
        // clip costs as much as the line.
        bool inside = true;
        for (size_t i = 0; i < n; ++i) {
            if (!positive(i)) continue;
            ys[i] = yOf(values[i]);
            inside = inside && yB <= ys[i] && ys[i] <= yT;
        }
        if (!inside) d.pushClipRect(truncToShort(xL), truncToShort(yB), truncToShort(xR), truncToShort(yT));
        moveTo(columns[0], ys[0]);
        for (size_t i = 1; i < n; ++i) {
            if (!positive(i)) continue;
            if (positive(i - 1)) {
                lineTo(columns[i], ys[i]);
            } else {
                moveTo(columns[i], ys[i]);
            }
        }
        if (!inside) d.popClip();
    }
    const int size = (3 * t_) / 4;
    const int length = legendBase_ - 50;
    if (legendFits(length)) {
        textOut(well.c_str(), legendX_, legendY_, size, 0.0f, kAlignLeft);
        moveTo(legendX_, legendY_);
        lineTo(legendX_ + length, legendY_);
    }
    nextLegendLine(-2 * size, size, legendTop_);
    ++counter_;
}
