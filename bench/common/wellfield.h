// A field of made-up wells for the benchmarks on the installed master
// data: the values of each well, the standard ASCII file of the first
// wells, and the template data base with them read in.
#pragma once

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/unitsys.h"
#include "platform/core/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

constexpr int kWellColumns = 12;
inline const char* const kWellColumnNames[kWellColumns] = {
    "Well Ident", "Location", "X", "Y", "Z", "ZM", "Total Depth", "Aquifer", "Use", "Completed", "SWL", "SWL Date"};

inline std::string wellIdent(const char* prefix, int i) {
    char id[16];
    std::snprintf(id, sizeof id, "%s%05d", prefix, i);
    return id;
}

// The values of well i as text, in the columns above.
inline std::vector<std::string> wellValues(int i) {
    char n[8][16];
    std::snprintf(n[0], 16, "%.2f", 1000.0 + i * 0.37);
    std::snprintf(n[1], 16, "%.2f", 2000.0 + i * 0.53);
    std::snprintf(n[2], 16, "%.2f", 120.0 + (i % 97) * 0.11);
    std::snprintf(n[3], 16, "%.2f", 120.5 + (i % 97) * 0.11);
    std::snprintf(n[4], 16, "%.2f", 30.0 + (i % 50));
    std::snprintf(n[5], 16, "%.2f", 110.0 + (i % 89) * 0.07);
    std::snprintf(n[6], 16, "%02d.%02d.%04d", 1 + i % 28, 1 + i % 12, 1970 + i % 30);
    std::snprintf(n[7], 16, "%02d.%02d.%04d", 1 + (i + 3) % 28, 1 + (i + 5) % 12, 1995 + i % 5);
    return {wellIdent("W", i + 1), "Site " + std::to_string(i % 400), n[0], n[1], n[2], n[3], n[4],
            i % 2 ? "Lower gravel" : "Upper sand", i % 3 ? "Observation" : "Production", n[6], n[5], n[7]};
}

// The standard ASCII file of the first count wells.
inline void writeWellsFile(const std::string& path, int count) {
    std::ofstream out(path, std::ios::binary);
    for (const char* name : kWellColumnNames) out << '<' << name << "> ";
    out << "\r\n";
    for (int i = 0; i < count; ++i) {
        for (std::string v : wellValues(i)) {
            std::replace(v.begin(), v.end(), ' ', '_');
            out << v << ' ';
        }
        out << "\r\n";
    }
    out << '\x1a';
}

// The installation's template with the wells of the file read into its
// master data, closed.
inline void makeWellsDataBase(const std::string& path, const std::string& wells, int count) {
    std::filesystem::copy_file(installFile("vek.000"), path, std::filesystem::copy_options::overwrite_existing);
    DBase db(path);
    currentDataBase = &db;
    db.open();
    {
        OBaseMFile file(lookupObject("MasterData"), "MasterData");
        if (file.importStdAscii(wells.c_str()) != count) std::abort();
    }
    delete currentUnits;
    currentUnits = nullptr;
    db.close();
    currentDataBase = nullptr;
}
