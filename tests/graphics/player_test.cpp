// The player: recorded drawings stored, reopened, appended to and played
// into drawing fields on pictures, paper and PDF; the line style of the
// pen, curves, texts at their recorded angles, and damaged streams.
#include "drawfield_fixture.h"

#include "graphics/drawops.h"
#include "graphics/pattern.h"
#include "graphics/polypoly.h"
#include "objbase/namedobj.h"
#include "platform/core/profile.h"
#include "platform/views/pdfpages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

// A solid fill without outline, recorded.
void recordFill(OBaseDrawing& d, ColorRef colour, int x1, int y1, int x2, int y2) {
    d.setPen(0, 5, 0);
    d.setFillColors(rgb(1, 2, 3), colour);
    d.rectangle(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                static_cast<int16_t>(y2));
}

} // namespace

// Field at (100, 200), 500 x 300; drawing 300 x 200 with a red square at
// its origin, a green one in its far corner and, appended after it was
// stored and reopened, a blue one at (100, 50).
TEST_F(DrawFieldTest, StoredDrawingReopenedAppendedAndPlayedWhereItMaps) {
    {
        OBaseDrawing drawing;
        drawing.setSize(300, 200);
        recordFill(drawing, kRed, 0, 0, 9, 9);
        recordFill(drawing, kGreen, 290, 190, 299, 199);
        ASSERT_EQ(saveObjectAs("Sample", drawing), 1);
    }
    {
        OBaseDrawing again(lookupObject("Sample"));
        int w = 0, h = 0;
        again.size(w, h);
        EXPECT_EQ(w, 300);
        EXPECT_EQ(h, 200);
        recordFill(again, kBlue, 100, 50, 109, 59);
    }
    struct Case {
        int rotation, zoom;
        Rectangle red, green, blue;
        int redPixels;
    };
    const Case cases[] = {
        {0, 1, {200, 441, 210, 451}, {490, 251, 500, 261}, {300, 391, 310, 401}, 100},
        // Drawing x 0 lies on the field's bottom edge, just outside its clip.
        {1, 1, {441, 491, 451, 500}, {251, 201, 261, 211}, {391, 391, 401, 401}, 90},
        {2, 1, {491, 250, 501, 260}, {201, 440, 211, 450}, {391, 300, 401, 310}, 100},
        {3, 1, {250, 200, 260, 210}, {440, 490, 450, 500}, {300, 300, 310, 310}, 100},
        {0, 2, {400, 882, 419, 901}, {980, 502, 999, 521}, {600, 782, 619, 801}, 19 * 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " zoom " << c.zoom);
        Form form;
        DrawField* f = addField(form, 100, 200, 500, 300);
        f->setName("Sample");
        f->rotate(c.rotation);
        form.setZoom(c.zoom, 1);
        form.bindDrawings();
        ASSERT_NE(f->drawingRef(), 0);
        QImage image = drawn(form, 700 * c.zoom, 600 * c.zoom);
        EXPECT_EQ(boxOfColour(image, kRed), c.red);
        EXPECT_EQ(boxOfColour(image, kGreen), c.green);
        EXPECT_EQ(boxOfColour(image, kBlue), c.blue);
        EXPECT_EQ(countColour(image, kRed), c.redPixels);
        EXPECT_EQ(f->clipDepth(), 0);
    }
    // The drawing plays as often as it is drawn; what it selected is gone
    // from the port afterwards.
    Form form;
    DrawField* f = addField(form, 100, 200, 500, 300);
    f->setName("Sample");
    form.bindDrawings();
    QImage image = whiteImage(700, 600);
    ImagePort display(image, 254);
    form.openPortOn(&display);
    form.port()->setPen(Pen(3, PS_DOT, kCyan));
    form.draw();
    form.draw();
    EXPECT_EQ(form.port()->pen(), Pen(3, PS_DOT, kCyan));
    EXPECT_EQ(form.port()->rop2(), R2_COPYPEN);
    form.closePort();
    EXPECT_EQ(countColour(image, kRed), 100);
}

