// One data base for a whole fuzz run, in a scratch folder of its own that is
// removed when the process ends.
#pragma once

#include "objbase/dbase.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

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
