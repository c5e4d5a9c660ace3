#include "engine/UI.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/World.h"

namespace eng {

void RectTransform::ParentInfo(Vector2& size, Vector2& pv) const {
    GameObject* p = gameObject()->parent();
    if (p)
        if (auto* prt = p->GetComponent<RectTransform>()) {
            size = prt->size();
            pv = prt->pivot;
            return;
        }
    // No rect parent: the screen, measured from its bottom-left corner.
    World& w = World::Get();
    size = {w.screenWidth, w.screenHeight};
    pv = {0, 0};
}

Vector2 RectTransform::AnchorReference() const {
    Vector2 ps, pp;
    ParentInfo(ps, pp);
    Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {-pp.x * ps.x + a.x * ps.x, -pp.y * ps.y + a.y * ps.y};
}

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition.xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 r = AnchorReference() + p;
    transform().localPosition.x = r.x;
    transform().localPosition.y = r.y;
}

Vector2 RectTransform::size() const {
    Vector2 ps, pp;
    ParentInfo(ps, pp);
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Matrix4 m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x); x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y); y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform& RectTransform::Set(Vector2 amin, Vector2 amax, Vector2 pv, Vector2 sd, Vector2 pos) {
    anchorMin = amin;
    anchorMax = amax;
    pivot = pv;
    sizeDelta = sd;
    SetAnchoredPosition(pos);
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float right, float bottom, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    return *this;
}

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>()) a *= cg->alpha;
    return a;
}

InputSwitch& InputSwitch::operator=(bool on) {
    if (on && !on_)
        if (World* w = World::TryGet()) w->TouchStructure();
    on_ = on;
    return *this;
}

bool Graphic::RaycastAllowed() const {
    if (!raycastTarget) return false;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && !cg->blocksRaycasts) return false;
    return true;
}

void Image::SetNativeSize() {
    if (auto* rt = rectTransform()) rt->sizeDelta = nativeSize;
}

bool RectMask2D::ClipRectOf(const GameObject* g, Rect& out) {
    bool any = false;
    for (const GameObject* a = g; a; a = a->parent()) {
        auto* m = a->GetComponent<RectMask2D>();
        auto* rt = a->GetComponent<RectTransform>();
        if (!m || !m->enabled() || !rt) continue;
        out = any ? Rect::Intersect(out, rt->WorldRect()) : rt->WorldRect();
        any = true;
    }
    return any;
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* cg = g->GetComponent<CanvasGroup>(); cg && !cg->interactable) return false;
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

bool InputField::isFocused() const {
    return World::Get().events().currentSelected() == gameObject();
}

void InputField::SetText(const std::string& t) {
    std::string v = t;
    if (characterLimit > 0) {
        // Cut on a UTF-8 character boundary.
        int count = 0;
        std::size_t i = 0;
        for (; i < v.size(); ++i) {
            if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80) {
                if (count == characterLimit) break;
                ++count;
            }
        }
        v.resize(i);
    }
    if (v == text) return;
    text = v;
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::Refresh() {
    if (textComponent) textComponent->text = text;
    if (placeholder) placeholder->SetActive(text.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) World::Get().events().SetSelected(gameObject());
}

void InputField::Update() {
    if (!isFocused()) return;
    std::string typed = Input::inputString();
    if (!typed.empty()) SetText(text + typed);
    if (Input::GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        std::string t = text;
        std::size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
        t.resize(i);
        SetText(t);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        World::Get().events().SetSelected(nullptr);
        onEndEdit.Invoke(text);
    }
}

void InputField::OnDisable() {
    if (isFocused()) World::Get().events().SetSelected(nullptr);
}

namespace {
struct CanvasEntry { int order; std::size_t seq; GameObject* root; };

void CollectCanvases(GameObject* g, std::vector<CanvasEntry>& out, std::size_t& seq) {
    if (!g->activeSelf()) return;
    for (auto& c : g->components())
        if (Canvas* canvas = c->AsCanvas(); canvas && canvas->enabled()) {
            // Canvases below a root canvas draw with it: nothing further down is listed.
            out.push_back({canvas->sortingOrder, seq++, g});
            return;
        }
    for (auto& ch : g->children()) CollectCanvases(ch.get(), out, seq);
}

// A point through an affine world matrix, inline: the walk below does this several times a node.
inline Vector3 Apply(const Matrix4& m, float x, float y) {
    return {m.m[0] * x + m.m[4] * y + m.m[12], m.m[1] * x + m.m[5] * y + m.m[13], m.m[2] * x + m.m[6] * y + m.m[14]};
}

// A node's world matrix from its parent's and its local placement.
Matrix4 WorldOf(const Transform& t, const Matrix4& parentWorld) {
    if (t.localEulerAngles.x != 0 || t.localEulerAngles.y != 0 || t.localEulerAngles.z != 0)
        return parentWorld * Matrix4::TRS(t.localPosition, t.localEulerAngles, t.localScale);
    // Unrotated (nearly every UI object): parent x translate x scale without a full product.
    Matrix4 world;
    const Vector3 origin = parentWorld.MultiplyPoint(t.localPosition);
    const float sc[3] = {t.localScale.x, t.localScale.y, t.localScale.z};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 4; ++row) world.m[col * 4 + row] = parentWorld.m[col * 4 + row] * sc[col];
    world.m[12] = origin.x;
    world.m[13] = origin.y;
    world.m[14] = origin.z;
    world.m[15] = parentWorld.m[15];
    return world;
}

