// What a preference costs the frame. A set through SQLite is one commit (goal: median under
// 100 us on this disk), a set that leaves the value as it was none at all; a get is a cache
// lookup that never reaches SQLite (goal: under 200 ns).
// The memory store is the floor both are measured against. Set benchmarks also report the
// per-call median and 99th percentile (p50_us, p99_us): the log checkpoints now and then, so
// a mean alone hides what a single tap costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

// A played game holds a few hundred keys.
constexpr int kKeys = 300;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "ironpulse-bench-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string File() const { return (path_ / "prefs.db").string(); }

private:
    fs::path path_;
};

void Fill(eng::IPreferenceStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        std::string key = "UnlockDeco";
        key += std::to_string(i);
        store.SetInt(key, i);
    }
    store.SetString("MoneyCurentFemale", "1234567.5");
}

std::unique_ptr<eng::SqlitePreferenceStore> OpenFilled(const BenchFolder& dir, benchmark::State& state) {
    std::string notice;
    auto store = eng::SqlitePreferenceStore::Open(dir.File(), &notice);
    if (!notice.empty()) state.SkipWithError(notice.c_str());
    Fill(*store);
    return store;
}

// Times each call on its own so the counters show the per-call median, not only the mean.
template <class Op>
void TimedCalls(benchmark::State& state, Op op) {
    std::vector<double> us;
    us.reserve(1 << 16);
    long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        op(++n);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void BM_SqliteSetInt(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "LevelSpeedExcerciseMaleScrawnyArm";
    TimedCalls(state, [&](long n) { store->SetInt(key, static_cast<int>(n)); });
    if (!store->IsPersistent()) state.SkipWithError("the store stopped saving");
}

void BM_SqliteSetString(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "MoneyCurentFemale";
    TimedCalls(state, [&](long n) { store->SetString(key, std::to_string(n) + ".25"); });
    if (!store->IsPersistent()) state.SkipWithError("the store stopped saving");
}

// The game sets many values every second that stay as they were (a full bar topped up):
// such a set reaches no file.
void BM_SqliteSetIntUnchanged(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "LevelSpeedExcerciseMaleScrawnyArm";
    store->SetInt(key, 7);
    TimedCalls(state, [&](long) { store->SetInt(key, 7); });
    if (!store->IsPersistent()) state.SkipWithError("the store stopped saving");
}

// One action of one key (a coin landing), committed as one statement.
void BM_SqliteBatchOfOne(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "MoneyCurentFemale";
    TimedCalls(state, [&](long n) {
        eng::PreferenceBatch batch(*store);
        store->SetString(key, std::to_string(n) + ".5");
    });
    if (!store->IsPersistent()) state.SkipWithError("the store stopped saving");
}

void BM_SqliteGetInt(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "UnlockDeco150";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
}

void BM_SqliteGetString(benchmark::State& state) {
    BenchFolder dir;
    auto store = OpenFilled(dir, state);
    const std::string key = "MoneyCurentFemale";
    const std::string none;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString(key, none));
}

void BM_MemorySetInt(benchmark::State& state) {
    eng::MemoryPreferenceStore store;
    Fill(store);
    const std::string key = "LevelSpeedExcerciseMaleScrawnyArm";
    int n = 0;
    for (auto _ : state) store.SetInt(key, ++n);
}

void BM_MemoryGetInt(benchmark::State& state) {
    eng::MemoryPreferenceStore store;
    Fill(store);
    const std::string key = "UnlockDeco150";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 0));
}

// Medians over repetitions; the set benchmarks add the per-call percentiles above.
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteSetIntUnchanged)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteBatchOfOne)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteGetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SqliteGetString)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemorySetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemoryGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
