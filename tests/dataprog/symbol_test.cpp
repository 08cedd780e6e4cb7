// Point symbols: segments and their tables, positions, quarter arcs, the end
// of a definition, the port and the recorded drawing; a symbol recorded into
// a drawing is played into symbol_sample.png in the build folder.
#include "platform/views/port.h"

#include "dataprog/symbol.h"

#include "dataprog/rdm_fixture.h"
#include "graphics/drawfield_fixture.h"
#include "graphics/drawsink.h"
#include "graphics/obasedrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

Symbol symbolOf(const Bytes& def) { return Symbol(def.data(), static_cast<int>(def.size())); }

uint8_t b(int v) { return static_cast<uint8_t>(static_cast<int8_t>(v)); }

Lines recorded(Symbol& s, int x, int y) {
    OBaseDrawing drawing;
    s.drawInto(drawing, x, y);
    Bytes ops = drawing.operationBytes();
    TextSink sink;
    readDrawOps(ops.data(), ops.size(), sink);
    return sink.lines;
}

class SymbolPictureTest : public DrawFieldTest {
protected:
    void TearDown() override {
        dropUnits();
        DrawFieldTest::TearDown();
    }
};

} // namespace

TEST(Symbol, SegmentsAreLimitedAndTheTablesEndOnAQuarter) {
    Symbol s;
    EXPECT_EQ(s.segments(), 8);
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_EQ(s.length(), 0);
    for (auto [asked, got] : {std::pair{0, 1}, {25, 10}, {-3, 1}, {4, 4}}) {
        s.setSegments(asked);
        EXPECT_EQ(s.segments(), got) << asked;
        EXPECT_EQ(s.sine[got - 1], 1.0f);
        EXPECT_EQ(s.oneMinusCos[got - 1], 1.0f);
    }
    s.setSegments(2);
    EXPECT_FLOAT_EQ(s.sine[0], 0.70710677f);
    EXPECT_FLOAT_EQ(s.oneMinusCos[0], 1 - 0.70710677f);
}

struct TransformCase {
    float scale;
    int dx, dy;
    ShortPoint want;
};

TEST(Symbol, TransformRoundsByTheSignOfTheOffset) {
    const std::vector<TransformCase> cases = {
        {1.0f, 0, 0, {99, 100}},   // zero offsets count as negative
        {1.0f, 3, 2, {103, 97}},
        {1.0f, -3, -2, {96, 102}},
        {2.5f, 3, -1, {108, 103}}, // 107.5 + 0.5, 102.5 + 0.5, cut
        {0.5f, -1, 1, {99, 99}},   // 99.5 - 0.5, 99.5 - 0.5
    };
    for (const TransformCase& c : cases) {
        Symbol s;
        s.setScale(c.scale);
        ShortPoint p = s.transform(c.dx, c.dy, {100, 100});
        EXPECT_EQ(p, c.want) << c.scale << " " << c.dx << " " << c.dy;
    }
}

TEST(Symbol, AQuarterArcEndsExactlyAtItsEnd) {
    Symbol s;
    // P, C, E at (10, 0), (10, 10), (0, 10) from the origin (100, 100), y up.
    ShortPoint o{100, 100};
    ShortPoint p = s.transform(10, 0, o), c = s.transform(10, 10, o), e = s.transform(0, 10, o);
    PointArray points;
    s.arcPoints(p, c, e, points);
    ASSERT_EQ(points.count(), 8);
    EXPECT_EQ(points[7], e);
    // On the circle round P + (E - C) through P, within the cuts.
    const double cx = p.x + e.x - c.x, cy = p.y + e.y - c.y;
    const double r = std::hypot(p.x - cx, p.y - cy);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(std::hypot(points[i].x - cx, points[i].y - cy), r, 1.0) << i;
    // An arc in a general angle: a quarter ellipse, still ending at E.
    PointArray wide;
    s.setSegments(3);
    s.arcPoints({0, 0}, {40, 0}, {40, 20}, wide);
    ASSERT_EQ(wide.count(), 3);
    EXPECT_EQ(wide[2], (ShortPoint{40, 20}));
    EXPECT_EQ(wide[0], (ShortPoint{20, 2})); // sin 30 x 40, (1 - cos 30) x 20
}

TEST_F(ModelTest, TheSymbolDefinitionEndsAtItsFirstEndOpcodeOrItsLength) {
    // A "k" as an operand byte is no end; the real end follows.
    EXPECT_EQ(symbolOf({'d', 'k', 5, 'e', 1, 1, 'k', 'e', 9, 9}).length(), 7);
    EXPECT_EQ(symbolOf({'f', 'k', 'k', 'k', 'k', 'k'}).length(), 6);
    // Without an end the definition is what was given.
    EXPECT_EQ(symbolOf({'d', 1, 2, 'e', 3}).length(), 5);
    EXPECT_EQ(Symbol("xdk").length(), 3) << "a byte that is no opcode is stepped over";
    EXPECT_EQ(Symbol(nullptr).length(), 0);

    // A record cut by the end is not carried out, nothing is read beyond it.
    Symbol cut = symbolOf({'d', 0, 0, 'e', 3});
    EXPECT_EQ(recorded(cut, 100, 100), (Lines{"move 99 100"}));
}

