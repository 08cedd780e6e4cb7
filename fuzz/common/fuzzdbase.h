// One data base for a whole fuzz run, in a scratch folder of its own that is
// removed when the process ends.
#pragma once

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/unitsys.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// name tells the targets' folders apart ("/tmp/vek-<name>-fuzz-XXXXXX").
inline DBase& fuzzDataBase(const char* name) {
    static DBase* db = [name] {
        std::string tmpl = std::string("/tmp/vek-") + name + "-fuzz-XXXXXX";
        std::vector<char> pattern(tmpl.begin(), tmpl.end());
        pattern.push_back(0);
        const char* dir = mkdtemp(pattern.data());
        if (!dir) std::abort();
        static std::string folder = dir;
        std::atexit([] {
            if (currentDataBase) currentDataBase->close();
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        auto* d = new DBase(folder + "/FUZZ.VEK");
        if (d->create() != 1) std::abort();
        return d;
    }();
    return *db;
}

// One line of a structure text: the name in columns 1 to 20, then words.
inline std::string fuzzFieldLine(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

// A data file of that structure text stored under the name.
inline void fuzzMakeFile(const char* name, const std::string& structure) {
    std::istringstream in(structure);
    std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
    if (!f) std::abort();
    saveObjectAs(name, *f);
}

// Metres and feet, without an installation to read them from.
inline UnitSys& fuzzLengthUnits() {
    static UnitSys units(false);
    static const bool filled = [] {
        units.addUnit("Length", "m", 1.0);
        units.addUnit("Length", "ft", 0.3048);
        return true;
    }();
    (void)filled;
    return units;
}
