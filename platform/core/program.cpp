#include "platform/core/program.h"

#include "platform/core/paths.h"
#include "platform/core/userio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

std::string programPath(const std::string& program) {
    std::string name = baseName(program);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return joinPath(executableDirectory(), name);
}

namespace {
int codeForErrno(int e) {
    switch (e) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES: case EPERM: return 5;
    case ENOEXEC: case ELIBBAD: case ETXTBSY: return 11;
    case ENOMEM: case E2BIG: return 0;
    default: return 2;
    }
}
} // namespace

int startProgram(const std::string& program, const std::vector<std::string>& args, bool maximized) {
    std::string path = programPath(program);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return codeForErrno(errno);
    if (!S_ISREG(st.st_mode)) return 11;
    if (access(path.c_str(), X_OK) != 0) return 5;
    if (!userInterface().programStarting(path, args)) return 33;

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment is built before the fork: only exec-safe calls after it.
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "VEK_SHOW_MAXIMIZED=", 19) != 0) envText.emplace_back(*e);
    if (maximized) envText.emplace_back("VEK_SHOW_MAXIMIZED=1");
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The started program outlives this one (the shell quits right after a
    // start), so it is detached through a second fork; a pipe that closes on
    // exec reports a failed exec back.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 0;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return 0;
    }
    if (child == 0) {
        close(fds[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        execve(path.c_str(), argv.data(), envp.data());
        int e = errno;
        ssize_t ignored = write(fds[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int e = 0;
    ssize_t n;
    while ((n = read(fds[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    if (n == static_cast<ssize_t>(sizeof e)) return codeForErrno(e);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return 33;
}
