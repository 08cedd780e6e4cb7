// What the benchmark programs share: a scratch folder of their own.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

// A folder made once per run in $TMPDIR (or /tmp); the program removes it
// when it ends.
inline const std::string& benchWorkDir() {
    static const std::string dir = [] {
        const char* t = std::getenv("TMPDIR");
        std::string tmpl = std::string(t && *t ? t : "/tmp") + "/vekbench-XXXXXX";
        std::vector<char> b(tmpl.begin(), tmpl.end());
        b.push_back(0);
        if (!mkdtemp(b.data())) std::abort();
        return std::string(b.data());
    }();
    return dir;
}
