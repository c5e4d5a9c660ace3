/*
 * Builds, moves, copies and takes apart the tree of scene objects. A parent owns its children
 * through unique_ptrs in children_, a scene owns its roots in roots_, and the raw pointers handed
 * out own nothing. Moving an object therefore means lifting its unique_ptr out of one vector and
 * into another, then making parent_ and scene_ agree with the new place; scene_ is set on roots
 * only. Edits tell the World which cached lists are stale and call RefreshActivation last, once
 * the tree is consistent.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace eng {

namespace {
// Anchored positions of every rect transform in a subtree. Positions are stored as
// local positions, which depend on the parent's size: a subtree moved to another
// parent gets these written back so that it keeps its anchoring.
using AnchorList = std::vector<std::pair<RectTransform*, Vector2>>;
// Parents are recorded before their children, and RestoreAnchors writes back in the same order.
// The list holds raw pointers, so no object of the subtree may die between the two calls.
void CaptureAnchors(GameObject* g, AnchorList& out) {
    if (auto* rt = g->GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
    for (auto& ch : g->children()) CaptureAnchors(ch.get(), out);
}
void RestoreAnchors(const AnchorList& list) {
    for (auto& [rt, pos] : list) rt->SetAnchoredPosition(pos);
}
// Whether a graphic below g (g included) takes input.
bool TakesInputBelow(const GameObject* g) {
    // Active state is ignored on purpose: a hidden button counts too, as it does in
    // inputGraphicsBelow_.
    for (auto& c : g->components())
        if (Graphic* gr = c->AsGraphic(); gr && gr->raycastTarget) return true;
    for (auto& ch : g->children())
        if (TakesInputBelow(ch.get())) return true;
    return false;
}
}  // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // A new object has no components yet: the frame loop's list changes when one that ticks is attached.
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    GameObject* raw = g.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(g));
    } else {
        Scene* s = World::Get().scenes.TargetForNewRoots();
        raw->scene_ = s;
        s->roots_.push_back(std::move(g));
    }
    return raw;
}

// Left to themselves, members die in reverse order of declaration, components_ before children_.
// Clearing by hand puts the children first.
GameObject::~GameObject() {
    // Children and components go first so their Refs clear before ours.
    children_.clear();
    components_.clear();
}

// One inactive ancestor is enough for false. The child's own flag stays as it was, so it shows
// again with its parent without being written.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// The flag changes before the World is told, since RefreshActivation has to see the new state.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (active) World::Get().TouchHierarchyShown(this);  // its components may join the frame loop
    World::Get().RefreshActivation(this);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// Only the root's scene_ means anything; on a child it is null, so the climb can't be skipped.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

// The checks on `c` come before the move, which leaves it null. The back pointer is set before
// RefreshActivation, because isActiveAndEnabled() is false without it.
void GameObject::Attach(std::unique_ptr<Component> c) {
    if (World::HasFrameWork(c.get())) World::Get().TouchHierarchy();  // pure data never joins the frame loop
    if (Graphic* g = c->AsGraphic(); g && g->raycastTarget) World::Get().NoteNewGraphic(g);
    c->gameObject_ = this;
    components_.push_back(std::move(c));
    World::Get().RefreshActivation(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    World::Get().TouchHierarchy();
    // Moved in, its graphics may take input where nothing did (a subtree counted empty brings none).
    if (inputGraphicsBelow_ != 0) World::Get().TouchStructure();
    // Nothing to do when the parent stays the same, which includes a root asked to become a root
    // again.
    if (newParent == parent_ && (newParent || scene_)) return;
    // Climbing from the new parent meets this object if the target is the object itself or lies
    // below it. Such a move would make the subtree own itself, cut off from its scene.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("SetParent: an object cannot become a child of itself or its children");
            return;
        }
    // Everything that depends on the old parent chain is read before the links change: the world
    // transform, the anchors, and the scene, which a child finds only through its root.
    Vector3 worldPos = transform.position();
    Vector3 worldEuler = transform.eulerAngles();
    Vector3 worldScale = transform.lossyScale();
    Scene* oldScene = scene();
    AnchorList anchors;
    if (!worldPositionStays) CaptureAnchors(this, anchors);

    // Take ownership out of the old container.
    std::vector<std::unique_ptr<GameObject>>& from = parent_ ? parent_->children_ : oldScene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // `self` keeps the object alive while the emptied slot is erased; erasing a slot that still
    // owned it would delete the whole subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = oldScene;
        oldScene->roots_.push_back(std::move(self));
    }
    // World scale is turned into local scale axis by axis: world 6 under a parent of scale 2 gives
    // local 3. An axis where the parent's scale is 0 gets 0 instead of a division by zero.
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetEulerAngles(worldEuler);
        Vector3 ps = newParent ? newParent->transform.lossyScale() : Vector3::one();
        transform.localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
        // Must follow the change of parent_, as the anchored position is converted to a local one
        // using the parent's size.
        RestoreAnchors(anchors);
    }
    // A move can change activeInHierarchy() although no active flag was touched.
    World::Get().RefreshActivation(this);
}

// Inactive siblings and those waiting for destruction count as well. The result is -1 if the
// owning list doesn't hold the object.
int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    World::Get().TouchHierarchy();
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // The index is the final place, counted after removal: moving A to 2 in A B C D leaves B C D,
    // then gives B C A D. The upper limit, size - 1, is the end of the shortened list, so the
    // insert stays valid.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<std::size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

// The huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Goes down one level per name and takes the first match without turning back: if two children are
// called "Panel" and only the second has a "Button", "Panel/Button" gives nullptr. An empty path
// returns this object. Inactive children are found.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroyPending_) { next = c.get(); break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// The root's own name comes first, as in "Canvas/Panel/Button"; Find on that root expects the path
// without it.
std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    CloneMap map;
    return InstantiateTree(original, parent, map);
}

GameObject* InstantiateTree(const GameObject* original, GameObject* parent, CloneMap& map) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    World& w = World::Get();
    // Build the copy asleep (no lifecycle yet), wire its references, then wake it.
    GameObject* copy = GameObject::Create(original->name + "(Clone)", parent);
    bool wasActive = original->activeSelf();
    // Written directly, since SetActive would start a refresh on a half-built copy.
    copy->activeSelf_ = false;
    copy->transform.localPosition = original->transform.localPosition;
    copy->transform.localEulerAngles = original->transform.localEulerAngles;
    copy->transform.localScale = original->transform.localScale;
    copy->tag = original->tag;
    copy->layer = original->layer;
    map.Add(original, copy);
    // Work list of copy and original, growing while it is walked. The loop uses an index and
    // copies each pair, because push_back may move the storage.
    std::vector<std::pair<GameObject*, const GameObject*>> pairs{{copy, original}};
    CloneRecording refs;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto [dst, src] = pairs[i];
        for (auto& c : src->components()) {
            if (c->destroyPending_) continue;
            std::unique_ptr<Component> cc;
            {
                // Notes the refs made during Clone(), so that Retarget can redirect them once the
                // map is full.
                CloneRecording::Scope noting(refs);
                cc = c->Clone();
            }
            if (!cc) {
                Debug::LogError("Instantiate: component on '" + src->name + "' cannot be copied");
                continue;
            }
            cc->gameObject_ = dst;
            map.Add(c.get(), cc.get());
            dst->components_.push_back(std::move(cc));
        }
        for (auto& ch : src->children()) {
            // The copy itself, when it is placed inside the template, is not copied again.
            if (ch->destroyPending_ || ch.get() == copy) continue;
            std::unique_ptr<GameObject> g(new GameObject(ch->name));
            g->parent_ = dst;
            // Descendants keep their own flags at once; the sleeping top object holds them all
            // inactive.
            g->activeSelf_ = ch->activeSelf_;
            g->transform.localPosition = ch->transform.localPosition;
            g->transform.localEulerAngles = ch->transform.localEulerAngles;
            g->transform.localScale = ch->transform.localScale;
            g->tag = ch->tag;
            g->layer = ch->layer;
            map.Add(ch.get(), g.get());
            pairs.push_back({g.get(), ch.get()});
            dst->children_.push_back(std::move(g));
        }
    }
    // The copy sits in a parent of its own size: keep each rect's anchored position.
    for (auto& [dst, src] : pairs) {
        auto* from = src->GetComponent<RectTransform>();
        auto* to = dst->GetComponent<RectTransform>();
        if (from && to) to->SetAnchoredPosition(from->anchoredPosition());
    }
    // Every ref the copies carry that pointed into the template now points into the copy.
    refs.Retarget(map);
    copy->activeSelf_ = wasActive;
    w.TouchHierarchy();  // the copy's components were placed without Attach
    // Makes up for the input check Attach does for each graphic.
    if (TakesInputBelow(copy)) w.TouchStructure();
    w.RefreshActivation(copy);
    return copy;
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        Ref<GameObject> ref(object);
        // The ref and the delay are parameters, not captures: a coroutine copies its parameters
        // into its frame, while captures would die with the temporary lambda. The Ref reads null
        // if the object is gone before the wait ends.
        World::Get().routines.Start(nullptr, [](Ref<GameObject> r, float d) -> Routine {
            co_await WaitForSeconds(d);
            if (r) World::Get().QueueDestroy(r.get());
        }(ref, delay));
        return;
    }
    World::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(component);
}

// Stops the routines this component still owns, so none resumes on a dead object.
Component::~Component() {
    if (routineCount_ > 0 && scheduler_) scheduler_->StopAll(this);
}

// Given a child, this moves its whole root. Only the root's scene_ needs changing, since
// descendants look it up there.
void DontDestroyOnLoad(GameObject* object) {
    World::Get().TouchHierarchy();
    if (!object) return;
    GameObject* r = object->root();
    Scene* from = r->scene();
    Scene& to = World::Get().scenes.persistentScene();
    if (from == &to) return;
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [r](const auto& p) { return p.get() == r; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    self->scene_ = &to;
    to.roots_.push_back(std::move(self));
    // A root marked while its scene was still being built wakes up with the persistent scene.
    World::Get().RefreshActivation(r);
}

Transform& Component::transform() const { return gameObject_->transform; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && enabledCalled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Before attachment only the flag is stored; Attach refreshes later.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) World::Get().RefreshActivation(gameObject_);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Scene* sc = gameObject_ ? gameObject_->scene() : nullptr;
    // The order matters: `sc` is null without a game object, and each test guards the ones after
    // it. On refusal the routine is dropped and the caller gets an empty handle.
    if (!enabled_ || destroyPending_ || !gameObject_ || !gameObject_->activeInHierarchy() || !sc || !sc->isLoaded ||
        gameObject_->destroyPendingInHierarchy()) {
        Debug::LogError("StartCoroutine: component on '" + (gameObject_ ? gameObject_->name : std::string("?")) +
                        "' is inactive; the routine does not start");
        return {};
    }
    return World::Get().routines.Start(this, std::move(routine));
}

// Resetting the caller's handle makes a second stop harmless.
void Component::StopCoroutine(RoutineHandle& h) {
    if (h) World::Get().routines.Stop(h);
    h = {};
}

void Component::StopAllCoroutines() { World::Get().routines.StopAll(this); }

}  // namespace eng
