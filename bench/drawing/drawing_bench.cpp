// Recorded drawings: recording a drawing of 100,000 operations into the data
// base, and playing it through a drawing field into a picture and into a
// PDF file, against drawing the same primitives with plain QPainter calls
// (the floor: device coordinates worked out beforehand, no decoding, no
// mapping, no clipping of our own).
//
// The drawing is a plot-like mix: mostly moves and lines, rectangles,
// polygons, fill and pen changes, curves and now and then a text. The
// argument 0 draws it with solid pens only, 1 with a third of the pens
// dashed by the field itself (styles 2 and 101), which the plain drawing
// gives to the device as a dash pattern. The port benchmarks draw the same
// primitives through the drawing layer's port alone, solid, to tell the
// port's share from the player's.
#include "platform/views/port.h"

#include "bench/common/benchsupport.h"
#include "bench/common/plainpainter.h"
#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "platform/core/userio.h"
#include "platform/views/printer.h"

#include <QApplication>
#include <QPainterPath>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kOperations = 100000;
constexpr int kWidth = 1800, kHeight = 1200; // drawing units: 18 x 12 cm
constexpr int kImageDpi = 150;

// One operation of the drawing, as the recorder takes it.
struct Op {
    enum Kind { Pen, Fill, Move, Line, Rect, Polygon, Quad, Text, Font } kind;
    int v[6] = {};
    ColorRef colour = 0;
    std::vector<ShortPoint> points;
};

std::vector<Op> makeOperations(bool dashes) {
    {
        std::mt19937 gen(4711);
        auto x = [&] { return std::uniform_int_distribution<int>(0, kWidth)(gen); };
        auto y = [&] { return std::uniform_int_distribution<int>(0, kHeight)(gen); };
        auto colour = [&] { return static_cast<ColorRef>(std::uniform_int_distribution<int>(0, 0xFFFFFF)(gen)); };
        std::vector<Op> v;
        v.push_back({Op::Font, {}, 0, {}});
        const int styles[] = {0, 0, 0, 0, dashes ? 2 : 0, dashes ? 101 : 0};
        for (int cycle = 0; static_cast<int>(v.size()) < kOperations; ++cycle) {
            // A cycle of 20: a pen, a path of 9 lines, a filled rectangle and
            // polygon, a curve, and a text every tenth cycle.
            v.push_back({Op::Pen, {cycle % 4, styles[cycle % 6]}, colour(), {}});
            v.push_back({Op::Move, {x(), y()}, 0, {}});
            int px = x(), py = y();
            for (int i = 0; i < 9; ++i) {
                px = std::clamp(px + std::uniform_int_distribution<int>(-60, 60)(gen), 0, kWidth);
                py = std::clamp(py + std::uniform_int_distribution<int>(-60, 60)(gen), 0, kHeight);
                v.push_back({Op::Line, {px, py}, 0, {}});
            }
            v.push_back({Op::Fill, {}, colour(), {}});
            int rx = x(), ry = y();
            v.push_back({Op::Rect, {rx, ry, rx + 40, ry + 25}, 0, {}});
            v.push_back({Op::Fill, {}, colour(), {}});
            Op poly{Op::Polygon, {}, 0, {}};
            int cx = x(), cy = y();
            for (int i = 0; i < 6; ++i) {
                double a = i * 3.14159265 / 3;
                poly.points.push_back({static_cast<int16_t>(cx + 30 * std::cos(a)), static_cast<int16_t>(cy + 30 * std::sin(a))});
            }
            v.push_back(poly);
            v.push_back({Op::Pen, {1, 0}, colour(), {}});
            v.push_back({Op::Quad, {x(), y(), x(), y(), x(), y()}, 0, {}});
            v.push_back({Op::Move, {x(), y()}, 0, {}});
            v.push_back({Op::Line, {x(), y()}, 0, {}});
            if (cycle % 10 == 0) v.push_back({Op::Text, {x(), y(), 30, (cycle * 7) % 3600}, 0, {}});
            else v.push_back({Op::Line, {x(), y()}, 0, {}});
            v.push_back({Op::Line, {x(), y()}, 0, {}});
        }
        v.resize(kOperations);
        return v;
    }
}

// The mix with a third of the pen changes dashed (styles 2 and 101, which
// the field draws dash by dash), or with solid pens only.
bool withDashes = true;
const std::vector<Op>& operations() {
    static const std::vector<Op> dashed = makeOperations(true), solid = makeOperations(false);
    return withDashes ? dashed : solid;
}

