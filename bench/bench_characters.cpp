// Making both clients' meshes from scratch: the bodies and every outfit piece of their
// catalogues (what the first gym start pays once; later uses share the result); and what a
// frame of a changing expression costs the CPU: the face re-blended (it moves every frame
// around each repetition) against the whole body, had the face stayed in it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "art/character/CharacterModel.h"
#include "manage/ItemDatabase.h"

namespace {

using namespace ironpulse;

void BM_BothClientsWithEveryPiece(benchmark::State& state) {
    int triangles = 0, meshes = 0;
    for (auto _ : state) {
        triangles = meshes = 0;
        for (bool girl : {false, true}) {
            art::CharacterModel model(girl ? art::GirlRig() : art::BoyRig());
            triangles += model.body()->triangleCount();
            ++meshes;
            for (const OutfitPiece& p : ItemDatabase::PiecesOf(girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny))
                if (const auto look = art::LookOfPiece(p.path)) {
                    const art::PieceMesh& piece = model.Piece(*look);
                    if (piece.mesh.use_count() == 1) {  // first time this look is asked for
                        triangles += piece.mesh->triangleCount();
                        ++meshes;
                    }
                }
            benchmark::DoNotOptimize(model.body());
        }
    }
    state.counters["meshes"] = meshes;
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_BothClientsWithEveryPiece)->Unit(benchmark::kMillisecond);

// Arg 0: the face with its body weights and a changing effort; 1: the body with the same.
void BM_ExpressionReblend(benchmark::State& state) {
    const art::CharacterModel& model = art::BoyModel();
    const eng::Mesh& mesh = state.range(0) == 0 ? *model.face() : *model.body();
    std::vector<float> weights(mesh.blendShapes.size(), 0.f);
    weights[static_cast<std::size_t>(mesh.BlendShapeIndex("fat"))] = 50;
    weights[static_cast<std::size_t>(mesh.BlendShapeIndex("muscular"))] = 50;
    const int effort = mesh.BlendShapeIndex("effort");
    std::vector<eng::Vector3> p, n;
    float t = 0;
    for (auto _ : state) {
        t += 7;
        if (effort >= 0) weights[static_cast<std::size_t>(effort)] = std::fmod(t, 100.f);
        mesh.Blend(weights, p, n);
        benchmark::DoNotOptimize(p.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.positions.size());
}
BENCHMARK(BM_ExpressionReblend)->Arg(0)->Arg(1)->ArgName("body")->Unit(benchmark::kMicrosecond);

}  // namespace
