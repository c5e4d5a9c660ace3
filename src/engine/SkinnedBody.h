#pragma once
// The records of a skinned character: the body (three blend-shape weights and a body
// texture index, passed on to the body's mesh renderer) and the clothing pieces bound
// to it. Game code writes them; the meshes show them.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SkinnedMeshRenderer.h"

namespace eng {

// The avatar: the skeleton clothes are bound to.
class SkinnedBody : public Behaviour<SkinnedBody> {
public:
    static constexpr int kBlendShapeCount = 3;
    // Weights 0..100, as authored.
    std::array<float, kBlendShapeCount> blendWeights{0, 0, 0};
    int textureIndex = 0;
    // The body's mesh; every weight set here is set on it, and stitched clothes follow it.
    Ref<SkinnedMeshRenderer> renderer;

    // Out-of-range indices are ignored (a mesh has only so many shapes).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
};

// A clothing mesh. On a template it only describes the piece; once stitched it is
// bound to an avatar and drawn with it.
class SkinnedPiece : public Behaviour<SkinnedPiece> {
public:
    std::string look;     // which drawing the art uses for it
    int variant = 0;      // colourway / cut within that look
    Color primary = Color::white();
    Color secondary = Color::black();
    std::string material; // "" keeps the piece's own colours
    bool updateWhenOffscreen = false;
    Ref<SkinnedBody> rootBody;  // set by stitching

    bool bound() const { return static_cast<bool>(rootBody); }
};

}  // namespace eng
