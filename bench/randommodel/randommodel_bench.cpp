// Make Random over a working set of 8190 wells against SQLite on the same
// work:
//   (a) Make Random: every well of the working set loaded and its X, Y and
//       variable read, the model built and stored as a random model (the
//       save is declined, so the model goes again); SQLite reads the same
//       three values of the 8190 rows by key in key order;
//   (b) the model of 8190 points stored as a random model and loaded back;
//       SQLite writes the 8190 points in one transaction and reads them back;
//   (c) the peak memory of a process doing (a) and (b).
// SQLite runs with synchronous=OFF, since the engine does not sync either.
#include "platform/views/port.h"

#include "bench/common/benchsupport.h"
#include "bench/common/sqlitesupport.h"
#include "dataprog/fileeditor.h"
#include "dataprog/obaseefile.h"
#include "objbase/index.h"
#include "dataprog/obrdm.h"
#include "dataprog/rdm.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/obasexfile.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWells = 8190;

std::string inputPath() { return benchWorkDir() + "/wells.mas"; }
std::string vekPath() { return benchWorkDir() + "/RANDOM.VEK"; }
std::string sqlitePath() { return benchWorkDir() + "/random.sqlite"; }

std::string line(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

std::string structure() {
    return line("Well Ident", "10 Well") + line("X", "12 Num(Und) Fixed 2") + line("Y", "12 Num(Und) Fixed 2") +
           line("Z", "9 Num(Dim) Fixed 2 m") + line("Aquifer", "12 Char");
}

struct Well {
    std::string id;
    double x, y, z;
};

const std::vector<Well>& wells() {
    static const std::vector<Well> w = [] {
        std::mt19937 gen(4711);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
        std::vector<Well> v;
        for (int i = 0; i < kWells; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "W%05d", i + 1);
            v.push_back({id, pick(100000, 9999999) / 100.0, pick(100000, 9999999) / 100.0, pick(10000, 90000) / 100.0});
        }
        return v;
    }();
    return w;
}

std::string padded(std::string text, int width) {
    text.resize(static_cast<size_t>(width), ' ');
    for (char& ch : text)
        if (ch == ' ') ch = '_';
    return text;
}

void writeInput() {
    std::ofstream out(inputPath(), std::ios::binary);
    out << "<Well Ident> <X> <Y> <Z> <Aquifer> \r\n";
    char b[128];
    for (const Well& w : wells()) {
        std::snprintf(b, sizeof b, "%s %12.2f %12.2f %9.2f %s \r\n", padded(w.id, 10).c_str(), w.x, w.y, w.z,
                      padded("Gravel", 12).c_str());
        out << b;
    }
    out << '\x1a';
}

void setUp() {
    static UnitSys units(false);
    currentUnits = &units;
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        // The settings the program writes at its end stay in the work folder.
        setenv("VEK_WINDIR", benchWorkDir().c_str(), 1);
        unitsBuilder = nullptr;
        units.addUnit("Length", "m", 1.0);
        writeInput();
        // The data base with the master data of every well.
        std::remove(vekPath().c_str());
        DBase db(vekPath());
        currentDataBase = &db;
        db.create();
        {
            std::istringstream in(structure());
            std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "wells.str"));
            saveObjectAs("MasterData", *f);
        }
        {
            OBaseMFile file(lookupObject("MasterData"), "MasterData");
            if (file.importStdAscii(inputPath().c_str()) != kWells) std::abort();
        }
        db.close();
        currentDataBase = nullptr;
        return true;
    }();
    (void)once;
    currentUnits = &units;
}

// The 8190 points as Make Random collects them.
std::unique_ptr<RDM> model() {
    std::vector<float> x, y, v;
    std::vector<const char*> ids;
    for (const Well& w : wells()) {
        x.push_back(static_cast<float>(w.x));
        y.push_back(static_cast<float>(w.y));
        v.push_back(static_cast<float>(w.z));
        ids.push_back(w.id.c_str());
    }
    return std::make_unique<RDM>(x.data(), y.data(), v.data(), ids.data(), kWells);
}

// ------------------------------------------------------------------ engine

// The data program on the data base, as REGISTA opens it.
std::unique_ptr<FileEditor> openProgram() {
    std::string name = vekPath();
    char masterData[] = "MasterData";
    char* args[] = {masterData, nullptr};
    auto app = std::make_unique<FileEditor>(name.c_str(), args);
    app->noRestart = true;
    OBaseEFile* file = app->dataFile();
    if (!file || !file->index || file->index->count() != kWells) {
        std::fprintf(stderr, "the data program has no working set of %d wells (%d)\n", kWells,
                     file && file->index ? file->index->count() : -1);
        std::abort();
    }
    return app;
}

void BM_Vek_MakeRandom(benchmark::State& state) {
    setUp();
    auto app = openProgram();
    for (auto _ : state) app->buildRandomModel("Z");
    state.SetItemsProcessed(state.iterations() * kWells);
    app->quit();
}

void storeAndLoad(const RDM& m) {
    OBRDM stored(m);
    std::unique_ptr<RDM> back = OBRDM(stored.ref).load();
    if (back->count != kWells) std::abort();
    benchmark::DoNotOptimize(back->x.data());
}

