// A stored grid model of 500 × 500 nodes:
//   (a) OBGDM::load from the open data base, against one fread of the same
//       floats from a flat file into a new buffer;
//   (b) GDM::profile along the grid's diagonal with 200 and 20000 points,
//       against the same parabola blend written inline over a plain array
//       (the same points and distances, into two new arrays);
//   (c) the peak memory of loading the model once (beyond opening the data
//       base), and of reading the flat file once.
#include "bench/common/benchsupport.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/namedobj.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"
#include "sections/obgdm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kNodes = 500;
constexpr double kX0 = 850, kY0 = 750, kSpacing = 10;

// The measuring children work on the files the parent made, named to them
// by this variable.
const char* const kFilesVariable = "VEK_GRID_BENCH_FILES";

const std::string& filesDir() {
    static const std::string dir = [] {
        const char* given = std::getenv(kFilesVariable);
        return given && *given ? std::string(given) : benchWorkDir();
    }();
    return dir;
}
std::string vekPath() {
    return filesDir() + "/GRID.VEK";
}
std::string flatPath() {
    return filesDir() + "/grid.f32";
}

double surface(int i, int j) {
    return 120 + 5 * std::sin(i * 0.013) * std::cos(j * 0.021) + 0.004 * i - 0.002 * j;
}

// The data base with the stored model, and the flat file, made once per run
// and closed again.
void makeFiles() {
    static bool made = false;
    if (made) return;
    made = true;
    std::remove(vekPath().c_str());
    DBase db(vekPath());
    currentDataBase = &db;
    if (db.create() != 1) std::abort();
    GDM model(kX0, kY0, kNodes, kNodes, kSpacing, kSpacing);
    std::vector<uint8_t> flat(static_cast<size_t>(4) * kNodes * kNodes);
    for (int j = 0; j < kNodes; ++j)
        for (int i = 0; i < kNodes; ++i) {
            model.setValue(i, j, static_cast<float>(surface(i, j)));
            putFloatLE(flat.data() + 4 * (static_cast<size_t>(j) * kNodes + i), model.value(i, j));
        }
    {
        OBGDM stored(model);
        saveObjectAs("Bench", stored);
    }
    db.close();
    currentDataBase = nullptr;
    std::FILE* f = std::fopen(flatPath().c_str(), "wb");
    if (!f || std::fwrite(flat.data(), 1, flat.size(), f) != flat.size()) std::abort();
    std::fclose(f);
}

void openExisting() {
    setUserInterface(&quietUserInterface());
    unitsBuilder = nullptr;
    if (currentDataBase) return;
    currentDataBase = new DBase(vekPath());
    if (currentDataBase->open() != 0) std::abort();
}

void closeBase() {
    if (!currentDataBase) return;
    currentDataBase->close();
    delete currentDataBase;
    currentDataBase = nullptr;
}

void openBase() {
    setUserInterface(&quietUserInterface());
    unitsBuilder = nullptr;
    makeFiles();
    openExisting();
}

std::unique_ptr<GDM> loadModel() {
    return OBGDM(lookupObject("Bench")).load();
}

std::vector<float> readFlat() {
    std::vector<float> values(static_cast<size_t>(kNodes) * kNodes);
    std::FILE* f = std::fopen(flatPath().c_str(), "rb");
    if (!f) std::abort();
    size_t got = std::fread(values.data(), 4, values.size(), f);
    std::fclose(f);
    if (got != values.size()) std::abort();
    return values;
}

void BM_OBGDM_Load(benchmark::State& state) {
    openBase();
    for (auto _ : state) {
        std::unique_ptr<GDM> m = loadModel();
        if (m->nx != kNodes) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(m->values());
    }
    state.SetBytesProcessed(state.iterations() * 4LL * kNodes * kNodes);
}

