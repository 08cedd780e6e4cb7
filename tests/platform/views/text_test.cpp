/*
 * Draws and measures text through an ImagePort on small white images and checks the result against
 * pixels, the port's own metrics or Qt's. A typical test makes an image, attaches a port, sets
 * font, background mode and alignment, then draws and reads the marked area back with inkBox.
 * Expected places are computed from textExtent and textMetrics instead of being fixed numbers, so
 * the font must be set before either is asked. The last test needs no port: it converts bytes to
 * Qt strings and back.
 */
#include "platform/views/port.h"

#include "platform/views/imagecheck.h"
#include "platform/views/qttext.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);
// Differs from the white image, so an opaque text box counts as ink right to its edges. The glyphs
// alone would leave the space around them out.
constexpr ColorRef kBox = rgb(255, 255, 0);

} // namespace

TEST(PortText, AlignmentPlacesTheTextBoxAgainstItsExtent) {
    struct Case {
        unsigned align;
        int dx;  // of the box's left edge from x, in widths: 0, -1/2, -1
        int top; // 0 top, 1 bottom, 2 baseline
    } cases[] = {{TA_LEFT | TA_TOP, 0, 0},      {TA_RIGHT | TA_TOP, 2, 0},      {TA_CENTER | TA_TOP, 1, 0},
                 {TA_LEFT | TA_BOTTOM, 0, 1},   {TA_RIGHT | TA_BOTTOM, 2, 1},   {TA_CENTER | TA_BASELINE, 1, 2},
                 {TA_LEFT | TA_BASELINE, 0, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "align " << k.align);
        QImage image = whiteImage(300, 150);
        ImagePort port(image);
        port.setFont(Font("Arial", 20));
        port.setBkMode(OPAQUE);
        port.setBkColor(kBox);
        port.setTextColor(rgb(0, 0, 0));
        port.setTextAlign(k.align);
        Size e = port.textExtent("Hydrograph");
        TextMetrics tm = port.textMetrics();
        // The expected boxes below rest on these relations: the extent's height is the full cell,
        // ascent plus descent, with no extra line spacing.
        ASSERT_GT(e.cx, 50);
        ASSERT_EQ(e.cy, tm.height);
        ASSERT_EQ(port.lineHeight(), e.cy);
        ASSERT_EQ(tm.height, tm.ascent + tm.descent);
        ASSERT_TRUE(port.textOut(150, 75, "Hydrograph"));
        // Centring halves in whole pixels: with a width of 101 the box runs from 100 to 201. Right
        // alignment with the same width gives 49 to 150.
        int left = 150 - (k.dx == 2 ? e.cx : k.dx == 1 ? e.cx / 2 : 0);
        // TA_BOTTOM puts the cell's lower edge at y 75. TA_BASELINE subtracts only the ascent, so
        // the descent hangs below 75.
        int top = 75 - (k.top == 1 ? e.cy : k.top == 2 ? tm.ascent : 0);
        EXPECT_EQ(inkBox(image), (Rectangle{left, top, left + e.cx, top + e.cy}));
    }
}

// Text drawn leaves the lines and fills after it their own pen and brush.
TEST(PortText, TextLeavesTheShapesAfterItTheirOwnColours) {
    QImage image = whiteImage(200, 60);
    ImagePort port(image);
    port.setFont(Font("Arial", 14));
    port.setBkMode(TRANSPARENT);
    port.setTextColor(rgb(255, 0, 0));
    port.textOut(5, 5, "Red");
    port.setPen(Pen(1, PS_SOLID, rgb(0, 0, 255)));
    port.moveTo(100, 30);
    port.lineTo(190, 30);
    EXPECT_EQ(image.pixel(150, 30), qRgb(0, 0, 255));
    port.textOut(5, 30, "Red");
    port.setBrush(Brush(rgb(0, 128, 0)));
    // Without an outline the pixel read inside the rectangle can only come from the brush.
    port.setPen(Pen::null());
    port.rectangle(100, 40, 190, 55);
    EXPECT_EQ(image.pixel(150, 47), qRgb(0, 128, 0));
}