void record(OBaseDrawing& d) {
    d.setSize(kWidth, kHeight);
    for (const Op& op : operations()) {
        auto s = [&](int i) { return static_cast<int16_t>(op.v[i]); };
        switch (op.kind) {
        case Op::Pen: d.setPen(s(0), s(1), op.colour); break;
        case Op::Fill: d.setFillColors(op.colour, op.colour); break;
        case Op::Move: d.moveTo(s(0), s(1)); break;
        case Op::Line: d.lineTo(s(0), s(1)); break;
        case Op::Rect: d.rectangle(s(0), s(1), s(2), s(3)); break;
        case Op::Polygon: {
            PointArray p(static_cast<int>(op.points.size()));
            for (ShortPoint q : op.points) p.add(q);
            d.polygon(p);
            break;
        }
        case Op::Quad: d.quadraticCurve(s(0), s(1), s(2), s(3), s(4), s(5)); break;
        case Op::Text: d.textOut("Well 12", s(0), s(1), s(2), op.v[3] / 10.0f, 18); break;
        case Op::Font: d.setFont("Arial", 0, 0, 0); break;
        }
    }
    d.end();
}

DBase& dataBase() {
    static DBase* db = [] {
        setUserInterface(&quietUserInterface());
        auto* d = new DBase(benchWorkDir() + "/BENCH.VEK");
        if (d->create() != 1) std::abort();
        currentDataBase = d;
        return d;
    }();
    return *db;
}

// The recorded drawings, stored once.
int32_t storedDrawing() {
    static int32_t refs[2] = {0, 0};
    int32_t& ref = refs[withDashes ? 1 : 0];
    if (ref == 0) {
        dataBase();
        OBaseDrawing d;
        record(d);
        if (saveObjectAs(withDashes ? "Dashed" : "Solid", d) != 1) std::abort();
        ref = d.ref;
    }
    return ref;
}

// A form of one drawing field the size of the drawing, bound to it.
struct DrawingForm {
    Form form;
    DrawField* field;
    explicit DrawingForm(int x = 0, int y = 0) {
        field = new DrawField();
        field->setRect(x, y, kWidth, kHeight);
        field->setBorder(0, 0, 0, 0, 0, 0, 0);
        form.addField(field, true);
        OBaseDrawing d(storedDrawing());
        field->setDrawing(&d);
    }
    ~DrawingForm() { form.markUnchanged(); }
};

// --- the floor: the same primitives on a plain QPainter --------------------------

void plainDraw(QPainter& p, const Mapping& m) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black, 0);
    QBrush brush(Qt::white);
    QFont font("Liberation Sans");
    p.setFont(font);
    QPoint cur;
    int style = 0;
    const double thin = std::max(1.0, m.scale);
    for (const Op& op : operations()) {
        switch (op.kind) {
        case Op::Pen: {
            QColor c(redOf(op.colour), greenOf(op.colour), blueOf(op.colour));
            style = op.v[1];
            // The field's device width: through the resolution, made odd.
            int w = static_cast<int>((op.v[0] * m.dpi + 127) / 254);
            if (op.v[0] > 0) w |= 1;
            // Ends as the drawing layer draws them: thin lines flat, wide ones round.
            pen = w > 1 ? QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                        : QPen(c, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            if (style == 2) pen.setDashPattern({3 * m.scale / pen.widthF(), 10 * m.scale / pen.widthF()});
            if (style == 101)
                pen.setDashPattern({20 / thin, 10 / thin, 20 / thin, 10 / thin, 5 / thin, 10 / thin});
            p.setPen(pen);
            break;
        }
        case Op::Fill:
            brush = QBrush(QColor(redOf(op.colour), greenOf(op.colour), blueOf(op.colour)));
            p.setBrush(brush);
            break;
        case Op::Move: cur = m.at(op.v[0], op.v[1]); break;
        case Op::Line: {
            QPoint to = m.at(op.v[0], op.v[1]);
            p.drawLine(cur, to);
            cur = to;
            break;
        }
        case Op::Rect: p.drawRect(QRect(m.at(op.v[0], op.v[3]), m.at(op.v[2], op.v[1]))); break;
        case Op::Polygon: {
            QPolygon poly;
            for (ShortPoint q : op.points) poly << m.at(q.x, q.y);
            p.drawPolygon(poly);
            break;
        }
        case Op::Quad: {
            QPainterPath path(m.at(op.v[0], op.v[1]));
            path.quadTo(m.at(op.v[2], op.v[3]), m.at(op.v[4], op.v[5]));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.setBrush(brush);
            cur = m.at(op.v[4], op.v[5]);
            break;
        }
        case Op::Text: {
            font.setPixelSize(std::max(1, static_cast<int>(op.v[2] * m.scale)));
            p.setFont(font);
            p.save();
            p.translate(m.at(op.v[0], op.v[1]));
            p.rotate(-op.v[3] / 10.0);
            p.drawText(QPoint(0, 0), QStringLiteral("Well 12"));
            p.restore();
            break;
        }
        case Op::Font: break;
        }
    }
}