TEST_F(DrawFieldTest, DrawingLargerThanItsFieldIsCutNotMoved) {
    OBaseDrawing drawing;
    drawing.setSize(800, 600);
    recordFill(drawing, kRed, -100, -100, 900, 700);
    recordFill(drawing, kGreen, 0, 0, 9, 9);
    Form form;
    DrawField* f = addField(form, 100, 200, 500, 300);
    f->setDrawing(&drawing);
    QImage image = drawn(form, 800, 700);
    EXPECT_EQ(boxOfColour(image, kRed), (Rectangle{100, 200, 600, 500}));
    // Drawing y 0 lies on the field's bottom edge, just outside it.
    EXPECT_EQ(boxOfColour(image, kGreen), (Rectangle{100, 491, 110, 500}));
}

TEST_F(DrawFieldTest, PenStyleStateDashesLinesAndCurves) {
    OBaseDrawing drawing;
    drawing.setSize(400, 100);
    // Before any pen: solid, with the pen the field selected.
    drawing.moveTo(0, 90);
    drawing.lineTo(100, 90);
    drawing.setPen(0, 101, kBlack);
    drawing.moveTo(0, 70);
    drawing.lineTo(100, 70);
    drawing.quadraticCurve(0, 50, 100, 50, 200, 50);
    drawing.setPen(0, 0, kBlack);
    drawing.moveTo(0, 30);
    drawing.lineTo(100, 30);
    Form form;
    DrawField* f = addField(form, 0, 0, 400, 100);
    f->setDrawing(&drawing);
    QImage image = whiteImage(400, 100);
    {
        ImagePort display(image, 254);
        form.openPortOn(&display);
        drawing.play(*f);
        form.closePort();
    }
    const std::string row101 = std::string(20, '#') + std::string(10, '.') + std::string(20, '#') +
                               std::string(10, '.') + std::string(5, '#') + std::string(10, '.');
    EXPECT_EQ(inkRow(image, 10, 0, 100), std::string(100, '#'));
    EXPECT_EQ(inkRow(image, 30, 0, 100), (row101 + row101).substr(0, 100));
    // The dash state runs on from the line into the curve.
    std::string curve = (row101 + row101 + row101 + row101).substr(100 % 75, 200);
    EXPECT_EQ(inkRow(image, 50, 0, 200), curve);
    EXPECT_EQ(inkRow(image, 70, 0, 100), std::string(100, '#'));
}

TEST_F(DrawFieldTest, CurvesEndWhereTheirSegmentsEnd) {
    Form form;
    DrawField* f = addField(form, 0, 0, 1000, 500);
    QImage image = whiteImage(1000, 500);
    ImagePort display(image, 254);
    form.openPortOn(&display);
    f->setPen(0, 0, kBlack);
    OBaseDrawing::playQuadraticCurve(0, 0, 100, 0, 200, 0, 0, *f);
    EXPECT_EQ(f->currentX(), 200);
    // 14 segments: t grows by repeated addition of 1/14 and ends just
    // below 1, so the last point falls a unit short in x.
    OBaseDrawing::playQuadraticCurve(0, 0, 0, 400, 400, 400, 0, *f);
    EXPECT_EQ(f->currentX(), 399);
    EXPECT_EQ(f->currentY(), 400);
    OBaseDrawing::playCubicCurve(600, 0, 600, 300, 900, 300, 900, 0, 0, *f);
    EXPECT_NEAR(f->currentX(), 900, 1);
    EXPECT_NEAR(f->currentY(), 0, 1);
    form.closePort();
    // The cubic's bulge: its top at three quarters of the control height.
    auto ink = inkBox(part(image, 550, 0, 1000, 500));
    ASSERT_TRUE(ink);
    EXPECT_NEAR(500 - ink->top, 225, 1);
}

