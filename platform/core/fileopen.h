// Opening the files of the suite: only regular files are opened, and never
// in a way that waits. A named pipe, a device or a folder where a data base,
// a dump, a settings or an exchange file is expected is refused at once with
// a reason the user can act on, instead of hanging the program or being
// read as an endless or empty file.
#pragma once

#include <cstdio>
#include <string>

enum class FileAccess {
    Read,      // an existing file, for reading
    ReadWrite, // an existing file, for reading and writing
    Write,     // made when missing, emptied when it exists (after the check)
    Append,    // made when missing, written behind its end
    Create,    // as Write, for reading and writing
};

// A descriptor (close-on-exec, blocking transfers), or -1 with the reason
// set when one is given. The file is emptied for Write only once it is known
// to be a regular file.
int openRegularFile(const std::string& path, FileAccess access, std::string* reason = nullptr,
                    unsigned permissions = 0666);
// The same as a stream of the runtime library ("rb", "r+b", "wb", "ab").
std::FILE* openRegularStream(const std::string& path, FileAccess access, std::string* reason = nullptr);
// The whole file; false with the reason when it cannot be read.
bool readRegularFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

// A sentence for a failed open, on a line of its own in messages: the
// system's reason ("Permission denied."), or "It is a folder." and "It is not
// a regular file." for what lies in place of a file.
std::string openFailureReason(int error);
// The reason path cannot be opened so, empty when it can (the file is opened
// and closed again to find out).
std::string openProblem(const std::string& path, FileAccess access);
// For files that another library opens by name: empty when nothing lies at
// path or a regular file does, else the reason it must not be opened.
std::string notRegularProblem(const std::string& path);

// The error code openRegularFile gives for something that is no regular
// file and no folder (the system has none of its own for it).
constexpr int kNotRegularFile = -2;
