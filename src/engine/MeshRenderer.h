#pragma once
// A rigid mesh drawn at its object's transform with one material.
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace eng {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() { ticks_ = false; }
    MeshPtr mesh;
    Material material;
};

}  // namespace eng
