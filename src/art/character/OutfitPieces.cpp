/*
 * Resolves a path to a look, fetches the matching mesh from the character model and puts it on the
 * root with its material and piece record.
 */
#include "art/character/OutfitPieces.h"

#include "art/character/CharacterModel.h"
#include "engine/SkinnedBody.h"
#include "engine/SkinnedMeshRenderer.h"

namespace ironpulse::art {

eng::Material CharacterMaterial() {
    eng::Material m;
    m.name = "Character";
    m.outline = true;
    m.outlineWidth = 0.005f;
    m.rimStrength = 0.3f;
    m.shadeColor = eng::Color::Hex(0xB59AA8);
    return m;
}

bool DescribeOutfitPiece(std::string_view path, eng::GameObject* root) {
    if (!root) return false;
    const auto look = LookOfPiece(path);
    // Both refusals come before the first AddComponent, so a false result leaves root unchanged.
    if (!look) return false;
    const PieceMesh& piece = ModelFor(look->girl).Piece(*look);
    auto* renderer = root->AddComponent<eng::SkinnedMeshRenderer>();
    renderer->SetMesh(piece.mesh);
    renderer->material = CharacterMaterial();
    auto* record = root->AddComponent<eng::SkinnedPiece>();
    // The record gets the cut, not the key, since the colours are stored separately beside it.
    record->look = look->cut;
    record->primary = look->main;
    record->secondary = look->accent;
    return true;
}

}  // namespace ironpulse::art
