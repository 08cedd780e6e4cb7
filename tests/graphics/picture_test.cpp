// A map drawn through a coordinate system and played into a drawing field,
// left as a picture to look at:
// axes with grid and labels, two filled areas (one with a hole, one reaching
// past the frame and combined with what lies below), and two labelled line
// structures, one closed and one leaving the window.
#include "platform/views/port.h"

#include "playedpicture.h"
#include "xycs_fixture.h"

#include "forms/form.h"
#include "graphics/area.h"
#include "graphics/drawfield.h"
#include "graphics/linstr.h"

#include <QImage>

#include <cmath>
#include <numbers>

namespace {

void addRing(LinStr& ls, double cx, double cy, double rx, double ry, int n, double wobble) {
    ls.newString();
    for (int k = 0; k <= n; ++k) {
        double t = -2 * std::numbers::pi * k / n; // clockwise with y up
        double r = 1 + wobble * std::sin(3 * t);
        ls.addPoint(static_cast<float>(cx + rx * r * std::cos(t)), static_cast<float>(cy + ry * r * std::sin(t)));
    }
}

QColor pixelAt(const QImage& image, const XYCoordSys& cs, double x, double y, int height,
               double scale) {
    int px = static_cast<int>(std::lround(cs.toDrawingX(x) * scale));
    int py = static_cast<int>(std::lround((height - cs.toDrawingY(y)) * scale));
    return image.pixelColor(px, py);
}

class PictureTest : public XYTest {};

} // namespace

TEST_F(PictureTest, AMapWithAxesAreasAndLabelledLines) {
    XYCoordSys cs;
    ObjRef keep(cs.ref);
    // 2 km by 1.5 km at 1:10000, grid every 250 m.
    setWindow(cs, 0, 0, 2000, 1500, 250, 10000, 150);
    cs.makeAxes();

    Area zone;
    zone.setFill(rgb(170, 200, 255), rgb(170, 200, 255), 1);
    zone.setPen(3, 0, rgb(0, 0, 160));
    addRing(zone, 800, 700, 550, 450, 60, 0.12);
    // The hole runs the other way round.
    zone.newString();
    for (int k = 0; k <= 24; ++k) {
        double t = 2 * std::numbers::pi * k / 24;
        zone.addPoint(static_cast<float>(750 + 150 * std::cos(t)), static_cast<float>(650 + 120 * std::sin(t)));
    }
    zone.draw(cs);

    Area spill;
    spill.setFill(rgb(255, 210, 150), rgb(255, 210, 150), 1);
    spill.setPen(2, 0, rgb(160, 80, 0));
    spill.newString();
    const float xs[] = {1000, 1100, 2300, 2300, 1700}, ys[] = {300, 1100, 1300, -200, -100};
    spill.addPoint(xs, ys, 5);
    spill.draw(cs);

    LinStr contour100;
    contour100.setPen(4, 0, rgb(150, 0, 0));
    contour100.setFont("Arial", 45, 1, 0, rgb(150, 0, 0));
    contour100.setLabelValue(100, 1, 300, 900);
    addRing(contour100, 800, 700, 380, 300, 80, 0.08);
    contour100.draw(cs);

    LinStr river;
    river.setPen(6, 0, rgb(0, 110, 0));
    river.setFont("Arial", 45, 0, 1, rgb(0, 90, 0));
    river.setLabel("Green Brook", 500, 1100);
    river.newString();
    for (int k = 0; k <= 40; ++k) {
        double x = -200 + 60.0 * k;
        river.addPoint(static_cast<float>(x), static_cast<float>(1250 - 0.25 * x + 80 * std::sin(x / 180)));
    }
    river.draw(cs);
    cs.drawing()->end();

    int w = 0, h = 0;
    cs.drawing()->size(w, h);
    EXPECT_EQ(w, 2300);
    EXPECT_EQ(h, 1800);
    std::vector<uint8_t> bytes = cs.drawing()->operationBytes();
    TextSink records;
    DrawOpStats stats = readDrawOps(bytes.data(), bytes.size(), records);
    EXPECT_FALSE(stats.truncated);
    EXPECT_EQ(stats.skipped, 0);

    // Played into a drawing field of the drawing's size; at 127 dots per
    // inch a pixel is two drawing units.
    const double scale = 0.5;
    QImage image = playedPicture(*cs.drawing(), w, h, 127, binaryDir() + "/xycs_picture.png");

    // The margin band, the zone, its hole, the zone under the spill (the
    // colours combined), and the spill alone.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 127));
    EXPECT_EQ(pixelAt(image, cs, 350, 700, h, scale), QColor(170, 200, 255));
    EXPECT_EQ(pixelAt(image, cs, 700, 620, h, scale), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(image, cs, 1150, 700, h, scale), QColor(170, 192, 150));
    EXPECT_EQ(pixelAt(image, cs, 1900, 620, h, scale), QColor(255, 210, 150));
}