void BM_FlatRead(benchmark::State& state) {
    openBase();
    for (auto _ : state) {
        std::vector<float> v = readFlat();
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(state.iterations() * 4LL * kNodes * kNodes);
}

const double kX1 = kX0 + (kNodes - 1) * kSpacing, kY1 = kY0 + (kNodes - 1) * kSpacing;

void BM_Profile(benchmark::State& state) {
    openBase();
    std::unique_ptr<GDM> m = loadModel();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<LinStr> p = m->profile(kX0, kY0, kX1, kY1, n);
        if (p->pointCount(0) != n) state.SkipWithError("points missing");
        benchmark::DoNotOptimize(p.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The blend of the model, written out over a plain array of rows.
inline double lm(double p) {
    return p * (p - 1) / 2;
}
inline double l0(double p) {
    return 1 - p * p;
}
inline double lp(double p) {
    return p * (p + 1) / 2;
}
inline float mix(double t, const float* v) {
    float a = static_cast<float>(lm(t) * v[0] + l0(t) * v[1] + lp(t) * v[2]);
    float b = static_cast<float>(lm(t - 1) * v[1] + l0(t - 1) * v[2] + lp(t - 1) * v[3]);
    if (t < 0) b = a;
    if (t > 1) a = b;
    return static_cast<float>(t * b - (t - 1) * a);
}

void BM_InlineBlend(benchmark::State& state) {
    openBase();
    const std::vector<float> grid = readFlat();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<float> distances(static_cast<size_t>(n)), values(static_cast<size_t>(n));
        const double sx = (kX1 - kX0) / (n - 1), sy = (kY1 - kY0) / (n - 1);
        double x = kX0, y = kY0;
        for (int k = 0; k < n; ++k, x += sx, y += sy) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const double u = (fx - kX0) / kSpacing, v = (fy - kY0) / kSpacing;
            const int i0 = static_cast<int>(std::clamp(std::trunc(u - 1), 0.0, kNodes - 4.0));
            const int j0 = static_cast<int>(std::clamp(std::trunc(v - 1), 0.0, kNodes - 4.0));
            float r[4];
            for (int q = 0; q < 4; ++q)
                r[q] = mix(u - (i0 + 1), grid.data() + static_cast<size_t>(j0 + q) * kNodes + i0);
            values[static_cast<size_t>(k)] = mix(v - (j0 + 1), r);
            const double ddx = fx - kX0, ddy = fy - kY0;
            distances[static_cast<size_t>(k)] =
                static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(distances.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kib = std::atol(line + n + 1);
    std::fclose(f);
    return kib;
}

// What a workload adds at most to a fresh process, in KiB: the child makes
// ready (opens the data base), resets its high-water mark, runs the
// workload and prints the mark less the memory it started from.
long workloadPeakKiB(const char* which) {
    setenv(kFilesVariable, filesDir().c_str(), 1);
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    const std::string command = "'" + std::string(self) + "' --peak-child=" + which;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    long kib = -1;
    if (std::fscanf(p, "%ld", &kib) != 1) kib = -1;
    pclose(p);
    return kib;
}

// The children open the data base the parent made; the parent lets it go
// first, so that it is not in use.
void peakMemory(benchmark::State& state, const char* which) {
    makeFiles();
    closeBase();
    long kib = 0;
    for (auto _ : state)
        kib = workloadPeakKiB(which);
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void BM_OBGDM_LoadPeakMemory(benchmark::State& state) {
    peakMemory(state, "load");
}

void BM_FlatReadPeakMemory(benchmark::State& state) {
    peakMemory(state, "flat");
}

void removeFiles() {
    closeBase();
    std::remove(vekPath().c_str());
    std::remove(flatPath().c_str());
    rmdir(benchWorkDir().c_str());
}

} // namespace

BENCHMARK(BM_OBGDM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Profile)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InlineBlend)->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OBGDM_LoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlatReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        std::string which = argv[1] + 13;
        if (which == "load") openExisting();
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        const long start = statusKiB("VmRSS");
        if (which == "load") benchmark::DoNotOptimize(loadModel()->values());
        if (which == "flat") benchmark::DoNotOptimize(readFlat().data());
        std::printf("%ld\n", statusKiB("VmHWM") - start);
        closeBase();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeFiles();
    return 0;
}
