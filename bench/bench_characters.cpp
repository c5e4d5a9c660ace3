// Making both clients' meshes from scratch: the bodies and every outfit piece of their
// catalogues (what the first gym start pays once; later uses share the result).
#include <benchmark/benchmark.h>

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

}  // namespace
