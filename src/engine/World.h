#pragma once
// The engine's one world: time, scenes, input, routines, tweens, UI events, the
// preference store, clock, random source, log and the main-thread queue. The app
// makes one; every test makes its own. All engine state lives here.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/SystemInfo.h"
#include "engine/Canvas.h"
#include "engine/Picture.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Object.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace eng {

class TweenEngine;
class PhysicsWorld;
class EventSystem;
class Component;
class GameObject;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; throws std::logic_error when there is none.
    static World& Get();
    // Unique for every world made in this process, never reused (a new world may take an old one's address).
    uint64_t serial() const { return serial_; }
    static World* TryGet();

    TimeState time;
    InputState input;
    SceneManager scenes;
    RoutineScheduler routines;
    MainThreadQueue mainThread;
    LogSink log;
    RandomSource random;
    // Looks only (particle bursts): a source of their own, so how many effects play never
    // changes what the game draws from `random`.
    RandomSource effectsRandom;
    PictureLibrary pictures;  // code-drawn pictures by sprite name, read by the front end
    SystemInfo systemInfo;    // memory sizes, filled by the platform at start

    TweenEngine& tweens() { return *tweens_; }
    EventSystem& events() { return *events_; }
    IPreferenceStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<IPreferenceStore> store);
    IClock& clock() { return *clock_; }
    // Rigid bodies, colliders and joints, stepped in fixed steps of game time after LateUpdate.
    PhysicsWorld& physics() { return *physics_; }
    void SetClock(std::unique_ptr<IClock> clock);

    // Logical canvas size of the screen, pixels: the design box, or the shape of the window
    // (CanvasForWindow), set before the scenes are built.
    float screenWidth = kDesignWidth, screenHeight = kDesignHeight;

    // One frame: advances time by `realDelta` (clamped to maximumDeltaTime), drains the
    // main-thread queue, applies input, runs UI events, Start/Update, routines, tweens,
    // LateUpdate, then deferred destruction and scene loads.
    void Step(float realDelta);
    // Steps in fixed increments until `seconds` of real time have passed.
    void Advance(float seconds, float step = 1.f / 60.f);
    // Delivers OnApplicationPause / OnApplicationQuit to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // The game asks to end: the app leaves its frame loop (and quits as usual) after this frame.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Runs `fn` on every component of every live scene, in hierarchy order.
    void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive = false);
    // Object by names joined with '/' from a root of the active or the persistent scene.
    GameObject* FindByPath(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Any change to which objects and components exist, where they sit, or an object shown:
    // the frame loop then collects its list of ticking components again (it is kept between frames).
    void TouchHierarchy() { ++hierarchyVersion_; }
    // Moves on with every such change: a component that derives something from the hierarchy
    // can tell that it may have to derive it again.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Moves on whenever a subtree may have gained a graphic that takes input: one attached
    // or switched back on, or objects moved or copied in (losing one needs no notice: the
    // event system's counts of them per subtree only err on the side of walking it).
    uint64_t structureVersion() const { return structureVersion_; }
    void TouchStructure() { ++structureVersion_; }
    // A graphic attached that takes input for now: most are switched off at once (particles,
    // labels' backings), so the version moves on only for those still taking input when
    // SettleNewGraphics is asked (before a raycast), or once many are waiting.
    void NoteNewGraphic(Component* graphic);
    void SettleNewGraphics();
    // An object was shown: the list is collected again only when something in the shown part
    // has per-frame work and is not in it yet (showing a particle's image or a coin label, or
    // an effect shown again in its old place, changes nothing in it).
    void TouchHierarchyShown(const GameObject* shown);
    // Whether the frame loop has anything to call on the component: Start, Update or LateUpdate.
    static bool HasFrameWork(const Component* c);

    // Lifecycle plumbing used by GameObject and SceneManager.
    void RefreshActivation(GameObject* root);
    void ActivateScene(Scene& scene);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    // Runs one lifecycle or event hook of game code. An exception it throws is logged
    // with the hook and the object's path and ends only that call: one broken component
    // never takes the frame down.
    template <class Fn>
    static void Guarded(const Component* c, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (...) {
            ReportHookException(c, hook);
        }
    }

private:
    static void ReportHookException(const Component* c, const char* hook);
    void StopRoutinesBelow(GameObject* g);
    void Awaken(GameObject* g, std::vector<Component*>& enableAfter);
    void RunPendingDestroys();
    void CollectComponents(GameObject* g, std::vector<Component*>& out, bool includeInactive, bool tickingOnly = false);
    bool MissingFromFrameList(const GameObject* g) const;

    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<IPreferenceStore> prefs_;
    std::unique_ptr<IClock> clock_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Component*> frameComponents_;
    // The parts of the list each pass walks, in its order: the ones not started yet when it
    // was collected, and those whose Update or LateUpdate is not known to be empty.
    std::vector<Component*> toStart_, toUpdate_, toLateUpdate_;
    uint64_t hierarchyVersion_ = 1, collectedVersion_ = 0;
    uint64_t structureVersion_ = 1;
    std::vector<Ref<Component>> newGraphics_;
    uint64_t frameListStamp_ = 1;  // stamped on every component of the current list (a new one has 0)
    World* previous_ = nullptr;
    uint64_t serial_ = 0;
    bool quitRequested_ = false;
};

}  // namespace eng

#include "engine/GameObject.h"

namespace eng {
template <class T>
T* World::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachComponent([&](Component& c) {
        if (!found) found = dynamic_cast<T*>(&c);
    }, includeInactive);
    return found;
}
template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachComponent([&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    }, includeInactive);
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) { return World::Get().FindObjectOfType<T>(includeInactive); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}
}  // namespace eng
