// The table grid: 3 columns x 8190 rows of edit cells under one fixed
// header row, against a Qt table widget holding the same texts under its
// header (row numbers hidden), both in a window of 750 x 550 offscreen with
// a vertical scroll bar only (the three columns fit across, so the Qt table
// shows no horizontal one either).
//
// Phases, each timed for both in turn on a fresh table (the medians of the
// times and of the ratio grid / Qt are the counters):
//   Build:    the grid filled with painting held off; the Qt table with its
//             updates off.
//   Paint:    the first picture of the window.
//   CtrlEnd:  Ctrl+End to the last cell, then a picture.
//   CtrlI:    Ctrl+I on the first row below the header (the grid's
//             insert-row callback makes the 3 cells), then a picture.
// PeakMemory runs each build and first paint in a process of its own.
#include "platform/views/port.h"

#include "bench/common/benchsupport.h"
#include "dataprog/objecttable.h"
#include "dataprog/tabcells.h"
#include "platform/core/strformat.h"
#include "platform/views/appview.h"
#include "platform/views/keycodes.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 8190;
constexpr int kColumns = 3;
const char* const kHeads[] = {"Depth", "Unit", "Comment"};

std::string textOf(int column, int row) {
    switch (column) {
    case 0:
        return formatText("%d.5", row * 3);
    case 1:
        return formatText("U%d", row % 400);
    default:
        return formatText("note %d", row);
    }
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TabEditLine* newEditCell(int column) {
    return new TabEditLine(column == 2 ? 10 : 6, column == 0 ? TabAlignRight : TabAlignLeft);
}

void fillRow(int row, void* client) {
    auto* t = static_cast<ObjectTable*>(client);
    for (int c = 0; c < kColumns; ++c)
        t->setCell(newEditCell(c), c, row);
}

// The grid in its window.
struct Grid {
    Grid() : app("Grid") {
        app.move(0, 0, 750, 550);
        app.show();
        table = std::make_unique<ObjectTable>(&app, WindowPlace::fractions(0, 0, 1, 1),
                                              WS_CHILD | WS_VISIBLE | WS_VSCROLL);
        table->setInsertRowCallback(table.get(), &fillRow);
        settle();
    }
    void build() {
        ObjectTable& t = *table;
        t.enableRedraw(false);
        t.setSize(kColumns, kRows + 1);
        for (int c = 0; c < kColumns; ++c)
            t.setCell(new TabHeader(kHeads[c]), c, 0);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                TabEditLine* e = newEditCell(c);
                e->setText(textOf(c, r).c_str());
                t.setCell(e, c, r);
            }
        t.setFixedRows(1);
        t.enableRedraw(true);
        t.redraw();
    }
    void picture() { benchmark::DoNotOptimize(table->widget()->grab()); }
    void key(int code) { table->keyDown(code); }

    AppView app;
    std::unique_ptr<ObjectTable> table;
};

// The Qt table widget in its window.
struct QtTable {
    QtTable() {
        window.resize(750, 550);
        table = new QTableWidget(&window);
        table->setGeometry(0, 0, 750, 550);
        table->verticalHeader()->hide();
        window.show();
        settle();
    }
    void build() {
        table->setUpdatesEnabled(false);
        table->setColumnCount(kColumns);
        table->setRowCount(kRows);
        QStringList heads;
        for (const char* h : kHeads)
            heads << QString::fromLatin1(h);
        table->setHorizontalHeaderLabels(heads);
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QTableWidgetItem(QString::fromStdString(textOf(c, r)));
                if (c == 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(r - 1, c, item);
            }
        table->setUpdatesEnabled(true);
        table->setCurrentCell(0, 0);
    }
    void picture() { benchmark::DoNotOptimize(window.grab()); }
    void key(int qtKey, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, qtKey, mods);
        QCoreApplication::sendEvent(table, &e);
    }
    void insertAtTop() {
        int row = std::max(table->currentRow(), 0);
        table->insertRow(row);
        for (int c = 0; c < kColumns; ++c)
            table->setItem(row, c, new QTableWidgetItem());
        table->setCurrentCell(row, table->currentColumn() < 0 ? 0 : table->currentColumn());
    }

    QWidget window;
    QTableWidget* table = nullptr;
};

double seconds(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration sets both tables up afresh (untimed, through `ready`),
// then times the phase for both, in turn first.
void paired(benchmark::State& state, const std::function<void(Grid&)>& gridReady,
            const std::function<void(Grid&)>& gridPhase,
            const std::function<void(QtTable&)>& qtReady,
            const std::function<void(QtTable&)>& qtPhase) {
    std::vector<double> grid, qt, ratio;
    bool gridFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Grid>();
        auto q = std::make_unique<QtTable>();
        gridReady(*g);
        qtReady(*q);
        settle();
        state.ResumeTiming();
        double a = 0, b = 0;
        if (gridFirst) {
            a = seconds([&] { gridPhase(*g); });
            b = seconds([&] { qtPhase(*q); });
        } else {
            b = seconds([&] { qtPhase(*q); });
            a = seconds([&] { gridPhase(*g); });
        }
        gridFirst = !gridFirst;
        grid.push_back(a);
        qt.push_back(b);
        ratio.push_back(a / b);
        state.PauseTiming();
        g.reset();
        q.reset();
        settle();
        state.ResumeTiming();
    }
    state.counters["grid_ms"] = median(grid) * 1000;
    state.counters["qt_ms"] = median(qt) * 1000;
    state.counters["ratio"] = median(ratio);
}

void nothing(Grid&) {}
void nothingQt(QtTable&) {}
void built(Grid& g) {
    g.build();
    g.picture();
    g.table->setCurrentCell(0, 1);
}
void builtQt(QtTable& q) {
    q.build();
    q.picture();
}

void BM_Build(benchmark::State& state) {
    paired(
        state, nothing, [](Grid& g) { g.build(); }, nothingQt, [](QtTable& q) { q.build(); });
}

void BM_FirstPaint(benchmark::State& state) {
    paired(
        state, [](Grid& g) { g.build(); }, [](Grid& g) { g.picture(); },
        [](QtTable& q) { q.build(); }, [](QtTable& q) { q.picture(); });
}

void BM_CtrlEndAndRepaint(benchmark::State& state) {
    paired(
        state, built,
        [](Grid& g) {
            g.key(int(KEY_CTRL) | int(VK_END));
            g.picture();
        },
        builtQt,
        [](QtTable& q) {
            q.key(Qt::Key_End, Qt::ControlModifier);
            q.picture();
        });
}

void BM_CtrlIAtTheTop(benchmark::State& state) {
    paired(
        state, built,
        [](Grid& g) {
            g.key(int(KEY_CTRL) | 'I');
            g.picture();
        },
        builtQt,
        [](QtTable& q) {
            q.insertAtTop();
            q.picture();
        });
}

void BM_PeakMemory(benchmark::State& state) {
    peakMemoryPair(state, "tablegrid_bench", "grid", "qt");
}

} // namespace

BENCHMARK(BM_Build)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlEndAndRepaint)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlIAtTheTop)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const std::string windows = benchWorkDir();
    setenv("VEK_WINDIR", windows.c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    {
        QApplication app(argc, argv);
        if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
            std::string which = argv[1] + 13;
            if (which == "grid") {
                Grid g;
                g.build();
                g.picture();
            } else if (which == "qt") {
                QtTable q;
                q.build();
                q.picture();
            }
        } else {
            benchmark::Initialize(&argc, argv);
            if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(benchWorkDir(), ec);
    return 0;
}
