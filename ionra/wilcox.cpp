#include "ionra/wilcox.h"

#include "graphics/saturate.h"
#include "platform/core/classregistry.h"

#include <cmath>
#include <string>
#include <vector>

VEK_REGISTER_CLASS(Wilcox, Object);

namespace {

constexpr char kSection[] = "Wilcox";
constexpr int kTextSize = 100;

std::string blanksForBackslashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = ' ';
    return text;
}

} // namespace

Wilcox::Wilcox() = default;

Wilcox::Wilcox(IonraFile* file, int width, int height, int display)
    : SampleDiagram(file, width, height, display, kSection) {
    lines_ = color("WilcoxLines", display ? "255 255 255" : "0 0 0");
    border_ = color("WilcoxBorder", display ? "0 0 63" : "255 255 255");
    background_ = color("WilcoxBackground", display ? "127 127 127" : "255 255 255");
    low_ = color("WilcoxLow", display ? "0 0 191" : "255 255 255");
    medium_ = color("WilcoxMedium", display ? "0 191 0" : "255 255 255");
    high_ = color("WilcoxHigh", display ? "191 191 0" : "255 255 255");
    veryHigh_ = color("WilcoxVeryHigh", display ? "191 0 0" : "255 255 255");
    symbolFont_ = font("WilcoxSymFont", display ? "'Arial' 10 255 0 0 0 0" : "'Arial' 10 0 0 0 0 0");
    labelFont_ = font("WilcoxLabFont", display ? "'Arial' 12 255 255 255 0 0" : "'Arial' 12 0 0 0 0 0");
    s_ = static_cast<int>(labelFont_.size * scale_);
    legendTop_ = height / 5 - 50;
    drawFrame(0, height / 5, width, height - height / 5);
    legendX_ = 50;
    legendY_ = height / 5 - 50;
}

Wilcox::~Wilcox() = default;

double Wilcox::xPosition(double conductivity) const {
    const float logarithm = static_cast<float>(std::log(conductivity));
    const float fraction = static_cast<float>((static_cast<double>(logarithm) - l100_) / (l5000_ - l100_));
    return static_cast<double>(fraction) * (xd - xc) + xc;
}

int Wilcox::xOf(double conductivity) const { return truncToInt(xPosition(conductivity)); }

int Wilcox::yOf(double sar) const { return truncToInt(sar / 32 * (yf - ye) + ye); }

