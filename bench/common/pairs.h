// Benchmarks that time the engine against SQLite in pairs: both runs of a
// pair take turns going first, so that both meet the same load on a shared
// machine, and the counters are the medians of their times and of the ratio
// engine / SQLite (below 1: the engine is faster).
#pragma once

#include "bench/common/benchsupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

inline double seconds(const std::function<void()>& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both runs, the one that went second last time first.
inline void inTurn(bool& vekFirst, const std::function<void()>& engine, const std::function<void()>& lite) {
    if (vekFirst) {
        engine();
        lite();
    } else {
        lite();
        engine();
    }
    vekFirst = !vekFirst;
}

// The counters of the pairs' times, items being what one run handles.
inline void reportPairs(benchmark::State& state, const std::vector<double>& vek, const std::vector<double>& sql,
                        double items) {
    std::vector<double> ratios;
    for (size_t i = 0; i < vek.size(); ++i)
        ratios.push_back(vek[i] / sql[i]);
    state.counters["vek_ms"] = median(vek) * 1000;
    state.counters["sqlite_ms"] = median(sql) * 1000;
    state.counters["vek_items_per_s"] = items / median(vek);
    state.counters["sqlite_items_per_s"] = items / median(sql);
    state.counters["ratio"] = median(ratios);
}

// Each iteration one engine run and one SQLite run, in turn, each function
// answering the seconds it timed; then the counters of the pairs.
inline void timePairs(benchmark::State& state, double items, const std::function<double()>& engine,
                      const std::function<double()>& lite) {
    std::vector<double> vek, sql;
    bool vekFirst = true;
    for (auto _ : state) {
        double a = 0, b = 0;
        inTurn(vekFirst, [&] { a = engine(); }, [&] { b = lite(); });
        vek.push_back(a);
        sql.push_back(b);
    }
    reportPairs(state, vek, sql, items);
}
