// What every fuzz target needs: a user who answers nothing and a scratch file
// of this process's own.
#pragma once

#include "platform/core/userio.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Installs the quiet user once.
inline void fuzzQuietUser() {
    static const bool installed = (setUserInterface(&quietUserInterface()), true);
    (void)installed;
}

// A file name in $TMPDIR (or /tmp) that belongs to this process.
inline std::string fuzzScratchPath(const std::string& extension) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vek-fuzz-" + std::to_string(getpid()) + extension;
}

// Writes the input to path; false when it cannot be written.
inline bool fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
