// The series of 8190 wells, 120 samples each (monthly from 1990, eleven
// constituents, some without value), against SQLite with the same rows
// (one row a sample: well, minutes, eleven reals; an index on well and
// time). Each phase is timed for both in turn, alternating which goes
// first; the medians of the times and of the ratio series / SQLite are
// the counters:
//   (a) store: every well's series stored into an empty data base (closed
//       afterwards); SQLite inserts the rows in one transaction;
//   (b) load: every well's samples of 1995 loaded; SQLite selects them by
//       well and time range;
//   (c) interpolate: one constituent of every well at one date (span 45
//       days); SQLite by the neighbour queries before and after the date;
//   (d) text file: a well of 8190 samples written as a *.ctt file and read
//       back and stored; SQLite selects and writes the same text, then
//       parses it and replaces the rows;
//   (e) the peak memory of a process doing (a) to (d).
// SQLite runs with synchronous=OFF, since the engine does not sync either.
#include "bench/common/benchsupport.h"
#include "bench/common/sqlitesupport.h"
#include "krono/chtsdata.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/textnum.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWells = 8190;
constexpr int kSamples = 120;
constexpr int kConstituents = 11;
constexpr int kBigSamples = 8190;
constexpr int32_t kSpan = 45 * 1440;
const char* const kNames[kConstituents + 1] = {"Ca", "Mg",  "Na",  "K",   "HCO3", "SO4",
                                               "Cl", "NO3", "Fe",  "Mn",  "SiO2", nullptr};
const DateTime kAll[2] = {{1900, 1, 1, 0, 0}, {2100, 12, 31, 23, 59}};
const DateTime kYear[2] = {{1995, 1, 1, 0, 0}, {1995, 12, 31, 23, 59}};
const DateTime kAt = {1995, 6, 15, 12, 0};

std::string vekPath() { return benchWorkDir() + "/BENCH.VEK"; }
std::string sqlitePath() { return benchWorkDir() + "/bench.sqlite"; }
std::string vekCtt() { return benchWorkDir() + "/vek.ctt"; }
std::string sqliteCtt() { return benchWorkDir() + "/sqlite.ctt"; }

std::string wellName(int w) {
    char id[16];
    std::snprintf(id, sizeof id, "W%05d", w + 1);
    return id;
}

// One well's samples: dates and values[c][i].
struct Rows {
    std::vector<DateTime> dates;
    std::vector<std::vector<float>> values;
};

Rows makeRows(int well, int count, bool daily) {
    Rows r;
    r.values.assign(kConstituents, {});
    const int32_t start = dateToMinutes(DateTime{static_cast<int16_t>(daily ? 1980 : 1990), 1, 1, 8, 0}) +
                          (well % 28) * 1440 + (well % 5) * 60;
    for (int i = 0; i < count; ++i) {
        const int32_t m = start + (daily ? i * 1440 : (i * 30 + i / 3) * 1440);
        r.dates.push_back(minutesToDate(m));
        for (int c = 0; c < kConstituents; ++c)
            r.values[static_cast<size_t>(c)].push_back(
                (i + c + well) % 17 == 0 ? -1.0f : static_cast<float>((well % 97) + c * 3.5 + i * 0.25));
    }
    return r;
}

// The timed runs take every well's rows from memory; a process whose peak
// memory is measured makes each anew, so that what it holds is what the
// store and the queries need.
bool rowsInMemory = true;

const Rows& rowsOf(int well) {
    static const std::vector<Rows> all = [] {
        std::vector<Rows> w;
        for (int i = 0; i < kWells && rowsInMemory; ++i)
            w.push_back(makeRows(i, kSamples, false));
        return w;
    }();
    static Rows made;
    if (rowsInMemory) return all[static_cast<size_t>(well)];
    made = makeRows(well, kSamples, false);
    return made;
}

const Rows& bigWell() {
    static const Rows rows = makeRows(7, kBigSamples, true);
    return rows;
}

void setUp() {
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        return true;
    }();
    (void)once;
}

