#pragma once
// Per-frame times of a benchmark loop, reported as median and 90th percentile counters
// (a frame's time on a shared machine has a long tail; the median is the figure to read).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

class FrameTimes {
public:
    template <class F>
    void Time(F&& frame) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p90_ms"] = ms_[ms_.size() * 9 / 10];
    }

private:
    std::vector<double> ms_;
};
