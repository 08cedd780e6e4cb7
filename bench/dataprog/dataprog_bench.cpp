// The data-program frame on the master data of 8190 wells, offscreen, each
// step paired in every iteration with what plain parts do for the same:
//   (a) open: the frame built and shown with the index list filled and the
//       first record in the entry form; against SQLite opening the table
//       and reading the first row by key, a plain list widget of the 8190
//       keys and raw QPainter drawing the 14 values;
//   (b) store: 100 new wells typed (identifier and location) and stored
//       into 8090, the index then full; against 100 SQLite inserts, the
//       keys added to the list widget and the values drawn;
//   (c) page: PgDn through every well, each record stored before the move
//       and the next one shown; against a SQLite update of each row by key
//       and the read of the next, the list's selection moved and the values
//       drawn;
//   (d) the peak memory of a process doing (a) to (c), of each side.
// The counters give the medians of both sides and of the ratio of each
// pair. Neither side waits for the disk: SQLite runs with synchronous=OFF,
// and the engine keeps its journal and commit points but its flushes
// return at once (a file system without fdatasync), so that the pair
// compares the work of each and not the shared machine's disk.
#include "bench/common/benchsupport.h"
#include "bench/common/qtbenchmain.h"
#include "bench/common/sqlitesupport.h"
#include "bench/common/wellfield.h"
#include "dataprog/editview.h"
#include "dataprog/fileeditor.h"
#include "dataprog/obaseefile.h"
#include "forms/datafield.h"
#include "objbase/dbase.h"
#include "objbase/dbfile.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/ui/indexlistbox.h"
#include "objbase/unitsys.h"
#include "platform/core/paths.h"
#include "platform/core/userio.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QSplitter>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWells = 8190;
constexpr int kNewWells = 100;
constexpr int kColumns = kWellColumns;

std::string wellsPath() { return benchWorkDir() + "/wells.mas"; }
std::string vekPath() { return benchWorkDir() + "/BENCH.VEK"; }
std::string sqlitePath() { return benchWorkDir() + "/bench.sqlite"; }
std::string ident(const char* prefix, int i) { return wellIdent(prefix, i); }

// ------------------------------------------------------------------ frame

// The engine's file calls, without waiting for the disk.
class UnsyncedFileSystem : public DbFileSystem {
public:
    int flush(int) override { return 0; }
    int flushFolder(const std::string&) override { return 0; }
};

class BenchEditor : public FileEditor {
public:
    BenchEditor(const char* name, char** args) : FileEditor(name, args) { noRestart = true; }
};

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

std::unique_ptr<BenchEditor> openFrame() {
    static char masterData[] = "MasterData";
    char* args[] = {masterData, nullptr};
    auto editor = std::make_unique<BenchEditor>(vekPath().c_str(), args);
    editor->show();
    settle();
    return editor;
}

void sendKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

QWidget* typingTarget(BenchEditor& editor) {
    EditView* view = editor.dataFile()->entryWindow();
    return view->isEditing() ? view->editLine()->clientWidget() : view->clientWidget();
}

void frameStore(BenchEditor& editor, int round) {
    OBaseEFile& file = *editor.dataFile();
    EditView& view = *file.entryWindow();
    for (int i = 0; i < kNewWells; ++i) {
        view.activateField(file.dataField("Well Ident"));
        view.editLine()->setText(ident("X", round * kNewWells + i));
        sendKey(view.editLine()->clientWidget(), Qt::Key_Tab);
        view.editLine()->setText("New site");
        if (file.storeRecord() != -1) std::abort();
        settle();
    }
}

void framePage(BenchEditor& editor) {
    editor.dataFile()->navigate(1);
    editor.dataFile()->focusFirstField();
    const int wells = editor.dataFile()->index->count();
    for (int i = 0; i < wells; ++i) {
        sendKey(typingTarget(editor), Qt::Key_PageDown);
        settle();
    }
}

// ------------------------------------------------------------- plain parts

