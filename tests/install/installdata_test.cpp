// The installation's data files: the structures of the standard data classes
// with every field the programs read from them, the units file, the PPM/EPM
// conversion table, the screen symbols, the sample well field, and the copy
// the build keeps beside the programs.
#include "install_fixture.h"

#include "objbase/fordate.h"
#include "objbase/format.h"
#include "objbase/textnum.h"
#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace {

// Lines of a text file, without their CR LF; false when a line ends in LF alone.
std::vector<std::string> crlfLines(const std::string& bytes, bool& allCrlf) {
    std::vector<std::string> lines;
    allCrlf = true;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(bytes.substr(start));
            allCrlf = false;
            break;
        }
        size_t end = lf;
        if (end > start && bytes[end - 1] == '\r') --end;
        else allCrlf = false;
        lines.push_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

Format* findField(const OBaseRecord& r, const std::string& name) {
    const int i = r.fieldIndex(name.c_str());
    return i < 0 ? nullptr : r.formatAt(i);
}

bool isNumber(const Format* f) {
    return f && (f->type() == FieldTypeNumber || f->type() == FieldTypeDimNumber);
}

bool isText(const Format* f) { return f && (f->type() == FieldTypeChar || f->type() == FieldTypeIdent); }

std::string unitOf(const Format* f) {
    auto* d = dynamic_cast<const ForDimNum*>(f);
    return d ? rtrim(d->unitName()) : "";
}

} // namespace

TEST_F(InstallTest, EveryStructureLoadsWithoutAMessageAndIsWrittenAsItsOwnDescription) {
    for (const DataClass& c : dataClasses()) {
        SCOPED_TRACE(c.structure);
        auto r = structure(c.name);
        ASSERT_TRUE(r);
        ASSERT_GT(r->fieldCount(), 1);

        // Each line is what the structure designer writes for the field,
        // trailing blanks aside: name in columns 1 to 20, width from 21.
        bool crlf = false;
        std::vector<std::string> file = crlfLines(readFile(installPath(std::string(c.structure) + ".str")), crlf);
        EXPECT_TRUE(crlf);
        std::ostringstream out;
        r->writeDescription(out);
        std::vector<std::string> described = crlfLines(out.str(), crlf);
        ASSERT_EQ(described.size(), file.size());
        for (size_t i = 0; i < file.size(); ++i)
            EXPECT_EQ(rtrim(described[i]), file[i]);

        std::set<std::string> seen;
        for (const std::string& n : fieldNames(*r))
            EXPECT_TRUE(seen.insert(n).second) << "field " << n << " twice";
    }
    EXPECT_TRUE(session.failures().empty());
}

// The master-linked classes are keyed by the well identifier: the key field
// comes first and matches the master's, so that standard ASCII files carry
// one key column for all of them and a new user file copies it.
TEST_F(InstallTest, MasterLinkedClassesShareTheMastersKeyField) {
    auto master = structure("MasterData");
    ASSERT_TRUE(master);
    const Format* key = master->formatAt(0);
    ASSERT_EQ(key->type(), FieldTypeIdent);
    EXPECT_EQ(trimmedName(key), "Well Ident");
    for (const DataClass& c : dataClasses()) {
        SCOPED_TRACE(c.name);
        auto r = structure(c.name);
        ASSERT_TRUE(r);
        int idents = 0;
        for (int i = 0; i < r->fieldCount(); ++i)
            idents += r->formatAt(i)->type() == FieldTypeIdent;
        if (!c.masterLinked) {
            EXPECT_EQ(idents, 0);
            continue;
        }
        EXPECT_EQ(idents, 1);
        EXPECT_EQ(r->formatAt(0)->type(), FieldTypeIdent);
        EXPECT_EQ(trimmedName(r->formatAt(0)), "Well Ident");
        EXPECT_EQ(r->formatAt(0)->width(), key->width());
    }
}