TEST(PortText, UpdatingTheCurrentPositionContinuesText) {
    QImage image = whiteImage(300, 60);
    ImagePort port(image);
    port.setFont(Font("Courier", 12));
    // With this flag textOut starts at the current position and ignores the coordinates it is
    // given, hence the zeros below.
    port.setTextAlign(TA_UPDATECP);
    port.setBkMode(TRANSPARENT);
    port.moveTo(10, 10);
    port.textOut(0, 0, "Water");
    Size e = port.textExtent("Water");
    // Only x moves on, by the width of the text; y stays where moveTo put it.
    EXPECT_EQ(port.currentPosition(), (Point{10 + e.cx, 10}));
    port.textOut(0, 0, " level");
    // The two pieces must add up to the width of the whole string, with the leading space of the
    // second counted.
    EXPECT_EQ(port.currentPosition().x, 10 + port.textExtent("Water level").cx);
    // Monospaced stand-in: every character as wide as the next.
    EXPECT_EQ(port.textExtent("iiii").cx, port.textExtent("WWWW").cx);
}

TEST(PortText, RotatedTextTurnsAboutItsAnchor) {
    // A quarter turn, a slanted one, a half turn and, with the negative value, one clockwise.
    struct Case {
        int escapement; // tenths of a degree
    } cases[] = {{900}, {300}, {1800}, {-450}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "escapement " << k.escapement);
        QImage image = whiteImage(400, 400);
        ImagePort port(image);
        port.setFont(Font("Arial", 18, false, false, false, k.escapement));
        port.setBkMode(OPAQUE);
        port.setBkColor(kBox);
        Size e = port.textExtent("Piper 1944");
        // A box wider than high makes a turn by the wrong angle show in its bounds.
        ASSERT_GT(e.cx, e.cy);
        port.textOut(200, 200, "Piper 1944");
        // The box's corners: along the text (cos, -sin), down the text (sin, cos).
        double a = k.escapement / 10.0 * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
        double xs[4], ys[4];
        int i = 0;
        // u steps along the text and v down it. At 900 the cosine is 0 and the sine 1, so the box
        // reaches from 200 to 200 + e.cy across and from 200 - e.cx to 200 down: the text runs
        // upwards.
        for (int u : {0, 1})
            for (int v : {0, 1}) {
                xs[i] = 200 + u * e.cx * c + v * e.cy * s;
                ys[i] = 200 - u * e.cx * s + v * e.cy * c;
                ++i;
            }
        std::optional<Rectangle> box = inkBox(image);
        ASSERT_TRUE(box);
        // Turned corners fall between pixels, so the bounds may miss the computed ones by a little
        // over a pixel.
        EXPECT_NEAR(box->left, *std::min_element(xs, xs + 4), 1.5);
        EXPECT_NEAR(box->right, *std::max_element(xs, xs + 4), 1.5);
        EXPECT_NEAR(box->top, *std::min_element(ys, ys + 4), 1.5);
        EXPECT_NEAR(box->bottom, *std::max_element(ys, ys + 4), 1.5);
    }
}

