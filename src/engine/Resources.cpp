/*
 * Keeps a per-world table of builder functions and turns each into a template object the first
 * time its path is loaded, then hands out that same object while it lives. Register must come
 * before Load, which otherwise logs an error and returns null. The stitcher works apart from the
 * table: it instantiates a clothing object under an avatar and rebinds the copy's skinned parts.
 */
#include "engine/Resources.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/SkinnedBody.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"

namespace eng {

namespace {

struct Registry {
    std::map<std::string, Resources::Builder, std::less<>> builders;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    Ref<GameObject> holder;
};

// Registrations are per world (tests make many), keyed by the world's never-reused serial.
Registry& Current() {
    static std::unordered_map<uint64_t, Registry> registries;
    // The first call in a world inserts an empty registry, even when it comes from IsRegistered.
    return registries[World::Get().serial()];
}

// "hats/red/Cap" gives "Cap"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Resources::Register(const std::string& path, Builder builder) {
    Registry& r = Current();
    r.builders[path] = std::move(builder);
    r.templates.erase(path);  // a new builder makes a new template
}

bool Resources::IsRegistered(std::string_view path) {
    const Registry& r = Current();
    return r.builders.find(path) != r.builders.end();
}

GameObject* Resources::Load(std::string_view path) {
    Registry& r = Current();
    // A template reference that tests false counts as absent, so the path is built again below.
    if (auto t = r.templates.find(path); t != r.templates.end() && t->second) return t->second.get();
    auto b = r.builders.find(path);
    if (b == r.builders.end() || !b->second) {
        Debug::LogError("Resources.Load: nothing at '" + std::string(path) + "'");
        return nullptr;
    }
    // Templates sleep under an inactive holder so they are never drawn or updated.
    if (!r.holder || r.holder->destroyPendingInHierarchy()) {
        GameObject* h = GameObject::Create(kHolderName);
        h->SetActive(false);
        r.holder = h;
    }
    GameObject* root = GameObject::Create(LastPart(path), r.holder.get());
    // The builder may load other paths: inserting into these maps leaves `r` and `b` valid.
    b->second(root);
    r.templates[std::string(path)] = root;
    return root;
}

// The holder stays, ready for later loads.
void Resources::UnregisterAll() {
    Registry& r = Current();
    r.builders.clear();
    r.templates.clear();
}

GameObject* SkinnedMeshStitcher::Stitch(const GameObject* clothing, GameObject* avatar) const {
    if (!clothing || !avatar) return nullptr;
    GameObject* copy = Instantiate(clothing, avatar);
    if (!copy) return nullptr;
    copy->name = clothing->name;
    copy->transform.localPosition = {};
    copy->transform.localEulerAngles = {};
    copy->transform.localScale = {1, 1, 1};
    copy->SetActive(true);
    SkinnedBody* body = avatar->GetComponentInChildren<SkinnedBody>(true);
    for (SkinnedPiece* piece : copy->GetComponentsInChildren<SkinnedPiece>(true)) piece->rootBody = body;
    // Meshes of the copy take the avatar's bones and follow its body's shape weights.
    for (SkinnedMeshRenderer* mesh : copy->GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        // The body's own renderer must not become its own blend source.
        if (body && mesh == body->renderer.get()) continue;
        mesh->BindBones(avatar);
        // Without a body the bones are still bound, but blendSource keeps its copied state.
        if (body) mesh->blendSource = body->renderer;
    }
    return copy;
}

}  // namespace eng
