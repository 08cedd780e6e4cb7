// Selection of 8190 wells (master data of 14 fields), against SQLite on the
// same rows:
//   (a) a two-relation condition on a number field, "Total Depth" >= 20
//       and < 60, over every well: through the condition of the selection
//       dialog, and through the dialog itself driven as a user would;
//       SQLite runs it as a WHERE over the table (no index on the column);
//   (b) a wildcard condition on the identifier, "Well Ident" = "W01*"
//       (SQLite: GLOB 'W01*', which the key's index serves, and the same
//       kept from the index, looking at every row);
//   (c) "Select All" of 8190 unselected wells in the selection dialog,
//       against one fill of a list box of the same kind with the keys;
//   (d) the peak memory of a process doing (a) and (b) in each, and of one
//       doing (c) against one filling the list;
//   (e) (a) and (b) against SQLite, and through the dialog against the
//       condition alone, each pair timed in turn in one run.
// Each side hands back the identifiers it kept, in key order; they are
// checked against each other once.
#include "bench/common/benchsupport.h"
#include "bench/common/sqlitesupport.h"
#include "dataprog/dgindexsel2.h"
#include "dataprog/dgselrel.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/txtlst.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWells = 8190;

std::string vekPath() { return benchWorkDir() + "/SELECT.VEK"; }
std::string sqlitePath() { return benchWorkDir() + "/select.sqlite"; }

std::string line(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

std::string structure() {
    return line("Well Ident", "12 Well") + line("Location", "30 Char") + line("X", "12 Num(Dim) Fixed 2 m") +
           line("Y", "12 Num(Dim) Fixed 2 m") + line("Z", "9 Num(Dim) Fixed 2 m") +
           line("ZM", "9 Num(Dim) Fixed 2 m") + line("Total Depth", "8 Num(Dim) Fixed 2 m") +
           line("Aquifer", "20 Char") + line("Use", "12 Char") + line("Completed", "10 Date dd.mm.yyyy") +
           line("SWL", "9 Num(Dim) Fixed 2 m") + line("SWL Date", "10 Date dd.mm.yyyy") +
           line("DWL", "9 Num(Dim) Fixed 2 m") + line("Remark", "60 Char");
}

struct Well {
    std::string ident, location, aquifer, use, completed, remark;
    double x, y, z, depth, swl;
    bool hasDepth;
};

// The made-up well field; every 97th well has no depth.
const std::vector<Well>& wells() {
    static const std::vector<Well> all = [] {
        std::mt19937 gen(2207);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
        const char* places[] = {"Pump station north", "Meadow east", "River bank", "Forest edge", "Old quarry"};
        const char* aquifers[] = {"Lower gravel", "Upper sand", "Limestone", "Sandstone"};
        const char* uses[] = {"Production", "Observation", "Monitoring"};
        std::vector<Well> w;
        for (int i = 0; i < kWells; ++i) {
            char id[16], date[16];
            std::snprintf(id, sizeof id, "W%05d", i + 1);
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", pick(1, 28), pick(1, 12), pick(1950, 2020));
            const double z = pick(10000, 90000) / 100.0;
            w.push_back({id, places[pick(0, 4)], aquifers[pick(0, 3)], uses[pick(0, 2)], date,
                         "screen at " + std::to_string(pick(5, 200)) + " m", pick(100000, 9999999) / 100.0,
                         pick(100000, 9999999) / 100.0, z, pick(500, 15000) / 100.0, z - pick(100, 3000) / 100.0,
                         i % 97 != 50});
        }
        return w;
    }();
    return all;
}

std::string number(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// ------------------------------------------------------------------ engine

UnitSys& units() {
    static UnitSys table(false);
    static const bool once = [] {
        table.addUnit("Length", "m", 1.0);
        return true;
    }();
    (void)once;
    return table;
}

// The data base with the master data of every well, made once per run and
// left open.
DBase& dataBase() {
    static std::unique_ptr<DBase> db;
    if (db) return *db;
    setUserInterface(&quietUserInterface());
    unitsBuilder = nullptr;
    currentUnits = &units();
    std::remove(vekPath().c_str());
    db = std::make_unique<DBase>(vekPath());
    currentDataBase = db.get();
    db->create();
    currentUnits = &units();
    {
        std::istringstream in(structure());
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "master.str"));
        saveObjectAs("MasterData", *f);
    }
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    for (const Well& w : wells()) {
        file.clearRecord();
        file.setValue("Well Ident", w.ident.c_str());
        file.setValue("Location", w.location.c_str());
        file.setValue("X", number(w.x).c_str());
        file.setValue("Y", number(w.y).c_str());
        file.setValue("Z", number(w.z).c_str());
        file.setValue("ZM", number(w.z + 0.5).c_str());
        if (w.hasDepth) file.setValue("Total Depth", number(w.depth).c_str());
        file.setValue("Aquifer", w.aquifer.c_str());
        file.setValue("Use", w.use.c_str());
        file.setValue("Completed", w.completed.c_str());
        file.setValue("SWL", number(w.swl).c_str());
        file.setValue("SWL Date", "02.04.1998");
        file.setValue("Remark", w.remark.c_str());
        file.storeRecord();
    }
    // The fill ends at a commit, as every command of a program does: the
    // wells are then read from the file, as in a session that opened it.
    db->commit();
    return *db;
}

