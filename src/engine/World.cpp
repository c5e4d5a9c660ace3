#include "engine/World.h"

#include <algorithm>

#include "engine/MemoryPreferenceStore.h"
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
      clock_(std::make_unique<SystemClock>()) {
    previous_ = g_current;
    g_current = this;
    scenes.persistentScene().name = "DontDestroyOnLoad";
    scenes.persistentScene().isLoaded = true;
}

World::~World() {
    g_current = this;
    scenes.UnloadAll();
    RunPendingDestroys();
    tweens_->KillAll();
    g_current = previous_;
}

World& World::Get() { return *g_current; }
World* World::TryGet() { return g_current; }

void World::SetPrefs(std::unique_ptr<IPreferenceStore> store) { prefs_ = std::move(store); }
void World::SetClock(std::unique_ptr<IClock> c) { clock_ = std::move(c); }

static bool IsLive(GameObject* g) {
    Scene* s = g->scene();
    return s && s->isLoaded;
}

void World::RefreshActivation(GameObject* g) {
    const bool active = IsLive(g) && g->activeInHierarchy();
    // Indices, not iterators: callbacks may add components or children.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->destroyPending_) continue;
        if (active && !c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (i >= g->components_.size() || g->components_[i].get() != c) continue;
        }
        const bool enable = active && c->enabled_ && !c->destroyPending_;
        if (enable && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        } else if (!enable && c->enabledCalled_) {
            c->enabledCalled_ = false;
            routines.StopAll(c);
            c->OnDisable();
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
            c->Awake();
        }
        enableAfter.push_back(c);
    }
    for (std::size_t i = 0; i < g->children_.size(); ++i) Awaken(g->children_[i].get(), enableAfter);
}

void World::ActivateScene(Scene& scene) {
    // Every Awake of the new scene runs before any OnEnable, so managers that write
    // their Instance on creation are there for everyone's OnEnable and Start.
    std::vector<Component*> enableAfter;
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (r) Awaken(r.get(), enableAfter);
    std::vector<Ref<Component>> refs(enableAfter.begin(), enableAfter.end());
    for (auto& c : refs) {
        if (!c || c->destroyPending_ || c->enabledCalled_ || !c->enabled_ || !c->gameObject()->activeInHierarchy() ||
            !IsLive(c->gameObject()))
            continue;
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::CollectComponents(GameObject* g, std::vector<Component*>& out, bool includeInactive) {
    if (!includeInactive && !g->activeSelf_) return;
    for (auto& c : g->components_)
        if (!c->destroyPending_) out.push_back(c.get());
    for (auto& ch : g->children_) CollectComponents(ch.get(), out, includeInactive);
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

void World::QueueDestroy(GameObject* g) {
    if (!g || g->destroyPending_) return;
    g->destroyPending_ = true;
    destroyObjects_.emplace_back(g);
}

void World::QueueDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    destroyComponents_.emplace_back(c);
}

void World::DestroyNow(Component* c) {
    if (!c) return;
    c->destroyPending_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        routines.StopAll(c);
        c->OnDisable();
    }
    routines.StopAll(c);
    if (c->awoken_) c->OnDestroy();
    GameObject* g = c->gameObject_;
    auto& list = g->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* g) {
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
    for (auto& c : comps) {
        if (!c || !c->enabledCalled_) continue;
        c->enabledCalled_ = false;
        routines.StopAll(c.get());
        c->OnDisable();
    }
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        Component* c = it->get();
        if (!c) continue;
        c->destroyPending_ = true;
        routines.StopAll(c);
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
    }
    if (!self) return;
    // Release ownership: the destructor clears every Ref into the subtree.
    auto& list = g->parent_ ? g->parent_->children_ : g->scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [g](const auto& p) { return p.get() == g; });
    if (it != list.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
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
    float real = std::clamp(realDelta, 0.f, time.maximumDeltaTime);
    time.unscaledDeltaTime = real;
    time.unscaledTime += real;
    time.deltaTime = real * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;

    mainThread.Drain();
    input.BeginFrame();
    events_->Process(*this);

    frameComponents_.clear();
    if (Scene* a = scenes.GetActiveScene())
        for (auto& r : a->roots_) CollectComponents(r.get(), frameComponents_, false);
    for (auto& r : scenes.persistentScene().roots_) CollectComponents(r.get(), frameComponents_, false);
    // Destruction is deferred to the end of the frame, so these pointers stay valid
    // for the frame even if an earlier component destroys a later one.
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* c = frameComponents_[i];
        if (!c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* c = frameComponents_[i];
        if (c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->Update();
    }
    routines.Tick(time.time, time.unscaledTime);
    tweens_->Tick(time.deltaTime, time.unscaledDeltaTime);
    for (std::size_t i = 0; i < frameComponents_.size(); ++i) {
        Component* c = frameComponents_[i];
        if (c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    frameComponents_.clear();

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
        if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
    });
}

void World::SendApplicationQuit() {
    ForEachComponent([](Component& c) {
        if (c.isActiveAndEnabled()) c.OnApplicationQuit();
    });
}

}  // namespace eng
