// The chemistry tables of 8190 wells, each of 20 depths x 11 constituents
// (12 columns with the depths), against SQLite holding the same values as
// one row per well and depth:
//   Store:  every well's table stored (BathoFile::saveTable) in an empty
//           table store; SQLite inserts the rows in one transaction through
//           a prepared statement.
//   Load:   every well made current in random order, its table loaded by
//           the data file's new-record hook; SQLite reads the rows of each
//           well, in the same order, through a prepared statement.
//   LoadReopened: the same load on the data base closed after the store
//           and opened again, as a later session finds the tables.
//   Cwt:    one well of 8190 rows written as a "*.cwt" text and read back
//           (BathoFile::writeTableFile, readTableFile); SQLite stores the
//           same 8190 rows as one well and reads them back.
// Engine and SQLite take turns in every iteration (bench/common/pairs.h).
// PeakMemory runs the store and the load of each in a process of its own.
// SQLite runs with synchronous=OFF, since the engine does not sync either.
#include "bench/common/benchsupport.h"
#include "bench/common/pairs.h"
#include "bench/common/sqlitesupport.h"
#include "chemistry/bathofile.h"
#include "chemistry/conversiontable.h"
#include "dataprog/floatlst.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/obasexfile.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWells = 8190;
constexpr int kDepths = 20;
constexpr int kColumns = 12;
constexpr int kLongRows = 8190;
const char* const kNames[kColumns] = {"Depth", "Ca",   "Mg",  "Na", "K",   "Fe",
                                      "Mn",    "HCO3", "SO4", "Cl", "NO3", "TDS"};

std::string vekPath() {
    return benchWorkDir() + "/CHEM.VEK";
}
std::string sqlitePath() {
    return benchWorkDir() + "/chem.sqlite";
}

std::string wellId(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "W%05d", i + 1);
    return id;
}

// The value of a well's row and column: depths 0.5 m apart, constituents
// with two decimals.
float valueOf(int well, int row, int column) {
    if (column == 0) return 2.5f + 0.5f * static_cast<float>(row);
    return static_cast<float>((well * 37 + row * 11 + column * 5) % 50000) / 100.0f;
}

const std::vector<int>& randomOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> o(kWells);
        for (int i = 0; i < kWells; ++i)
            o[static_cast<size_t>(i)] = i;
        std::shuffle(o.begin(), o.end(), std::mt19937(99));
        return o;
    }();
    return order;
}

void setUp() {
    static UnitSys units(false);
    static std::unique_ptr<ConversionTable> table;
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        unitsBuilder = nullptr;
        units.addUnit("Length", "m", 1.0);
        units.addUnit("Length", "ft", 0.3048);
        std::istringstream in("Ca 0.0499\r\nMg 0.08224\r\nNa 0.0435\r\n");
        table = std::make_unique<ConversionTable>(in, "ppmtoepm.tbl");
        return true;
    }();
    (void)once;
    currentUnits = &units;
    currentConversionTable = table.get();
}

void makeFile(const char* name, const std::string& structure) {
    std::istringstream in(structure);
    std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
    saveObjectAs(name, *f);
}

// ------------------------------------------------------------------ engine

// A data base with the master data, the depth file and the column
// definition, and a record of every well in both files.
class Engine {
public:
    Engine() {
        std::remove(vekPath().c_str());
        db_ = std::make_unique<DBase>(vekPath());
        currentDataBase = db_.get();
        db_->create();
        makeFile("MasterData", structureLine("Well Ident", "12 Well") +
                                   structureLine("Z", "9 Num(Dim) Fixed 2 m") +
                                   structureLine("ZM", "9 Num(Dim) Fixed 2 m"));
        makeFile("IonraConcDepth", structureLine("Well Ident", "12 Well"));
        std::string columns = structureLine("Depth", "8 Num(Dim) Fixed 2 m");
        for (int c = 1; c < kColumns; ++c)
            columns += structureLine(kNames[c], "10 Num(Und) Fixed 2");
        makeFile("Ionra_Conc_Depth_Tab", columns);
        {
            OBaseXFile master(lookupObject("MasterData"));
            for (int i = 0; i < kWells; ++i)
                master.putValue(wellId(i).c_str(), "Z", "100", 1);
        }
        {
            // The records of the wells, before the tables are kept.
            OBaseMFile records(lookupObject("IonraConcDepth"), "MasterData");
            for (int i = 0; i < kWells; ++i)
                if (!records.seek(wellId(i).c_str())) std::abort();
        }
        file_.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
        if (!file_->definitionValid()) std::abort();
    }
    ~Engine() {
        file_.reset();
        db_->close();
        currentDataBase = nullptr;
    }
    BathoFile& file() { return *file_; }