void Wilcox::drawFrame(int x0, int y0, int w, int h) {
    auto fx = [&](int u) { return ((u + 50) * w) / 850 + x0; };
    auto fy = [&](int v) { return ((v + 50) * h) / 650 + y0; };
    xa = fx(-15);
    xb = fx(75);
    xc = fx(150);
    xd = fx(750);
    ya = fy(-5);
    yb = fy(30);
    yc = fy(55);
    yd = fy(70);
    ye = fy(100);
    yf = fy(500);
    l100_ = static_cast<float>(std::log(100.0));
    l5000_ = static_cast<float>(std::log(5000.0));
    const int x250 = xOf(250.0), x750 = xOf(750.0), x2250 = xOf(2250.0);
    const int y5 = ye + ((yf - ye) * 5) / 16;
    const int y9 = ye + ((yf - ye) * 9) / 16;
    const int y13 = ye + ((yf - ye) * 13) / 16;

    OBaseDrawing& d = *drawing_;
    d.setSize(truncToShort(x0 + w), truncToShort(y0 + h));
    d.setPen(0, 5, lines_);
    d.setBrush(0, border_, border_);
    rectangle(x0, 1, x0 + w - 1, y0 + h - 1);
    d.setBrush(0, background_, background_);
    rectangle(xc, ye, xd, yf);
    d.setBrush(0, 0xFFFFFFFFu, 0xFFFFFFFFu);
    rectangle(xb, ye, xc, yf);
    const struct {
        COLORREF colour;
        int sodiumBottom, sodiumTop, salinityLeft, salinityRight;
    } bands[] = {{low_, ye, y5, xc, x250}, {medium_, y5, y9, x250, x750}, {high_, y9, y13, x750, x2250},
                 {veryHigh_, y13, yf, x2250, xd}};
    for (const auto& band : bands) {
        d.setBrush(0, band.colour, band.colour);
        rectangle(xa, band.sodiumBottom, xb, band.sodiumTop);
        rectangle(band.salinityLeft, ya, band.salinityRight, yc);
    }

    d.setPen(3, 0, lines_);
    moveTo(xa, ye);
    lineTo(xa, yf);
    lineTo(xd, yf);
    lineTo(xd, ye);
    lineTo(xa, ye);
    moveTo(xb, ye);
    lineTo(xb, yf);
    moveTo(xc, yf);
    lineTo(xc, ye);
    moveTo(xc, yd);
    lineTo(xc, ya);
    lineTo(xd, ya);
    lineTo(xd, yd);
    moveTo(xd, yc);
    lineTo(xc, yc);

    d.setPen(2, 0, lines_);
    moveTo(xc, yb);
    lineTo(xd, yb);
    for (int x : {x250, x750, x2250}) {
        moveTo(x, ya);
        lineTo(x, yc);
        moveTo(x, ye);
        lineTo(x, yf);
    }
    // The sodium boundaries fall from SAR 10, 18 and 26 at 100 to 2.5, 6.7
    // and 11.2 at 5000.
    const struct {
        int left;
        double right;
    } boundaries[] = {{y5, 0.078125}, {y9, 0.209375}, {y13, 0.35}};
    for (const auto& b : boundaries) {
        moveTo(xa, b.left);
        lineTo(xb, b.left);
        moveTo(xc, b.left);
        lineTo(xd, truncToInt(ye + b.right * (yf - ye)));
    }

    selectFont(labelFont_);
    const int sodiumX = (xa + xb) / 2;
    drawLines(text("SodiumHazard", "Sodium\\(alkali)\\Hazard", kTextSize).c_str(), sodiumX, yf, s_,
              kAlignHCenter | kAlignBottom);
    const std::string veryHigh = text("VeryHigh", "Very\\High", kTextSize);
    const std::string high = text("High", "High", kTextSize);
    const std::string medium = text("Medium", "Medium", kTextSize);
    const std::string low = text("Low", "Low", kTextSize);
    const int centred = kAlignHCenter | kAlignVCenter;
    drawLines((veryHigh + "\\S4").c_str(), sodiumX, (y13 + yf) / 2, s_, centred);
    drawLines((high + "\\S3").c_str(), sodiumX, (y9 + y13) / 2, s_, centred);
    drawLines((medium + "\\S2").c_str(), sodiumX, (y5 + y9) / 2, s_, centred);
    drawLines((low + "\\S1").c_str(), sodiumX, (ye + y5) / 2, s_, centred);

    const int leftBottom = kAlignLeft | kAlignBottom;
    textOut(text("Conductivity", "Conductivity (micromhos/cm at 25", kTextSize).c_str(), (xc + xd) / 2, ye - 2 * s_,
            s_, 0.0f, kAlignHCenter | kAlignBottom);
    textOutRel(" o", 0, s_ / 2, (2 * s_) / 3, 0.0f, leftBottom);
    textOutRel("C)", 0, (-s_) / 2, s_, 0.0f, leftBottom);

    const int edges[] = {xc, x250, x750, x2250, xd};
    const std::string names[] = {low, medium, high, veryHigh};
    for (int i = 0; i < 4; ++i) {
        const int x = (edges[i] + edges[i + 1]) / 2;
        const std::string c = "C" + std::to_string(i + 1);
        textOut(c.c_str(), x, (yb + yc) / 2, s_, 0.0f, centred);
        textOut(blanksForBackslashes(names[i]).c_str(), x, (ya + yb) / 2, s_, 0.0f, centred);
    }
    textOut(text("SalinityHazard", "Salinity Hazard", kTextSize).c_str(), (xc + xd) / 2, ya - s_, s_, 0.0f,
            centred);

    // The SAR title and numbers stand on the white strip, in black.
    selectFont(labelFont_, 0);
    textOut(text("SAR", "S A R", kTextSize).c_str(), (3 * xb + 2 * xc) / 5, (ye + yf) / 2, (s_ * 6) / 5, 86.0f,
            centred);
    for (int r = 2; r <= 30; r += 2) {
        const int y = yOf(static_cast<float>(r));
        const char number[] = {r >= 10 ? static_cast<char>('0' + r / 10) : ' ', static_cast<char>('0' + r % 10),
                               '\0'};
        textOut(number, xc - s_ / 3, y, s_, 0.0f, kAlignRight | kAlignVCenter);
        moveTo(xc, y);
        lineTo(xc + s_ / 2, y);
        moveTo(xd - s_ / 2, y);
        lineTo(xd, y);
    }
    selectFont(labelFont_);
    for (int r = 0; r <= 30; r += 10)
        textOut(std::to_string(r).c_str(), xd + s_ / 4, yOf(r), s_, 0.0f, kAlignLeft | kAlignVCenter);

    std::vector<int> ticks;
    for (int c = 100; c <= 1000; c += 100) ticks.push_back(c);
    for (int c : {2000, 3000, 4000}) ticks.push_back(c);
    for (int c : ticks) {
        const int x = xOf(c);
        moveTo(x, yf);
        lineTo(x, yf - s_ / 2);
    }
    const int centreBottom = kAlignHCenter | kAlignBottom;
    textOut("100", xc, yf, s_, 0.0f, centreBottom);
    textOut("500", xOf(500.0), yf, s_, 0.0f, centreBottom);
    textOut("1000", xOf(1000.0), yf, s_, 0.0f, centreBottom);
    textOut("5000", xd, yf, s_, 0.0f, centreBottom);
    const int centreTop = kAlignHCenter | kAlignTop;
    textOut("100", xc, ye, s_, 0.0f, centreTop);
    textOut("250", x250, ye, s_, 0.0f, centreTop);
    textOut("750", x750, ye, s_, 0.0f, centreTop);
    textOut("2250", x2250, ye, s_, 0.0f, centreTop);
}

