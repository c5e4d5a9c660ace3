#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/MemoryPreferenceStore.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/tween/TweenEngine.h"

namespace eng {

namespace {
World* g_current = nullptr;
}

World::World()
    : tweens_(std::make_unique<TweenEngine>()),
      events_(std::make_unique<EventSystem>()),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      clock_(std::make_unique<SystemClock>()),
      physics_(std::make_unique<PhysicsWorld>()) {
    static std::atomic<uint64_t> lastSerial{0};
    serial_ = ++lastSerial;
    previous_ = g_current;
    g_current = this;
    scenes.persistentScene().name = "DontDestroyOnLoad";
    scenes.persistentScene().isLoaded = true;
}

World::~World() {
    g_current = this;
    scenes.UnloadAll();
    RunPendingDestroys();
    routines.Clear();  // routines without an owner (delayed destroys) go while the world is current
    tweens_->KillAll();
    g_current = previous_;
}

World& World::Get() {
    if (!g_current) throw std::logic_error("eng::World::Get: there is no world; make an eng::World first");
    return *g_current;
}
World* World::TryGet() { return g_current; }

void World::SetPrefs(std::unique_ptr<IPreferenceStore> store) { prefs_ = std::move(store); }
void World::SetClock(std::unique_ptr<IClock> c) { clock_ = std::move(c); }

void World::Quit() {
    if (!quitRequested_) Debug::Log("Application quit requested");
    quitRequested_ = true;
}

static bool IsLive(GameObject* g) {
    Scene* s = g->scene();
    return s && s->isLoaded;
}

// Destroyed this frame (itself, or its object or a parent of it): nothing of it runs any more.
// Whether a component takes this frame's Start/Update/LateUpdate: enabled, shown, and
// neither it nor an ancestor on its way out. Hiding an object runs OnDisable on everything
// below it at once, so the enabled flag answers for the hierarchy; only while objects wait
// for their destruction at the end of the frame must the parents be looked at.
static bool Runs(const Component* c, bool anyObjectDoomed) {
    if (!c->enabled() || c->destroyPending() || !c->isActiveAndEnabledFlag()) return false;
    if (!anyObjectDoomed) return true;
    for (const GameObject* g = c->gameObject(); g; g = g->parent())
        if (g->destroyPending()) return false;
    return true;
}


void World::NoteNewGraphic(Component* graphic) {
    constexpr std::size_t kMaxWaiting = 64;  // a world nobody raycasts in never piles them up
    if (newGraphics_.size() >= kMaxWaiting) {
        newGraphics_.clear();
        TouchStructure();
    }
    newGraphics_.emplace_back(graphic);
}

void World::SettleNewGraphics() {
    for (const Ref<Component>& c : newGraphics_)
        if (Graphic* g = c ? c->AsGraphic() : nullptr; g && g->raycastTarget) {
            TouchStructure();
            break;
        }
    newGraphics_.clear();
}

void World::ReportHookException(const Component* c, const char* hook) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown exception";
    }
    std::string where = c && c->gameObject() ? c->gameObject()->Path() : std::string("?");
    Debug::LogError(std::string("Exception in ") + hook + " of a component on '" + where + "': " + what);
}

void World::RefreshActivation(GameObject* g) {
    // Indices, not iterators: callbacks may add components or children. Whether the
    // object is active is asked again for each component, as a hook may hide it.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyPending_) continue;
        bool active = IsLive(g) && g->activeInHierarchy();
        if (active && !c->awoken_) {
            c->awoken_ = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
            active = IsLive(g) && g->activeInHierarchy();
        }
        const bool enable = active && c->enabled_ && !c->destroyPending_;
        if (enable && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        } else if (!enable && c->enabledCalled_) {
            c->enabledCalled_ = false;
            routines.StopAll(c);
            Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < g->children_.size(); ++i) RefreshActivation(g->children_[i].get());
}

void World::Awaken(GameObject* g, std::vector<Component*>& enableAfter) {
    if (!g->activeSelf_) return;
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded(c, "Awake", [c] { c->Awake(); });
        }
        enableAfter.push_back(c);
    }
    for (std::size_t i = 0; i < g->children_.size(); ++i) Awaken(g->children_[i].get(), enableAfter);
}