double seconds(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The line of a sample as the *.ctt writer makes it.
std::string cttLine(const DateTime& d, const float* values) {
    std::string l = formatText("%04d/%02d/%02d %02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
    for (int c = 0; c < kConstituents; ++c) {
        if (values[c] < 0) {
            l += " _";
            continue;
        }
        std::string n = formatRealTrim(values[c], 15, 6);
        if (const size_t e = n.find("E "); e != std::string::npos) n[e + 1] = '+';
        l += ' ' + n;
    }
    return l + "\r\n";
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ------------------------------------------------------------------ engine

class Vek {
public:
    // A new data base, empty or with every well stored.
    explicit Vek(bool filled) {
        std::remove(vekPath().c_str());
        db_ = std::make_unique<DBase>(vekPath());
        currentDataBase = db_.get();
        db_->create();
        open();
        if (filled) {
            store();
            close();
            reopen();
        }
    }
    ~Vek() { close(); }

    void store() {
        for (int w = 0; w < kWells; ++w) {
            const std::string id = wellName(w);
            const Rows& rows = rowsOf(w);
            series_->load(id.c_str(), kAll[0], kAll[1]);
            series_->filterWorkingInterval(kSamples, rows.values, rows.dates);
            series_->store(id.c_str());
        }
        // An index holds at most 8190 keys: the long well has a series of
        // its own.
        const Rows& big = bigWell();
        big_->load("BIG", kAll[0], kAll[1]);
        big_->filterWorkingInterval(kBigSamples, big.values, big.dates);
        big_->store("BIG");
    }
    void close() {
        if (!db_) return;
        series_.reset();
        big_.reset();
        db_->close();
        db_.reset();
        currentDataBase = nullptr;
    }
    void reopen() {
        db_ = std::make_unique<DBase>(vekPath());
        currentDataBase = db_.get();
        db_->open();
        open();
    }
    double load() {
        double sum = 0;
        for (int w = 0; w < kWells; ++w) {
            series_->load(wellName(w).c_str(), kYear[0], kYear[1]);
            for (int c = 0; c < kConstituents; ++c)
                for (int i = 0; i < series_->sampleCount(); ++i)
                    sum += series_->values(c)[i];
        }
        return sum;
    }
    std::vector<float> interpolate() {
        std::vector<float> found;
        for (int w = 0; w < kWells; ++w) {
            float v = -1;
            if (!series_->interpolateAt(kAt, kSpan, v, wellName(w).c_str(), w % kConstituents)) v = -1;
            found.push_back(v);
        }
        return found;
    }
    void textFile() {
        big_->load("BIG", kAll[0], kAll[1]);
        {
            std::ofstream out(vekCtt(), std::ios::binary);
            big_->writeAscii(out);
        }
        std::ifstream in(vekCtt(), std::ios::binary);
        big_->readAscii(in);
        big_->store("BIG");
    }

private:
    void open() {
        series_ = openSeries(CHTSData::kStoredName);
        big_ = openSeries("LongSeries");
    }
    static std::unique_ptr<CHTSData> openSeries(const char* name) {
        if (const int32_t ref = lookupObject(name)) return std::make_unique<CHTSData>(ref, kNames);
        auto s = std::make_unique<CHTSData>(kNames);
        saveObjectAs(name, *s);
        return s;
    }

    std::unique_ptr<DBase> db_;
    std::unique_ptr<CHTSData> series_;
    std::unique_ptr<CHTSData> big_;
};

// ------------------------------------------------------------------ SQLite

class Sql {
public:
    explicit Sql(bool filled) {
        std::remove(sqlitePath().c_str());
        db_ = sqliteOpenUnsynced(sqlitePath());
        std::string create = "CREATE TABLE samples(well TEXT, t INTEGER";
        for (int c = 0; c < kConstituents; ++c)
            create += formatText(", c%d REAL", c);
        exec(create + ")");
        exec("CREATE INDEX samples_well_time ON samples(well, t)");
        if (filled) store();
    }
    ~Sql() {
        for (sqlite3_stmt* s : {insert_, range_, remove_})
            sqlite3_finalize(s);
        for (int c = 0; c < kConstituents; ++c) {
            sqlite3_finalize(before_[c]);
            sqlite3_finalize(after_[c]);
        }
        sqlite3_close(db_);
    }

    void store() {
        exec("BEGIN");
        for (int w = 0; w < kWells; ++w)
            insertRows(wellName(w), rowsOf(w));
        insertRows("BIG", bigWell());
        exec("COMMIT");
    }
    double load() {
        exec("BEGIN");
        double sum = 0;
        for (int w = 0; w < kWells; ++w) {
            Rows r = select(wellName(w), dateToMinutes(kYear[0]), dateToMinutes(kYear[1]));
            for (int c = 0; c < kConstituents; ++c)
                for (float v : r.values[static_cast<size_t>(c)])
                    sum += v;
        }
        exec("COMMIT");
        return sum;
    }
    std::vector<float> interpolate() {
        const int32_t m = dateToMinutes(kAt);
        std::vector<float> found;
        exec("BEGIN");
        for (int w = 0; w < kWells; ++w) {
            const std::string id = wellName(w);
            const int c = w % kConstituents;
            double t0 = 0, v0 = 0, t1 = 0, v1 = 0;
            const bool a = neighbour(true, id, c, m - kSpan, m, t0, v0);
            const bool b = a && neighbour(false, id, c, m, m + kSpan, t1, v1);
            float v = -1;
            if (a && b && t1 - t0 <= kSpan) {
                const double g = (m - t0) / (t1 - t0);
                v = static_cast<float>(v0 * (1 - g) + v1 * g);
            }
            found.push_back(v);
        }
        exec("COMMIT");
        return found;
    }
    void textFile() {
        {
            Rows r = select("BIG", dateToMinutes(kAll[0]), dateToMinutes(kAll[1]));
            std::string text = "<yyyy/mm/dd HH:MM>";
            for (int c = 0; c < kConstituents; ++c)
                text += std::string(" <") + kNames[c] + ">";
            text += "\r\n";
            std::vector<float> row(kConstituents);
            for (size_t i = 0; i < r.dates.size(); ++i) {
                for (int c = 0; c < kConstituents; ++c)
                    row[static_cast<size_t>(c)] = r.values[static_cast<size_t>(c)][i];
                text += cttLine(r.dates[i], row.data());
            }
            std::ofstream out(sqliteCtt(), std::ios::binary);
            out << text;
        }
        // Read back: the lines parsed, the well's rows replaced.
        std::ifstream in(sqliteCtt(), std::ios::binary);
        Rows r;
        r.values.assign(kConstituents, {});
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            int y, mo, d, h, mi, used = 0;
            if (std::sscanf(line.c_str(), "%d/%d/%d %d:%d%n", &y, &mo, &d, &h, &mi, &used) != 5) continue;
            r.dates.push_back(DateTime{static_cast<int16_t>(y), static_cast<int8_t>(mo), static_cast<int8_t>(d),
                                       static_cast<int8_t>(h), static_cast<int8_t>(mi)});
            const char* p = line.c_str() + used;
            for (int c = 0; c < kConstituents; ++c) {
                while (*p == ' ')
                    ++p;
                float v = -1;
                if (*p == '_') {
                    ++p;
                } else {
                    char* end = nullptr;
                    v = std::strtof(p, &end);
                    p = end;
                }
                r.values[static_cast<size_t>(c)].push_back(v);
            }
        }
        exec("BEGIN");
        if (!remove_) check(sqlite3_prepare_v2(db_, "DELETE FROM samples WHERE well = ?", -1, &remove_, nullptr), db_);
        sqlite3_bind_text(remove_, 1, "BIG", 3, SQLITE_STATIC);
        check(sqlite3_step(remove_), db_);
        sqlite3_reset(remove_);
        insertRows("BIG", r);
        exec("COMMIT");
    }

private:
    void exec(const std::string& sql) { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_); }

    void insertRows(const std::string& well, const Rows& r) {
        if (!insert_) {
            std::string sql = "INSERT INTO samples VALUES(?,?";
            for (int c = 0; c < kConstituents; ++c)
                sql += ",?";
            check(sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &insert_, nullptr), db_);
        }
        for (size_t i = 0; i < r.dates.size(); ++i) {
            sqlite3_bind_text(insert_, 1, well.c_str(), static_cast<int>(well.size()), SQLITE_STATIC);
            sqlite3_bind_int(insert_, 2, dateToMinutes(r.dates[i]));
            for (int c = 0; c < kConstituents; ++c)
                sqlite3_bind_double(insert_, c + 3, r.values[static_cast<size_t>(c)][i]);
            check(sqlite3_step(insert_), db_);
            sqlite3_reset(insert_);
        }
    }

    Rows select(const std::string& well, int32_t from, int32_t to) {
        if (!range_) {
            std::string sql = "SELECT t";
            for (int c = 0; c < kConstituents; ++c)
                sql += formatText(", c%d", c);
            sql += " FROM samples WHERE well = ? AND t BETWEEN ? AND ? ORDER BY t";
            check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &range_, nullptr), db_);
        }
        Rows r;
        r.values.assign(kConstituents, {});
        sqlite3_bind_text(range_, 1, well.c_str(), static_cast<int>(well.size()), SQLITE_STATIC);
        sqlite3_bind_int(range_, 2, from);
        sqlite3_bind_int(range_, 3, to);
        while (sqlite3_step(range_) == SQLITE_ROW) {
            r.dates.push_back(minutesToDate(sqlite3_column_int(range_, 0)));
            for (int c = 0; c < kConstituents; ++c)
                r.values[static_cast<size_t>(c)].push_back(static_cast<float>(sqlite3_column_double(range_, c + 1)));
        }
        sqlite3_reset(range_);
        return r;
    }

    // The nearest sample with a value of constituent c before the date
    // (back: from <= t < to) or at or after it (from <= t <= to).
    bool neighbour(bool back, const std::string& well, int c, int32_t from, int32_t to, double& t,
                   double& v) {
        sqlite3_stmt*& s = back ? before_[c] : after_[c];
        if (!s) {
            std::string sql = formatText("SELECT t, c%d FROM samples WHERE well = ?1 AND c%d >= 0 AND ", c, c);
            sql += back ? "t >= ?2 AND t < ?3 ORDER BY t DESC LIMIT 1" : "t >= ?2 AND t <= ?3 ORDER BY t LIMIT 1";
            check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), db_);
        }
        sqlite3_bind_text(s, 1, well.c_str(), static_cast<int>(well.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, from);
        sqlite3_bind_int(s, 3, to);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        if (found) {
            t = sqlite3_column_int(s, 0);
            v = sqlite3_column_double(s, 1);
        }
        sqlite3_reset(s);
        return found;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* range_ = nullptr;
    sqlite3_stmt* before_[kConstituents] = {};
    sqlite3_stmt* after_[kConstituents] = {};
    sqlite3_stmt* remove_ = nullptr;
};