void makeSqliteDataBase(int count) {
    std::remove(sqlitePath().c_str());
    sqlite3* db = sqliteOpenUnsynced(sqlitePath());
    std::string create = "CREATE TABLE wells(c0 TEXT PRIMARY KEY";
    for (int c = 1; c < kColumns; ++c) create += ", c" + std::to_string(c) + " TEXT";
    check(sqlite3_exec(db, (create + ") WITHOUT ROWID").c_str(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO wells VALUES(?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db);
    for (int i = 0; i < count; ++i) {
        const std::vector<std::string> v = wellValues(i);
        for (int c = 0; c < kColumns; ++c) sqlite3_bind_text(insert, c + 1, v[c].c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The record pane: the values drawn with labels in boxes, as the form lays
// out its fields, with nothing but QPainter.
class PlainPane : public QWidget {
public:
    std::vector<std::string> values = std::vector<std::string>(kColumns);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont label("Liberation Sans", 10), value("Liberation Mono", 10);
        for (int c = 0; c < kColumns; ++c) {
            QRect box(10 + (c % 3) * 190, 10 + (c / 3) * 50, 180, 44);
            p.setPen(Qt::black);
            p.drawRect(box);
            p.setFont(label);
            p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, kWellColumnNames[c]);
            p.setFont(value);
            p.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::fromStdString(values[static_cast<size_t>(c)]));
        }
    }
};

struct Plain {
    sqlite3* db = nullptr;
    sqlite3_stmt* byKey = nullptr;
    sqlite3_stmt* nextKey = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    std::unique_ptr<QMainWindow> window;
    QListWidget* list = nullptr;
    PlainPane* pane = nullptr;

    Plain() {
        db = sqliteOpenUnsynced(sqlitePath());
        check(sqlite3_prepare_v2(db, "SELECT * FROM wells WHERE c0 = ?", -1, &byKey, nullptr), db);
        check(sqlite3_prepare_v2(db, "SELECT c0 FROM wells WHERE c0 > ? ORDER BY c0 LIMIT 1", -1, &nextKey, nullptr),
              db);
        std::string set = "UPDATE wells SET c1 = ?2";
        for (int c = 2; c < kColumns; ++c) set += ", c" + std::to_string(c) + " = ?" + std::to_string(c + 1);
        check(sqlite3_prepare_v2(db, (set + " WHERE c0 = ?1").c_str(), -1, &update, nullptr), db);
        check(sqlite3_prepare_v2(db, "INSERT INTO wells(c0, c1) VALUES(?, ?)", -1, &insert, nullptr), db);
        window = std::make_unique<QMainWindow>();
        auto* split = new QSplitter(window.get());
        list = new QListWidget(split);
        // As the frame's list box has it: all lines of one height.
        list->setUniformItemSizes(true);
        pane = new PlainPane();
        split->addWidget(pane);
        window->setCentralWidget(split);
        window->resize(750, 550);
        sqlite3_stmt* keys = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT c0 FROM wells ORDER BY c0", -1, &keys, nullptr), db);
        list->setUpdatesEnabled(false);
        while (sqlite3_step(keys) == SQLITE_ROW)
            list->addItem(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0))));
        list->setUpdatesEnabled(true);
        sqlite3_finalize(keys);
        show(list->item(0)->text().toStdString());
        list->setCurrentRow(0);
        window->show();
        settle();
    }
    ~Plain() {
        for (sqlite3_stmt* s : {byKey, nextKey, update, insert}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    void show(const std::string& key) {
        sqlite3_bind_text(byKey, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(byKey) == SQLITE_ROW)
            for (int c = 0; c < kColumns; ++c) {
                const auto* t = sqlite3_column_text(byKey, c);
                pane->values[static_cast<size_t>(c)] = t ? reinterpret_cast<const char*>(t) : "";
            }
        sqlite3_reset(byKey);
        pane->update();
    }
    void store() {
        for (int c = 1; c < kColumns; ++c)
            sqlite3_bind_text(update, c + 1, pane->values[static_cast<size_t>(c)].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 1, pane->values[0].c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(update), db);
        sqlite3_reset(update);
    }
    void page() {
        for (int i = 0; i < list->count(); ++i) {
            store();
            sqlite3_bind_text(nextKey, 1, pane->values[0].c_str(), -1, SQLITE_TRANSIENT);
            const bool more = sqlite3_step(nextKey) == SQLITE_ROW;
            const std::string next = more ? reinterpret_cast<const char*>(sqlite3_column_text(nextKey, 0)) : "";
            sqlite3_reset(nextKey);
            if (more) {
                show(next);
                list->setCurrentRow(list->currentRow() + 1);
            } else {
                pane->values.assign(kColumns, "");
                pane->update();
                list->setCurrentRow(-1);
            }
            settle();
        }
        show(list->item(0)->text().toStdString());
        list->setCurrentRow(0);
    }
    void storeNew(int round) {
        for (int i = 0; i < kNewWells; ++i) {
            const std::string key = ident("X", round * kNewWells + i);
            pane->values.assign(kColumns, "");
            pane->values[0] = key;
            pane->values[1] = "New site";
            sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "New site", -1, SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
            // In its sorted place, as the index list has it.
            const QString k = QString::fromStdString(key);
            int low = 0, high = list->count();
            while (low < high) {
                const int mid = (low + high) / 2;
                if (list->item(mid)->text() < k) low = mid + 1;
                else high = mid;
            }
            const int at = low;
            list->insertItem(at, k);
            list->setCurrentRow(at);
            pane->update();
            settle();
        }
    }
};

// ---------------------------------------------------------------- pairing

// Both data bases with the first count wells.
void setUp(int count = kWells) {
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        static UnsyncedFileSystem unsynced;
        setDbFileSystem(&unsynced);
        useIndexListBoxes();
        // The units of the template, for the numbers with a unit.
        unitsBuilder = []() -> UnitSys* { return new UnitSys(); };
        return true;
    }();
    (void)once;
    writeWellsFile(wellsPath(), count);
    makeWellsDataBase(vekPath(), wellsPath(), count);
    makeSqliteDataBase(count);
}



// Each iteration times the frame and the plain parts one after the other,
// taking turns at going first.
void report(benchmark::State& state, const std::vector<double>& frame, const std::vector<double>& plain) {
    std::vector<double> ratios;
    for (size_t i = 0; i < frame.size(); ++i) ratios.push_back(frame[i] / plain[i]);
    state.counters["frame_ms"] = median(frame) * 1000;
    state.counters["plain_ms"] = median(plain) * 1000;
    state.counters["ratio"] = median(ratios);
}

void BM_Open(benchmark::State& state) {
    setUp();
    Pairs pairs;
    for (auto _ : state) pairs.run([] { auto editor = openFrame(); }, [] { Plain p; });
    report(state, pairs.frame, pairs.plain);
}
BENCHMARK(BM_Open)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_StoreNewWells(benchmark::State& state) {
    Pairs pairs;
    for (auto _ : state) {
        // The index holds at most 8190 wells: fresh data bases each time.
        state.PauseTiming();
        setUp(kWells - kNewWells);
        auto editor = openFrame();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        pairs.run([&] { frameStore(*editor, 0); }, [&] { p->storeNew(0); });
        state.PauseTiming();
        p.reset();
        editor.reset();
        state.ResumeTiming();
    }
    report(state, pairs.frame, pairs.plain);
    state.SetItemsProcessed(state.iterations() * kNewWells);
}
BENCHMARK(BM_StoreNewWells)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PageThroughAll(benchmark::State& state) {
    setUp();
    auto editor = openFrame();
    Plain p;
    Pairs pairs;
    for (auto _ : state) pairs.run([&] { framePage(*editor); }, [&] { p.page(); });
    report(state, pairs.frame, pairs.plain);
    state.SetItemsProcessed(state.iterations() * kWells);
}
BENCHMARK(BM_PageThroughAll)->Iterations(3)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ peak memory

void frameAll() {
    setUp(kWells - kNewWells);
    auto editor = openFrame();
    frameStore(*editor, 0);
    framePage(*editor);
}

void plainAll() {
    setUp(kWells - kNewWells);
    Plain p;
    p.storeNew(0);
    p.page();
}

void BM_PeakMemory(benchmark::State& state) {
    peakMemoryPair(state, "dataprog_bench", "frame", "plain");
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, [](const std::string& which) {
        if (which == "frame") frameAll();
        if (which == "plain") plainAll();
    });
}
