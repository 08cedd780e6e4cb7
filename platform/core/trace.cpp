#include "platform/core/trace.h"

#include "platform/core/fileopen.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* stream = nullptr;
bool environmentTried = false;
// The file traceOpenOnWrite named, until the first write opens it.
std::string pending;

// The stream to write to: the pending file opened when there is one.
std::FILE* writable() {
    if (!stream && !pending.empty()) {
        stream = openRegularStream(pending, FileAccess::Append);
        pending.clear();
    }
    return stream;
}

} // namespace

bool traceIsOpen() {
    if (!environmentTried) {
        environmentTried = true;
        const char* path = std::getenv("VEK_TRACE");
        if (!stream && path && *path) traceOpen(path);
    }
    return stream != nullptr || !pending.empty();
}

bool traceOpen(const std::string& path) {
    environmentTried = true;
    traceClose();
    // Only a regular file: a pipe without a reader would stop the program.
    stream = openRegularStream(path, FileAccess::Write);
    return stream != nullptr;
}

void traceOpenOnWrite(const std::string& path) {
    environmentTried = true;
    traceClose();
    pending = path;
}

void traceClose() {
    if (stream) std::fclose(stream);
    stream = nullptr;
    pending.clear();
}

void traceWrite(const std::string& text) {
    if (!traceIsOpen() || text.empty() || !writable()) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    // A trace is read after a crash too.
    std::fflush(stream);
}

void tracePrintf(const char* fmt, ...) {
    if (!traceIsOpen() || !writable()) return;
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stream, fmt, args);
    va_end(args);
    std::fflush(stream);
}