TEST(PortText, TextInARectangleBreaksBetweenWords) {
    QImage image = whiteImage(300, 200);
    ImagePort port(image);
    port.setFont(Font("Arial", 10));
    port.setBkMode(TRANSPARENT);
    const std::string text = "Concentrations are stored in PPM and shown in EPM when asked";
    int lineHeight = port.textExtent("X").cy;
    int wordWidth = port.textExtent("Concentrations").cx;

    // Just wide enough for the longest word. The height starts at zero, since DT_CALCRECT sets the
    // bottom itself.
    Rectangle measure{10, 10, 10 + wordWidth + 5, 10};
    int h = port.drawText(text, measure, DT_WORDBREAK | DT_CALCRECT);
    // The text has 60 characters and a line holds little more than the 14 of its first word, so
    // fewer than four lines would mean missed breaks.
    EXPECT_GE(h, 4 * lineHeight);
    EXPECT_EQ(h % lineHeight, 0);
    EXPECT_EQ(measure.bottom, 10 + h);
    EXPECT_LE(measure.right, 10 + wordWidth + 5);
    EXPECT_FALSE(inkBox(image)); // measuring draws nothing

    Rectangle box{10, 10, 10 + wordWidth + 5, 10 + h};
    // Drawing must break the lines as measuring did, or the returned height would differ.
    EXPECT_EQ(port.drawText(text, box, DT_WORDBREAK), h);
    std::optional<Rectangle> ink = inkBox(image);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 10);
    EXPECT_LE(ink->right, box.right);
    EXPECT_LE(ink->bottom, box.bottom);
    EXPECT_GT(ink->bottom, box.bottom - lineHeight); // the last line is used

    // One line, centred both ways; '&' underlines the next character.
    Rectangle single{0, 100, 300, 200};
    // DT_CALCRECT writes into the rectangle it is given, so a copy is passed.
    Rectangle calc = single;
    port.drawText("&Open Base", calc, DT_SINGLELINE | DT_CALCRECT);
    // The left edge is 0, so the right edge is the width itself, and the '&' must not count in it.
    EXPECT_EQ(calc.right, port.textExtent("Open Base").cx);
    QImage line = whiteImage(300, 100);
    ImagePort onLine(line);
    onLine.setFont(Font("Arial", 10));
    Rectangle all{0, 0, 300, 100};
    onLine.drawText("&Open Base", all, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    std::optional<Rectangle> centred = inkBox(line);
    ASSERT_TRUE(centred);
    // Ink covers the glyphs and not the whole text cell, so its middle may lie a few pixels off
    // the box's middle.
    EXPECT_NEAR((centred->left + centred->right) / 2.0, 150, 3);
    EXPECT_NEAR((centred->top + centred->bottom) / 2.0, 50, 4);
}

TEST(PortText, FacesOfTheProgramsResolveToInstalledFaces) {
    EXPECT_EQ(resolveFontFace("Arial"), "Liberation Sans");
    // Names are matched without regard to case.
    EXPECT_EQ(resolveFontFace("times new roman"), "Liberation Serif");
    EXPECT_EQ(resolveFontFace("Courier"), "Liberation Mono");
    EXPECT_EQ(resolveFontFace("Courier New"), "Liberation Mono");
    EXPECT_EQ(resolveFontFace("MS Sans Serif"), "DejaVu Sans");
    // An installed face resolves to itself.
    EXPECT_EQ(resolveFontFace("Liberation Serif"), "Liberation Serif");

    std::vector<FontFaceInfo> faces = enumerateFontFaces();
    auto find = [&](const std::string& n) {
        return std::find_if(faces.begin(), faces.end(), [&](const FontFaceInfo& f) { return f.name == n; });
    };
    // The list offers the names programs ask for as well as the installed faces behind them.
    for (const char* face : {"Arial", "Times New Roman", "Courier", "MS Sans Serif", "Liberation Sans", "DejaVu Sans"}) {
        auto it = find(face);
        ASSERT_NE(it, faces.end()) << face;
        EXPECT_TRUE(it->scalable) << face;
        // A scalable face has no fixed list of heights.
        EXPECT_TRUE(it->charHeights.empty()) << face;
    }
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end(), [](const FontFaceInfo& a, const FontFaceInfo& b) {
        return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive) < 0;
    }));
    // An unknown name still gives a record, one that is not scalable.
    EXPECT_FALSE(fontFaceInfo("No Such Face Anywhere").scalable);
}

TEST(PortText, FontHeightsFollowTheDevice) {
    for (int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        QImage image = whiteImage(10, 10);
        ImagePort port(image, dpi);
        // The class library's font: a size in points is a character height.
        port.setFont(Font("Arial", 12));
        TextMetrics tm = port.textMetrics();
        // Adding 36, half of 72, rounds to the nearest pixel: 12 points give 1188 / 72 = 16 at 96
        // dpi and 3636 / 72 = 50 at 300. Internal leading is taken off because the size excludes
        // it.
        EXPECT_EQ(tm.height - tm.internalLeading, (12 * dpi + 36) / 72);
        // A logical font of positive height asks for that cell height.
        LogFont lf;
        lf.faceName = "Times New Roman";
        lf.height = dpi / 2;
        lf.weight = FW_BOLD;
        port.setFont(Font(lf));
        EXPECT_NEAR(port.textMetrics().height, dpi / 2, 1);
        EXPECT_EQ(port.textMetrics().weight, FW_BOLD);
        // That is 24 pixels at 96 dpi and 75 at 300, again without the internal leading.
        lf.height = -dpi / 4; // and a negative one a character height
        port.setFont(Font(lf));
        EXPECT_EQ(port.textMetrics().height - port.textMetrics().internalLeading, dpi / 4);
    }
    // Stock fonts: the fixed one is monospaced.
    QImage image = whiteImage(10, 10);
    ImagePort port(image);
    port.setFont(Font::stock(ANSI_FIXED_FONT));
    EXPECT_EQ(port.textExtent("ii").cx, port.textExtent("MM").cx);
    EXPECT_EQ(Font().logFont().weight, FW_BOLD); // the system font
}

