#include "platform/core/trace.h"

#include "platform/core/fileopen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* stream = nullptr;
bool environmentTried = false;

} // namespace

bool traceIsOpen() {
    if (!environmentTried) {
        environmentTried = true;
        const char* path = std::getenv("VEK_TRACE");
        if (!stream && path && *path) traceOpen(path);
    }
    return stream != nullptr;
}

bool traceOpen(const std::string& path) {
    environmentTried = true;
    traceClose();
    // Only a regular file: a pipe without a reader would stop the program.
    stream = openRegularStream(path, FileAccess::Write);
    return stream != nullptr;
}

void traceClose() {
    if (stream) std::fclose(stream);
    stream = nullptr;
}

void traceWrite(const std::string& text) {
    if (!traceIsOpen() || text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    // A trace is read after a crash too.
    std::fflush(stream);
}

void tracePrintf(const char* fmt, ...) {
    if (!traceIsOpen()) return;
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stream, fmt, args);
    va_end(args);
    std::fflush(stream);
}