// ------------------------------------------------------------------ pairs

// Each iteration sets both up afresh (untimed), then times the phase for
// both, alternating which goes first.
void paired(benchmark::State& state, bool filled, const std::function<void(Vek&)>& vekPhase,
            const std::function<void(Sql&)>& sqlPhase) {
    setUp();
    std::vector<double> vek, sql, ratio;
    bool vekFirst = true;
    for (auto _ : state) {
        auto v = std::make_unique<Vek>(filled);
        auto s = std::make_unique<Sql>(filled);
        double a = 0, b = 0;
        if (vekFirst) {
            a = seconds([&] { vekPhase(*v); });
            b = seconds([&] { sqlPhase(*s); });
        } else {
            b = seconds([&] { sqlPhase(*s); });
            a = seconds([&] { vekPhase(*v); });
        }
        vekFirst = !vekFirst;
        vek.push_back(a);
        sql.push_back(b);
        ratio.push_back(a / b);
        state.SetIterationTime(a + b);
    }
    state.counters["series_ms"] = median(vek) * 1000;
    state.counters["sqlite_ms"] = median(sql) * 1000;
    state.counters["ratio"] = median(ratio);
}

void BM_Store(benchmark::State& state) {
    paired(
        state, false,
        [](Vek& v) {
            v.store();
            v.close();
        },
        [](Sql& s) { s.store(); });
}

