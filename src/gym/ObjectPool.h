#pragma once
// Re-uses short-lived copies of a template (flying coin labels, tap effects, coin
// bursts): a copy is free again once it has been deactivated.
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class ObjectPool {
public:
    ObjectPool() = delete;

    // A free (inactive) copy of `prefab`, or a new one under `parent`; activated.
    // Returns nullptr for a null template.
    static eng::GameObject* Spawn(const eng::GameObject* prefab, eng::GameObject* parent = nullptr);
    // Forgets every pooled copy (the copies themselves belong to their scene).
    static void FlushAll();
    // Copies known for `prefab`, alive or not yet collected (for tools and tests).
    static int CountOf(const eng::GameObject* prefab);

private:
    struct Entry {
        eng::Ref<eng::GameObject> prefab;
        std::vector<eng::Ref<eng::GameObject>> copies;
    };
    static inline std::unordered_map<const eng::GameObject*, Entry> pools_;
};

}  // namespace ironpulse