// Screen bounds of a rect of `size` about `pivot` under `world`.
Rect ScreenRect(const Matrix4& world, Vector2 size, Vector2 pivot) {
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const Vector3 corners[4] = {Apply(world, x0, y0), Apply(world, x0, y0 + size.y),
                                Apply(world, x0 + size.x, y0 + size.y), Apply(world, x0 + size.x, y0)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vector3& v : corners) {
        minX = std::min(minX, v.x); maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y); maxY = std::max(maxY, v.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// One walk of a UI tree in draw order, carrying each parent's world matrix, rect size and
// pivot, and whether an alpha group above blocks input, so no node climbs its ancestors.
// `clip` is the screen rect the enclosing masks leave (an infinite one when there are none).
// The tree is read fresh on every query (tweens and layouts move objects between any two),
// so the walk keeps each node cheap instead: one pass over its components, no matrix or rect
// work where there is nothing to test and no child to pass it to, and the children fetched
// from memory ahead of their turn.
void HitTree(GameObject* g, const Matrix4& parentWorld, Vector2 parentSize, Vector2 parentPivot, bool blocked,
             Rect clip, Vector2 p, Graphic*& hit) {
    if (!g->activeSelf() || !EventSystem::MayTakeInput(g)) return;
    const auto& children = g->children();
    for (const auto& ch : children) __builtin_prefetch(ch.get());
    RectTransform* rt = nullptr;
    Graphic* target = nullptr;  // the last graphic that takes input: later in draw order wins
    bool masks = false;
    for (auto& c : g->components()) {
        // The four kinds are separate classes: the first test that answers ends the asking.
        Component* comp = c.get();
        if (Graphic* gr = comp->AsGraphic()) {
            if (gr->enabled() && gr->raycastTarget) target = gr;
        } else if (RectTransform* r = comp->AsRectTransform()) {
            if (!rt) rt = r;
        } else if (CanvasGroup* cg = comp->AsCanvasGroup()) {
            if (!cg->blocksRaycasts) blocked = true;
        } else if (RectMask2D* m = comp->AsRectMask2D(); m && m->enabled()) {
            masks = true;
        }
    }
    if (blocked) return;  // nothing below an alpha group that lets input through can be hit
    const bool testsHere = rt && (masks || target);
    if (!testsHere && children.empty()) return;
    const Matrix4 world = WorldOf(g->transform, parentWorld);
    Vector2 size = parentSize, pivot = parentPivot;
    if (rt) {
        size = {(rt->anchorMax.x - rt->anchorMin.x) * parentSize.x + rt->sizeDelta.x,
                (rt->anchorMax.y - rt->anchorMin.y) * parentSize.y + rt->sizeDelta.y};
        pivot = rt->pivot;
    }
    if (testsHere) {
        const Rect own = ScreenRect(world, size, pivot);
        if (masks) {
            clip = Rect::Intersect(clip, own);
            // A press outside the mask reaches nothing below it.
            if (!clip.Contains(p)) return;
        }
        if (target && clip.Contains(p) && own.Contains(p)) hit = target;
    }
    for (const auto& ch : children) HitTree(ch.get(), world, size, pivot, blocked, clip, p, hit);
}

constexpr Rect kNoClip{-1e30f, -1e30f, 2e30f, 2e30f};
}  // namespace

void EventSystem::CountInputGraphics(World& world) const {
    // Whether a graphic takes input is asked again at each raycast; a graphic that stops
    // taking it (input switched off after it was counted) only keeps its subtree walked.
    struct Counter {
        static int Count(GameObject* g) {
            int n = 0;
            for (auto& c : g->components())
                if (Graphic* gr = c->AsGraphic(); gr && gr->raycastTarget) ++n;
            for (auto& ch : g->children()) n += Count(ch.get());
            g->inputGraphicsBelow_ = n;
            return n;
        }
    };
    Scene* active = world.scenes.GetActiveScene();
    if (active)
        for (auto& r : active->roots()) Counter::Count(r.get());
    for (auto& r : world.scenes.persistentScene().roots()) Counter::Count(r.get());
    countedVersion_ = world.structureVersion();
    countedScene_ = active;
}

Graphic* EventSystem::Raycast(World& world, Vector2 p) const {
    // Counted again after any change to the objects or the scene raycasts cover: a scene
    // that becomes the active one may have changed while it was not counted.
    world.SettleNewGraphics();
    if (countedVersion_ != world.structureVersion() || countedScene_ != world.scenes.GetActiveScene())
        CountInputGraphics(world);
    std::vector<CanvasEntry> canvases;
    std::size_t seq = 0;
    if (Scene* a = world.scenes.GetActiveScene())
        for (auto& r : a->roots()) CollectCanvases(r.get(), canvases, seq);
    for (auto& r : world.scenes.persistentScene().roots()) CollectCanvases(r.get(), canvases, seq);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasEntry& a, const CanvasEntry& b) { return a.order < b.order; });
    Graphic* hit = nullptr;
    for (auto& c : canvases) {
        if (!c.root->activeInHierarchy()) continue;
        // A root's rect is measured against the screen from its bottom-left corner.
        GameObject* parent = c.root->parent();
        const Matrix4 parentWorld = parent ? parent->transform.localToWorldMatrix() : Matrix4::Identity();
        bool blocked = false;
        for (GameObject* a = parent; a; a = a->parent())
            if (auto* cg = a->GetComponent<CanvasGroup>(); cg && !cg->blocksRaycasts) blocked = true;
        Vector2 parentSize{world.screenWidth, world.screenHeight}, parentPivot{0, 0};
        if (auto* prt = parent ? parent->GetComponent<RectTransform>() : nullptr) {
            parentSize = prt->size();
            parentPivot = prt->pivot;
        }
        Rect clip = kNoClip;
        if (Rect above; parent && RectMask2D::ClipRectOf(parent, above)) clip = above;
        HitTree(c.root, parentWorld, parentSize, parentPivot, blocked, clip, p, hit);
    }
    return hit;
}