TEST_F(DrawFieldTest, RecordedAnglesPlayAsRecorded) {
    Form form;
    DrawField* f = addField(form, 0, 0, 100, 100);
    QImage image = whiteImage(100, 100);
    ImagePort display(image, 254);
    form.openPortOn(&display);
    // Every angle a stream can hold within a turn either way.
    int wrong = 0;
    for (int tenths = -3600; tenths <= 3600; ++tenths) {
        f->textOut("", 0, 0, 20, static_cast<float>(tenths * 0.1), 0);
        if (form.port()->fontDescription().escapement != tenths) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // And through a recorded stream: 0.7 degrees is kept as 7 tenths.
    OBaseDrawing drawing;
    drawing.setSize(100, 100);
    drawing.textOut("A", 10, 10, 20, 0.7f, 0);
    std::vector<uint8_t> bytes = drawing.operationBytes();
    ASSERT_EQ(bytes.size(), 14u);
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 7);
    drawing.play(*f);
    EXPECT_EQ(form.port()->fontDescription().escapement, 7);
    form.closePort();
}

// Streams a damaged data base might hold. Each plays what it can, reads
// nothing outside its bytes and leaves the field's clip as it found it.
TEST_F(DrawFieldTest, DamagedStreamsPlayWhatTheyCan) {
    auto ops = [](auto build) {
        DrawOpWriter w;
        build(w);
        return w.bytes;
    };
    auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<uint8_t> move = ops([](DrawOpWriter& w) { w.move(12, 34); });
    std::vector<uint8_t> cutPolygon = ops([](DrawOpWriter& w) { w.polygon(PointArray{{0, 0}, {50, 0}, {50, 50}}); });
    cutPolygon[1] = 0xE8; // 1000 points said, three there
    cutPolygon[2] = 0x03;
    std::vector<uint8_t> cutText = ops([](DrawOpWriter& w) { w.text(DrawOp::Text, "Wells", 10, 10, 30, 0, 0); });
    cutText.resize(6);
    const std::vector<uint8_t> cubic = ops([](DrawOpWriter& w) { w.cubicCurve(0, 0, 10, 90, 90, 90, 100, 0); });
    const std::vector<uint8_t> bigRed = ops([](DrawOpWriter& w) {
        w.pen(0, 5, 0);
        w.fillColors(0, rgb(255, 0, 0));
        w.rectangle(-1000, -1000, 1000, 1000);
    });
    const std::vector<uint8_t> pushed = ops([](DrawOpWriter& w) {
        w.pushClipRect(0, 0, 10, 10);
        w.pushClipRect(0, 0, 5, 5);
    });
    const std::vector<uint8_t> pattern = ops([](DrawOpWriter& w) {
        const int16_t xs[] = {0, 5}, ys[] = {0, 5}, codes[] = {2, 1};
        Pattern p(xs, ys, codes, 2);
        w.patternInRect(p, 10, 10, 0, 0, 100, 100);
    });
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::optional<Point> at;      // the current point afterwards
        std::optional<Rectangle> red; // where the red fill shows
    };
    const Point moved{12, 34};
    const Rectangle wholeField{100, 100, 300, 200};
    const std::vector<Case> cases = {
        {"no opcode, then a move", join({0}, move), moved, {}},
        {"opcodes out of range", join({20, 255, 0}, move), moved, {}},
        {"polygon cut short", join(move, cutPolygon), moved, {}},
        {"text cut short", join(move, cutText), {}, {}},
        {"a cubic takes 17 bytes", join(cubic, move), moved, {}},
        {"pops without pushes", join(join({12, 12, 12}, bigRed), move), moved, wholeField},
        {"pushes without pops", join(join(pushed, bigRed), move), moved, Rectangle{100, 195, 105, 200}},
        {"pattern cut in the middle", join(move, std::vector<uint8_t>(pattern.begin(), pattern.end() - 3)), moved,
         {}},
        {"a lone opcode", {9}, Point{0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OBaseDrawing drawing;
        drawing.setSize(200, 100);
        appendRaw(drawing, c.bytes);
        Form form;
        DrawField* f = addField(form, 100, 100, 200, 100);
        f->setDrawing(&drawing);
        QImage image = drawn(form, 400, 300);
        if (c.at) {
            EXPECT_EQ(f->currentX(), c.at->x);
            EXPECT_EQ(f->currentY(), c.at->y);
        }
        EXPECT_EQ(f->clipDepth(), 0);
        EXPECT_EQ(boxOfColour(image, kRed), c.red);
    }
}

TEST_F(DrawFieldTest, PrintedIntoPdf) {
    TempWindowsDir windows;
    const std::string withDrawing = dir.file("drawing.pdf"), without = dir.file("empty.pdf");
    OBaseDrawing drawing;
    drawing.setSize(1000, 800);
    for (int i = 0; i < 50; ++i) {
        drawing.setPen(static_cast<int16_t>(i % 5), static_cast<int16_t>(i % 2 ? 2 : 0), rgb(i * 5, 0, 0));
        drawing.moveTo(static_cast<int16_t>(i * 20), 0);
        drawing.lineTo(static_cast<int16_t>(1000 - i * 20), 800);
    }
    drawing.setFont("Arial", 1, 0, kBlue);
    drawing.textOut("Printed", 500, 400, 80, 30.0f, 18);
    ScriptedSession quiet("");
    for (const std::string& pdf : {without, withDrawing}) {
        profileWriteString("windows", "Device", "PDF," + pdf, "WIN.INI");
        Form form;
        DrawField* f = addField(form, 100, 100, 1000, 800);
        if (pdf == withDrawing) f->setDrawing(&drawing);
        EXPECT_EQ(form.print(), 1);
        EXPECT_EQ(pdfPages(pdf).size(), 1u);
    }
    EXPECT_GT(std::filesystem::file_size(withDrawing), std::filesystem::file_size(without) + 1000);
    EXPECT_TRUE(quiet.transcript().empty());
}

// A sample drawing of every kind of operation, left as a picture to look at.
TEST_F(DrawFieldTest, SampleDrawingLeavesAPicture) {
    OBaseDrawing d;
    d.setSize(1800, 1200);
    d.setPen(6, 0, rgb(0, 0, 128));
    d.setBrush(0, rgb(230, 240, 255), 0);
    d.rectangle(20, 20, 1780, 1180);
    // Dashed lines of every pattern, one continuing the other.
    const int16_t styles[] = {1, 2, 3, 4, 101, 102, 103, 104, 105, 106};
    for (int i = 0; i < 10; ++i) {
        d.setPen(3, styles[i], rgb(20 * i, 80, 200 - 15 * i));
        d.moveTo(80, static_cast<int16_t>(1120 - i * 40));
        d.lineTo(500, static_cast<int16_t>(1120 - i * 40));
        d.lineTo(700, static_cast<int16_t>(1100 - i * 40));
    }
    // A filled polygon, a poly-polygon with a hole, and a pattern fill
    // clipped to a ring.
    d.setPen(4, 0, kBlack);
    d.setFillColors(rgb(255, 200, 0), rgb(255, 200, 0));
    d.polygon(PointArray{{800, 700}, {1100, 1100}, {1400, 700}, {1100, 800}});
    PolyPoly frame;
    addRings(frame, {{{1450, 750}, {1750, 750}, {1750, 1100}, {1450, 1100}},
                     {{1530, 830}, {1670, 830}, {1670, 1020}, {1530, 1020}}});
    d.setBrush(0, rgb(0, 160, 80), 0);
    d.polyPolygon(frame);
    const int16_t hx[] = {0, 40, 0, 40}, hy[] = {0, 40, 40, 0}, hc[] = {2, 1, 2, 1};
    Pattern hatch(hx, hy, hc, 4);
    PointArray ring{{100, 100}, {600, 150}, {700, 500}, {300, 650}, {80, 400}};
    d.setPen(1, 0, rgb(160, 0, 0));
    d.fillPolygon(hatch, 40, 40, ring);
    d.setPen(5, 0, rgb(160, 0, 0));
    for (int i = 0; i < 5; ++i) {
        d.moveTo(ring[i].x, ring[i].y);
        d.lineTo(ring[(i + 1) % 5].x, ring[(i + 1) % 5].y);
    }
    // A symbol pattern with a curve piece, curves, and texts.
    const int16_t sx[] = {-30, 0, 30, 0, -30}, sy[] = {0, 50, 0, -50, 0}, sc[] = {2, 0, 1, 0, 1};
    Pattern symbol(sx, sy, sc, 5);
    symbol.setScale(2.0f);
    d.setPen(3, 0, rgb(128, 0, 128));
    d.pattern(symbol, 1000, 400);
    d.setPen(4, 104, rgb(0, 100, 0));
    d.quadraticCurve(800, 100, 1100, 600, 1400, 100);
    d.setPen(4, 0, rgb(0, 0, 200));
    d.cubicCurve(1300, 200, 1400, 650, 1700, -100, 1750, 500);
    d.setFont("Times New Roman", 1, 0, rgb(128, 0, 0));
    d.textOut("Sample drawing", 900, 1150, 70, 0.0f, 2 | 32);
    d.setFont("Arial", 0, 1, kBlack);
    d.textOut("y", 40, 600, 40, 90.0f, 18);
    d.textOut("H", 1200, 300, 50, 0.0f, 1 | 8);
    d.textOutRel("2", 0, -15, 35, 0.0f, 1 | 8);
    d.textOutRel("O", 0, 15, 50, 0.0f, 1 | 8);
    const int16_t px[] = {80, 400, 700}, py[] = {700, 760, 700};
    int segment = 0;
    float fraction = 0;
    d.textAlongPath("along the line", 30, px, py, 3, segment, fraction);
    // Clips: a rectangle inside a rectangle; a pop too many does no harm.
    d.pushClipRect(1450, 100, 1750, 650);
    d.pushClipRect(1500, 150, 1800, 600);
    d.setFillColors(rgb(255, 0, 255), rgb(255, 0, 255));
    d.setPen(0, 5, 0);
    d.rectangle(0, 0, 1800, 1200);
    d.popClip();
    d.popClip();
    d.popClip();
    d.end();
    ASSERT_EQ(saveObjectAs("Sample", d), 1);

    Form form;
    DrawField* f = addField(form, 100, 100, 1800, 1200);
    f->setBorder(4, 1, 1, 1, 1, 10, 10);
    f->setText("Sample");
    f->setName("Sample");
    form.bindDrawings();
    QImage image = drawn(form, 1000, 700, 127);
    const std::string png = binaryDir() + "/player_sample.png";
    EXPECT_TRUE(image.save(QString::fromStdString(png))) << png;
    // The magenta fill lies in both clips only.
    auto magenta = boxOfColour(image, rgb(255, 0, 255));
    ASSERT_TRUE(magenta);
    EXPECT_NEAR(magenta->left, (100 + 1500) / 2, 1);
    EXPECT_NEAR(magenta->right, (100 + 1750) / 2, 1);
    EXPECT_NEAR(magenta->top, (100 + 1200 - 600) / 2, 1);
    EXPECT_NEAR(magenta->bottom, (100 + 1200 - 150) / 2, 1);
    EXPECT_GT(countColour(image, rgb(0, 160, 80)), 1000);
}

namespace {
// Start and length of every run of ink in a row of inkRow.
std::vector<std::pair<int, int>> runs(const std::string& row) {
    std::vector<std::pair<int, int>> r;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i] == '#' && (i == 0 || row[i - 1] != '#')) r.push_back({static_cast<int>(i), 0});
        else if (row[i] != '#' && i > 0 && row[i - 1] == '#') r.back().second = static_cast<int>(i) - r.back().first;
    if (!row.empty() && row.back() == '#') r.back().second = static_cast<int>(row.size()) - r.back().first;
    return r;
}

