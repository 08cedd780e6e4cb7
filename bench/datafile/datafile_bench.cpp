// Master data of 8190 wells (12 fields: identifier, coordinates, elevations,
// depth, dates, owner, aquifer, status, remark) as a standard ASCII file,
// against SQLite on the same work:
//   (a) import: an empty data base, the file read and every record stored;
//       SQLite parses the same text and inserts the same rows in one
//       transaction through a prepared statement;
//   (b) export: every record written as the same file (both write the same
//       bytes, checked once);
//   (c) keyed reads: every well sought by its identifier in random order
//       and its record read;
//   (d) the peak memory of a process doing (a) to (c).
// SQLite runs with synchronous=OFF, since the engine does not sync either.
#include "bench/common/benchsupport.h"
#include "bench/common/sqlitesupport.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Both sides start from one text, made in memory by inputText() and written to disk once by
// setUp(), so the imports parse the same bytes and an export can be held against that string.
// kLayout gives the columns to the header and to the SQLite side, while structure() tells the
// engine the same layout as text, so the two must change together. An export or keyed read needs
// setUp() and then an import before it. The work functions return a count or a sum, and the
// benchmarks turn a wrong count into an error. Peak memory is taken in a child process that main()
// directs by name.
constexpr int kWells = 8190;
constexpr int kColumns = 12;

std::string inputPath() {
    return benchWorkDir() + "/wells.txt";
}
std::string vekPath() {
    return benchWorkDir() + "/BENCH.VEK";
}
std::string vekOut() {
    return benchWorkDir() + "/vek-out.txt";
}
std::string sqlitePath() {
    return benchWorkDir() + "/bench.sqlite";
}
std::string sqliteOut() {
    return benchWorkDir() + "/sqlite-out.txt";
}

