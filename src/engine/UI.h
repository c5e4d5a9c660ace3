#pragma once
// UI elements drawn by the front end from their rect transforms, and the event
// system that turns pointer input into presses and clicks on them.
// Screen space: the logical canvas (World::screenWidth x screenHeight), origin bottom left, y up.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"  // Ref<GameObject> is used inline below
#include "engine/Math.h"

namespace eng {

class World;

// Multicast callback list with removable listeners.
template <class... Args>
class UIEvent {
public:
    int AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(Args... args) {
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& l : copy) l.second(args...);
    }
    std::size_t size() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int nextId_ = 0;
};

class RectTransform : public Behaviour<RectTransform> {
public:
    RectTransform() { ticks_ = false; }
    RectTransform* AsRectTransform() override { return this; }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 size() const;  // width and height of the rect
    Rect rect() const;     // local rect, relative to the pivot
    // The four corners in world (screen) space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;
    Rect WorldRect() const;  // screen-space bounds
    // Convenience for builders: anchors, pivot, size and position in one call.
    RectTransform& Set(Vector2 anchorMin_, Vector2 anchorMax_, Vector2 pivot_, Vector2 sizeDelta_, Vector2 anchoredPos);
    RectTransform& Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

private:
    void ParentInfo(Vector2& size, Vector2& pivot) const;
    Vector2 AnchorReference() const;
};

// Root of a UI tree; canvases draw in sortingOrder, later ones on top.
class Canvas : public Behaviour<Canvas> {
public:
    Canvas() { ticks_ = false; }
    Canvas* AsCanvas() override { return this; }
    int sortingOrder = 0;
};

// Multiplies the alpha of everything below it and can block input for it.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    CanvasGroup() { ticks_ = false; }
    CanvasGroup* AsCanvasGroup() override { return this; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips everything below it to its own rect on screen: drawing outside the rect does not
// show, and a press there does not reach what is clipped. Masks inside masks clip to the
// common part of their rects. The rect is taken where the object is each frame, so a mask
// that slides or scales clips where it is drawn.
class RectMask2D : public Behaviour<RectMask2D> {
public:
    RectMask2D() { ticks_ = false; }
    RectMask2D* AsRectMask2D() override { return this; }
    // The screen rect this object's drawing is clipped to by the masks on it and above it
    // (its own included); false when no enabled mask encloses it.
    static bool ClipRectOf(const GameObject* g, Rect& out);
};

// Whether a graphic takes input: a plain flag, except that switching it back on tells the
// world (the event system keeps a count of such graphics per subtree).
class InputSwitch {
public:
    InputSwitch& operator=(bool on);
    operator bool() const { return on_; }

private:
    bool on_ = true;
};

class Graphic : public Component {
public:
    Graphic() { ticks_ = false; }
    Graphic* AsGraphic() override { return this; }
    Color color = Color::white();
    InputSwitch raycastTarget;
    // Alpha after every CanvasGroup above, and whether input may reach it.
    float EffectiveAlpha() const;
    bool RaycastAllowed() const;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Behaviour<Image, Graphic> {
public:
    Image* AsImage() override { return this; }
    std::string sprite;          // name of a code-drawn sprite; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float cornerRadius = 0;      // rounded corners for code-drawn panels, pixels
    Vector2 nativeSize{100, 100};
    void SetNativeSize();
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Behaviour<Text, Graphic> {
public:
    Text() { raycastTarget = false; }
    Text* AsText() override { return this; }
    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor = Color::black();
    // Breaks the text at spaces (and at '\n') into lines that fit the rect's width; a
    // label that still does not fit shrinks until its lines fit the rect's height.
    bool wrap = false;
};

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    GameObject* pointerPress = nullptr;
};

class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
    bool ReceivesPointer() const override { return true; }
};

class Button : public Behaviour<Button, Selectable> {
public:
    Button() { ticks_ = false; }
    UIEvent<> onClick;
    bool pressed = false;  // held down right now (front end may show it)
    void OnPointerDown(PointerEventData&) override { pressed = true; }
    void OnPointerUp(PointerEventData&) override { pressed = false; }
    void OnPointerClick(PointerEventData&) override;
    // Copies keep their listeners: templates wire them before instantiating.
};

class InputField : public Behaviour<InputField, Selectable> {
public:
    std::string text;
    int characterLimit = 0;  // 0: no limit
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    bool isFocused() const;
    void SetText(const std::string& t);
    void OnPointerClick(PointerEventData&) override;
    void Update() override;
    void OnDisable() override;
    void Refresh();
};

class EventSystem {
public:
    // Runs once per frame after input is applied: presses, drags, releases and clicks.
    void Process(World& world);
    // The topmost graphic under a screen point that takes input, or nullptr.
    Graphic* Raycast(World& world, Vector2 screenPoint) const;
    // Whether the pointer is over a UI element that takes input.
    bool IsPointerOverGameObject() const;
    GameObject* currentSelected() const { return focused_.get(); }
    void SetSelected(GameObject* g) { focused_ = g; }
    // Screen-space centre of a UI object, for scripted clicks.
    static bool ScreenCenter(GameObject* g, Vector2& out);
    // Whether a graphic that takes input may lie in g's subtree (as last counted).
    static bool MayTakeInput(const GameObject* g) { return g->inputGraphicsBelow_ != 0; }

private:
    GameObject* Receiver(Graphic* hit) const;
    // A raycast at the pointer that also answers IsPointerOverGameObject for the rest of the frame.
    Graphic* RaycastPointer(World& w) const;
    // IsPointerOverGameObject is asked by several components a frame: one raycast serves them.
    mutable long long overFrame_ = -1;
    mutable Vector2 overPoint_{};
    mutable bool overResult_ = false;
    // Counts the graphics that take input below every object of the scenes a raycast covers.
    void CountInputGraphics(World& world) const;
    // The world's structure version and active scene they were counted at.
    mutable uint64_t countedVersion_ = 0;
    mutable const Scene* countedScene_ = nullptr;
    Ref<GameObject> pressTarget_;
    Ref<GameObject> focused_;
    PointerEventData data_;
    World* world_ = nullptr;
};

}  // namespace eng