// Every field the programs look up by name, in the class they read it from.
// A master-linked program also finds the master's fields (own fields first).
TEST_F(InstallTest, EveryFieldTheProgramsReadExistsWithItsType) {
    enum Kind { Ident, Text, Number, PlainNumber, Date };
    struct Read {
        const char* dataClass;
        const char* field;
        Kind kind;
        bool ownOnly; // must be the class's own field, not the master's
    };
    const Read reads[] = {
        // Maps, random models, interpolation, sections, fence diagrams,
        // well logs and their files.
        {"MasterData", "Well Ident", Ident, true},
        {"MasterData", "X", Number, true},
        {"MasterData", "Y", Number, true},
        {"MasterData", "Z", Number, true},
        {"MasterData", "ZM", Number, true},
        {"MasterData", "SWL", Number, true},
        {"MasterData", "DWL", Number, true},
        {"MasterData", "Location", Text, true},
        // The sample file: the ions take the PPM/EPM format (made from a plain
        // number format, only among the file's own fields), the derived values
        // are filled in; the old-sample conversion writes the other columns.
        {"Chemistry", "Well Ident", Ident, true},
        {"Chemistry", "Description", Text, true},
        {"Chemistry", "Ca", PlainNumber, true},
        {"Chemistry", "Mg", PlainNumber, true},
        {"Chemistry", "Na", PlainNumber, true},
        {"Chemistry", "K", PlainNumber, true},
        {"Chemistry", "Fe", PlainNumber, true},
        {"Chemistry", "Mn", PlainNumber, true},
        {"Chemistry", "HCO3", PlainNumber, true},
        {"Chemistry", "CO3", PlainNumber, true},
        {"Chemistry", "SO4", PlainNumber, true},
        {"Chemistry", "Cl", PlainNumber, true},
        {"Chemistry", "NO3", PlainNumber, true},
        {"Chemistry", "PO4", PlainNumber, true},
        {"Chemistry", "F", PlainNumber, true},
        {"Chemistry", "B", PlainNumber, true},
        {"Chemistry", "Cations", Number, true},
        {"Chemistry", "Anions", Number, true},
        {"Chemistry", "SAR", Number, true},
        {"Chemistry", "BalErr", Number, true},
        {"Chemistry", "WaterType", Text, true},
        {"Chemistry", "Conductivity", Number, true},
        {"Chemistry", "SiO2", Number, true},
        {"Chemistry", "TDS", Number, true},
        {"Chemistry", "Hardness", Number, true},
        {"Chemistry", "Alkalinity", Number, true},
        {"Chemistry", "pH", Number, true},
        {"Chemistry", "X", Number, false},
        {"Chemistry", "Y", Number, false},
        // The concentration programs: depth or level from the well's
        // elevations, interpolated models at the well's position.
        {"IonraConcDepth", "ZM", Number, false},
        {"IonraConcDepth", "Z", Number, false},
        {"IonraConcDepth", "X", Number, false},
        {"IonraConcDepth", "Y", Number, false},
        {"IonraConcTime", "X", Number, false},
        {"IonraConcTime", "Y", Number, false},
        {"Ionra_Conc_Depth_Tab", "Depth", Number, true},
        {"Ionra_Conc_Time_Tab", "Date", Date, true},
        // Step-drawdown fits.
        {"StepDrawdown", "A", Number, true},
        {"StepDrawdown", "B", Number, true},
        {"StepDrawdown", "p", Number, true},
        {"StepDrawdown", "Efficiency", Number, true},
        {"StepDrawdown", "X", Number, false},
        {"StepDrawdown", "Y", Number, false},
        // Well logs: the header of the log, its drawing and its file.
        {"WellLog", "X", Number, false},
        {"WellLog", "Y", Number, false},
        {"WellLog", "Z", Number, false},
        {"WellLog", "ZM", Number, false},
        {"WellLog", "SWL", Number, false},
        {"WellLog", "DWL", Number, false},
        {"WellLog", "Location", Text, false},
        {"WellLog", "ConcrBlockDx", Number, true},
        {"WellLog", "ConcrBlockDy", Number, true},
        {"WellLog", "ConcrBlockH", Number, true},
        {"WellLog", "Vert.Scale", Number, true},
        {"WellLog", "Hor.Scale", Number, true},
        {"WellLog", "Drill. Dates", Text, true},
        {"WellLog", "Drill. Method", Text, true},
    };
    auto master = structure("MasterData");
    ASSERT_TRUE(master);
    std::map<std::string, std::unique_ptr<OBaseRecord>> loaded;
    for (const Read& read : reads) {
        SCOPED_TRACE(std::string(read.dataClass) + " / " + read.field);
        auto& r = loaded[read.dataClass];
        if (!r) r = structure(read.dataClass);
        ASSERT_TRUE(r);
        const Format* f = findField(*r, read.field);
        if (!f && !read.ownOnly && dataClass(read.dataClass)->masterLinked)
            f = findField(*master, read.field);
        ASSERT_TRUE(f) << "missing";
        switch (read.kind) {
        case Ident:
            EXPECT_EQ(f->type(), FieldTypeIdent);
            break;
        case Text:
            EXPECT_TRUE(isText(f));
            break;
        case Number:
            EXPECT_TRUE(isNumber(f));
            break;
        case PlainNumber:
            EXPECT_EQ(f->type(), FieldTypeNumber);
            break;
        case Date:
            EXPECT_EQ(f->type(), FieldTypeDate);
            break;
        }
    }
    EXPECT_TRUE(session.failures().empty());
}