std::vector<std::string> allKeys(OBaseMFile& file) {
    std::vector<std::string> keys;
    const int total = file.index->keyTotal();
    const TxtLst& names = *file.index->dictionary->names;
    keys.reserve(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) keys.emplace_back(names.at(i));
    return keys;
}

const SelCondition kDepth{"Total Depth", RelationGreaterEqual, "20", RelationLess, "60"};
const SelCondition kIdent{"Well Ident", RelationEqual, "W01*", RelationOff, ""};

std::vector<std::string> vekCondition(OBaseMFile& file, const SelCondition& condition) {
    std::vector<std::string> keys = allKeys(file);
    condition.apply(file, keys);
    return keys;
}

// ------------------------------------------------------------------ SQLite

sqlite3* sqliteBase() {
    static sqlite3* db = nullptr;
    if (db) return db;
    std::remove(sqlitePath().c_str());
    db = sqliteOpenUnsynced(sqlitePath());
    check(sqlite3_exec(db,
                       "CREATE TABLE wells(well TEXT PRIMARY KEY, location TEXT, x REAL, y REAL, z REAL, zm REAL, "
                       "total_depth REAL, aquifer TEXT, use TEXT, completed TEXT, swl REAL, swl_date TEXT, dwl REAL, "
                       "remark TEXT) WITHOUT ROWID",
                       nullptr, nullptr, nullptr),
          db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO wells VALUES(?,?,?,?,?,?,?,?,?,?,?,?,NULL,?)", -1, &insert, nullptr),
          db);
    for (const Well& w : wells()) {
        sqlite3_bind_text(insert, 1, w.ident.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, w.location.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, w.x);
        sqlite3_bind_double(insert, 4, w.y);
        sqlite3_bind_double(insert, 5, w.z);
        sqlite3_bind_double(insert, 6, w.z + 0.5);
        if (w.hasDepth) sqlite3_bind_double(insert, 7, std::strtod(number(w.depth).c_str(), nullptr));
        else sqlite3_bind_null(insert, 7);
        sqlite3_bind_text(insert, 8, w.aquifer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, w.use.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 10, w.completed.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 11, std::strtod(number(w.swl).c_str(), nullptr));
        sqlite3_bind_text(insert, 12, "02.04.1998", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 13, w.remark.c_str(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    return db;
}

std::vector<std::string> sqliteQuery(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* query = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), db);
    bind(query);
    std::vector<std::string> keys;
    while (sqlite3_step(query) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    sqlite3_finalize(query);
    return keys;
}

std::vector<std::string> sqliteDepth(sqlite3* db) {
    return sqliteQuery(db, "SELECT well FROM wells WHERE total_depth >= ?1 AND total_depth < ?2 ORDER BY well",
                       [](sqlite3_stmt* q) {
                           sqlite3_bind_double(q, 1, 20.0);
                           sqlite3_bind_double(q, 2, 60.0);
                       });
}

std::vector<std::string> sqliteIdent(sqlite3* db) {
    return sqliteQuery(db, "SELECT well FROM wells WHERE well GLOB ?1 ORDER BY well",
                       [](sqlite3_stmt* q) { sqlite3_bind_text(q, 1, "W01*", -1, SQLITE_STATIC); });
}

// The same without the key's index (the unary "+" keeps SQLite from it):
// every row looked at, as the dialog looks at every candidate.
std::vector<std::string> sqliteIdentScan(sqlite3* db) {
    return sqliteQuery(db, "SELECT well FROM wells WHERE +well GLOB ?1 ORDER BY well",
                       [](sqlite3_stmt* q) { sqlite3_bind_text(q, 1, "W01*", -1, SQLITE_STATIC); });
}

std::vector<std::string> trimmed(std::vector<std::string> keys) {
    for (std::string& k : keys)
        while (!k.empty() && k.back() == ' ') k.pop_back();
    return keys;
}

// ----------------------------------------------------------------- dialogs

// Answers every dialog with the test's function.
class DrivingUser : public DecliningUser {
public:
    std::function<int(DialogDriver&)> drive;
    int runDialog(DialogDriver& d) override { return drive ? drive(d) : DecliningUser::runDialog(d); }
};

DrivingUser& driver() {
    static DrivingUser user;
    setUserInterface(&user);
    return user;
}

// Through the dialog: the variable, relations and values typed, OK pressed.
std::vector<std::string> dialogCondition(OBaseMFile& file, const SelCondition& c) {
    driver().drive = [&](DialogDriver& d) {
        d.selectText(DGSelRel::VariableId, c.variable);
        d.setText(DGSelRel::Relation1Id, c.relation1 == RelationGreaterEqual ? ">=" : "=");
        d.setText(DGSelRel::Value1Id, c.value1);
        if (c.relation2 == RelationLess) {
            d.setText(DGSelRel::Relation2Id, "<");
            d.setText(DGSelRel::Value2Id, c.value2);
        }
        d.press(DGSelRel::OkId);
        return d.result();
    };
    std::vector<std::string> keys = allKeys(file);
    DGSelRel::run("Select Condition", &file, keys, nullptr);
    driver().drive = nullptr;
    return keys;
}

// A condition through the engine (dialog false: its walk alone) against
// the SQLite query that gives the same identifiers.
void BM_Vek_Condition(benchmark::State& state, const SelCondition* condition, bool dialog,
                      std::vector<std::string> (*same)(sqlite3*)) {
    dataBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    auto run = [&] { return dialog ? dialogCondition(file, *condition) : vekCondition(file, *condition); };
    size_t kept = 0;
    for (auto _ : state) kept = run().size();
    if (trimmed(run()) != same(sqliteBase())) state.SkipWithError("results differ");
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_SQLite_Condition(benchmark::State& state, std::vector<std::string> (*query)(sqlite3*),
                         std::vector<std::string> (*same)(sqlite3*)) {
    sqlite3* db = sqliteBase();
    size_t kept = 0;
    for (auto _ : state) kept = query(db).size();
    if (query(db) != same(db)) state.SkipWithError("results differ");
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * kWells);
}

// The same pairs timed in one run, the two sides taking turns in every
// iteration, so that both meet the same load of a shared machine: the
// medians of each side and of each pair's SQLite time / engine time
// (sqlite_over_vek), or with the dialog against the condition alone, of
// each pair's dialog time / condition time (dialog_over_condition).
void BM_Paired_Condition(benchmark::State& state, const SelCondition* condition,
                         std::vector<std::string> (*query)(sqlite3*)) {
    dataBase();
    sqlite3* db = sqliteBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    Pairs pairs;
    for (auto _ : state)
        pairs.run([&] { benchmark::DoNotOptimize(vekCondition(file, *condition)); },
                  [&] { benchmark::DoNotOptimize(query(db)); });
    std::vector<double> ratios;
    for (size_t i = 0; i < pairs.frame.size(); ++i) ratios.push_back(pairs.plain[i] / pairs.frame[i]);
    state.counters["vek_ms"] = median(pairs.frame) * 1000;
    state.counters["sqlite_ms"] = median(pairs.plain) * 1000;
    state.counters["sqlite_over_vek"] = median(ratios);
}

void BM_Paired_Dialog(benchmark::State& state, const SelCondition* condition) {
    dataBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    Pairs pairs;
    for (auto _ : state)
        pairs.run([&] { benchmark::DoNotOptimize(dialogCondition(file, *condition)); },
                  [&] { benchmark::DoNotOptimize(vekCondition(file, *condition)); });
    std::vector<double> ratios;
    for (size_t i = 0; i < pairs.frame.size(); ++i) ratios.push_back(pairs.frame[i] / pairs.plain[i]);
    state.counters["dialog_ms"] = median(pairs.frame) * 1000;
    state.counters["condition_ms"] = median(pairs.plain) * 1000;
    state.counters["dialog_over_condition"] = median(ratios);
}

// "Select All" in the dialog over 8190 unselected wells; only the press is
// timed.
double selectAllSeconds(OBaseMFile& file) {
    file.index->writeMarks(std::string(static_cast<size_t>(kWells), '\0'));
    double seconds = 0;
    driver().drive = [&](DialogDriver& d) {
        const auto start = std::chrono::steady_clock::now();
        d.press(DGIndexSel2::SelectAllId);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        d.press(DGIndexSel2::CancelId);
        return d.result();
    };
    DGIndexSel2 dialog(&file, 1, nullptr);
    if (dialog.selectedList.count() != kWells) std::abort();
    driver().drive = nullptr;
    return seconds;
}

void BM_Vek_SelectAll(benchmark::State& state) {
    dataBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    for (auto _ : state) state.SetIterationTime(selectAllSeconds(file));
    state.SetItemsProcessed(state.iterations() * kWells);
}

// The same list box, in the same dialog opened over no file, filled once
// with the keys.
double fillSeconds(const std::vector<std::string>& keys) {
    double seconds = 0;
    DGIndexSel2* open = nullptr;
    driver().drive = [&](DialogDriver& d) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<DGIndexSel2*>(Window::ofWidget(w)); dialog && dialog->isOpen())
                open = dialog;
        ListBox& list = open->selectedList;
        const auto start = std::chrono::steady_clock::now();
        list.setRedraw(false);
        for (const std::string& k : keys) list.addString(k);
        list.setRedraw(true);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        d.press(DGIndexSel2::CancelId);
        return d.result();
    };
    DGIndexSel2 dialog(nullptr, 1, nullptr);
    if (dialog.selectedList.count() != kWells) std::abort();
    driver().drive = nullptr;
    return seconds;
}