void World::ActivateScene(Scene& scene) {
    TouchHierarchy();
    // Every Awake of the new scene runs before any OnEnable, so managers that write
    // their Instance on creation are there for everyone's OnEnable and Start.
    std::vector<Component*> enableAfter;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) Awaken(r.get(), enableAfter);
    std::vector<Ref<Component>> refs(enableAfter.begin(), enableAfter.end());
    for (auto& ref : refs) {
        Component* c = ref.get();
        if (!c || c->destroyPending_ || c->enabledCalled_ || !c->enabled_ || !c->gameObject()->activeInHierarchy() ||
            !IsLive(c->gameObject()))
            continue;
        c->enabledCalled_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

bool World::HasFrameWork(const Component* c) {
    return c->ticks_ && !(c->started_ && c->noUpdate_ && c->noLateUpdate_);
}

void World::CollectComponents(GameObject* g, std::vector<Component*>& out, bool includeInactive, bool tickingOnly) {
    if (!includeInactive && !g->activeSelf_) return;
    for (auto& c : g->components_)
        if (!c->destroyPending_ && (!tickingOnly || HasFrameWork(c.get()))) out.push_back(c.get());
    for (auto& ch : g->children_) CollectComponents(ch.get(), out, includeInactive, tickingOnly);
}

bool World::MissingFromFrameList(const GameObject* g) const {
    if (!g->activeSelf_) return false;
    for (auto& c : g->components_)
        if (!c->destroyPending_ && HasFrameWork(c.get()) && c->frameListStamp_ != frameListStamp_) return true;
    for (auto& ch : g->children_)
        if (MissingFromFrameList(ch.get())) return true;
    return false;
}

void World::TouchHierarchyShown(const GameObject* shown) {
    if (MissingFromFrameList(shown)) TouchHierarchy();
}

void World::ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) {
    std::vector<Component*> list;
    if (Scene* a = scenes.GetActiveScene())
        for (auto& r : a->roots_) CollectComponents(r.get(), list, includeInactive);
    for (auto& r : scenes.persistentScene().roots_) CollectComponents(r.get(), list, includeInactive);
    for (Component* c : list) fn(*c);
}

GameObject* World::FindByPath(std::string_view path) const {
    if (Scene* a = scenes.GetActiveScene())
        if (GameObject* g = a->Find(path)) return g;
    return const_cast<SceneManager&>(scenes).persistentScene().Find(path);
}

void World::StopRoutinesBelow(GameObject* g) {
    for (auto& c : g->components_) routines.StopAll(c.get());
    for (auto& ch : g->children_) StopRoutinesBelow(ch.get());
}

void World::QueueDestroy(GameObject* g) {
    if (!g || g->destroyPending_) return;
    g->destroyPending_ = true;
    destroyObjects_.emplace_back(g);
    // Nothing of a doomed object runs after the Destroy call, its routines included.
    StopRoutinesBelow(g);
}

void World::QueueDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    destroyComponents_.emplace_back(c);
    routines.StopAll(c);
}