// Coordinates, elevations and depths are stored in metres, the base unit the
// drawings and the depth conversions work in; conductivity in uS/cm, the
// unit of the salinity axis; the table definitions begin with their key
// column and hold plain numbers the conversion table can scale.
TEST_F(InstallTest, StoredValuesAreInTheUnitsTheProgramsCalculateIn) {
    auto master = structure("MasterData");
    ASSERT_TRUE(master);
    for (const char* n : {"X", "Y", "Z", "ZM", "SWL", "DWL"}) {
        const Format* f = findField(*master, n);
        ASSERT_TRUE(f) << n;
        EXPECT_EQ(unitOf(f), "m") << n;
    }
    auto chemistry = structure("Chemistry");
    ASSERT_TRUE(chemistry);
    EXPECT_EQ(unitOf(findField(*chemistry, "Conductivity")), "uS/cm");
    ASSERT_TRUE(currentUnits);
    EXPECT_EQ(currentUnits->factor("uS/cm"), 1.0);

    auto wellLog = structure("WellLog");
    ASSERT_TRUE(wellLog);
    for (const char* n : {"ConcrBlockDx", "ConcrBlockDy", "ConcrBlockH"})
        EXPECT_EQ(unitOf(findField(*wellLog, n)), "m") << n;

    auto depthTable = structure("Ionra_Conc_Depth_Tab");
    ASSERT_TRUE(depthTable);
    const Format* depth = depthTable->formatAt(0);
    EXPECT_EQ(trimmedName(depth), "Depth");
    ASSERT_EQ(depth->type(), FieldTypeDimNumber);
    EXPECT_EQ(currentUnits->dimensionIndexOfUnit(unitOf(depth).c_str()), currentUnits->dimensionIndex("Length"));
    EXPECT_EQ(currentUnits->factor(unitOf(depth).c_str()), 1.0);

    auto timeTable = structure("Ionra_Conc_Time_Tab");
    ASSERT_TRUE(timeTable);
    EXPECT_EQ(trimmedName(timeTable->formatAt(0)), "Date");
    for (auto* table : {depthTable.get(), timeTable.get()})
        for (int i = 1; i < table->fieldCount(); ++i) {
            const Format* f = table->formatAt(i);
            EXPECT_EQ(f->type(), FieldTypeNumber) << trimmedName(f);
            // A constituent named Time would share the key of the dates.
            EXPECT_NE(trimmedName(f), "Time");
        }
}

