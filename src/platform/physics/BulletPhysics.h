#pragma once
// The physics port over Bullet (single precision): the game's bodies as Bullet rigid bodies,
// its joints as cone-twist and hinge constraints, its rays through Bullet's broadphase.
#include <memory>

#include "engine/PhysicsPort.h"

namespace eng {

std::unique_ptr<IPhysicsPort> MakeBulletPhysics();

}  // namespace eng
