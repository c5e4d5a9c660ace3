/*
 * Keeps the weights in the body's own array and passes accepted ones on to the renderer, so they
 * can be read back without one.
 */
#include "engine/SkinnedBody.h"

namespace eng {

void SkinnedBody::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= kBlendShapeCount) return;
    blendWeights[static_cast<std::size_t>(index)] = weight;
    if (SkinnedMeshRenderer* r = renderer.get()) r->SetBlendShapeWeight(index, weight);
}

float SkinnedBody::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= kBlendShapeCount) return 0;
    return blendWeights[static_cast<std::size_t>(index)];
}

}  // namespace eng
