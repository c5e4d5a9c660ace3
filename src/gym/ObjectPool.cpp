/*
 * Hands out copies of a prefab, looked up by its address, and reuses an inactive copy before
 * cloning another. Active and inactive copies share one list and there is no release call:
 * deactivating a copy is what frees it.
 */
#include "gym/ObjectPool.h"

#include <algorithm>

namespace ironpulse {

eng::GameObject* ObjectPool::Spawn(const eng::GameObject* prefab, eng::GameObject* parent) {
    if (!prefab) return nullptr;
    Entry& entry = pools_[prefab];
    // A template destroyed and another made at the same address must not inherit
    // the old copies.
    if (entry.prefab.get() != prefab) {
        entry.prefab = const_cast<eng::GameObject*>(prefab);
        entry.copies.clear();
    }
    // Drops empty refs and copies about to be destroyed, so the loop below can dereference each
    // entry and does not revive a dying object.
    std::erase_if(entry.copies, [](const eng::Ref<eng::GameObject>& r) {
        return !r || r->destroyPendingInHierarchy();
    });
    for (auto& r : entry.copies) {
        if (!r->activeSelf()) {
            if (parent && r->parent() != parent) r->SetParent(parent);
            r->SetActive(true);
            return r.get();
        }
    }
    eng::GameObject* copy = eng::Instantiate(prefab, parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    entry.copies.emplace_back(copy);
    return copy;
}

void ObjectPool::FlushAll() { pools_.clear(); }

int ObjectPool::CountOf(const eng::GameObject* prefab) {
    auto it = pools_.find(prefab);
    // An entry left from an earlier template at this address counts as none.
    if (it == pools_.end() || it->second.prefab.get() != prefab) return 0;
    return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                          [](const eng::Ref<eng::GameObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace ironpulse