GameObject* EventSystem::Receiver(Graphic* hit) const {
    for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->parent())
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && c->ReceivesPointer()) return g;
    return nullptr;
}

Graphic* EventSystem::RaycastPointer(World& w) const {
    const Vector2 p = w.input.pointerPosition;
    Graphic* hit = Raycast(w, p);
    overFrame_ = w.time.frameCount;
    overPoint_ = p;
    overResult_ = hit != nullptr;
    return hit;
}

bool EventSystem::IsPointerOverGameObject() const {
    World& w = world_ ? *world_ : World::Get();
    if (overFrame_ == w.time.frameCount && overPoint_ == w.input.pointerPosition) return overResult_;
    return RaycastPointer(w) != nullptr;
}

static void Send(GameObject* g, void (Component::*fn)(PointerEventData&), PointerEventData& d) {
    if (!g) return;
    std::vector<Ref<Component>> list;
    for (auto& c : g->components()) list.emplace_back(c.get());
    for (auto& ref : list) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && c->ReceivesPointer()) World::Guarded(c, "a pointer event", [&] { (c->*fn)(d); });
    }
}

void EventSystem::Process(World& world) {
    world_ = &world;
    InputState& in = world.input;
    if (in.pointerDown) {
        data_ = {};
        data_.position = data_.pressPosition = in.pointerPosition;
        GameObject* target = Receiver(RaycastPointer(world));
        pressTarget_ = target;
        data_.pointerPress = target;
        if (!target || !target->GetComponent<InputField>()) focused_ = nullptr;
        Send(target, &Component::OnPointerDown, data_);
    } else if (in.pointerHeld && pressTarget_) {
        Vector2 d = in.pointerPosition - data_.position;
        if (d.x != 0 || d.y != 0) {
            data_.delta = d;
            data_.position = in.pointerPosition;
            Send(pressTarget_.get(), &Component::OnDrag, data_);
        }
    }
    if (in.pointerUp) {
        data_.position = in.pointerPosition;
        GameObject* pressed = pressTarget_.get();
        pressTarget_ = nullptr;
        if (pressed) {
            Send(pressed, &Component::OnPointerUp, data_);
            GameObject* under = Receiver(RaycastPointer(world));
            if (under == pressed) Send(pressed, &Component::OnPointerClick, data_);
        }
    }
}

bool EventSystem::ScreenCenter(GameObject* g, Vector2& out) {
    if (!g) return false;
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->WorldRect().center();
    return true;
}

}  // namespace eng
