#include "engine/SkinnedBody.h"

namespace eng {

void SkinnedBody::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= kBlendShapeCount) return;
    blendWeights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedBody::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= kBlendShapeCount) return 0;
    return blendWeights[static_cast<std::size_t>(index)];
}

}  // namespace eng