void BM_ListBox_FillOnce(benchmark::State& state) {
    dataBase();
    std::vector<std::string> keys;
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        keys = allKeys(file);
    }
    for (auto _ : state) state.SetIterationTime(fillSeconds(keys));
    state.SetItemsProcessed(state.iterations() * kWells);
}

// ------------------------------------------------------------ peak memory

void engineAll() {
    dataBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    benchmark::DoNotOptimize(vekCondition(file, kDepth));
    benchmark::DoNotOptimize(vekCondition(file, kIdent));
}

void sqliteAll() {
    sqlite3* db = sqliteBase();
    benchmark::DoNotOptimize(sqliteDepth(db));
    benchmark::DoNotOptimize(sqliteIdent(db));
}

void selectAllOnce() {
    dataBase();
    OBaseMFile file(lookupObject("MasterData"), "MasterData");
    benchmark::DoNotOptimize(selectAllSeconds(file));
}

void fillOnce() {
    dataBase();
    std::vector<std::string> keys;
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        keys = allKeys(file);
    }
    benchmark::DoNotOptimize(fillSeconds(keys));
}

void BM_PeakMemory(benchmark::State& state, const char* which) {
    long kib = 0;
    for (auto _ : state) kib = childPeakKiB("selection_bench", which);
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void removeFiles() {
    std::error_code ec;
    std::filesystem::remove_all(benchWorkDir(), ec);
}

} // namespace

