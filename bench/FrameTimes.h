#pragma once
// Per-frame times of a benchmark loop, reported as median and 90th percentile counters
// (a frame's time on a shared machine has a long tail; the median is the figure to read).
// Beside the wall time, the CPU time of the whole process over the frame (the GL driver's
// worker threads included): the work a frame costs, which moves much less than the wall
// time when other programs load the machine, so it is the figure to compare two builds by.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

class FrameTimes {
public:
    template <class F>
    void Time(F&& frame) {
        const double c0 = ProcessCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        cpuMs_.push_back(ProcessCpuMs() - c0);
    }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        state.counters["median_ms"] = Percentile(ms_, 50);
        state.counters["p90_ms"] = Percentile(ms_, 90);
        state.counters["cpu_median_ms"] = Percentile(cpuMs_, 50);
    }

    double Median() { return ms_.empty() ? 0 : Percentile(ms_, 50); }

private:
    static double ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    static double Percentile(std::vector<double>& v, int p) {
        std::sort(v.begin(), v.end());
        return v[v.size() * static_cast<std::size_t>(p) / 100];
    }
    std::vector<double> ms_, cpuMs_;
};
