#include "graphics/colorsel.h"

#include "platform/core/classregistry.h"
#include "platform/views/port.h"

#include <cmath>

VEK_REGISTER_ABSTRACT_CLASS(ColorSel, View);

namespace {

constexpr float kBarsBottom = 0.23f;
constexpr float kSpaceTop = 0.25f;
constexpr float kRowHeight = 0.75f / 7;
constexpr float kSpaceLeft = 0.2f;
constexpr float kSubColumnWidth = 0.032f;

ColorRef times(int level, ColorRef unit) {
    return static_cast<ColorRef>(level) * unit;
}

bool meets(const WindowRect& a, const WindowRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

} // namespace

ColorSel::ColorSel(Window* parent, const WindowPlace& place, ColorRef colour)
    : View(parent, place), colour_(colour) {
    const float row = kBarsBottom / 3;
    std::unique_ptr<ScrollBar>* bars[] = {&red_, &green_, &blue_};
    const int ids[] = {kRedId, kGreenId, kBlueId};
    const int levels[] = {redOf(colour), greenOf(colour), blueOf(colour)};
    for (int n = 0; n < 3; ++n) {
        auto bar = std::make_unique<ScrollBar>(
            this, ids[n], WindowPlace::fractions(0.15, n * row, 0.6, row), SBS_HORZ);
        bar->setRange(0, 255);
        bar->setSteps(1, 64);
        bar->setPosition(levels[n]);
        bar->setScrollHandler([this](int) { scrollChanged(); });
        *bars[n] = std::move(bar);
    }
    rotate_ = std::make_unique<PushButton>(this, kRotateId, "Rotate",
                                           WindowPlace::fractions(0, kSpaceTop, 0.2, 0.1425));
    rotate_->setHandler([this](Control&, int notification) {
        if (notification == NotifyClicked) rotate();
    });
}

ColorSel::~ColorSel() = default;

void ColorSel::setCallback(void* context, ColorCallback callback) {
    context_ = context;
    callback_ = callback;
}

void ColorSel::notify() {
    if (callback_ && context_) callback_(context_, colour_);
}

void ColorSel::setColor(ColorRef colour) {
    colour_ = colour;
    red_->setPosition(redOf(colour));
    green_->setPosition(greenOf(colour));
    blue_->setPosition(blueOf(colour));
    scrollChanged();
}

ColorRef ColorSel::unit(int axis) const {
    const int16_t* row = axes_[permutation_[axis]];
    return static_cast<ColorRef>(row[0]) * 0x10000 + static_cast<ColorRef>(row[1]) * 0x100 +
           static_cast<ColorRef>(row[2]);
}

WindowRect ColorSel::fractionRect(float x0, float y0, float x1, float y1) const {
    const int w = clientWidth(), h = clientHeight();
    int l = static_cast<int>(x0 * w), t = static_cast<int>(y0 * h);
    int r = static_cast<int>(x1 * w), b = static_cast<int>(y1 * h);
    return {l, t, r - l, b - t};
}

// --- painting ----------------------------------------------------------------------

int ColorSel::paint(Port& port) {
    W_ = clientWidth();
    H_ = clientHeight();
    preview_ = fractionRect(0.8f, 0, 1.0f, kBarsBottom);
    auto fill = [&port](const WindowRect& r, ColorRef c) {
        port.fillRect(Rectangle{r.x, r.y, r.right(), r.bottom()}, Brush(c));
    };
    const float row = kBarsBottom / 3;
    fill(fractionRect(0, 0, 0.15f, row), 0x0000FF);
    fill(fractionRect(0, row, 0.15f, 2 * row), 0x00FF00);
    fill(fractionRect(0, 2 * row, 0.15f, kBarsBottom), 0xFF0000);

    // A part is renewed when it is due or when the area being painted
    // reaches it: a bar moved and a rotation before the same paint leave
    // both parts to renew.
    const WindowRect& area = paintRect();
    const WindowRect space = fractionRect(0, kSpaceTop, 1.0f, 1.0f);
    if (drawPreview_ || meets(area, preview_)) fill(preview_, colour_);
    if (drawSpace_ || meets(area, space)) {
        const ColorRef u0 = unit(0), u1 = unit(1), u2 = unit(2);
        // Each edge is placed once from its whole number, so that boxes
        // that share an edge meet on the same pixel.
        const auto w = static_cast<float>(W_), h = static_cast<float>(H_);
        auto column = [w](int n) { return static_cast<int>((kSpaceLeft + kSubColumnWidth * n) * w); };
        auto row = [h](int r) { return static_cast<int>((kSpaceTop + kRowHeight * r) * h); };
        auto box = [&](int left, int top, int right, int bottom, ColorRef c) {
            fill(WindowRect{left, top, right - left, bottom - top}, c);
        };
        for (int i = 0; i < 5; ++i) {
            box(column(5 * i), row(0), column(5 * i + 5), row(1), times(kLevels[i], u0));
            for (int j = 0; j < 5; ++j) {
                const int n = 5 * i + j;
                box(column(n), row(1), column(n + 1), row(2), times(kLevels[j], u1));
                for (int k = 0; k < 5; ++k)
                    box(column(n), row(k + 2), column(n + 1), row(k + 3),
                        times(kLevels[i], u0) + times(kLevels[j], u1) + times(kLevels[k], u2));
            }
        }
        for (int k = 0; k < 5; ++k)
            box(0, row(k + 2), column(0), row(k + 3), times(kLevels[k], u2));
    }
    drawSpace_ = 1;
    drawPreview_ = 1;
    return 1;
}

// --- picking -------------------------------------------------------------------------

bool ColorSel::colourAt(int x, int y, ColorRef& colour) const {
    const auto w = static_cast<float>(clientWidth()), h = static_cast<float>(clientHeight());
    if (w <= 0 || h <= 0) return false;
    const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
    const float u = (fx - 0.2f) / 0.8f;
    const float top = 0.25f + 0.75f * 2 / 7;
    const float v = (fy - top) / (1 - top);
    auto inRange = [](int n) { return n >= 0 && n <= 4; };
    if (v >= 0) {
        // The boxes of all three axes (and the legend's edge next to them).
        const int i = static_cast<int>(std::trunc(5 * u));
        const int j = static_cast<int>(std::trunc(25 * u)) % 5;
        const int k = static_cast<int>(std::trunc(5 * v));
        if (!inRange(i) || !inRange(j) || !inRange(k)) return false;
        colour = times(kLevels[k], unit(2)) + times(kLevels[i], unit(0)) + times(kLevels[j], unit(1));
        return true;
    }
    // The two rows above: the levels of axis 0 alone, then of axis 1 alone,
    // each box giving the colour it shows.
    const float r = (fy - kSpaceTop) / kRowHeight;
    if (r < 0 || u < 0) return false;
    const int i = static_cast<int>(std::trunc(5 * u));
    if (!inRange(i)) return false;
    if (r < 1) {
        colour = times(kLevels[i], unit(0));
        return true;
    }
    const int j = static_cast<int>(std::trunc(25 * u)) % 5;
    colour = times(kLevels[j], unit(1));
    return true;
}

void ColorSel::buttonDown(int x, int y) {
    ColorRef c = 0;
    if (!colourAt(x, y, c)) return;
    red_->setPosition(redOf(c));
    green_->setPosition(greenOf(c));
    blue_->setPosition(blueOf(c));
    scrollChanged();
}

int ColorSel::mouseDown(int x, int y, int keys) {
    (void)keys;
    buttonDown(x, y);
    return 1;
}

int ColorSel::doubleClick(int x, int y, int keys) {
    (void)keys;
    buttonDown(x, y);
    return queryClose();
}

void ColorSel::scrollChanged() {
    colour_ = static_cast<ColorRef>(red_->position() & 0xFF) +
              0x100 * static_cast<ColorRef>(green_->position()) +
              0x10000 * static_cast<ColorRef>(blue_->position() & 0xFF);
    drawSpace_ = 0;
    invalidate(fractionRect(0.8f, 0, 1.0f, kBarsBottom));
    notify();
}

void ColorSel::rotate() {
    for (int16_t& p : permutation_)
        p = static_cast<int16_t>((p + 1) % 3);
    drawPreview_ = 0;
    invalidate(fractionRect(0, kSpaceTop, 1.0f, 1.0f));
}