void Wilcox::drawLines(const char* text, int x, int y, int size, int align) {
    if (!text) return;
    std::vector<std::string> lines(1);
    for (const char* c = text; *c; ++c) {
        if (*c != '\\') {
            lines.back().push_back(*c);
        } else if (static_cast<int>(lines.size()) < kMaxLines) {
            lines.emplace_back();
        } else {
            break;
        }
    }
    const int n = static_cast<int>(lines.size());
    int lineY = y;
    if (align & kAlignVCenter) lineY += ((n - 1) * size) / 2;
    if (align & kAlignBottom) lineY += (n - 1) * size;
    for (const std::string& line : lines) {
        textOut(line.c_str(), x, lineY, size, 0.0f, align);
        lineY -= size;
    }
}

void Wilcox::plotRecord(const std::string& well) {
    double na = 0, ca = 0, mg = 0, conductivity = 0;
    const char* missing = !value("Na", na)               ? "Na"
                          : !value("Ca", ca)             ? "Ca"
                          : !value("Mg", mg)             ? "Mg"
                          : !value("Conductivity", conductivity) ? "Conductivity"
                                                          : nullptr;
    if (missing) {
        incomplete(well, missing);
        return;
    }
    plotSample(well, na, ca, mg, conductivity);
}

void Wilcox::plotSample(const std::string& well, double na, double ca, double mg, double conductivity) {
    const char* symbol = nextSymbol();
    selectFont(symbolFont_);
    // Without Ca + Mg or a positive conductivity there is no place to mark:
    // the sample keeps its legend line, like one outside the ranges.
    const double sum = (ca + mg) * 0.5;
    if (sum > 0 && conductivity > 0) {
        const double sar = na / std::sqrt(sum);
        const double x = xPosition(conductivity);
        const double y = sar / 32 * (yf - ye) + ye;
        if (std::isfinite(x) && std::isfinite(y)) {
            const int ix = truncToInt(x), iy = truncToInt(y);
            if (xc <= ix && ix <= xd && ye <= iy && iy <= yf)
                textOut(symbol, ix, iy, s_, 0.0f, kAlignHCenter | kAlignVCenter);
        }
    }
    legendLine(symbol, well, s_, labelFont_);
}