// The paths a page strokes (S), each as its operators: "m", "l", "h", ...
std::vector<std::string> strokedPaths(const std::string& contents) {
    std::vector<std::string> paths;
    std::string path;
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
        const std::string op = line.substr(line.find_last_of(' ') + 1);
        if (op == "m" || op == "l" || op == "c" || op == "h" || op == "re") {
            path += op.front();
        } else if (op == "S") {
            paths.push_back(path);
            path.clear();
        } else if (op == "n" || op == "f" || op == "f*" || op == "B" || op == "B*" || op == "b" || op == "s") {
            path.clear();
        }
    }
    return paths;
}
} // namespace

// On paper the device draws a polyline's dashes as its own pattern, one
// line for the whole polyline; where its own dots would show within the
// field's dashes (long dashes), or the axes differ in scale, the field
// draws every dash.
TEST_F(DrawFieldTest, OnPaperTheDeviceDrawsTheFieldsDashes) {
    struct Case {
        int style;
        int dpiX, dpiY;
        int zoom; // percent
        bool byDevice;
    } cases[] = {{101, 254, 254, 100, true}, {2, 254, 254, 100, true},   {103, 300, 300, 37, true},
                 {1, 254, 254, 300, false},  {101, 254, 300, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.dpiX << " x " << c.dpiY << " zoom "
                                        << c.zoom);
        TempDir svgDir;
        const std::string svg = svgDir.file("dashes.svg");
        DrawField::dashState() = DrawField::DashState{2, 0.5f};
        {
            QSvgGenerator generator;
            generator.setFileName(QString::fromStdString(svg));
            generator.setSize(QSize(1200, 600));
            generator.setResolution(c.dpiX);
            QPainter painter(&generator);
            PainterPort display(painter, PortKind::Svg, c.dpiX, c.dpiY, QSize(1200, 600));
            Form form;
            form.setZoom(c.zoom, 100);
            DrawField* f = addField(form, 0, 0, 300, 150);
            form.openPortOn(&display);
            PointArray points;
            for (ShortPoint p : {ShortPoint{150, 20}, ShortPoint{150, 120}, ShortPoint{280, 10}}) points.add(p);
            f->setPen(0, c.style < 100 ? c.style : DrawField::kSolid, kBlack);
            f->moveTo(10, 20);
            f->polylineStyled(points, c.style);
            EXPECT_EQ(f->currentX(), 280);
            form.closePort();
        }
        std::ifstream in(svg);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t paths = 0;
        for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) ++paths;
        const bool dashArray = text.find("stroke-dasharray") != std::string::npos;
        EXPECT_GE(paths, 1u);
        EXPECT_EQ(paths == 1 && dashArray, c.byDevice) << paths << " paths\n" << text;
    }
}