void BM_Vek_ModelStoreLoad(benchmark::State& state) {
    setUp();
    DBase db(vekPath());
    currentDataBase = &db;
    db.open();
    auto m = model();
    for (auto _ : state) storeAndLoad(*m);
    db.close();
    currentDataBase = nullptr;
    state.SetItemsProcessed(state.iterations() * kWells);
}

// ------------------------------------------------------------------ SQLite

sqlite3* sqliteOpen() {
    static const bool made = [] {
        std::remove(sqlitePath().c_str());
        sqlite3* db = sqliteOpenUnsynced(sqlitePath());
        check(sqlite3_exec(db,
                           "CREATE TABLE wells(well TEXT PRIMARY KEY, x REAL, y REAL, z REAL, aquifer TEXT) "
                           "WITHOUT ROWID;"
                           "CREATE TABLE points(n INTEGER PRIMARY KEY, well TEXT, x REAL, y REAL, v REAL);"
                           "BEGIN",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO wells VALUES(?,?,?,?,?)", -1, &insert, nullptr), db);
        for (const Well& w : wells()) {
            sqlite3_bind_text(insert, 1, w.id.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 2, w.x);
            sqlite3_bind_double(insert, 3, w.y);
            sqlite3_bind_double(insert, 4, w.z);
            sqlite3_bind_text(insert, 5, "Gravel", -1, SQLITE_STATIC);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
        return true;
    }();
    (void)made;
    return sqliteOpenUnsynced(sqlitePath());
}

// The three values of every well by its key, in key order, into the lists
// of a model.
int sqliteReadByKey(sqlite3* db, std::vector<float>& x, std::vector<float>& y, std::vector<float>& v) {
    sqlite3_stmt* one = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT x, y, z FROM wells WHERE well = ?", -1, &one, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    x.clear();
    y.clear();
    v.clear();
    for (const Well& w : wells()) {
        sqlite3_bind_text(one, 1, w.id.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(one) != SQLITE_ROW) std::abort();
        x.push_back(static_cast<float>(sqlite3_column_double(one, 0)));
        y.push_back(static_cast<float>(sqlite3_column_double(one, 1)));
        v.push_back(static_cast<float>(sqlite3_column_double(one, 2)));
        sqlite3_reset(one);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(one);
    return static_cast<int>(x.size());
}

void sqliteWriteRead(sqlite3* db) {
    check(sqlite3_exec(db, "BEGIN; DELETE FROM points", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO points VALUES(?,?,?,?,?)", -1, &insert, nullptr), db);
    int n = 0;
    for (const Well& w : wells()) {
        sqlite3_bind_int(insert, 1, n++);
        sqlite3_bind_text(insert, 2, w.id.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 3, static_cast<float>(w.x));
        sqlite3_bind_double(insert, 4, static_cast<float>(w.y));
        sqlite3_bind_double(insert, 5, static_cast<float>(w.z));
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* all = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT well, x, y, v FROM points ORDER BY n", -1, &all, nullptr), db);
    std::vector<std::string> ids;
    std::vector<float> x, y, v;
    while (sqlite3_step(all) == SQLITE_ROW) {
        ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
        x.push_back(static_cast<float>(sqlite3_column_double(all, 1)));
        y.push_back(static_cast<float>(sqlite3_column_double(all, 2)));
        v.push_back(static_cast<float>(sqlite3_column_double(all, 3)));
    }
    sqlite3_finalize(all);
    if (x.size() != static_cast<size_t>(kWells)) std::abort();
    benchmark::DoNotOptimize(x.data());
}

void BM_SQLite_ReadByKey(benchmark::State& state) {
    setUp();
    sqlite3* db = sqliteOpen();
    std::vector<float> x, y, v;
    for (auto _ : state)
        if (sqliteReadByKey(db, x, y, v) != kWells) state.SkipWithError("rows missing");
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_SQLite_PointsWriteRead(benchmark::State& state) {
    setUp();
    sqlite3* db = sqliteOpen();
    for (auto _ : state) sqliteWriteRead(db);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kWells);
}

// ------------------------------------------------------------ peak memory

void vekAll() {
    setUp();
    {
        auto app = openProgram();
        app->buildRandomModel("Z");
        storeAndLoad(*model());
        app->quit();
    }
}

void sqliteAll() {
    setUp();
    sqlite3* db = sqliteOpen();
    std::vector<float> x, y, v;
    sqliteReadByKey(db, x, y, v);
    sqliteWriteRead(db);
    sqlite3_close(db);
}

void BM_Vek_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state) kib = childPeakKiB("randommodel_bench", "engine");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void BM_SQLite_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state) kib = childPeakKiB("randommodel_bench", "sqlite");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void removeFiles() {
    for (const std::string& p : {inputPath(), vekPath(), sqlitePath(), benchWorkDir() + "/VEK.INI"})
        std::remove(p.c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_Vek_MakeRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_ReadByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vek_ModelStoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_PointsWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vek_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SQLite_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Both children start the same Qt application, so the difference of
    // their peaks is the work alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    QApplication qapp(qargc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        std::string which = argv[1] + 13;
        if (which == "engine") vekAll();
        if (which == "sqlite") sqliteAll();
        removeFiles();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeFiles();
    return 0;
}