TEST(PortText, TextsAreWindows1252) {
    QImage a = whiteImage(100, 40), b = whiteImage(100, 40);
    ImagePort pa(a), pb(b);
    pa.setFont(Font("Arial", 14));
    pb.setFont(Font("Arial", 14));
    pa.textOut(5, 5, "\x80 \xB0"); // euro sign and degree sign
    pb.textOut(5, 5, "? ?");
    // Were the two bytes replaced by question marks on the way, both images would be equal.
    EXPECT_NE(a, b);
    EXPECT_GT(pa.textExtent("\xB0").cx, 0);
}

TEST(PortText, MeasuresKeptFromEarlierPaintsAnswerOnlyForTheSameFontAndResolution) {
    // Each port as a paint makes it, against the width Qt gives at once;
    // the texts measured before stay known from one port to the next.
    struct Measured {
        int kept, direct;
    };
    auto measure = [](int dpi, const Font& font, const char* text) {
        QImage image = whiteImage(400, 100);
        ImagePort port(image, dpi);
        port.setFont(font);
        const int kept = port.textExtent(text).cx;
        // The port's image is the device here, so Qt measures at the same resolution as the port.
        QFontMetrics fm(font.qfont(dpi), &port.image());
        // The texts are plain ASCII, for which Latin-1 and Windows-1252 agree.
        return Measured{kept, fm.horizontalAdvance(QString::fromLatin1(text))};
    };
    const Font small("Arial", 10), large("Arial", 20), italic("Courier", 10, false, true);
    // The later cases differ from the first in size, resolution, font or text.
    struct Case {
        int dpi;
        Font font;
        const char* text;
    } cases[] = {{96, small, "W-0815"}, {96, large, "W-0815"}, {192, small, "W-0815"}, {96, italic, "W-0815"},
                 {96, small, "W-08"}};
    const int first = measure(96, small, "W-0815").direct;
    // The second round asks again once all the other cases have been measured, so an entry mixed
    // up with another would give a wrong width.
    for (int round = 0; round < 2; ++round) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << round << " " << k.dpi << " " << k.text);
            Measured m = measure(k.dpi, k.font, k.text);
            EXPECT_EQ(m.kept, m.direct);
            // Each case but the first is one a key too coarse would mistake.
            if (&k != &cases[0]) {
                // With equal widths a mix-up would pass unnoticed.
                EXPECT_NE(m.direct, first);
            }
        }
    }
}

TEST(QtText, EveryByteCrossesAsItsCharacterAndBack) {
    std::string all;
    // Byte 0 comes first, so the conversion must go by the string's size and not stop at a
    // terminator.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const QString q = toQt(all);
    ASSERT_EQ(q.size(), 256);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(q[i].unicode(), cp1252ToUnicode(static_cast<unsigned char>(i))) << "byte " << i;
    EXPECT_EQ(q, QString::fromStdString(cp1252ToUtf8(all))) << "as through UTF-8";
    // The way back works only if no two bytes share a character, including those Windows-1252
    // leaves unassigned, such as 0x81.
    EXPECT_EQ(fromQt(q), all);
    // Byte 0x80 becomes the euro sign U+20AC, three bytes in UTF-8, while 0xB3 keeps its number as
    // U+00B3.
    EXPECT_EQ(toQt("\x80 m\xB3"), QString::fromUtf8("\xE2\x82\xAC m\xC2\xB3"));
    EXPECT_TRUE(toQt("").isEmpty());
}
