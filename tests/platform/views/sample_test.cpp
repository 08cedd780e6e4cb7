// Draws one sample picture of what the port does (lines and dashes,
// hatches, poly-polygons, rotated texts, clipped shapes, text in a
// rectangle, a not-XOR rubber band) as port_sample.png and port_sample.svg
// in the test's working folder, to be looked at.
#include "platform/views/port.h"

#include "platform/views/bitmap.h"
#include "platform/views/imagecheck.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>

namespace {

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kBlue = rgb(0, 70, 180);
constexpr ColorRef kRed = rgb(220, 0, 0);
constexpr Point kRingCentre{200, 505};

std::vector<Point> circle(Point c, int r, int n) {
    std::vector<Point> p;
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        p.push_back({c.x + static_cast<int>(std::lround(r * std::cos(a))), c.y + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return p;
}

std::vector<Point> star(Point c, int r) {
    std::vector<Point> p;
    for (int i = 0; i < 5; ++i) {
        double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        p.push_back({c.x + static_cast<int>(std::lround(r * std::cos(a))), c.y + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return p;
}

void label(Port& port, int x, int y, const std::string& text, unsigned align = TA_LEFT | TA_TOP) {
    port.setFont(Font("Arial", 8));
    port.setBkMode(TRANSPARENT);
    port.setTextColor(kBlack);
    port.setTextAlign(align);
    port.textOut(x, y, text);
    port.setTextAlign(TA_LEFT | TA_TOP);
}

void drawSample(Port& port) {
    port.fillRect({0, 0, 800, 600}, Brush(rgb(250, 250, 245)));
    port.setFont(Font("Arial", 16, true));
    port.setBkMode(TRANSPARENT);
    port.setTextColor(kBlue);
    port.textOut(20, 12, "VEK drawing port");

    // Pens: the device dashes, widths, and dashes over an opaque background.
    const char* names[] = {"PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT"};
    for (int style = PS_SOLID; style <= PS_DASHDOTDOT; ++style) {
        int y = 64 + style * 18;
        port.setPen(Pen(1, style, kBlack));
        port.moveTo(20, y);
        port.lineTo(280, y);
        label(port, 290, y - 6, names[style]);
    }
    for (int i = 0; i < 3; ++i) {
        int width = 3 + 4 * i, y = 160 + i * 16;
        port.setPen(Pen(width, PS_SOLID, kBlue));
        port.moveTo(30, y);
        port.lineTo(270, y);
        label(port, 290, y - 6, "width " + std::to_string(width));
    }
    port.setBkMode(OPAQUE);
    port.setBkColor(rgb(255, 220, 0));
    port.setPen(Pen(1, PS_DASHDOT, kRed));
    port.moveTo(20, 214);
    port.lineTo(280, 214);
    label(port, 290, 208, "opaque gaps");

    // Hatches, over what lies below and over an opaque background.
    const char* hatchNames[] = {"horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};
    port.setPen(Pen(1, PS_SOLID, kBlack));
    for (int h = HS_HORIZONTAL; h <= HS_DIAGCROSS; ++h) {
        int x = 400 + h * 64;
        port.setBrush(Brush::hatched(h, kBlue));
        port.setBkMode(TRANSPARENT);
        port.rectangle(x, 60, x + 56, 110);
        port.setBkMode(OPAQUE);
        port.setBkColor(rgb(255, 240, 180));
        port.rectangle(x, 116, x + 56, 166);
        label(port, x + 28, 168, hatchNames[h], TA_CENTER | TA_TOP);
    }

    // A rubber band with handles, drawn once with not-XOR over the hatches.
    port.setROP2(R2_NOTXORPEN);
    port.setBrush(Brush::null());
    port.setPen(Pen(0, PS_DOT, kBlack));
    port.setBkMode(TRANSPARENT);
    port.rectangle(440, 84, 720, 146);
    port.setPen(Pen(0, PS_SOLID, kBlack));
    port.setBrush(Brush(kBlack));
    for (Point p : {Point{437, 81}, Point{714, 81}, Point{437, 140}, Point{714, 140}}) port.rectangle(p.x, p.y, p.x + 7, p.y + 7);
    port.setROP2(R2_COPYPEN);

    // Poly-polygons: a square with a hole, a star filled both ways.
    std::vector<Point> rings = {{20, 250}, {160, 250}, {160, 390}, {20, 390}, {60, 290}, {120, 290}, {120, 350}, {60, 350}};
    port.setPen(Pen(2, PS_SOLID, kBlack));
    port.setBrush(Brush(rgb(60, 170, 90)));
    port.polyPolygon(rings, {4, 4});
    label(port, 90, 394, "hole (ALTERNATE)", TA_CENTER | TA_TOP);
    port.setBrush(Brush(rgb(240, 150, 30)));
    port.setPen(Pen(1, PS_SOLID, kBlack));
    port.setPolyFillMode(ALTERNATE);
    port.polygon(star({240, 320}, 70));
    label(port, 240, 394, "ALTERNATE", TA_CENTER | TA_TOP);
    port.setPolyFillMode(WINDING);
    port.polygon(star({380, 320}, 70));
    label(port, 380, 394, "WINDING", TA_CENTER | TA_TOP);
    port.setPolyFillMode(ALTERNATE);

    // Ellipse and arc.
    port.setBrush(Brush::hatched(HS_CROSS, rgb(150, 0, 150)));
    port.setBkMode(TRANSPARENT);
    port.setPen(Pen(2, PS_SOLID, rgb(150, 0, 150)));
    port.ellipse(470, 200, 570, 260);
    port.setPen(Pen(3, PS_SOLID, kRed));
    port.arc(600, 200, 700, 300, 700, 250, 600, 250);
    label(port, 520, 262, "ellipse", TA_CENTER | TA_TOP);
    label(port, 650, 262, "arc", TA_CENTER | TA_TOP);

    // Rotated texts about one anchor, each starting a little way out.
    const Point fan{620, 350};
    for (int angle = 0; angle < 360; angle += 45) {
        double a = angle * std::numbers::pi / 180.0;
        port.setFont(Font("Times New Roman", 9, angle % 90 == 0, false, false, angle * 10));
        port.setTextColor(angle % 90 == 0 ? kRed : kBlack);
        port.setTextAlign(TA_LEFT | TA_BASELINE);
        port.textOut(fan.x + static_cast<int>(std::lround(18 * std::cos(a))),
                     fan.y - static_cast<int>(std::lround(18 * std::sin(a))), "Rotated " + std::to_string(angle) + "\xB0");
    }
    port.setTextAlign(TA_LEFT | TA_TOP);
    port.setPen(Pen(0, PS_SOLID, kRed));
    port.setBrush(Brush(kRed));
    port.ellipse(fan.x - 2, fan.y - 2, fan.x + 3, fan.y + 3);

    // Shapes clipped to a ring: lines, a hatch and a text.
    std::vector<Point> ring = circle(kRingCentre, 75, 48);
    std::vector<Point> inner = circle(kRingCentre, 35, 32);
    std::vector<Point> clipPoints = ring;
    clipPoints.insert(clipPoints.end(), inner.begin(), inner.end());
    Region clip = Region::polyPolygon(clipPoints, {48, 32});
    port.selectClipRegion(clip);
    port.setPen(Pen(1, PS_SOLID, kRed));
    for (int y = kRingCentre.y - 78; y <= kRingCentre.y + 78; y += 6) {
        port.moveTo(100, y);
        port.lineTo(300, y);
    }
    port.setPen(Pen(5, PS_SOLID, kBlue));
    port.moveTo(110, 420);
    port.lineTo(290, 590);
    port.setFont(Font("Arial", 20, true));
    port.setTextColor(rgb(0, 120, 0));
    port.setBkMode(TRANSPARENT);
    port.textOut(120, 480, "CLIPPED");
    port.selectClipRegion(std::nullopt);
    port.setPen(Pen(1, PS_SOLID, kBlack));
    port.setBrush(Brush::null());
    port.polyPolygon(clipPoints, {48, 32});
    label(port, 200, 584, "clip: a ring region", TA_CENTER | TA_TOP);

    // Text in a rectangle, broken between words.
    Rectangle box{450, 470, 780, 580};
    port.setPen(Pen(1, PS_SOLID, kBlue));
    port.rectangle(box.left - 4, box.top - 4, box.right + 4, box.bottom + 4);
    port.setFont(Font("Times New Roman", 11));
    port.setTextColor(kBlack);
    port.drawText("Text in a rectangle: the port breaks the lines between words, as the notice and the "
                  "legends of the diagrams need; '&&&&' shows as '&&', and '&x' underlines the x.",
                  box, DT_WORDBREAK | DT_LEFT);

    // A bitmap drawn in memory and copied.
    BitMap mark(36, 36, rgb(255, 255, 255));
    {
        ImagePort onMark(mark);
        onMark.setPen(Pen(2, PS_SOLID, kBlue));
        onMark.setBrush(Brush(rgb(255, 220, 0)));
        onMark.ellipse(2, 2, 34, 34);
    }
    BitBltr(port).copy(mark, 750, 8);
}

bool reddish(ColorRef c) { return redOf(c) > 180 && greenOf(c) < 140 && blueOf(c) < 140; }
bool light(ColorRef c) { return redOf(c) > 230 && greenOf(c) > 230 && blueOf(c) > 220; }

} // namespace

TEST(PortSample, DrawsTheSamePictureIntoPngAndSvg) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImagePort port(image);
        drawSample(port);
        ASSERT_TRUE(port.savePng("port_sample.png"));
    }
    EXPECT_TRUE(std::filesystem::exists("port_sample.png"));
    // The ring lets the lines through between its circles only.
    ColorRef inRing = pixelAt(image, kRingCentre.x + 55, kRingCentre.y);
    EXPECT_TRUE(reddish(inRing)) << std::hex << inRing;
    EXPECT_TRUE(light(pixelAt(image, kRingCentre.x, kRingCentre.y)));
    EXPECT_TRUE(light(pixelAt(image, kRingCentre.x + 90, kRingCentre.y)));

    {
        SvgPort svg("port_sample.svg", 800, 600);
        drawSample(svg);
    }
    // The SVG knows no clipping: the port has cut the shapes itself.
    QSvgRenderer renderer(QStringLiteral("port_sample.svg"));
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(800, 600, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter p(&rendered);
        renderer.render(&p, QRectF(0, 0, 800, 600));
    }
    EXPECT_TRUE(reddish(pixelAt(rendered, kRingCentre.x + 55, kRingCentre.y)));
    EXPECT_TRUE(light(pixelAt(rendered, kRingCentre.x, kRingCentre.y)));
    EXPECT_TRUE(light(pixelAt(rendered, kRingCentre.x + 90, kRingCentre.y)));
    // And the two pictures agree on where things are.
    std::optional<Rectangle> a = boxOf(image, reddish), b = boxOf(rendered, reddish);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->left, b->left, 2);
    EXPECT_NEAR(a->bottom, b->bottom, 2);
}
