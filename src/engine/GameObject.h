#pragma once
// Scene objects: a name, an active flag, a parent and children, a transform and
// components. Created in the scene being built (or the active one); destruction is
// deferred to the end of the frame, after which every Ref to it reads null.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
public:
    // Creates a new object under `parent`, or as a root of the scene being built / the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    Transform transform{this};
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    GameObject* root();
    // Moves the object under another parent (nullptr: a root of its scene).
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)).get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Descendant by names joined with '/', e.g. "Panel/Button"; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    // Names from the scene root joined with '/'.
    std::string Path() const;
    Scene* scene() const;
    bool destroyPending() const { return destroyPending_; }
    // This object or one of its parents is to be destroyed at the end of the frame.
    bool destroyPendingInHierarchy() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (g->destroyPending_) return true;
        return false;
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend GameObject* InstantiateTree(const GameObject*, GameObject*, CloneMap&);
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string n) : name(std::move(n)) {}
    void Attach(std::unique_ptr<Component> c);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    friend class EventSystem;
    // Graphics that take input in this subtree, active or not, as the event system last
    // counted them (-1: not counted yet): none means no press can land below.
    int inputGraphicsBelow_ = -1;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Copies a template object with its children and components; the copy is placed
// under `parent` (or as a root of the active scene) and named "<name>(Clone)".
// Rect transforms keep their anchored positions in the new parent.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// The same, filling `map` with every original object and component and its copy.
GameObject* InstantiateTree(const GameObject* original, GameObject* parent, CloneMap& map);
// Copies the component's whole object and returns the copy of that very component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T* originalComponent, GameObject* parent = nullptr) {
    if (!originalComponent) return nullptr;
    CloneMap map;
    if (!InstantiateTree(originalComponent->gameObject(), parent, map)) return nullptr;
    return dynamic_cast<T*>(map.Lookup(originalComponent));
}
// Deferred to the end of the frame (or `delay` seconds of game time later).
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component);
// Keeps a root object (and its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace eng