BENCHMARK_CAPTURE(BM_Vek_Condition, depth, &kDepth, false, &sqliteDepth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vek_Condition, depth_dialog, &kDepth, true, &sqliteDepth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SQLite_Condition, depth, &sqliteDepth, &sqliteDepth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vek_Condition, ident, &kIdent, false, &sqliteIdent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vek_Condition, ident_dialog, &kIdent, true, &sqliteIdent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SQLite_Condition, ident, &sqliteIdent, &sqliteIdent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SQLite_Condition, ident_scan, &sqliteIdentScan, &sqliteIdent)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_Condition, depth, &kDepth, &sqliteDepth)->Iterations(301)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_Condition, ident, &kIdent, &sqliteIdent)->Iterations(1001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_Dialog, depth, &kDepth)->Iterations(301)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paired_Dialog, ident, &kIdent)->Iterations(1001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vek_SelectAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBox_FillOnce)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, engine_conditions, "engine")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, sqlite_conditions, "sqlite")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, select_all, "selectall")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, list_fill, "fill")->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("VEK_WINDIR", benchWorkDir().c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        const std::string which = argv[1] + 13;
        // Every child starts Qt, so that "none" takes its share away.
        QApplication app(argc, argv);
        if (which == "engine") engineAll();
        if (which == "sqlite") sqliteAll();
        if (which == "selectall") selectAllOnce();
        if (which == "fill") fillOnce();
        if (currentDataBase) currentDataBase->close();
        removeFiles();
        return 0;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (currentDataBase) currentDataBase->close();
    removeFiles();
    return 0;
}
