// The program's trace stream: debug dumps of the table grid and the field
// lists of start-up checks go there while it is open, and nowhere
// otherwise. A program opens it by name (traceOpen); any program opens it
// by itself when $VEK_TRACE names a file, so that a user chasing a fault
// can switch it on without a special build. Bytes are written as they
// come (Windows-1252, CR LF line ends as the dumps give them).
#pragma once

#include <string>

// True while the stream is open; on the first call, opens $VEK_TRACE when set.
bool traceIsOpen();
// Opens (emptying) the file as the trace stream, closing one open before;
// false when the file cannot be made.
bool traceOpen(const std::string& path);
// Names the file the stream opens (appending; made when missing) at its
// first write: a program that keeps a trace file of its own leaves no
// empty file behind and never loses what an earlier run wrote there.
// traceIsOpen() is true from now on.
void traceOpenOnWrite(const std::string& path);
void traceClose();
// Appends to the stream when it is open; nothing otherwise.
void traceWrite(const std::string& text);
void tracePrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
