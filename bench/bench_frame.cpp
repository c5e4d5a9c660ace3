// Cost of one World::Step of a scene the size of the gym: 300 objects (30 groups of
// ten, one level deep), each with one trivial component.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;

class Counter : public Behaviour<Counter> {
public:
    long long updates = 0;
    void Update() override { ++updates; }
};

void BuildScene(int groups, int perGroup) {
    for (int g = 0; g < groups; ++g) {
        GameObject* root = GameObject::Create("Group");
        root->AddComponent<Counter>();
        for (int i = 1; i < perGroup; ++i) GameObject::Create("Item", root)->AddComponent<Counter>();
    }
}

void BM_Step_300Objects(benchmark::State& state) {
    World w;
    w.log.SetEcho(false);
    BuildScene(30, 10);
    w.Step(kFrame);  // Start
    for (auto _ : state) w.Step(kFrame);
    long long total = 0;
    w.ForEachComponent([&](Component& c) { total += static_cast<Counter&>(c).updates; });
    if (total != 300 * static_cast<long long>(state.iterations() + 1)) state.SkipWithError("an Update was missed");
}
BENCHMARK(BM_Step_300Objects)->Unit(benchmark::kMicrosecond);

// The same scene with a third of it hidden: the frame must not pay for what is off.
void BM_Step_300Objects_ThirdHidden(benchmark::State& state) {
    World w;
    BuildScene(30, 10);
    int i = 0;
    for (auto& r : w.scenes.GetActiveScene()->roots())
        if (i++ % 3 == 0) r->SetActive(false);
    w.Step(kFrame);
    for (auto _ : state) w.Step(kFrame);
}
BENCHMARK(BM_Step_300Objects_ThirdHidden)->Unit(benchmark::kMicrosecond);

}  // namespace