TEST_F(InstallTest, UnitsFileReadsWithoutAMessageAndHoldsEveryUnitOfTheStructures) {
    UnitSys units(false);
    ASSERT_EQ(units.readText(installPath("VEK.UNT")), 1);
    std::ostringstream written;
    units.writeTextTo(written);
    EXPECT_EQ(written.str(), readFile(installPath("VEK.UNT")));

    // Each dimension has its base unit, and the groups the programs offer by name.
    for (int d = 0; d < units.dimensionCount(); ++d) {
        const DimensionEntry* e = units.dimensionAt(d);
        bool base = false;
        for (const UnitEntry& u : e->units)
            base = base || u.factor == 1.0;
        EXPECT_TRUE(base) << e->name;
    }
    EXPECT_GE(units.dimensionIndex("Length"), 0);
    EXPECT_GE(units.dimensionIndex("Flowrate"), 0);

    struct Factor {
        const char* unit;
        const char* dimension;
        double factor;
    } factors[] = {
        {"m", "Length", 1.0},          {"cm", "Length", 0.01},          {"mm", "Length", 0.001},
        {"ft", "Length", 0.3048},      {"in", "Length", 0.0254},        {"m3/s", "Flowrate", 1.0},
        {"l/s", "Flowrate", 0.001},    {"m3/h", "Flowrate", 1 / 3600.0}, {"m3/d", "Flowrate", 1 / 86400.0},
        {"gpm", "Flowrate", 6.309020e-5}, {"mg/l", "Concentration", 1.0}, {"ug/l", "Concentration", 0.001},
        {"uS/cm", "El. Conductivity", 1.0}, {"mS/cm", "El. Conductivity", 1000.0},
        {"m/s", "Hydr. Conductivity", 1.0}, {"m/d", "Hydr. Conductivity", 1 / 86400.0},
        {"m2/s", "Transmissivity", 1.0}, {"m2/d", "Transmissivity", 1 / 86400.0},
        {"min", "Time", 60.0},         {"h", "Time", 3600.0},           {"degC", "Temperature", 1.0},
    };
    for (const Factor& f : factors) {
        SCOPED_TRACE(f.unit);
        EXPECT_EQ(units.dimensionIndexOfUnit(f.unit), units.dimensionIndex(f.dimension));
        EXPECT_NEAR(units.factor(f.unit), f.factor, f.factor * 1e-7);
    }

    for (const DataClass& c : dataClasses()) {
        auto r = structure(c.name);
        ASSERT_TRUE(r);
        for (int i = 0; i < r->fieldCount(); ++i)
            if (r->formatAt(i)->type() == FieldTypeDimNumber) {
                const std::string unit = unitOf(r->formatAt(i));
                EXPECT_GE(units.dimensionIndexOfUnit(unit.c_str()), 0) << c.name << " " << unit;
            }
    }
    EXPECT_TRUE(session.failures().empty());
}

namespace {

struct TableEntry {
    std::string name;
    std::string factor;
};

// The conversion table as the programs read it: one entry a line, the name
// up to the first blank, the factor after it.
std::vector<TableEntry> conversionTable(bool& crlf) {
    std::vector<TableEntry> entries;
    for (const std::string& l : crlfLines(readFile(installPath("ppmtoepm.tbl")), crlf)) {
        std::vector<std::string> w = words(l);
        entries.push_back({w.empty() ? "" : w[0], w.size() > 1 ? w[1] : ""});
        EXPECT_LE(w.size(), 2u) << l;
    }
    return entries;
}

} // namespace

