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
// This program's environment with the settings in place of the variables
// of their names; built before a fork, since only exec-safe calls may
// follow it.
std::vector<std::string> environmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> text;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& s : settings) {
            const size_t eq = s.find('=');
            if (eq != std::string::npos && std::strncmp(*e, s.c_str(), eq + 1) == 0) replaced = true;
        }
        if (!replaced) text.emplace_back(*e);
    }
    for (const std::string& s : settings) text.push_back(s);
    return text;
}

// argv of an exec: the path, then the arguments.
std::vector<std::string> commandLine(const std::string& path, const std::vector<std::string>& args) {
    std::vector<std::string> line{path};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (std::string& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

int runProgramAndWait(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& settings) {
    std::vector<std::string> argText = commandLine(path, args);
    std::vector<char*> argv = pointersTo(argText);
    std::vector<std::string> envText = environmentWith(settings);
    std::vector<char*> envp = pointersTo(envText);
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

int startProgram(const std::string& program, const std::vector<std::string>& args, bool maximized) {
    std::string path = programPath(program);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return codeForErrno(errno);
    if (!S_ISREG(st.st_mode)) return 11;
    if (access(path.c_str(), X_OK) != 0) return 5;
    if (!userInterface().programStarting(path, args)) return 33;

    std::vector<std::string> argText = commandLine(path, args);
    std::vector<char*> argv = pointersTo(argText);
    // A start that is not maximized drops the variable.
    std::vector<std::string> envText = environmentWith({"VEK_SHOW_MAXIMIZED=1"});
    if (!maximized) envText.pop_back();
    std::vector<char*> envp = pointersTo(envText);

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
