#pragma once
// A behaviour attached to a GameObject, with the lifecycle the game relies on:
// Awake when first active, OnEnable/OnDisable following the hierarchy, Start before
// the first Update, Update every frame while active, OnDestroy at destruction.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class CloneMap;
struct PointerEventData;

class Component : public Object {
public:
    Component() = default;
    // Stops any routine still owned (objects freed outside the normal teardown).
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // OnEnable has run and OnDisable not since (the hierarchy part of isActiveAndEnabled).
    bool isActiveAndEnabledFlag() const { return enabledCalled_; }
    bool destroyPending() const { return destroyPending_; }  // Destroy was called; gone at frame end

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& h);  // clears the handle
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions only note that a component has no per-frame work of its own, so
    // the frame loop stops calling them (an override must not call these).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Pointer events delivered by the UI event system to the object under the pointer.
    virtual bool ReceivesPointer() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}

    // Templates: a component that can be instantiated returns a copy of itself. Its Refs
    // that point into the copied tree are pointed at the copies by Instantiate.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Cheap type tests for the UI walks that visit every component each frame
    // (a dynamic_cast per component there costs more than the rest of the frame).
    virtual class Graphic* AsGraphic() { return nullptr; }
    virtual class Canvas* AsCanvas() { return nullptr; }
    virtual class CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual class RectTransform* AsRectTransform() { return nullptr; }
    virtual class RectMask2D* AsRectMask2D() { return nullptr; }
    virtual class Image* AsImage() { return nullptr; }
    virtual class Text* AsText() { return nullptr; }
    virtual class Animator* AsAnimator() { return nullptr; }  // popups and icons ask every frame

protected:
    // Copies configuration only; a copy has its own life and lifecycle state.
    Component(const Component& o) : Object(), ticks_(o.ticks_), enabled_(o.enabled_) {}

    // False for components that are pure data for the front end and the event system
    // (rect transforms, graphics, canvases, alpha groups, buttons): they get no Start,
    // Update or LateUpdate calls, which keeps the frame loop to the components that act.
    bool ticks_ = true;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend GameObject* InstantiateTree(const GameObject*, GameObject*, CloneMap&);
    GameObject* gameObject_ = nullptr;
    RoutineScheduler* scheduler_ = nullptr;  // where its routines run
    int routineCount_ = 0;                   // live routines it owns
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    std::uint64_t frameListStamp_ = 0;  // the frame loop's list it was last collected into
};

// The component as a T, or null: what dynamic_cast<T*> answers, through the cheap type tests
// above for the UI types and animators that GetComponent is asked for every frame.
template <class T>
T* ComponentAs(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, RectTransform>) return c->AsRectTransform();
    else if constexpr (std::is_same_v<U, Graphic>) return c->AsGraphic();
    else if constexpr (std::is_same_v<U, Image>) return c->AsImage();
    else if constexpr (std::is_same_v<U, Text>) return c->AsText();
    else if constexpr (std::is_same_v<U, Canvas>) return c->AsCanvas();
    else if constexpr (std::is_same_v<U, CanvasGroup>) return c->AsCanvasGroup();
    else if constexpr (std::is_same_v<U, RectMask2D>) return c->AsRectMask2D();
    else if constexpr (std::is_same_v<U, Animator>) return c->AsAnimator();
    else return dynamic_cast<T*>(c);
}

// Base for the game's components: gives a copying Clone so templates can hold them.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Old object -> its copy, for the references inside an instantiated tree.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Lookup(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace eng
