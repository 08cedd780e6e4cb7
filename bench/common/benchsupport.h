// What the benchmark programs share: a scratch folder of their own, the
// median of timed runs and the peak memory of a workload.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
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

// One line of a structure text: the name in columns 1 to 20, then words.
inline std::string structureLine(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

// The middle of the values (the upper one of an even count), 0 for none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The high-water mark of a fresh process (this program started anew with
// "--peak-child=<which>") that runs one workload, less that of one that runs
// "none": what the workload itself needed at most, in KiB.
inline long childPeakKiB(const char* program, const char* which) {
    auto peak = [program](const char* w) -> long {
        pid_t pid = fork();
        if (pid == 0) {
            std::string arg = std::string("--peak-child=") + w;
            execl("/proc/self/exe", program, arg.c_str(), static_cast<char*>(nullptr));
            _exit(1);
        }
        int status = 0;
        struct rusage use {};
        wait4(pid, &status, 0, &use);
        return use.ru_maxrss;
    };
    return peak(which) - peak("none");
}

// The main of a program whose peak memory is measured in children: with
// "--peak-child=<which>" it runs that workload (peakChild) and nothing
// else, otherwise the benchmarks; cleanUp runs at the end either way.
inline int benchMain(int argc, char** argv, void (*peakChild)(const std::string& which),
                     void (*cleanUp)()) {
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        peakChild(argv[1] + 13);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    cleanUp();
    return 0;
}