    // Closed and opened again, the data file with it.
    void reopen() {
        file_.reset();
        db_->close();
        db_ = std::make_unique<DBase>(vekPath());
        currentDataBase = db_.get();
        if (db_->open() != 0) std::abort();
        file_.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
        if (!file_->definitionValid()) std::abort();
    }

    void fill(int well, int rows) {
        for (int c = 0; c < kColumns; ++c) {
            std::vector<float> v(static_cast<size_t>(rows));
            for (int r = 0; r < rows; ++r)
                v[static_cast<size_t>(r)] = valueOf(well, r, c);
            file_->column(c) = FloatLst(v.data(), rows);
        }
    }
    void storeAll() {
        for (int i = 0; i < kWells; ++i) {
            fill(i, kDepths);
            file_->saveTable(wellId(i).c_str());
        }
    }
    double loadAll() {
        double sum = 0;
        for (int i : randomOrder()) {
            file_->seek(wellId(i).c_str());
            file_->loadRecord(); // the new-record hook loads the table
            for (int c = 0; c < kColumns; ++c)
                sum += file_->column(c).at(kDepths - 1);
        }
        return sum;
    }

private:
    std::unique_ptr<DBase> db_;
    std::unique_ptr<BathoFile> file_;
};

// One well of 8190 rows written and read back as "*.cwt".
double engineCwt(Engine& e, std::string& text) {
    const std::string id = wellId(0);
    e.file().seek(id.c_str());
    e.file().loadRecord();
    e.fill(0, kLongRows);
    e.file().saveTable(id.c_str());
    std::ostringstream out;
    e.file().writeTableFile(out);
    text = out.str();
    std::istringstream in(text);
    e.file().readTableFile(in);
    return e.file().column(1).at(kLongRows - 1);
}

// ------------------------------------------------------------------ SQLite

sqlite3* sqliteCreate() {
    std::remove(sqlitePath().c_str());
    sqlite3* db = sqliteOpenUnsynced(sqlitePath());
    std::string create = "CREATE TABLE chem(well TEXT, depth REAL";
    for (int c = 1; c < kColumns; ++c)
        create += std::string(", c") + std::to_string(c) + " REAL";
    create += ", PRIMARY KEY(well, depth)) WITHOUT ROWID";
    check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db);
    return db;
}

void sqliteStore(sqlite3* db, int firstWell, int wells, int rows) {
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO chem VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &insert, nullptr),
          db);
    for (int w = firstWell; w < firstWell + wells; ++w) {
        const std::string id = wellId(w);
        for (int r = 0; r < rows; ++r) {
            sqlite3_bind_text(insert, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
            for (int c = 0; c < kColumns; ++c)
                sqlite3_bind_double(insert, c + 2, valueOf(w, r, c));
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// The rows of one well into columns, as the engine's table holds them.
double sqliteReadWell(sqlite3* db, sqlite3_stmt* one, const std::string& id,
                      std::vector<std::vector<float>>& columns) {
    for (auto& c : columns)
        c.clear();
    sqlite3_bind_text(one, 1, id.c_str(), static_cast<int>(id.size()), SQLITE_STATIC);
    int rc = 0;
    while ((rc = sqlite3_step(one)) == SQLITE_ROW)
        for (int c = 0; c < kColumns; ++c)
            columns[static_cast<size_t>(c)].push_back(
                static_cast<float>(sqlite3_column_double(one, c + 1)));
    check(rc, db);
    sqlite3_reset(one);
    return columns[1].empty() ? 0.0 : columns[1].back();
}

double sqliteLoadAll(sqlite3* db) {
    sqlite3_stmt* one = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM chem WHERE well = ? ORDER BY depth", -1, &one,
                             nullptr),
          db);
    // One read transaction for the pass: SQLite's best case.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    std::vector<std::vector<float>> columns(kColumns);
    double sum = 0;
    for (int i : randomOrder()) {
        sqliteReadWell(db, one, wellId(i), columns);
        for (int c = 0; c < kColumns; ++c)
            sum += columns[static_cast<size_t>(c)].at(kDepths - 1);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(one);
    return sum;
}

double sqliteLong(sqlite3* db) {
    sqliteStore(db, 0, 1, kLongRows);
    sqlite3_stmt* one = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM chem WHERE well = ? ORDER BY depth", -1, &one,
                             nullptr),
          db);
    std::vector<std::vector<float>> columns(kColumns);
    const double v = sqliteReadWell(db, one, wellId(0), columns);
    sqlite3_finalize(one);
    return v;
}