// The name is filled with blanks to 20 characters, so the words begin at the 21st: "Well" gets 16
// blanks before "10 Well". A name longer than 20 would be cut.
std::string line(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

// Name, width, type: 1 identifier, 2 character, 3 number, 5 date, 7 comment.
struct Column {
    // The name stands in the header between < and >. It must hold no blank, or the header would
    // split into more than kColumns tokens and sqliteImport() would skip too few.
    const char* name;
    int width;
    int type;
    // Used for type 3 alone; the other types leave it 0.
    int decimals;
};
// The order is that of the values in a line, of the columns in CREATE TABLE and of the bound
// parameters. Names, widths and decimals have to agree with structure() and with the literal
// widths in inputText().
const Column kLayout[kColumns] = {
    {"Well", 10, 1, 0},  {"East", 12, 3, 2},    {"North", 12, 3, 2},   {"Ground", 9, 3, 2},
    {"Casing", 9, 3, 2}, {"Depth", 8, 3, 1},    {"Drilled", 10, 5, 0}, {"Surveyed", 8, 5, 0},
    {"Owner", 16, 2, 0}, {"Aquifer", 12, 2, 0}, {"Status", 6, 2, 0},   {"Remark", 40, 7, 0},
};

std::string structure() {
    return line("Well", "10 Well") + line("East", "12 Num(Und) Fixed 2") +
           line("North", "12 Num(Und) Fixed 2") + line("Ground", "9 Num(Dim) Fixed 2 m") +
           line("Casing", "9 Num(Dim) Fixed 2 m") + line("Depth", "8 Num(Und) Fixed 1") +
           line("Drilled", "10 Date dd.mm.yyyy") + line("Surveyed", "8 Date mm/dd/yy") +
           line("Owner", "16 Char") + line("Aquifer", "12 Char") + line("Status", "6 Char") +
           line("Remark", "40 Comment");
}

// The token of an unset value: record bytes blanks, "_" in the middle.
std::string unsetToken(int recordBytes) {
    // For 7 bytes the underscore lands at index 3, three blanks on either side; for 42 bytes at
    // index 21. The blanks around it separate tokens, so a reader meets a lone underscore.
    std::string t(static_cast<size_t>(recordBytes), ' ');
    t[static_cast<size_t>(recordBytes / 2)] = '_';
    return t;
}
// The length depends on the type and not on the printed width: Surveyed prints 8 characters but
// gives 7 here, and Remark gives 40 + 2 = 42. inputText() writes these two numbers out, so a
// change here must be made there too, or the exports no longer match.
int recordBytes(const Column& c) {
    return c.type == 3 ? 9 : c.type == 5 ? 7 : c.width + 2;
}
// Blanks inside the text are replaced as well as the filling, so that a value stays one token:
// "Town of Elm" at width 16 becomes "Town_of_Elm_____". Longer text is cut to the width.
std::string padded(std::string text, int width) {
    text.resize(static_cast<size_t>(width), ' ');
    for (char& ch : text)
        if (ch == ' ') ch = '_';
    return text;
}
// Right-aligned with leading blanks: 123.4 at width 8 with 1 decimal gives three blanks and
// "123.4". The width is a minimum, so a larger number would lengthen the line and not be cut.
std::string fixed(double v, int width, int decimals) {
    char b[64];
    std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
    return b;
}

std::string header() {
    std::string h;
    for (const Column& c : kLayout)
        h += std::string("<") + c.name + "> ";
    return h + "\r\n";
}

// The made-up well field, as the export writes it.
const std::string& inputText() {
    // Built on the first call and kept for the life of the process, so the file written and the
    // later comparisons use the same string.
    static const std::string text = [] {
        // The fixed seed makes the parent and a peak-memory child of the same program work on the
        // same wells.
        std::mt19937 gen(4711);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
        const char* owners[] = {"Water Board", "Town of Elm", "Private", "Farm Hollow",
                                "Mining Co"};
        const char* aquifers[] = {"Sand", "Gravel", "Limestone", "Sandstone", "Basalt"};
        const char* states[] = {"active", "closed", "spare"};
        std::string s = header();
        for (int i = 0; i < kWells; ++i) {
            char id[16];
            // Five digits with leading zeros make text order equal number order, W00001 to W08190.
            // The lines thus already stand in the order in which sqliteExport() selects them.
            std::snprintf(id, sizeof id, "W%05d", i + 1);
            const double ground = pick(10000, 90000) / 100.0;
            char date[16];
            std::string v = padded(id, 10) + " ";
            v += fixed(pick(100000, 99999999) / 100.0, 12, 2) + " ";
            v += fixed(pick(100000, 99999999) / 100.0, 12, 2) + " ";
            v += fixed(ground, 9, 2) + " ";
            // The casing lies 0.00 to 1.50 above the ground of the same well, which is why ground
            // is kept in a variable.
            v += fixed(ground + pick(0, 150) / 100.0, 9, 2) + " ";
            v += fixed(pick(50, 3000) / 10.0, 8, 1) + " ";
            // Days stop at 28, so that each drawn day exists in whatever month is drawn.
            std::snprintf(date, sizeof date, "%02d.%02d.%04d", pick(1, 28), pick(1, 12),
                          pick(1950, 2020));
            v += std::string(date) + " ";
            // One well in seven, from the fourth on, has no survey date: 1170 of the 8190. With
            // the missing remarks below, this takes both sides through their handling of unset
            // values.
            if (i % 7 == 3) {
                v += unsetToken(7) + " ";
            } else {
                std::snprintf(date, sizeof date, "%02d/%02d/%02d", pick(1, 12), pick(1, 28),
                              pick(0, 20));
                v += std::string(date) + " ";
            }
            v += padded(owners[pick(0, 4)], 16) + " ";
            v += padded(aquifers[pick(0, 4)], 12) + " ";
            v += padded(states[pick(0, 2)], 6) + " ";
            if (i % 5 == 2)
                v += unsetToken(42) + " ";
            else
                v +=
                    padded("screen at " + std::to_string(pick(5, 200)) + " m, pump test done", 40) +
                    " ";
            s += v + "\r\n";
        }
        // Ctrl-Z closes the text. sqliteExport() writes the same byte at its end, which the
        // comparison of whole files needs.
        return s + '\x1a';
    }();
    return text;
}

void writeInput() {
    // Binary mode keeps the CR LF pairs and the Ctrl-Z as they are; the comparisons go byte by
    // byte.
    std::ofstream out(inputPath(), std::ios::binary);
    out << inputText();
}

std::string readAll(const std::string& path) {
    // A file that can't be opened gives an empty string, which then differs from inputText() and
    // shows up as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A permutation: each identifier comes once per pass, in the same order for both sides. The keys
// have 6 characters, without the filling to 10 that the file carries.
const std::vector<std::string>& randomKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kWells; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "W%05d", i + 1);
            k.push_back(id);
        }
        std::shuffle(k.begin(), k.end(), std::mt19937(99));
        return k;
    }();
    return keys;
}

