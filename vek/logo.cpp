// The logo screen of the shell: the logo picture in the middle of a dark
// blue client area, the makers' line at the top, the product word at the
// lower left and the product name beside it, each text over its shadow.
#include "platform/views/port.h"

#include "vek/vekmain.h"

#include "forms/formport.h"
#include "platform/core/paths.h"
#include "platform/views/bitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char* const kHeading = "The VEK Developers";
const char* const kProductWord = "VEK";
const char* const kProductName[2] = {"Groundwater", "Data Base"};

const ColorRef kBackground = rgb(0, 63, 127);
const ColorRef kShadow = rgb(63, 63, 63);
const ColorRef kWhite = rgb(255, 255, 255);
const ColorRef kYellow = rgb(255, 255, 0);

// The picture drawn here when the installation has none: a section through
// the ground with a well that is screened in the aquifer.
BitMap drawnLogo() {
    const int w = 300, h = 200;
    BitMap bitmap(w, h, rgb(176, 212, 240));
    {
    ImagePort port(bitmap);
    auto band = [&](int top, int bottom, ColorRef colour) {
        port.fillRect(Rectangle{0, top, w, bottom}, Brush(colour));
    };
    band(58, 66, rgb(84, 150, 60));    // soil
    band(66, 112, rgb(232, 204, 128)); // sand
    band(112, 138, rgb(160, 104, 66)); // clay
    band(138, 184, rgb(92, 150, 204)); // aquifer
    band(184, h, rgb(104, 104, 110));  // bedrock
    // Grains of the sand and of the gravel of the aquifer.
    port.setPen(Pen(1, PS_SOLID, rgb(196, 160, 90)));
    port.setBrush(Brush(rgb(244, 226, 164)));
    for (int y = 72; y < 110; y += 9)
        for (int x = (y / 9) % 2 * 7 + 4; x < w; x += 14) port.ellipse(x, y, x + 3, y + 3);
    port.setPen(Pen(1, PS_SOLID, rgb(56, 104, 160)));
    port.setBrush(Brush(rgb(140, 184, 224)));
    for (int y = 143; y < 180; y += 11)
        for (int x = (y / 11) % 2 * 9 + 3; x < w; x += 18) port.ellipse(x, y, x + 8, y + 6);
    // The water table in the sand, with its mark.
    port.setPen(Pen(1, PS_DASH, rgb(0, 40, 140)));
    port.moveTo(0, 92);
    port.lineTo(w, 92);
    port.setPen(Pen(1, PS_SOLID, rgb(0, 40, 140)));
    port.setBrush(Brush(rgb(0, 80, 200)));
    port.polygon(std::vector<Point>{{216, 80}, {232, 80}, {224, 91}});
    // The well: casing from above the ground into the aquifer, water
    // standing in it at the level of the water table, the screen below.
    const int left = 140, right = 160;
    port.setPen(Pen(1, PS_SOLID, rgb(30, 30, 30)));
    port.setBrush(Brush(rgb(236, 236, 236)));
    port.rectangle(left, 34, right, 180);
    port.fillRect(Rectangle{left + 1, 92, right - 1, 179}, Brush(rgb(40, 110, 220)));
    port.setPen(Pen(1, PS_SOLID, rgb(236, 236, 236)));
    for (int y = 144; y < 178; y += 4) {
        port.moveTo(left + 3, y);
        port.lineTo(right - 3, y);
    }
    port.setPen(Pen(1, PS_SOLID, rgb(30, 30, 30)));
    port.setBrush(Brush(rgb(120, 120, 120)));
    port.rectangle(left - 4, 30, right + 4, 36);
    // Frame.
    port.setBrush(Brush::null());
    port.setPen(Pen(2, PS_SOLID, rgb(20, 20, 40)));
    port.rectangle(1, 1, w, h);
    }
    return bitmap;
}

BitMap logoBitmap() {
    BitMap bitmap;
    for (const char* name : {"logo.png", "logo.bmp"}) {
        std::string path = installFile(name);
        if (!path.empty() && bitmap.load(path)) return bitmap;
    }
    return drawnLogo();
}

class LogoText {
public:
    explicit LogoText(FormPort& port) : port_(port) {}

    Size select(int points, bool bold, bool italic, const char* text) {
        port_.setFont(Font("Times New Roman", std::max(points, 1), bold, italic));
        return port_.textExtent(text);
    }
    // The shadow first, then the text d pixels up and to the left.
    void draw(const char* text, int x, int y, int d, ColorRef colour) {
        port_.setTextColor(kShadow);
        port_.textOut(x, y, text);
        port_.setTextColor(colour);
        port_.textOut(x - d, y - d, text);
    }

private:
    FormPort& port_;
};

} // namespace

void drawLogo(Port& window, int width, int height) {
    const int W = width, H = height;
    const double s = std::min(W / 750.0, H / 550.0);
    FormPort port;
    port.open(&window);
    port.setBkMode(TRANSPARENT);
    port.setROP2(R2_COPYPEN);
    port.fillRect(Rectangle{0, 0, W, H}, Brush(kBackground));

    const BitMap logo = logoBitmap();
    BitBltr(port).copy(logo, (W - logo.width()) / 2, (H - logo.height()) / 2);

    LogoText text(port);
    // The makers' line, made smaller until it keeps 10 pixels from the edges.
    int size = static_cast<int>(std::floor(30 * s)) - 1;
    Size e = text.select(size, true, true, kHeading);
    while ((W - e.cx) / 2 < 10 && size > 1) e = text.select(--size, true, true, kHeading);
    const int headingHeight = e.cy;
    text.draw(kHeading, (W - e.cx) / 2, headingHeight, 3, kWhite);
    // Three blank lines of the same group below it.
    const char* const blanks[3] = {" ", " ", " "};
    size = static_cast<int>(std::floor(16 * s));
    auto narrowest = [&](int points, int& lineHeight) {
        int least = W;
        for (const char* b : blanks) {
            Size be = text.select(points, true, true, b);
            least = std::min(least, (W - be.cx) / 2);
            lineHeight = be.cy;
        }
        return least;
    };
    int lineHeight = 0;
    while (narrowest(size, lineHeight) < 10 && size > 1) --size;
    for (int i = 0; i < 3; ++i) {
        Size be = text.select(size, true, true, blanks[i]);
        text.draw(blanks[i], (W - be.cx) / 2, 2 * headingHeight + i * lineHeight, 3, kWhite);
    }

    // The product word: its top lies half its width above the bottom.
    e = text.select(static_cast<int>(std::floor(80 * s)), true, false, kProductWord);
    const int w1 = e.cx, h1 = e.cy;
    const int y1 = H - w1 / 2;
    const int x1 = W / 2 - w1 - static_cast<int>(std::floor(0.02 * W));
    text.draw(kProductWord, x1, y1, 5, kYellow);

    // The product name beside it, its first line at most half the width.
    size = static_cast<int>(std::floor(25 * s));
    e = text.select(size, true, false, kProductName[0]);
    while (e.cx > W / 2 - 10 && size > 1) e = text.select(--size, true, false, kProductName[0]);
    const int h2 = e.cy;
    const int x2 = W / 2 + static_cast<int>(std::floor(0.02 * W));
    const int y2 = y1 + h2 / 2;
    const int y3 = y2 + h1 - 2 * h2;
    text.draw(kProductName[0], x2, y2, 3, kYellow);
    text.draw(kProductName[1], x2, y3, 3, kYellow);
    port.close();
}