// The same primitives through the drawing layer's port alone (device
// units, solid lines), which tells the port's share from the player's.
void portDraw(Port& port, const Mapping& m) {
    auto at = [&](int x, int y) {
        QPoint p = m.at(x, y);
        return Point{p.x(), p.y()};
    };
    port.setBkMode(TRANSPARENT);
    for (const Op& op : operations()) {
        switch (op.kind) {
        case Op::Pen: {
            int w = static_cast<int>((op.v[0] * m.dpi + 127) / 254);
            if (op.v[0] > 0) w |= 1;
            port.setPen(Pen(w, PS_SOLID, op.colour));
            break;
        }
        case Op::Fill: port.setBrush(Brush(op.colour)); break;
        case Op::Move: {
            Point p = at(op.v[0], op.v[1]);
            port.moveTo(p.x, p.y);
            break;
        }
        case Op::Line: {
            Point p = at(op.v[0], op.v[1]);
            port.lineTo(p.x, p.y);
            break;
        }
        case Op::Rect: {
            Point a = at(op.v[0], op.v[3]), b = at(op.v[2], op.v[1]);
            port.rectangle(a.x, a.y, b.x + 1, b.y + 1);
            break;
        }
        case Op::Polygon: {
            std::vector<Point> poly;
            for (ShortPoint q : op.points) poly.push_back(at(q.x, q.y));
            port.polygon(poly);
            break;
        }
        case Op::Quad: {
            Point a = at(op.v[0], op.v[1]);
            port.moveTo(a.x, a.y);
            for (int i = 1; i <= 8; ++i) {
                double t = i / 8.0, u = 1 - t;
                Point q = at(static_cast<int>(u * u * op.v[0] + 2 * t * u * op.v[2] + t * t * op.v[4]),
                             static_cast<int>(u * u * op.v[1] + 2 * t * u * op.v[3] + t * t * op.v[5]));
                port.lineTo(q.x, q.y);
            }
            break;
        }
        case Op::Text: {
            LogFont lf;
            lf.faceName = "Arial";
            lf.height = std::max(1, static_cast<int>(op.v[2] * m.scale));
            lf.escapement = lf.orientation = op.v[3];
            port.setFont(Font(lf));
            Point p = at(op.v[0], op.v[1]);
            port.textOut(p.x, p.y, "Well 12");
            break;
        }
        case Op::Font: break;
        }
    }
}

// --- benchmarks ------------------------------------------------------------------