void setUp() {
    // Static, because currentUnits keeps pointing at it after setUp() returns.
    static UnitSys units(false);
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        unitsBuilder = nullptr;
        // Ground and Casing are declared in m by structure(), so the unit is added before a data
        // base is made.
        units.addUnit("Length", "m", 1.0);
        writeInput();
        return true;
    }();
    (void)once;
    currentUnits = &units;
}

// ------------------------------------------------------------------ engine

// An empty data base with the master data file, the file imported; closed.
int vekImport() {
    // Removing the old file first makes each call start from nothing, so repeated iterations do
    // the same work.
    std::remove(vekPath().c_str());
    DBase db(vekPath());
    currentDataBase = &db;
    db.create();
    int n = 0;
    {
        // The structure is read from a string in memory; this function writes no structure file.
        std::istringstream in(structure());
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "wells.str"));
        saveObjectAs("MasterData", *f);
    }
    {
        // The inner block destroys the file object before db.close(), while its data base is still
        // open.
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        n = file.importStdAscii(inputPath().c_str());
    }
    db.close();
    // db is a local variable, so the global pointer must not outlive this call.
    currentDataBase = nullptr;
    return n;
}

// Opening and closing the data base are part of the work, as sqliteExport() also opens and closes
// its own. The data base must already hold the import.
int vekExport() {
    DBase db(vekPath());
    currentDataBase = &db;
    db.open();
    int n = 0;
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        n = file.exportStdAscii(vekOut().c_str());
    }
    db.close();
    currentDataBase = nullptr;
    return n;
}

// Each record is sought and then loaded; the sum only gives the reads a result that is used. The
// caller keeps the file open across passes, so opening it is not counted.
double vekReads(OBaseMFile& file) {
    double sum = 0;
    for (const std::string& k : randomKeys()) {
        // A missing key would make the pass cheaper and the time meaningless, so it ends the
        // process.
        if (!file.seek(k.c_str())) std::abort();
        file.loadRecord();
        // kLayout has Depth at 5, a number, and Owner at 8, a text that is set in each well. The
        // cast is unchecked: if columns move, the index must still meet a number field.
        sum += static_cast<ForNum*>(file.fieldAtIndex(5))->value();
        sum += file.fieldAtIndex(8)->text()[0];
    }
    return sum;
}

