#include "platform/core/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
} // namespace

std::string windowsDirectory() {
    std::string dir = env("VEK_WINDIR");
    if (!dir.empty()) return dir;
    dir = env("XDG_CONFIG_HOME");
    if (!dir.empty()) return joinPath(dir, "vek");
    dir = env("HOME");
    if (dir.empty()) dir = "/tmp";
    return joinPath(dir, ".config/vek");
}

bool installDirectoryFromEnvironment() { return !env("VEK").empty(); }

std::string installDirectory() {
    std::string dir = env("VEK");
    if (!dir.empty()) return dir;
    std::string exeDir = executableDirectory();
    if (exeDir.empty()) return std::string();
    std::string beside = joinPath(dirName(exeDir), "share/vek");
    if (directoryExists(beside)) return beside;
    return std::string();
}

std::string executablePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = 0;
    return std::string(buf);
}

std::string executableDirectory() {
    std::string exe = executablePath();
    return exe.empty() ? std::string() : dirName(exe);
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty() || (!b.empty() && b[0] == '/')) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

std::string findFileNoCase(const std::string& dir, const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return std::string();
    std::string exact = joinPath(dir.empty() ? "." : dir, name);
    if (fileExists(exact)) return exact;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::string();
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            std::string candidate = joinPath(dir.empty() ? "." : dir, e->d_name);
            if (fileExists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    closedir(d);
    return found;
}

std::string installFile(const std::string& name) {
    std::string dir = installDirectory();
    if (dir.empty()) return std::string();
    return findFileNoCase(dir, name);
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool pathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (directoryExists(path)) return true;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) makeDirectories(path.substr(0, slash));
    return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST ? directoryExists(path) : false;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dirName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