// On a shared machine the fastest of several runs tells the cost best.
void BM_Record(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    dataBase();
    for (auto _ : state) {
        OBaseDrawing d;
        record(d);
        benchmark::DoNotOptimize(d.ref);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_Record)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

QImage& picture() {
    static QImage image(kWidth * kImageDpi / 254 + 1, kHeight * kImageDpi / 254 + 1, QImage::Format_RGB32);
    return image;
}

void BM_PlayIntoImage(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    storedDrawing();
    DrawingForm f;
    QImage& image = picture();
    ImagePort display(image, kImageDpi);
    f.form.openPortOn(&display);
    for (auto _ : state) {
        image.fill(Qt::white);
        f.form.draw();
    }
    f.form.closePort();
    image.save(QString::fromStdString(benchWorkDir() + "/played.png"));
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlayIntoImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_PlainQPainterIntoImage(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    QImage& image = picture();
    Mapping m{kImageDpi / 254.0, 0, static_cast<int>(kHeight * kImageDpi / 254.0), kImageDpi};
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        plainDraw(p, m);
    }
    image.save(QString::fromStdString(benchWorkDir() + "/plain.png"));
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlainQPainterIntoImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_PlayIntoPdf(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    storedDrawing();
    const std::string path = benchWorkDir() + "/played.pdf";
    for (auto _ : state) {
        // The field lies on the page as the plain drawing does: 1 cm in.
        DrawingForm f(100, 100);
        Printer printer("PDF," + path);
        f.form.openPortOn(&printer);
        f.form.draw();
        f.form.closePort();
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlayIntoPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_PlainQPainterIntoPdf(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    const std::string path = benchWorkDir() + "/plain.pdf";
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(300);
        QPainter p(&writer);
        Mapping m{300 / 254.0, 118, static_cast<int>(118 + kHeight * 300 / 254.0), 300};
        plainDraw(p, m);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlainQPainterIntoPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_PortIntoImage(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    QImage& image = picture();
    Mapping m{kImageDpi / 254.0, 0, static_cast<int>(kHeight * kImageDpi / 254.0), kImageDpi};
    for (auto _ : state) {
        image.fill(Qt::white);
        ImagePort port(image, kImageDpi);
        portDraw(port, m);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PortIntoImage)->Arg(0)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void BM_PortIntoPdf(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    const std::string path = benchWorkDir() + "/port.pdf";
    for (auto _ : state) {
        Printer printer("PDF," + path);
        printer.startDoc();
        Mapping m{300 / 254.0, 118, static_cast<int>(118 + kHeight * 300 / 254.0), 300};
        portDraw(printer, m);
        printer.endDoc();
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PortIntoPdf)->Arg(0)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Recording and playing together, the whole way a diagram takes.
void BM_RecordAndPlayIntoImage(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    dataBase();
    QImage& image = picture();
    for (auto _ : state) {
        OBaseDrawing d;
        record(d);
        Form form;
        auto* field = new DrawField();
        field->setRect(0, 0, kWidth, kHeight);
        field->setBorder(0, 0, 0, 0, 0, 0, 0);
        form.addField(field, true);
        field->setDrawing(&d);
        image.fill(Qt::white);
        ImagePort display(image, kImageDpi);
        form.openPortOn(&display);
        form.draw();
        form.closePort();
        form.markUnchanged();
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_RecordAndPlayIntoImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The player and the plain drawing taken turn about in every iteration, so
// that both meet the same load on a shared machine: the medians of their
// times and of the ratio of each pair.
template <typename Play, typename Plain>
void paired(benchmark::State& state, Play play, Plain plain) {
    std::vector<double> played, plains, ratios;
    bool playFirst = true;
    for (auto _ : state) {
        auto time = [](auto&& f) {
            auto start = std::chrono::steady_clock::now();
            f();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        double a = 0, b = 0;
        if (playFirst) {
            a = time(play);
            b = time(plain);
        } else {
            b = time(plain);
            a = time(play);
        }
        playFirst = !playFirst;
        played.push_back(a);
        plains.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["play_ops_per_s"] = kOperations / median(played);
    state.counters["plain_ops_per_s"] = kOperations / median(plains);
    state.counters["ratio"] = median(ratios);
}

void BM_PairedImage(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    storedDrawing();
    DrawingForm f;
    QImage& image = picture();
    Mapping m{kImageDpi / 254.0, 0, static_cast<int>(kHeight * kImageDpi / 254.0), kImageDpi};
    paired(
        state,
        [&] {
            image.fill(Qt::white);
            ImagePort display(image, kImageDpi);
            f.form.openPortOn(&display);
            f.form.draw();
            f.form.closePort();
        },
        [&] {
            image.fill(Qt::white);
            QPainter p(&image);
            plainDraw(p, m);
        });
}
BENCHMARK(BM_PairedImage)->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_PairedPdf(benchmark::State& state) {
    withDashes = state.range(0) != 0;
    storedDrawing();
    const std::string played = benchWorkDir() + "/played.pdf", plainPath = benchWorkDir() + "/plain.pdf";
    paired(
        state,
        [&] {
            DrawingForm f(100, 100);
            Printer printer("PDF," + played);
            f.form.openPortOn(&printer);
            f.form.draw();
            f.form.closePort();
        },
        [&] {
            QPdfWriter writer(QString::fromStdString(plainPath));
            writer.setResolution(300);
            QPainter p(&writer);
            Mapping m{300 / 254.0, 118, static_cast<int>(118 + kHeight * 300 / 254.0), 300};
            plainDraw(p, m);
        });
}
BENCHMARK(BM_PairedPdf)->Arg(0)->Arg(1)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const std::string windows = benchWorkDir();
    setenv("VEK_WINDIR", windows.c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (currentDataBase) currentDataBase->close();
    // VEK_BENCH_KEEP keeps the pictures and files drawn, to look at.
    if (std::getenv("VEK_BENCH_KEEP")) return 0;
    std::error_code ec;
    std::filesystem::remove_all(benchWorkDir(), ec);
    return ec ? 1 : 0;
}
