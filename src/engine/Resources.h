#pragma once
// Resources by path, and the stitching that binds a clothing object to an avatar.
//
// A builder is registered per path; the first Load of a path in a scene builds the
// template once (inactive, under a hidden holder of the active scene) and later loads
// return the same template until that scene unloads. Registrations belong to the
// current world.
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace eng {

class Resources {
public:
    Resources() = delete;
    // Fills `root`, a fresh object named after the path's last part.
    using Builder = std::function<void(GameObject* root)>;

    // Replaces any builder already registered for `path`.
    static void Register(const std::string& path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // The template object of `path`, or nullptr (logged) when nothing is registered for it.
    static GameObject* Load(std::string_view path);
    // Forgets every builder of the current world.
    static void UnregisterAll();
    static constexpr const char* kHolderName = "__Resources";
};

// Builds copies of clothing bound to an avatar's skeleton.
class SkinnedMeshStitcher {
public:
    // A copy of `clothing` placed under `avatar` with every skinned piece of the copy bound
    // to the avatar's SkinnedBody and every skinned mesh of it to the avatar's bones (by
    // name) and body weights; nullptr when either is missing. The copy is active and
    // has the clothing's name; `clothing` itself is left alone.
    GameObject* Stitch(const GameObject* clothing, GameObject* avatar) const;
};

}  // namespace eng
