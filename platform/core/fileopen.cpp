#include "platform/core/fileopen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void setReason(std::string* reason, int error) {
    if (reason) *reason = openFailureReason(error);
}

int flagsOf(FileAccess access) {
    switch (access) {
    case FileAccess::Read: return O_RDONLY;
    case FileAccess::ReadWrite: return O_RDWR;
    case FileAccess::Write: return O_WRONLY | O_CREAT;
    case FileAccess::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case FileAccess::Create: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

const char* streamMode(FileAccess access) {
    switch (access) {
    case FileAccess::Read: return "rb";
    case FileAccess::ReadWrite: return "r+b";
    case FileAccess::Write: return "wb";
    case FileAccess::Append: return "ab";
    case FileAccess::Create: return "w+b";
    }
    return "rb";
}

} // namespace

std::string openFailureReason(int error) {
    if (error == EISDIR) return "It is a folder.";
    if (error == kNotRegularFile) return "It is not a regular file.";
    return std::string(std::strerror(error)) + ".";
}

namespace {

int openWithFlags(const std::string& path, int flags, bool empty, std::string* reason, unsigned permissions) {
    if (path.empty()) {
        setReason(reason, ENOENT);
        return -1;
    }
    // O_NONBLOCK lets the open of a named pipe return at once; transfers
    // block again once the file is known to be regular.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(permissions));
    if (fd < 0) {
        int e = errno;
        // A pipe without a reader refuses a writer (ENXIO); what lies there
        // says more than that.
        struct stat st {};
        if (e == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) e = kNotRegularFile;
        setReason(reason, e);
        errno = e == kNotRegularFile ? ENXIO : e;
        return -1;
    }
    struct stat st {};
    int problem = 0;
    if (::fstat(fd, &st) != 0) problem = errno;
    else if (S_ISDIR(st.st_mode)) problem = EISDIR;
    else if (!S_ISREG(st.st_mode)) problem = kNotRegularFile;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) problem = errno;
    else if (empty && st.st_size > 0 && ::ftruncate(fd, 0) != 0) problem = errno;
    if (problem != 0) {
        ::close(fd);
        setReason(reason, problem);
        errno = problem > 0 ? problem : ENXIO;
        return -1;
    }
    return fd;
}

} // namespace

int openRegularFile(const std::string& path, FileAccess access, std::string* reason, unsigned permissions) {
    const bool empty = access == FileAccess::Write || access == FileAccess::Create;
    return openWithFlags(path, flagsOf(access), empty, reason, permissions);
}

std::FILE* openRegularStream(const std::string& path, FileAccess access, std::string* reason) {
    int fd = openRegularFile(path, access, reason);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, streamMode(access));
    if (!f) {
        setReason(reason, errno);
        ::close(fd);
    }
    return f;
}

bool readRegularFile(const std::string& path, std::string& bytes, std::string* reason) {
    bytes.clear();
    int fd = openRegularFile(path, FileAccess::Read, reason);
    if (fd < 0) return false;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            setReason(reason, errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

std::string openProblem(const std::string& path, FileAccess access) {
    // A check makes no file and empties none: for a file that is not there
    // the reason of a read names why.
    struct stat st {};
    bool present = ::lstat(path.c_str(), &st) == 0;
    int flags = flagsOf(access) & ~(O_CREAT | O_APPEND);
    if (access == FileAccess::Write) flags = O_WRONLY;
    if (!present) flags = O_RDONLY;
    std::string reason;
    int fd = openWithFlags(path, flags, false, &reason, 0);
    if (fd < 0) return reason;
    ::close(fd);
    return std::string();
}

std::string notRegularProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string();
    if (S_ISDIR(st.st_mode)) return openFailureReason(EISDIR);
    if (!S_ISREG(st.st_mode)) return openFailureReason(kNotRegularFile);
    return std::string();
}
