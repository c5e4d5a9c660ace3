// Start-up cost of the data tables: every built-in text parsed, mapped onto the records and
// checked, as the loading screen does it when the remote service is not reachable.
#include <benchmark/benchmark.h>

#include <string>

#include "data/TableParser.h"

namespace {

using namespace ironpulse;

void BM_LoadAllBuiltin(benchmark::State& state) {
    std::size_t bytes = 0;
    for (const TableInfo& info : AllTables()) bytes += BuiltinText(info.id).size();
    for (auto _ : state) {
        DataTables tables;
        std::string error;
        if (!LoadAllBuiltin(tables, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadAllBuiltin)->Unit(benchmark::kMillisecond);

// One table at a time, to see which texts dominate.
void BM_ParseTable(benchmark::State& state) {
    const TableInfo& info = AllTables()[static_cast<std::size_t>(state.range(0))];
    const std::string_view text = BuiltinText(info.id);
    state.SetLabel(info.builtinName);
    for (auto _ : state) {
        DataTables tables;
        std::string error;
        if (!ParseTable(info.id, text, tables, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTable)->DenseRange(0, static_cast<int>(kTableCount) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