void BM_LoadOneYear(benchmark::State& state) {
    double a = 0, b = 0;
    paired(
        state, true, [&](Vek& v) { a = v.load(); }, [&](Sql& s) { b = s.load(); });
    if (std::abs(a - b) > 1e-6 * std::abs(b)) state.SkipWithError("the loads differ");
}

void BM_Interpolate(benchmark::State& state) {
    std::vector<float> a, b;
    paired(
        state, true, [&](Vek& v) { a = v.interpolate(); }, [&](Sql& s) { b = s.interpolate(); });
    int found = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if ((a[i] < 0) != (b[i] < 0) || std::abs(a[i] - b[i]) > 1e-4f * std::max(1.0f, b[i]))
            state.SkipWithError("the interpolations differ");
        found += a[i] >= 0;
    }
    state.counters["found"] = found;
}

void BM_TextFile(benchmark::State& state) {
    paired(
        state, true, [](Vek& v) { v.textFile(); }, [](Sql& s) { s.textFile(); });
    if (readAll(vekCtt()) != readAll(sqliteCtt())) state.SkipWithError("the files differ");
}

void vekAll() {
    rowsInMemory = false;
    setUp();
    Vek v(false);
    v.store();
    v.close();
    v.reopen();
    benchmark::DoNotOptimize(v.load());
    benchmark::DoNotOptimize(v.interpolate());
    v.textFile();
}

void sqliteAll() {
    rowsInMemory = false;
    setUp();
    Sql s(false);
    s.store();
    benchmark::DoNotOptimize(s.load());
    benchmark::DoNotOptimize(s.interpolate());
    s.textFile();
}

void BM_PeakMemory(benchmark::State& state) {
    peakMemoryPair(state, "krono_bench", "series", "sqlite");
}

void removeFiles() {
    for (const std::string& p : {vekPath(), sqlitePath(), vekCtt(), sqliteCtt()})
        std::remove(p.c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_Store)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneYear)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interpolate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFile)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return benchMain(
        argc, argv,
        [](const std::string& which) {
            if (which == "series") vekAll();
            if (which == "sqlite") sqliteAll();
        },
        removeFiles);
}
