#pragma once
// The look of every outfit resource: which cut, colours and emblem a clothing path
// stands for. The resource builders call it to dress each template.
#include <string_view>

#include "engine/GameObject.h"

namespace ironpulse::art {

// Adds the skinned-piece record and its look to `root`, the template of `path`.
// Returns false for a path it does not know (the template then stays bare).
bool DescribeOutfitPiece(std::string_view path, eng::GameObject* root);

}  // namespace ironpulse::art
