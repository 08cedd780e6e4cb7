// The logo screen at its scale: min(width / 750, height / 550).
#include "platform/views/port.h"

#include "vek/vekmain.h"

#include "support/testsupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Where the pixels of the colour lie, in the rows above below.
Box boxOf(const QImage& image, QRgb colour, int below = 1 << 30) {
    Box b;
    for (int y = 0; y < std::min(image.height(), below); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

QImage logoOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    ImagePort port(image, 96);
    drawLogo(port, width, height);
    port.close();
    return image;
}

TEST(Logo, TheSmallerRatioOfTheWindowGivesTheScale) {
    ScopedEnv noInstallation("VEK", std::string("/nonexistent/vek"));
    const QImage base = logoOf(750, 550), wide = logoOf(1500, 550), large = logoOf(1500, 1100);
    for (const QImage* image : {&base, &wide, &large}) {
        EXPECT_EQ(image->pixel(1, 1) & 0xFFFFFF, qRgb(0, 63, 127) & 0xFFFFFF);
        EXPECT_EQ(image->pixel(image->width() - 2, image->height() - 2) & 0xFFFFFF, qRgb(0, 63, 127) & 0xFFFFFF);
        // The picture lies in the middle.
        EXPECT_NE(image->pixel(image->width() / 2, image->height() / 2) & 0xFFFFFF, qRgb(0, 63, 127) & 0xFFFFFF);
    }
    // The yellow of the product word and name: the same size at 750 x 550
    // and at 1500 x 550, twice the size at 1500 x 1100.
    const Box b = boxOf(base, qRgb(255, 255, 0)), w = boxOf(wide, qRgb(255, 255, 0)),
              l = boxOf(large, qRgb(255, 255, 0));
    ASSERT_GT(b.height(), 50);
    EXPECT_EQ(w.height(), b.height());
    EXPECT_NEAR(l.height(), 2 * b.height(), 8);
    EXPECT_LT(b.bottom, 550);
    // The product word ends left of the middle, the name begins right of it.
    EXPECT_LT(b.left, 375);
    EXPECT_GT(b.right, 375);
    // The white of the makers' line, above the picture, centred.
    const Box h = boxOf(base, qRgb(255, 255, 255), 150);
    ASSERT_GT(h.width(), 100);
    EXPECT_LT(h.bottom, 130);
    EXPECT_NEAR((h.left + h.right) / 2.0, 375 - 1.5, 6);
}

} // namespace