namespace {

// Whether the content sets a dash pattern, "[on off ...]phase d" ending a
// line.
bool holdsDashPattern(const std::string& contents) {
    auto digit = [&](size_t i) { return i < contents.size() && std::isdigit(static_cast<unsigned char>(contents[i])); };
    for (size_t open = contents.find('['); open != std::string::npos; open = contents.find('[', open + 1)) {
        if (!digit(open + 1)) continue;
        const size_t close = contents.find(']', open);
        if (close == std::string::npos) return false;
        size_t i = close + 1;
        while (digit(i) || (i < contents.size() && (contents[i] == '-' || contents[i] == '.'))) ++i;
        const size_t blanks = i;
        while (i < contents.size() && contents[i] == ' ') ++i;
        if (blanks > close + 1 && i > blanks && contents.compare(i, 2, "d\n") == 0) return true;
    }
    return false;
}

} // namespace

// On a printed page a dashed line is stroked as open lines: as one line
// with the device's own pattern where the field's dashes allow it, else
// every dash a move and a line, in one stroke; never as closed rings.
TEST_F(DrawFieldTest, OnPaperDashesReachThePageAsOpenStrokes) {
    struct Case {
        int dpiX, dpiY;
        bool byDevice;
    } cases[] = {{300, 300, true}, {300, 600, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiX << " x " << c.dpiY);
        TempDir dir;
        const std::string pdf = dir.file("dashes.pdf");
        {
            QPdfWriter writer(QString::fromStdString(pdf));
            writer.setResolution(c.dpiX);
            QPainter painter(&writer);
            PainterPort display(painter, PortKind::Printer, c.dpiX, c.dpiY, QSize(2400, 3000));
            Form form;
            DrawField* f = addField(form, 0, 0, 1000, 500);
            form.openPortOn(&display);
            PointArray points;
            for (ShortPoint p : {ShortPoint{500, 100}, ShortPoint{900, 300}}) points.add(p);
            f->setPen(0, DrawField::kSolid, kBlack);
            f->moveTo(100, 100);
            f->polylineStyled(points, 101);
            form.closePort();
        }
        const std::string contents = pdfContents(pdf);
        const std::vector<std::string> paths = strokedPaths(contents);
        ASSERT_EQ(paths.size(), 1u) << contents;
        const std::string& path = paths.front();
        EXPECT_EQ(path.find('h'), std::string::npos) << contents;
        // A dash pattern set: "[on off ...]phase d".
        const bool pattern = holdsDashPattern(contents);
        if (c.byDevice) {
            EXPECT_EQ(path, "mll") << contents;
            EXPECT_TRUE(pattern) << contents;
        } else {
            // 847 units of dashes 20, 20 and 5 in 75.
            EXPECT_FALSE(pattern) << contents;
            const size_t dashes = path.size() / 2;
            EXPECT_GE(dashes, 30u) << contents;
            std::string pieces;
            for (size_t i = 0; i < dashes; ++i) pieces += "ml";
            EXPECT_EQ(path, pieces) << contents;
        }
    }
}

