// The water samples of 8190 wells in the chemistry data class of the
// installation's structure, against SQLite doing the same work its way:
//   Samples: the standard ASCII text of the samples (values in PPM) read
//            into the sample file through the PPM formats, a table report
//            filled from every sample (fillTableForm: the derived values of
//            each row) and the file written out again as standard ASCII;
//            SQLite parses the same text, inserts it in one transaction and
//            computes the sums, balance, SAR and dominant ions of every
//            sample in one query.
// Engine and SQLite take turns in every iteration (bench/common/pairs.h).
// PeakMemory runs each side in a process of its own.
#include "bench/common/benchsupport.h"
#include "bench/common/pairs.h"
#include "bench/common/sqlitesupport.h"
#include "forms/datacolumn.h"
#include "forms/form.h"
#include "ionra/ionrafile.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/txtlst.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSamples = 8190;

const char kTable[] = "Ca 0.0499\r\nMg 0.08224\r\nNa 0.0435\r\nK 0.02558\r\nFe 0.05372\r\nMn 0.0364\r\n"
                      "HCO3 0.01639\r\nCO3 0.03333\r\nSO4 0.02082\r\nCl 0.0282\r\nNO3 0.01613\r\n"
                      "PO4 0.03159\r\nF 0.05263\r\nB 0.2775\r\n";
// The ions in the order of the text, and their factors.
const char* const kIons[] = {"Ca", "Mg", "Na", "K", "Fe", "Mn", "HCO3", "CO3", "SO4", "Cl", "NO3", "PO4", "F", "B"};
constexpr int kIonCount = 14;
// The columns of the table report.
const char* const kReportColumns[] = {"Well Ident", "Sampled", "Ca", "Cappm", "Mg", "Mgppm", "Na", "Nappm",
                                      "HCO3", "HCO3ppm", "SO4", "SO4ppm", "Cl", "Clppm", "NO3", "NO3ppm",
                                      "Cations", "Anions", "SAR", "BalErr", "WaterType"};

std::string vekPath() { return benchWorkDir() + "/IONRA.VEK"; }
std::string sqlitePath() { return benchWorkDir() + "/ionra.sqlite"; }
std::string samplesPath() { return benchWorkDir() + "/samples.chm"; }
std::string exportPath() { return benchWorkDir() + "/export.chm"; }

std::string wellId(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "W%05d", i + 1);
    return id;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The samples in PPM, as a laboratory's export holds them.
const std::string& samplesText() {
    static const std::string text = [] {
        std::string t = "<Well Ident> <Description> <Sampled> ";
        for (const char* ion : kIons)
            t += std::string("<") + ion + "> ";
        t += "<Conductivity> <pH> \r\n";
        char value[32];
        for (int i = 0; i < kSamples; ++i) {
            t += wellId(i) + "______ Routine_sample_of_the_well_field_____________________ ";
            std::snprintf(value, sizeof value, "%02d.%02d.1998 ", 1 + i % 28, 1 + i % 12);
            t += value;
            for (int k = 0; k < kIonCount; ++k) {
                const double ppm = 0.5 + ((i * 37 + k * 101) % 20000) / 100.0;
                std::snprintf(value, sizeof value, "%10.2f ", ppm);
                t += value;
            }
            std::snprintf(value, sizeof value, "%10d %6.2f \r\n", 300 + i % 900, 6.5 + (i % 150) / 100.0);
            t += value;
        }
        t += '\x1a';
        return t;
    }();
    return text;
}

void setUp() {
    static UnitSys units(false);
    static const bool once = [] {
        setUserInterface(&quietUserInterface());
        unitsBuilder = nullptr;
        units.addUnit("Concentration", "mg/l", 1.0);
        units.addUnit("El._Conductivity", "uS/cm", 1.0);
        units.addUnit("Temperature", "degC", 1.0);
        std::FILE* f = std::fopen(samplesPath().c_str(), "wb");
        std::fwrite(samplesText().data(), 1, samplesText().size(), f);
        std::fclose(f);
        return true;
    }();
    (void)once;
    currentUnits = &units;
}

// ------------------------------------------------------------------ engine

// A new data base with the chemistry class of the installation's
// structure, and its sample file (PPM shown).
class Engine {
public:
    Engine() {
        std::remove(vekPath().c_str());
        db_ = std::make_unique<DBase>(vekPath());
        currentDataBase = db_.get();
        db_->create();
        make("MasterData", structureLine("Well Ident", "12 Well"));
        make("Chemistry", readAll(VEK_SAMPLE_STRUCTURE));
        file_ = std::make_unique<IonraFile>(lookupObject("Chemistry"), nullptr);
        std::istringstream table(kTable);
        file_->installUnitFormats(table);
        // A form stores its columns when it goes: that is no part of a fill.
        form_ = std::make_unique<Form>();
        for (const char* name : kReportColumns) {
            auto* column = new DataColumn();
            column->setName(name);
            form_->addField(column, true);
        }
    }
    ~Engine() {
        form_.reset();
        file_.reset();
        db_->close();
        currentDataBase = nullptr;
    }

    // Import, the table report of every sample, export: the report's rows.
    int run() {
        if (file_->importStdAscii(samplesPath().c_str()) != kSamples) std::abort();
        std::vector<std::string> wells;
        wells.reserve(kSamples);
        for (int i = 0; i < kSamples; ++i)
            wells.push_back(wellId(i));
        file_->fillTableForm(wells, *form_);
        if (file_->exportStdAscii(exportPath().c_str()) != kSamples) std::abort();
        const TxtLst* types = static_cast<DataColumn*>(form_->findField("WaterType"))->values();
        return types ? types->count() : 0;
    }

private:
    static void make(const char* name, const std::string& structure) {
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
        if (!f) std::abort();
        saveObjectAs(name, *f);
    }