TEST_F(InstallTest, ConversionTableNamesEveryIonOfTheSamplesWithItsFactor) {
    bool crlf = false;
    std::vector<TableEntry> table = conversionTable(crlf);
    EXPECT_TRUE(crlf);
    ASSERT_LE(table.size(), 200u);
    std::map<std::string, double> factors;
    for (const TableEntry& e : table) {
        SCOPED_TRACE(e.name);
        ASSERT_FALSE(e.name.empty()) << "a blank line takes an entry";
        const double v = textToReal(e.factor.c_str());
        EXPECT_FALSE(textToRealFailed());
        EXPECT_GT(v, 0.0);
        EXPECT_LT(v, 1.0);
        EXPECT_TRUE(factors.emplace(e.name, v).second) << "named twice";
    }
    // The key columns of the tables are scaled by 1.
    EXPECT_EQ(factors.count("Depth"), 0u);
    EXPECT_EQ(factors.count("Date"), 0u);
    EXPECT_EQ(factors.count("Time"), 0u);
    EXPECT_DOUBLE_EQ(factors["Ca"], 0.0499);
    EXPECT_DOUBLE_EQ(factors["HCO3"], 0.01639);

    // Every ion of the samples converts; the values in the table are the
    // usual milliequivalents per milligram (charge over molar mass).
    const std::map<std::string, double> ions = {
        {"Ca", 2 / 40.078}, {"Mg", 2 / 24.305}, {"Na", 1 / 22.990}, {"K", 1 / 39.098},
        {"Fe", 3 / 55.845}, {"Mn", 2 / 54.938}, {"HCO3", 1 / 61.017}, {"CO3", 2 / 60.009},
        {"SO4", 2 / 96.06}, {"Cl", 1 / 35.453}, {"NO3", 1 / 62.004}, {"PO4", 3 / 94.971},
        {"F", 1 / 18.998}, {"B", 3 / 10.81},
    };
    auto chemistry = structure("Chemistry");
    ASSERT_TRUE(chemistry);
    for (const auto& [ion, value] : ions) {
        ASSERT_EQ(factors.count(ion), 1u) << ion;
        EXPECT_NEAR(factors[ion], value, value * 0.002) << ion;
        EXPECT_TRUE(findField(*chemistry, ion)) << ion;
    }
}

// Report forms show each constituent twice: in EPM under its name and in PPM
// under its name followed by "ppm". The PPM class lists exactly those names
// (and the unit field) for the form editor.
TEST_F(InstallTest, PpmClassListsThePpmNameOfEveryConvertedField) {
    bool crlf = false;
    std::set<std::string> converted;
    for (const TableEntry& e : conversionTable(crlf))
        converted.insert(e.name);
    auto chemistry = structure("Chemistry");
    auto ppm = structure("ChemistryPPM");
    ASSERT_TRUE(chemistry && ppm);
    std::set<std::string> expected = {"Well Ident", "EPM"};
    for (const std::string& n : fieldNames(*chemistry))
        if (converted.count(n)) {
            expected.insert(n + "ppm");
            const Format* f = findField(*chemistry, n);
            const Format* p = findField(*ppm, n + "ppm");
            ASSERT_TRUE(p) << n;
            EXPECT_EQ(p->type(), f->type());
            EXPECT_EQ(p->width(), f->width());
        }
    std::vector<std::string> names = fieldNames(*ppm);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    for (const std::string& n : names)
        EXPECT_LE(n.size(), static_cast<size_t>(kFieldNameLength));
}

// The screen column of a well log is filled from two symbols of screen.dlt:
// "EMPTY" (blank pipe) and "SCREEN" (screen section). The file is read unit
// by unit: a code line, a cell line, pattern lines, "*".
TEST(InstallFiles, ScreenSymbolsHoldTheUnitsOfTheScreenColumn) {
    bool crlf = false;
    std::vector<std::string> lines = crlfLines(readFile(installPath("screen.dlt")), crlf);
    EXPECT_TRUE(crlf);
    std::map<std::string, int> patternPoints;
    enum { Code, Cell, Pattern } state = Code;
    std::string code;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        std::vector<std::string> w = words(lines[i]);
        if (state == Code) {
            if (w.empty()) continue;
            code = w[0];
            EXPECT_LE(code.size(), 19u);
            EXPECT_EQ(patternPoints.count(code), 0u) << "twice: " << code;
            patternPoints[code] = 0;
            state = Cell;
        } else if (state == Cell) {
            ASSERT_TRUE(w.size() == 2 || w.size() == 5 || w.size() == 8);
            for (size_t k = 0; k < w.size(); ++k) {
                const double v = textToReal(w[k].c_str());
                EXPECT_FALSE(textToRealFailed());
                if (k < 2) {
                    EXPECT_GE(v, 0.5); // the cell, in millimetres
                } else {
                    EXPECT_TRUE(v >= 0 && v <= 255 && v == std::floor(v));
                }
            }
            state = Pattern;
        } else {
            ASSERT_FALSE(w.empty());
            if (w[0][0] == '*') {
                state = Code;
                continue;
            }
            ASSERT_EQ(w.size(), 3u);
            EXPECT_TRUE(w[0] == "0" || w[0] == "1" || w[0] == "2");
            // A pattern begins with the start of a run.
            if (patternPoints[code] == 0) {
                EXPECT_EQ(w[0], "2");
            }
            ++patternPoints[code];
        }
    }
    EXPECT_EQ(state, Code);
    ASSERT_EQ(patternPoints.count("EMPTY"), 1u);
    ASSERT_EQ(patternPoints.count("SCREEN"), 1u);
    EXPECT_GT(patternPoints["SCREEN"], 0);
}