void BM_Vek_Import(benchmark::State& state) {
    setUp();
    for (auto _ : state)
        if (vekImport() != kWells) state.SkipWithError("records missing");
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_Vek_Export(benchmark::State& state) {
    setUp();
    // The import before the loop is not timed; the export needs its records.
    vekImport();
    for (auto _ : state)
        if (vekExport() != kWells) state.SkipWithError("records missing");
    // Compared after the loop, outside the timing, on the file left by the last iteration.
    if (readAll(vekOut()) != inputText()) state.SkipWithError("export differs from the input");
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_Vek_KeyedRead(benchmark::State& state) {
    setUp();
    vekImport();
    DBase db(vekPath());
    currentDataBase = &db;
    db.open();
    double sum = 0;
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        for (auto _ : state)
            sum += vekReads(file);
    }
    benchmark::DoNotOptimize(sum);
    db.close();
    currentDataBase = nullptr;
    state.SetItemsProcessed(state.iterations() * kWells);
}

// ------------------------------------------------------------------ SQLite

sqlite3* sqliteOpen() { return sqliteOpenUnsynced(sqlitePath()); }

// The same tokens as the standard ASCII reader: runs of blank, tab, CR and
// LF separate, "_" is a blank, a lone "_" an unset value, Ctrl-Z ends.
class Tokens {
public:
    // Only a reference is kept, so the text must outlive the reader.
    explicit Tokens(const std::string& text) : t_(text) {}
    bool next(std::string& token, bool& unset) {
        while (p_ < t_.size() && std::strchr(" \t\r\n", t_[p_]) && t_[p_] != 0)
            ++p_;
        // The position stays on the Ctrl-Z, so further calls also return false.
        if (p_ >= t_.size() || t_[p_] == '\x1a') return false;
        token.clear();
        const size_t start = p_;
        while (p_ < t_.size() && !std::strchr(" \t\r\n\x1a", t_[p_])) {
            token += t_[p_] == '_' ? ' ' : t_[p_];
            ++p_;
        }
        // Judged by the raw text, since the token itself already holds a blank instead of the
        // underscore. Two underscores are a set value of two blanks.
        unset = p_ - start == 1 && t_[start] == '_';
        return true;
    }

private:
    const std::string& t_;
    size_t p_ = 0;
};

int sqliteImport() {
    std::remove(sqlitePath().c_str());
    sqlite3* db = sqliteOpen();
    check(sqlite3_exec(
              db,
              "CREATE TABLE wells(well TEXT PRIMARY KEY, east REAL, north REAL, ground REAL, "
              "casing REAL, depth REAL, drilled TEXT, surveyed TEXT, owner TEXT, aquifer TEXT, "
              "status TEXT, remark TEXT) WITHOUT ROWID",
              nullptr, nullptr, nullptr),
          db);
    const std::string text = readAll(inputPath());
    Tokens tokens(text);
    std::string token;
    bool unset = false;
    for (int i = 0; i < kColumns; ++i)
        tokens.next(token, unset); // the header, in the known layout
    // Without this each INSERT would be a transaction of its own, and the commits would outweigh
    // the parsing and storing.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO wells VALUES(?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert,
                             nullptr),
          db);
    int n = 0;
    for (;;) {
        int c = 0;
        // All twelve parameters are bound anew for each row. That matters because sqlite3_reset()
        // keeps the bindings: a null left from one row would otherwise pass to the next.
        for (; c < kColumns && tokens.next(token, unset); ++c) {
            if (unset)
                sqlite3_bind_null(insert, c + 1);
            else if (kLayout[c].type == 3)
                sqlite3_bind_double(insert, c + 1, std::strtod(token.c_str(), nullptr));
            else
                sqlite3_bind_text(insert, c + 1, token.c_str(), static_cast<int>(token.size()),
                                  SQLITE_TRANSIENT);
        }
        // The text has ended. Fewer than twelve tokens are no record, so a cut last line is
        // neither stored nor counted.
        if (c < kColumns) break;
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        ++n;
    }
    // A statement still open would keep sqlite3_close() from closing the connection.
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    return n;
}

int sqliteExport() {
    sqlite3* db = sqliteOpen();
    std::FILE* out = std::fopen(sqliteOut().c_str(), "wb");
    if (!out) std::abort();
    const std::string h = header();
    std::fwrite(h.data(), 1, h.size(), out);
    sqlite3_stmt* all = nullptr;
    // The order must be asked for explicitly, as the export has to repeat the order of the input
    // lines.
    check(sqlite3_prepare_v2(db, "SELECT * FROM wells ORDER BY well", -1, &all, nullptr), db);
    int n = 0;
    std::string l;
    // An error ends the loop just as the last row does; the caller notices it by a count other
    // than kWells.
    while (sqlite3_step(all) == SQLITE_ROW) {
        l.clear();
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = kLayout[c];
            // The type is asked before the value is fetched, since it is undefined once SQLite has
            // converted the column. An unset Surveyed gives 7 bytes and an unset Remark 42, as in
            // the input.
            if (sqlite3_column_type(all, c) == SQLITE_NULL)
                l += unsetToken(recordBytes(col));
            else if (col.type == 3)
                l += fixed(sqlite3_column_double(all, c), col.width, col.decimals);
            else if (col.type == 5)
                l += reinterpret_cast<const char*>(sqlite3_column_text(all, c));
            else
                l += padded(reinterpret_cast<const char*>(sqlite3_column_text(all, c)), col.width);
            l += ' ';
        }
        l += "\r\n";
        std::fwrite(l.data(), 1, l.size(), out);
        ++n;
    }
    std::fputc(26, out);
    // Closing flushes the buffered bytes, which must be on file before readAll() compares them.
    std::fclose(out);
    sqlite3_finalize(all);
    sqlite3_close(db);
    return n;
}

