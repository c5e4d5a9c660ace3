// What references cost: reading a Ref (done on every frame's hot paths), copying one, and
// instantiating a template the size of an exercise-list row whose components point into it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

class Target : public Behaviour<Target> {
public:
    int value = 1;
};

// A row: a root with ten children, each holding a target; the root's component points at
// every target, one by one and in a list, the way a list item points at its labels.
class Row : public Behaviour<Row> {
public:
    Ref<Target> first, last;
    Ref<GameObject> self;
    std::vector<Ref<Target>> all;
};

void BM_RefRead(benchmark::State& state) {
    World w;
    std::vector<Ref<Target>> refs;
    for (int i = 0; i < 256; ++i) refs.emplace_back(GameObject::Create("T")->AddComponent<Target>());
    for (auto _ : state) {
        int sum = 0;
        for (const auto& r : refs)
            if (r) sum += r->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(refs.size()));
}
BENCHMARK(BM_RefRead);

void BM_RefCopy(benchmark::State& state) {
    World w;
    Ref<Target> r(GameObject::Create("T")->AddComponent<Target>());
    for (auto _ : state) {
        Ref<Target> c = r;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_RefCopy);

void BM_InstantiateRow(benchmark::State& state) {
    World w;
    w.log.SetEcho(false);
    GameObject* holder = GameObject::Create("Templates");
    holder->SetActive(false);
    GameObject* tmpl = GameObject::Create("Row", holder);
    auto* row = tmpl->AddComponent<Row>();
    row->self = tmpl;
    for (int i = 0; i < 10; ++i) {
        auto* t = GameObject::Create("Cell", tmpl)->AddComponent<Target>();
        row->all.emplace_back(t);
        if (i == 0) row->first = t;
        row->last = t;
    }
    GameObject* parent = GameObject::Create("List");
    for (auto _ : state) {
        GameObject* copy = Instantiate(tmpl, parent);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        Destroy(copy);
        w.Step(1.f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRow)->Unit(benchmark::kMicrosecond);

}  // namespace