// On paper lines in a row go to the device as one shape: the same dashes
// at the same places, the dash state and the current point as line by line.
TEST_F(DrawFieldTest, OnPaperLinesInARowAreOneShape) {
    OBaseDrawing drawing;
    drawing.setSize(200, 100);
    // Dashed by the field over a solid device pen, then over the device's
    // own dots, which do not show within dashes that short.
    drawing.setPen(0, 101, kBlack);
    drawing.moveTo(0, 90);
    drawing.lineTo(26, 90);
    drawing.lineTo(52, 90);
    drawing.lineTo(52, 70);
    drawing.lineTo(199, 70);
    drawing.setPen(0, 2, kBlack);
    drawing.moveTo(0, 30);
    drawing.lineTo(26, 30);
    drawing.lineTo(80, 30);
    drawing.setPen(0, 0, kBlack);
    drawing.moveTo(0, 50);
    drawing.lineTo(40, 50);
    drawing.lineTo(80, 50);
    drawing.setPen(0, 5, kBlack);
    drawing.lineTo(120, 50);
    drawing.setPen(0, 0, kBlack);
    drawing.lineTo(150, 50);
    struct Result {
        QImage image;
        int x = 0, y = 0, element = 0;
        float fraction = 0;
    };
    auto play = [&](bool paper) {
        Result r{whiteImage(200, 100)};
        DrawField::dashState() = DrawField::DashState();
        QPainter painter(&r.image);
        PainterPort display(painter, paper ? PortKind::Printer : PortKind::Image, 254, 254, QSize(200, 100));
        Form form;
        DrawField* f = addField(form, 0, 0, 200, 100);
        form.openPortOn(&display);
        drawing.play(*f);
        r.x = f->currentX();
        r.y = f->currentY();
        r.element = DrawField::dashState().element;
        r.fraction = DrawField::dashState().fraction;
        form.closePort();
        return r;
    };
    Result paper = play(true), picture = play(false);
    EXPECT_EQ(paper.x, 150);
    EXPECT_EQ(paper.y, 50);
    EXPECT_EQ(paper.x, picture.x);
    EXPECT_EQ(paper.element, picture.element);
    EXPECT_FLOAT_EQ(paper.fraction, picture.fraction);
    // Solid lines and the field's dashes, drawn by the device as its own
    // pattern, come out the same.
    for (int row : {10, 30, 50, 70}) {
        EXPECT_EQ(inkRow(paper.image, row, 0, 200), inkRow(picture.image, row, 0, 200)) << "row " << row;
        if (row != 50) {
            EXPECT_GE(runs(inkRow(paper.image, row, 0, 200)).size(), 2u) << "row " << row;
        }
    }
}