// ------------------------------------------------------------------ pairs

void BM_Store(benchmark::State& state) {
    setUp();
    timePairs(
        state, kWells,
        [&] {
            state.PauseTiming();
            Engine e;
            state.ResumeTiming();
            return seconds([&] { e.storeAll(); });
        },
        [] {
            sqlite3* db = sqliteCreate();
            const double t = seconds([&] { sqliteStore(db, 0, kWells, kDepths); });
            sqlite3_close(db);
            return t;
        });
}

void load(benchmark::State& state, bool reopened) {
    setUp();
    Engine e;
    e.storeAll();
    if (reopened) e.reopen();
    sqlite3* db = sqliteCreate();
    sqliteStore(db, 0, kWells, kDepths);
    double sum = 0, check = -1;
    std::vector<double> vek, sql;
    bool vekFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0, x = 0, y = 0;
        auto engine = [&] { a = seconds([&] { x = e.loadAll(); }); };
        auto lite = [&] { b = seconds([&] { y = sqliteLoadAll(db); }); };
        inTurn(vekFirst, engine, lite);
        if (std::abs(x - y) > 1e-3 * std::abs(y)) state.SkipWithError("the two hold other values");
        check = x;
        sum += x + y;
        vek.push_back(a);
        sql.push_back(b);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(check);
    sqlite3_close(db);
    reportPairs(state, vek, sql, kWells);
}

void BM_Load(benchmark::State& state) { load(state, false); }
void BM_LoadReopened(benchmark::State& state) { load(state, true); }

void BM_Cwt(benchmark::State& state) {
    setUp();
    Engine e;
    sqlite3* db = sqliteCreate();
    std::vector<double> vek, sql;
    bool vekFirst = true;
    std::string text;
    double sum = 0;
    for (auto _ : state) {
        double a = 0, b = 0;
        auto engine = [&] { a = seconds([&] { sum += engineCwt(e, text); }); };
        auto lite = [&] { b = seconds([&] { sum += sqliteLong(db); }); };
        inTurn(vekFirst, engine, lite);
        vek.push_back(a);
        sql.push_back(b);
    }
    benchmark::DoNotOptimize(sum);
    if (e.file().column(0).count() != kLongRows) state.SkipWithError("rows missing after reading");
    state.counters["cwt_bytes"] = static_cast<double>(text.size());
    sqlite3_close(db);
    reportPairs(state, vek, sql, kLongRows);
}

// ------------------------------------------------------------ peak memory

void engineAll() {
    setUp();
    Engine e;
    e.storeAll();
    benchmark::DoNotOptimize(e.loadAll());
}

void sqliteAll() {
    setUp();
    sqlite3* db = sqliteCreate();
    sqliteStore(db, 0, kWells, kDepths);
    benchmark::DoNotOptimize(sqliteLoadAll(db));
    sqlite3_close(db);
}

void BM_PeakMemory(benchmark::State& state) {
    peakMemoryPair(state, "chemtables_bench", "engine", "sqlite");
}

void removeFiles() {
    for (const std::string& p : {vekPath(), sqlitePath()})
        std::remove(p.c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_LoadReopened)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_Cwt)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        const std::string which = argv[1] + 13;
        if (which == "engine") engineAll();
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