double sqliteReads(sqlite3* db) {
    sqlite3_stmt* one = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM wells WHERE well = ?", -1, &one, nullptr), db);
    // One read transaction for the pass: SQLite's best case, without a
    // lock taken and dropped for every statement.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    double sum = 0;
    for (const std::string& k : randomKeys()) {
        // The import stored the filling as blanks, and SQLite compares text in full: "W00001"
        // needs four blanks more to be found. A key longer than 10 would wrap the unsigned
        // subtraction.
        const std::string key = k + std::string(10 - k.size(), ' ');
        // No copy is needed, because key lives until after the step and the reset of this round.
        sqlite3_bind_text(one, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(one) != SQLITE_ROW) std::abort();
        // The whole row, as the engine unpacks every field of the record.
        for (int c = 0; c < kColumns; ++c) {
            // An unset date or remark comes back as a null pointer and adds nothing.
            if (kLayout[c].type == 3)
                sum += sqlite3_column_double(one, c);
            else if (const unsigned char* t = sqlite3_column_text(one, c))
                sum += t[0];
        }
        // A statement must be reset before its parameter can be bound again.
        sqlite3_reset(one);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(one);
    return sum;
}

void BM_SQLite_Import(benchmark::State& state) {
    setUp();
    for (auto _ : state)
        if (sqliteImport() != kWells) state.SkipWithError("rows missing");
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_SQLite_Export(benchmark::State& state) {
    setUp();
    sqliteImport();
    for (auto _ : state)
        if (sqliteExport() != kWells) state.SkipWithError("rows missing");
    if (readAll(sqliteOut()) != inputText()) state.SkipWithError("export differs from the input");
    state.SetItemsProcessed(state.iterations() * kWells);
}

void BM_SQLite_KeyedRead(benchmark::State& state) {
    setUp();
    sqliteImport();
    // One connection serves the passes, as the engine keeps its file open in BM_Vek_KeyedRead.
    sqlite3* db = sqliteOpen();
    double sum = 0;
    for (auto _ : state)
        sum += sqliteReads(db);
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kWells);
}

// ------------------------------------------------------------ peak memory

void vekAll() {
    setUp();
    vekImport();
    vekExport();
    DBase db(vekPath());
    currentDataBase = &db;
    db.open();
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        benchmark::DoNotOptimize(vekReads(file));
    }
    db.close();
}

void sqliteAll() {
    setUp();
    sqliteImport();
    sqliteExport();
    sqlite3* db = sqliteOpen();
    benchmark::DoNotOptimize(sqliteReads(db));
    sqlite3_close(db);
}

// The peak of a process never falls again, so each side is measured in a child of its own; the
// name passed must be one that main() knows.
void BM_Vek_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state)
        kib = childPeakKiB("datafile_bench", "engine");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void BM_SQLite_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state)
        kib = childPeakKiB("datafile_bench", "sqlite");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

// rmdir() removes only an empty folder, so the files go first. Those never made are passed over,
// as the results of remove() are ignored.
void removeFiles() {
    for (const std::string& p : {inputPath(), vekPath(), vekOut(), sqlitePath(), sqliteOut()})
        std::remove(p.c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_Vek_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vek_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vek_KeyedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_KeyedRead)->Unit(benchmark::kMillisecond);
// One run is enough: the figure of interest is the peak_KiB counter, not the time.
BENCHMARK(BM_Vek_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SQLite_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first function is the work of a peak-memory child, chosen by name; an unknown name does
// nothing. The second clears the work folder.
int main(int argc, char** argv) {
    return benchMain(
        argc, argv,
        [](const std::string& which) {
            if (which == "engine") vekAll();
            if (which == "sqlite") sqliteAll();
        },
        removeFiles);
}
