// The fight's physics on Bullet: one fixed step with one fighter falling after the knock-out
// (the other standing, kinematic), a step with both fighters animated, and reading one fallen
// fighter's bodies back into its bones and its skinning palette. Times per step in
// microseconds: median and 99th percentile over many steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "art/character/CharacterRig.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "fight/FighterRagdoll.h"
#include "platform/physics/BulletPhysics.h"
#include "scenes/GymCharacters.h"

namespace {

using namespace ironpulse;
using eng::GameObject;
using eng::Vector3;

class StepTimes {
public:
    template <class F>
    void Time(F&& step) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        us_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    void Report(benchmark::State& state) {
        if (us_.empty()) return;
        std::sort(us_.begin(), us_.end());
        state.counters["median_us"] = us_[us_.size() / 2];
        state.counters["p99_us"] = us_[us_.size() * 99 / 100];
    }

private:
    std::vector<double> us_;
};

// Two fighters facing each other in a ring, their bodies made and posed once.
struct Fight {
    eng::World w;
    FighterRagdoll* player = nullptr;
    FighterRagdoll* opponent = nullptr;
    std::vector<GameObject*> playerBones, opponentBones;

    Fight() {
        w.physics().SetPort(eng::MakeBulletPhysics());
        AddRingColliders(GameObject::Create("Ring"), 2.5f);
        player = Fighter("Player", {0, 0, -0.7f}, 180, playerBones);
        opponent = Fighter("Opponent", {0, 0, 0.7f}, 0, opponentBones);
        w.physics().StepOnce();
    }
    static FighterRagdoll* Fighter(const char* name, Vector3 at, float yaw, std::vector<GameObject*>& bones) {
        GameObject* g = GameObject::Create(name);
        g->transform.localPosition = at;
        g->transform.localEulerAngles = {0, yaw, 0};
        bones = art::BuildSkeleton(g, art::BoyRig());
        return g->AddComponent<FighterRagdoll>();
    }
    // A guard that sways: the arms and the spine move every step.
    static void Animate(const std::vector<GameObject*>& bones, int frame) {
        const float t = static_cast<float>(frame) / 60.f, s = std::sin(t * 6.f);
        bones[art::BoneIndex(art::Bone::Spine)]->transform.localEulerAngles = {5 * s, 0, 0};
        bones[art::BoneIndex(art::Bone::UpperArm_L)]->transform.localEulerAngles = {-60 + 20 * s, 0, 20};
        bones[art::BoneIndex(art::Bone::UpperArm_R)]->transform.localEulerAngles = {-60 - 20 * s, 0, -20};
        bones[art::BoneIndex(art::Bone::LowerArm_L)]->transform.localEulerAngles = {90 + 10 * s, 0, 0};
        bones[art::BoneIndex(art::Bone::LowerArm_R)]->transform.localEulerAngles = {90 - 10 * s, 0, 0};
    }
};

// The first two seconds after the knock-out impulse, fight after fight.
void BM_PhysicsStepOneFighterFalling(benchmark::State& state) {
    StepTimes times;
    std::unique_ptr<Fight> fight;
    int step = 120;
    for (auto _ : state) {
        if (step == 120) {
            state.PauseTiming();
            fight.reset();
            fight = std::make_unique<Fight>();
            fight->opponent->KnockOut(-1);
            step = 0;
            state.ResumeTiming();
        }
        Fight::Animate(fight->playerBones, step);
        times.Time([&] { fight->w.physics().StepOnce(); });
        ++step;
    }
    times.Report(state);
}
BENCHMARK(BM_PhysicsStepOneFighterFalling)->Iterations(6000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBothAnimated(benchmark::State& state) {
    StepTimes times;
    Fight fight;
    int step = 0;
    for (auto _ : state) {
        Fight::Animate(fight.playerBones, step);
        Fight::Animate(fight.opponentBones, step + 17);
        times.Time([&] { fight.w.physics().StepOnce(); });
        ++step;
    }
    times.Report(state);
}
BENCHMARK(BM_PhysicsStepBothAnimated)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A fallen fighter's eleven bodies into its seventeen bones (placed between the last two
// steps), then its skinning palette from those bones.
void BM_RagdollReadBackIntoPalette(benchmark::State& state) {
    Fight fight;
    eng::Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    m.boneIndices.assign(3, {0, 0, 0, 0});
    m.boneWeights.assign(3, {1, 0, 0, 0});
    for (const art::BoneInfo& b : art::Bones()) m.boneNames.push_back(b.name);
    m.bindposes.assign(m.boneNames.size(), eng::Matrix4::Identity());
    auto* skin = fight.opponent->gameObject()->AddComponent<eng::SkinnedMeshRenderer>();
    skin->SetMesh(eng::Mesh::Finish(std::move(m)));
    skin->BindBones(fight.opponent->gameObject());
    fight.opponent->KnockOut(-1);
    for (int i = 0; i < 30; ++i) fight.w.physics().StepOnce();
    std::vector<eng::Matrix4> palette;
    StepTimes times;
    for (auto _ : state) {
        times.Time([&] {
            fight.w.physics().Simulate(0);  // no step due: only the placing
            skin->BonePalette(palette);
        });
        benchmark::DoNotOptimize(palette.data());
    }
    times.Report(state);
}
BENCHMARK(BM_RagdollReadBackIntoPalette)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// A whole frame of the world with two of the game's figures in the ring (clips, faces, skinned
// bodies), the opponent falling: everything but the fight's own controllers and its HUD.
void BM_FrameTwoFiguresOneFalling(benchmark::State& state) {
    StepTimes times;
    std::unique_ptr<eng::World> w;
    FighterRagdoll* falling = nullptr;
    int frame = 120;
    for (auto _ : state) {
        if (frame == 120) {
            state.PauseTiming();
            w.reset();
            w = std::make_unique<eng::World>();
            w->log.SetEcho(false);
            w->physics().SetPort(eng::MakeBulletPhysics());
            AddRingColliders(GameObject::Create("Ring"), 2.5f);
            for (int i = 0; i < 2; ++i) {
                const CharacterFigure f = BuildCharacterFigure(i ? "Opponent" : "Player", false, nullptr, {"idle"});
                f.root->transform.localPosition = {0, 0, i ? 0.7f : -0.7f};
                f.root->transform.localEulerAngles = {0, i ? 0.f : 180.f, 0};
                f.root->SetActive(true);
                falling = f.root->AddComponent<FighterRagdoll>();
            }
            w->Advance(0.1f);
            falling->KnockOut(-1);
            frame = 0;
            state.ResumeTiming();
        }
        times.Time([&] { w->Step(1.f / 60.f); });
        ++frame;
    }
    times.Report(state);
}
BENCHMARK(BM_FrameTwoFiguresOneFalling)->Iterations(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