// The sample well field is a standard ASCII file of the master data as the
// export writes it: a header of field names, one line a well, each value
// followed by a blank (a field without a value a lone "_"), CR LF, and a
// Ctrl-Z at the end.
TEST_F(InstallTest, SampleWellFieldReadsIntoTheMasterData) {
    auto master = structure("MasterData");
    ASSERT_TRUE(master);
    std::string bytes = readFile(sourceDir() + "/samples/wells.mas");
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.back(), '\x1a');
    bytes.pop_back();
    bool crlf = false;
    std::vector<std::string> lines = crlfLines(bytes, crlf);
    EXPECT_TRUE(crlf);
    ASSERT_GE(lines.size(), 2u);

    std::vector<Format*> columns;
    // Each name in angle brackets and a blank; names of two words keep their blank.
    const std::string& names = lines[0];
    std::vector<std::string> columnNames;
    for (size_t p = names.find('<'); p != std::string::npos; p = names.find('<', p + 1))
        columnNames.push_back(names.substr(p + 1, names.find('>', p) - p - 1));
    for (const std::string& n : columnNames) {
        Format* f = findField(*master, n);
        ASSERT_TRUE(f) << n;
        columns.push_back(f);
    }
    ASSERT_EQ(trimmedName(columns[0]), "Well Ident");
    ASSERT_EQ(lines[0], [&] {
        std::string h;
        for (const std::string& n : columnNames)
            h += "<" + n + "> ";
        return h;
    }());

    std::set<std::string> wells;
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::vector<std::string> values = words(lines[i]);
        ASSERT_EQ(values.size(), columns.size());
        ASSERT_EQ(lines[i].back(), ' ');
        master->clearValues();
        for (size_t k = 0; k < values.size(); ++k) {
            // A field without a value (the dynamic water level of a well
            // not pumped, a well without remark).
            if (values[k] == "_" && k > 0) continue;
            std::string v = values[k];
            std::replace(v.begin(), v.end(), '_', ' ');
            EXPECT_NE(columns[k]->setText(v.c_str()), 0) << columnNames[k];
            EXPECT_TRUE(columns[k]->isSet()) << columnNames[k];
            // Written as the export writes it: the text at the field's width,
            // the blanks of identifiers and characters as "_".
            std::string shown = columns[k]->text();
            if (isText(columns[k])) std::replace(shown.begin(), shown.end(), ' ', '_');
            EXPECT_EQ(values[k], shown.substr(shown.find_first_not_of(' '))) << columnNames[k];
        }
        char ident[40];
        master->valueText(0, ident, sizeof ident);
        EXPECT_TRUE(wells.insert(rtrim(ident)).second);
        auto value = [&](const char* n) { return static_cast<ForNum*>(findField(*master, n))->value(); };
        EXPECT_GT(value("ZM"), value("Z"));
        EXPECT_LT(value("SWL"), value("Z"));
        EXPECT_GT(value("Total Depth"), 0.0);
    }
    EXPECT_GE(wells.size(), 10u);
    EXPECT_TRUE(session.failures().empty());
}

// The build keeps a copy of the installation beside the programs.
TEST(InstallFiles, BuildTreeHoldsACopyOfEveryInstallationFile) {
    const std::string share = binaryDir() + "/share/vek";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installSource())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "CMakeLists.txt") continue;
        ++files;
        const std::string copy = share + "/" + name;
        ASSERT_TRUE(fileExists(copy)) << copy;
        EXPECT_EQ(readFile(copy), readFile(entry.path().string())) << name;
    }
    EXPECT_GT(files, 14 + 32);
}
