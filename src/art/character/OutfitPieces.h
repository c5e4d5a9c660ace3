#pragma once
// Fills an outfit piece's resource template: its mesh (skinned to the clients' skeleton,
// bound to the avatar when stitched) and the engine's piece record.
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Material.h"

namespace ironpulse::art {

// False (and nothing added) for a path that names no piece.
bool DescribeOutfitPiece(std::string_view path, eng::GameObject* root);

// The toon look of the clients' skin and clothes.
eng::Material CharacterMaterial();

}  // namespace ironpulse::art