TEST_F(ModelTest, ASymbolIsRecordedIntoADrawingWithYUp) {
    Symbol s = symbolOf({'d', 0, 0, 'e', 3, 2, 'x', 'f', 3, b(-2), 0, b(-2), 'g', 0, 0, 'h', 4, 0,
                         'i', 4, 4, 0, 4, 'j', 'k', 'e', 50, 50});
    s.setSegments(2);
    Lines lines = recorded(s, 100, 100);
    // The polygon's arc gives the point half way and its end.
    EXPECT_EQ(lines, (Lines{"move 99 100", "pen 2 0 0", "line 103 102", "pen 2 0 0", "quad 103 102 103 97 99 97",
                            "polygon 99,100 104,100 102,102 99,104"}));
    EXPECT_EQ(s.current, (ShortPoint{99, 104})) << "the last arc's end";
}

TEST(Symbol, DrawnOnAPortWithItsPenAndBrush) {
    QImage image = whiteImage(60, 60);
    {
        ImagePort port(image, 96);
        ASSERT_TRUE(port.open());
        port.setPen(Pen(1, PS_SOLID, rgb(255, 0, 0)));
        port.setBrush(Brush(rgb(0, 0, 255)));
        // A square outline, then a filled triangle below it.
        Symbol s = symbolOf({'d', b(-10), 10, 'e', 10, 10, 'e', 10, 0, 'e', b(-10), 0, 'e', b(-10), 10,
                             'g', b(-10), b(-5), 'h', 10, b(-5), 'h', 0, b(-20), 'j', 'k'});
        s.drawOnPort(port, 30, 30);
        EXPECT_EQ(port.currentPosition(), (Point{19, 19})) << "the last line's end";
        port.close();
    }
    EXPECT_EQ(pixelAt(image, 30, 19), rgb(255, 0, 0)) << "top edge";
    EXPECT_EQ(pixelAt(image, 30, 37), rgb(0, 0, 255)) << "inside the triangle";
    EXPECT_EQ(pixelAt(image, 30, 25), rgb(255, 255, 255)) << "the square is not filled";
}

// A symbol of arcs and polygons recorded into a drawing and played into a
// drawing field, kept as a picture to look at.
TEST_F(SymbolPictureTest, ASymbolRecordedIntoADrawingPlaysIntoAPicture) {
    OBaseDrawing drawing;
    drawing.setSize(400, 300);
    drawing.setBrush(0, rgb(0, 160, 80), 0);
    drawing.setPen(1, 0, rgb(0, 160, 80));
    // A circle of radius 40 in four quarters, a filled diamond with rounded
    // sides in it, and a cross through the centre.
    Symbol s = symbolOf({'d', 40, 0, 'f', 40, 40, 0, 40, 'f', b(-40), 40, b(-40), 0, 'f', b(-40), b(-40), 0,
                         b(-40), 'f', 40, b(-40), 40, 0, 'g', 20, 0, 'i', 20, 20, 0, 20, 'h', b(-20), 0, 'h', 0,
                         b(-20), 'j', 'd', b(-50), 0, 'e', 50, 0, 'd', 0, b(-50), 'e', 0, 50, 'k'});
    s.setScale(2.5f);
    s.drawInto(drawing, 200, 150);
    Form form;
    DrawField* f = addField(form, 0, 0, 400, 300);
    f->setDrawing(&drawing);
    QImage image = drawn(form, 400, 300);
    const std::string png = binaryDir() + "/symbol_sample.png";
    EXPECT_TRUE(image.save(QString::fromStdString(png))) << png;
    // The cross of half length 125 round (200, 150) spans the black ink,
    // the circle's arcs lie within it; the fill lies in the diamond (y down
    // on the picture).
    auto ink = boxOfColour(image, kBlack);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->left, 75, 3);
    EXPECT_NEAR(ink->right, 325, 3);
    EXPECT_NEAR(ink->top, 25, 3);
    EXPECT_NEAR(ink->bottom, 275, 3);
    EXPECT_NE(inkRow(image, 150 + 30, 290, 306).find('#'), std::string::npos) << "the circle's right side";
    EXPECT_EQ(pixelAt(image, 220, 130), rgb(0, 160, 80)) << "inside the diamond";
    EXPECT_GT(countColour(image, rgb(0, 160, 80)), 2000);
}