void World::DestroyNow(Component* c) {
    TouchHierarchy();
    if (!c) return;
    c->destroyPending_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        routines.StopAll(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    routines.StopAll(c);
    if (c->awoken_) {
        c->awoken_ = false;
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    GameObject* g = c->gameObject_;
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        static_cast<Object*>(c)->ClearLife();  // Refs read null before its destructor runs
    }
}

void World::DestroyNow(GameObject* g) {
    TouchHierarchy();
    if (!g) return;
    Ref<GameObject> self(g);
    g->destroyPending_ = true;
    // Hidden first, then destroyed, children before their parent.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        order.push_back(x);
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    std::vector<Ref<Component>> comps;
    for (GameObject* x : order)
        for (auto& c : x->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !c->enabledCalled_) continue;
        c->enabledCalled_ = false;
        routines.StopAll(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        Component* c = it->get();
        if (!c) continue;
        c->destroyPending_ = true;
        routines.StopAll(c);
        if (c->awoken_) {
            c->awoken_ = false;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (!self) return;
    // Release ownership. Every Ref into the subtree reads null before any destructor
    // runs (hooks may have added objects or components meanwhile: walk it again).
    auto& list = g->parent_ ? g->parent_->children_ : g->scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [g](const auto& p) { return p.get() == g; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
    std::vector<GameObject*> all{g};
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject* x = all[i];
        static_cast<Object*>(x)->ClearLife();
        for (auto& c : x->components_) {
            routines.StopAll(c.get());
            static_cast<Object*>(c.get())->ClearLife();
        }
        for (auto& ch : x->children_) all.push_back(ch.get());
    }
}

void World::RunPendingDestroys() {
    // Destroying may queue more destruction (OnDestroy handlers); loop until settled.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps)
            if (c) DestroyNow(c.get());
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& g : objs)
            if (g) DestroyNow(g.get());
    }
}

void World::Step(float realDelta) {
    World* outer = g_current;
    g_current = this;
    // A stall never fires a burst of ticks; a broken clock (negative, not a number) gives no time.
    float real = realDelta > 0 ? std::min(realDelta, time.maximumDeltaTime) : 0.f;
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    time.deltaTime = real * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;
    // Waits started in this frame's updates measure from this frame's clocks.
    routines.BeginFrame(time.time, time.unscaledTime);

    mainThread.Drain();
    input.BeginFrame();
    events_->Process(*this);

    // The list is kept between frames and collected again only after objects or components
    // were added, removed, moved or shown; hiding needs no new collection (hidden ones are
    // skipped below).
    if (collectedVersion_ != hierarchyVersion_) {
        collectedVersion_ = hierarchyVersion_;
        frameComponents_.clear();
        if (Scene* a = scenes.GetActiveScene())
            for (auto& r : a->roots_) CollectComponents(r.get(), frameComponents_, false, true);
        for (auto& r : scenes.persistentScene().roots_) CollectComponents(r.get(), frameComponents_, false, true);
        ++frameListStamp_;
        toStart_.clear();
        toUpdate_.clear();
        toLateUpdate_.clear();
        for (Component* c : frameComponents_) {
            c->frameListStamp_ = frameListStamp_;
            if (!c->started_) toStart_.push_back(c);
            if (!c->noUpdate_) toUpdate_.push_back(c);
            if (!c->noLateUpdate_) toLateUpdate_.push_back(c);
        }
    }
    // Destruction is deferred to the end of the frame, so these pointers stay valid
    // for the frame even if an earlier component destroys a later one; a destroyed
    // one is skipped from the Destroy call on.
    if (!toStart_.empty()) {
        for (std::size_t i = 0; i < toStart_.size(); ++i) {
            Component* c = toStart_[i];
            if (!c->started_ && Runs(c, !destroyObjects_.empty())) {
                c->started_ = true;
                Guarded(c, "Start", [c] { c->Start(); });
            }
        }
        std::erase_if(toStart_, [](const Component* c) { return c->started_; });
    }
    // The components lie all over memory and the frame's work pushes them out of the cache
    // between passes: each pass asks for the next few while it calls the current one.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < toUpdate_.size(); ++i) {
        if (i + kAhead < toUpdate_.size()) __builtin_prefetch(toUpdate_[i + kAhead]);
        Component* c = toUpdate_[i];
        if (c->noUpdate_ || !c->started_ || !Runs(c, !destroyObjects_.empty())) continue;
        Guarded(c, "Update", [c] { c->Update(); });
        if (c->noUpdate_) TouchHierarchy();  // it has no Update of its own: leave it out from now on
    }
    routines.Tick(time.time, time.unscaledTime);
    tweens_->Tick(time.deltaTime, time.unscaledDeltaTime);
    for (std::size_t i = 0; i < toLateUpdate_.size(); ++i) {
        if (i + kAhead < toLateUpdate_.size()) __builtin_prefetch(toLateUpdate_[i + kAhead]);
        Component* c = toLateUpdate_[i];
        if (c->noLateUpdate_ || !c->started_ || !Runs(c, !destroyObjects_.empty())) continue;
        Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        if (c->noLateUpdate_) TouchHierarchy();
    }
    // After the skeletons took this frame's poses (in LateUpdate), so kinematic bodies follow
    // the pose about to be drawn, and the bones of falling bodies are placed last.
    physics_->Simulate(time.deltaTime);

    RunPendingDestroys();
    scenes.EndOfFrame();
    RunPendingDestroys();
    input.EndFrame();
    g_current = outer;
}

void World::Advance(float seconds, float step) {
    int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) Step(step);
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled()) Guarded(&c, "OnApplicationPause", [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void World::SendApplicationQuit() {
    ForEachComponent([](Component& c) {
        if (c.isActiveAndEnabled()) Guarded(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); });
    });
}

}  // namespace eng