    std::unique_ptr<DBase> db_;
    std::unique_ptr<IonraFile> file_;
    std::unique_ptr<Form> form_;
};

// ------------------------------------------------------------------ SQLite

void sqliteSqrt(sqlite3_context* context, int, sqlite3_value** values) {
    sqlite3_result_double(context, std::sqrt(sqlite3_value_double(values[0])));
}

// The text's tokens as the standard ASCII reader takes them: separated by
// blanks and line ends, "_" standing for a blank.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\x1a') {
            if (!token.empty()) out.push_back(token);
            token.clear();
        } else {
            token += c == '_' ? ' ' : c;
        }
    }
    if (!token.empty()) out.push_back(token);
    return out;
}

// Parsed, inserted in one transaction and evaluated in one query: the
// number of samples evaluated.
int sqliteRun() {
    std::remove(sqlitePath().c_str());
    sqlite3* db = sqliteOpenUnsynced(sqlitePath());
    check(sqlite3_create_function(db, "vsqrt", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqliteSqrt,
                                  nullptr, nullptr),
          db);
    const std::string text = readAll(samplesPath());
    // The header's names, each between "<" and ">".
    const size_t headerEnd = text.find("\r\n");
    size_t columns = 0;
    for (size_t at = text.find('<'); at < headerEnd; at = text.find('<', at + 1))
        ++columns;
    const std::vector<std::string> all = tokens(text.substr(headerEnd));
    std::string create = "CREATE TABLE samples(well TEXT PRIMARY KEY, description TEXT, sampled TEXT";
    std::string insertText = "INSERT OR REPLACE INTO samples VALUES(?,?,?";
    for (size_t c = 3; c < columns; ++c) {
        create += ", c" + std::to_string(c) + " REAL";
        insertText += ",?";
    }
    create += ") WITHOUT ROWID";
    insertText += ")";
    check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, insertText.c_str(), -1, &insert, nullptr), db);
    for (size_t at = 0; at + columns <= all.size(); at += columns) {
        for (size_t c = 0; c < 3; ++c)
            sqlite3_bind_text(insert, static_cast<int>(c + 1), all[at + c].c_str(),
                              static_cast<int>(all[at + c].size()), SQLITE_STATIC);
        for (size_t c = 3; c < columns; ++c)
            sqlite3_bind_double(insert, static_cast<int>(c + 1), std::strtod(all[at + c].c_str(), nullptr));
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);

    // Columns c3 ... c16 are the ions in the order of kIons.
    const char* query =
        "SELECT well, c, a, sar, 100 * abs(c - a) / (c + a),"
        " CASE WHEN mg > max(ca, nak) THEN 'Magnesium' WHEN nak > ca THEN 'Sodium' ELSE 'Calcium' END"
        " || ' ' ||"
        " CASE WHEN no3 > max(bic, so4, cl) THEN 'Nitrate' WHEN cl > max(bic, so4) THEN 'Chloride'"
        " WHEN so4 > bic THEN 'Sulfate' ELSE 'Bicarbonate' END"
        " FROM (SELECT well, ca, mg, nak, bic, so4, cl, no3,"
        "   ca + mg + nak + fe + mn AS c, bic + so4 + cl + no3 + po4 + f + b AS a,"
        "   CASE WHEN ca + mg > 0 THEN na / vsqrt(0.5 * (ca + mg)) ELSE 0 END AS sar"
        "  FROM (SELECT well, c3 * 0.0499 AS ca, c4 * 0.08224 AS mg, c5 * 0.0435 AS na,"
        "    c5 * 0.0435 + c6 * 0.02558 AS nak, c7 * 0.05372 AS fe, c8 * 0.0364 AS mn,"
        "    c9 * 0.01639 + c10 * 0.03333 AS bic, c11 * 0.02082 AS so4, c12 * 0.0282 AS cl,"
        "    c13 * 0.01613 AS no3, c14 * 0.03159 AS po4, c15 * 0.05263 AS f, c16 * 0.2775 AS b"
        "   FROM samples)) ORDER BY well";
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, query, -1, &select, nullptr), db);
    int rows = 0;
    double sum = 0;
    std::vector<std::string> types;
    types.reserve(kSamples);
    while (sqlite3_step(select) == SQLITE_ROW) {
        sum += sqlite3_column_double(select, 4);
        types.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 5)));
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// ------------------------------------------------------------------ pairs

void BM_Samples(benchmark::State& state) {
    setUp();
    auto evaluated = [&state](int rows) {
        if (rows != kSamples) state.SkipWithError("not every sample was evaluated");
    };
    timePairs(
        state, kSamples,
        [&] {
            state.PauseTiming();
            Engine e;
            state.ResumeTiming();
            int rows = 0;
            const double t = seconds([&] { rows = e.run(); });
            evaluated(rows);
            return t;
        },
        [&] {
            int rows = 0;
            const double t = seconds([&] { rows = sqliteRun(); });
            evaluated(rows);
            return t;
        });
}

// ------------------------------------------------------------ peak memory

void engineAll() {
    setUp();
    Engine e;
    benchmark::DoNotOptimize(e.run());
}

void sqliteAll() {
    setUp();
    benchmark::DoNotOptimize(sqliteRun());
}

void BM_PeakMemory(benchmark::State& state) { peakMemoryPair(state, "ionra_bench", "engine", "sqlite"); }

void removeFiles() {
    for (const std::string& p : {vekPath(), sqlitePath(), samplesPath(), exportPath()})
        std::remove(p.c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_Samples)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return benchMain(
        argc, argv,
        [](const std::string& which) {
            if (which == "engine") engineAll();
            if (which == "sqlite") sqliteAll();
        },
        removeFiles);
}
