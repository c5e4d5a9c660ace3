// UI layout and pointer events: rect transforms worked out by hand on the
// 1080 x 1920 canvas, clicks, which element takes the pointer, and text entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

struct UiTest : ::testing::Test {
    World w;
    GameObject* canvas = nullptr;

    void SetUp() override {
        w.log.SetEcho(false);
        canvas = MakeCanvas("Canvas", 0);
    }
    static GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Canvas>()->sortingOrder = order;
        g->AddComponent<RectTransform>()->Stretch();
        return g;
    }
    static RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 amin, Vector2 amax, Vector2 pivot,
                                   Vector2 sizeDelta, Vector2 pos) {
        GameObject* g = GameObject::Create(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->Set(amin, amax, pivot, sizeDelta, pos);
        return rt;
    }
    static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, int* clicks) {
        RectTransform* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Click(Vector2 down, Vector2 up) {
        w.input.QueuePointerDown(down);
        w.input.QueuePointerUp(up);
        w.Step(kFrame);
        w.Step(kFrame);
        w.Step(kFrame);
    }
    void Type(const std::string& s) {
        w.input.QueueText(s);
        w.Step(kFrame);
    }
    void Press(KeyCode k) {
        w.input.QueueKey(k, true);
        w.input.QueueKey(k, false);
        w.Step(kFrame);
        w.Step(kFrame);
    }
};

TEST_F(UiTest, AnchoredAndStretchedRectsLandWhereWorkedOutByHand) {
    auto* canvasRt = canvas->GetComponent<RectTransform>();
    ExpectRect(canvasRt->WorldRect(), 0, 0, 1080, 1920, "canvas");

    // Corner badge: anchored and pivoted at the top right, 20 in and 30 down.
    RectTransform* badge = MakeRect("Badge", canvas, {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    ExpectRect(badge->WorldRect(), 860, 1790, 200, 100, "badge");
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{-20, -30}));

    // Bottom bar, centred, 50 above the bottom edge.
    RectTransform* bar = MakeRect("Bar", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 120}, {0, 50});
    ExpectRect(bar->WorldRect(), 240, 50, 600, 120, "bar");

    // Stretched panel with margins left 40, right 60, bottom 100, top 200.
    GameObject* panelGo = GameObject::Create("Panel", canvas);
    RectTransform* panel = panelGo->AddComponent<RectTransform>();
    panel->Stretch(40, 60, 100, 200);
    ExpectRect(panel->WorldRect(), 40, 100, 980, 1620, "panel");
    EXPECT_EQ(panel->size(), (Vector2{980, 1620}));
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{-10, -50}));

    // Inside the panel: left-middle icon 10 in, and a header stretched across its top.
    RectTransform* icon = MakeRect("Icon", panelGo, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 100}, {10, 0});
    ExpectRect(icon->WorldRect(), 50, 860, 100, 100, "icon");
    RectTransform* header = MakeRect("Header", panelGo, {0, 1}, {1, 1}, {0.5f, 1}, {-20, 80}, {0, -10});
    ExpectRect(header->WorldRect(), 50, 1630, 960, 80, "header");
    EXPECT_EQ(header->size(), (Vector2{960, 80}));

    // Moving by anchored position keeps the anchors.
    header->SetAnchoredPosition({5, -20});
    ExpectRect(header->WorldRect(), 55, 1620, 960, 80, "header moved");
}

// List items are built once under a holder and copied into containers of another
// size: the copy keeps its anchored position, as it does when re-parented.
TEST_F(UiTest, CopiedOrReparentedRectKeepsItsAnchoredPosition) {
    RectTransform* holder = MakeRect("Templates", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
    RectTransform* item = MakeRect("Item", holder->gameObject(), {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10});
    RectTransform* label = MakeRect("Label", item->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {0, 0});
    (void)label;
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>()->Stretch(40, 60, 100, 200);  // 40,100 .. 1020,1720

    GameObject* copy = Instantiate(item->gameObject(), panel);
    auto* rt = copy->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, -10}));
    ExpectRect(rt->WorldRect(), 50, 1660, 100, 50, "copy");
    ExpectRect(copy->Find("Label")->GetComponent<RectTransform>()->WorldRect(), 55, 1665, 90, 40, "copy label");

    item->gameObject()->SetParent(panel);
    ExpectRect(item->WorldRect(), 50, 1660, 100, 50, "re-parented");
}

struct ClickCase {
    const char* name;
    Vector2 down, up;
    std::function<void(Button*, GameObject* canvas)> setup;
    int clicks;
};

class ButtonClick : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, FiresOnlyForPressAndReleaseOverTheSameLiveButton) {
    const ClickCase& c = GetParam();
    int clicks = 0;
    long long clickFrame = 0;
    Button* b = MakeButton("Play", canvas, {0, 0}, {400, 200}, &clicks);  // 340,860 .. 740,1060
    b->onClick.AddListener([&clickFrame] { clickFrame = Time::frameCount(); });
    if (c.setup) c.setup(b, canvas);
    w.Step(kFrame);
    Click(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
    if (c.clicks) {
        EXPECT_EQ(clickFrame, 3);  // the frame of the release
    }
}

const Vector2 kOnButton{540, 960};
const Vector2 kOffButton{100, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClick,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnIt", kOnButton, kOnButton, nullptr, 1},
        ClickCase{"DragOffBeforeRelease", kOnButton, kOffButton, nullptr, 0},
        ClickCase{"PressElsewhereReleaseOnIt", kOffButton, kOnButton, nullptr, 0},
        ClickCase{"ReleaseAtTheEdgeStillCounts", {345, 865}, {735, 1055}, nullptr, 1},
        ClickCase{"NotInteractable", kOnButton, kOnButton, [](Button* b, GameObject*) { b->interactable = false; }, 0},
        ClickCase{"GroupNotInteractable", kOnButton, kOnButton,
                  [](Button*, GameObject* cv) { cv->AddComponent<CanvasGroup>()->interactable = false; }, 0},
        ClickCase{"GroupLetsRaycastsThrough", kOnButton, kOnButton,
                  [](Button*, GameObject* cv) { cv->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0},
        ClickCase{"ButtonComponentDisabled", kOnButton, kOnButton, [](Button* b, GameObject*) { b->SetEnabled(false); }, 0},
        ClickCase{"ButtonObjectHidden", kOnButton, kOnButton,
                  [](Button* b, GameObject*) { b->gameObject()->SetActive(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TopmostGraphicTakesThePointer) {
    int under = 0, over = 0, popup = 0;
    MakeButton("Under", canvas, {0, 0}, {400, 200}, &under);
    MakeButton("Over", canvas, {100, 0}, {400, 200}, &over);  // later sibling: drawn on top
    w.Step(kFrame);
    Click({500, 960}, {500, 960});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    Click({360, 960}, {360, 960});  // only the lower one is here
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order wins although it was made later...
    GameObject* top = MakeCanvas("Popup", 5);
    MakeButton("Ok", top, {0, 0}, {100, 100}, &popup);
    w.Step(kFrame);
    Click({540, 960}, {540, 960});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(over, 1);

    // ...and a plain image on top blocks what lies below it, unless it is no raycast target.
    RectTransform* shade = MakeRect("Shade", top, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* img = shade->gameObject()->AddComponent<Image>();
    w.Step(kFrame);
    Click({540, 960}, {540, 960});
    EXPECT_EQ(popup, 1);
    img->raycastTarget = false;
    Click({540, 960}, {540, 960});
    EXPECT_EQ(popup, 2);
}

// A raycast skips subtrees it last found without anything that takes input: whatever comes
// to take input there later (a new graphic, one switched back on, one moved in) is hit.
TEST_F(UiTest, PressesReachWhatCameToTakeInputWhereNothingDidBefore) {
    RectTransform* pool = MakeRect("Pool", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    MakeRect("Label", pool->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        ->gameObject()->AddComponent<Text>()->text = "+5";
    const Vector2 p{540, 960};
    ASSERT_EQ(w.events().Raycast(w, p), nullptr);

    RectTransform* slot = MakeRect("Slot", pool->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* img = slot->gameObject()->AddComponent<Image>();
    EXPECT_EQ(w.events().Raycast(w, p), img) << "a graphic added after the last raycast";

    img->raycastTarget = false;
    MakeRect("Spacer", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});  // counted again, without it
    EXPECT_EQ(w.events().Raycast(w, p), nullptr);
    img->raycastTarget = true;
    EXPECT_EQ(w.events().Raycast(w, p), img) << "input switched back on";

    Destroy(slot->gameObject());
    w.Step(kFrame);
    ASSERT_EQ(w.events().Raycast(w, p), nullptr);
    GameObject* other = MakeCanvas("Other", -1);
    Button* b = MakeButton("Moved", other, {0, 0}, {200, 200}, nullptr);
    other->SetActive(false);
    b->gameObject()->SetParent(pool->gameObject(), false);
    EXPECT_EQ(w.events().Raycast(w, p), b->GetComponent<Image>()) << "a button moved in";
}

TEST_F(UiTest, PointerOverUiIsReportedForRaycastTargetsOnly) {
    RectTransform* bg = MakeRect("Bg", canvas, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    bg->gameObject()->AddComponent<Image>();
    RectTransform* caption = MakeRect("Caption", canvas, {1, 1}, {1, 1}, {1, 1}, {200, 200}, {0, 0});
    caption->gameObject()->AddComponent<Text>()->text = "GYM";  // labels let the pointer through
    struct Spot { Vector2 p; bool over; };
    for (Spot s : {Spot{{50, 50}, true}, Spot{{540, 960}, false}, Spot{{1000, 1850}, false}}) {
        w.input.QueuePointerMove(s.p);
        w.Step(kFrame);
        EXPECT_EQ(w.events().IsPointerOverGameObject(), s.over) << s.p.x << "," << s.p.y;
    }
    bg->gameObject()->SetActive(false);
    w.input.QueuePointerMove({50, 50});
    w.Step(kFrame);
    EXPECT_FALSE(w.events().IsPointerOverGameObject());
}

TEST_F(UiTest, InputFieldTakesTypingOnlyWhileFocused) {
    RectTransform* rt = MakeRect("Name", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, {0, 0});
    GameObject* fieldGo = rt->gameObject();
    fieldGo->AddComponent<Image>();
    auto* field = fieldGo->AddComponent<InputField>();
    RectTransform* textRt = MakeRect("Text", fieldGo, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    field->textComponent = textRt->gameObject()->AddComponent<Text>();
    field->placeholder = MakeRect("Placeholder", fieldGo, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    std::string lastChange, ended;
    field->onValueChanged.AddListener([&](const std::string& s) { lastChange = s; });
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    w.Step(kFrame);

    Type("ignored");
    EXPECT_EQ(field->text, "");

    Click({540, 960}, {540, 960});
    ASSERT_TRUE(field->isFocused());
    Type("Zo\xC3\xAB");  // "Zoë"
    EXPECT_EQ(field->text, "Zo\xC3\xAB");
    EXPECT_EQ(field->textComponent->text, "Zo\xC3\xAB");
    EXPECT_EQ(lastChange, "Zo\xC3\xAB");
    EXPECT_FALSE(field->placeholder->activeSelf());

    Press(KeyCode::Backspace);  // the two-byte letter goes at once
    EXPECT_EQ(field->text, "Zo");

    field->characterLimit = 5;
    Type("\xC3\xB1" "and\xC3\xBA!");  // "ñandú!": only three more letters fit
    EXPECT_EQ(field->text, "Zo\xC3\xB1" "an");

    Press(KeyCode::Return);
    EXPECT_EQ(ended, "Zo\xC3\xB1" "an");
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text, "Zo\xC3\xB1" "an");

    // Focus again, then a press anywhere else drops it.
    Click({540, 960}, {540, 960});
    ASSERT_TRUE(field->isFocused());
    Click({100, 100}, {100, 100});
    EXPECT_FALSE(field->isFocused());
    Type("y");
    EXPECT_EQ(field->text, "Zo\xC3\xB1" "an");
    for (int i = 0; i < 5; ++i) Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "Zo\xC3\xB1" "an");
}

}  // namespace

// A list page slid half out of a masked window: what lies outside the window is clipped,
// so a press there goes to whatever is behind the window, never to the clipped card.
TEST_F(UiTest, AMaskKeepsPressesOutsideItsRectFromWhatItClips) {
    int behind = 0, card = 0, inner = 0;
    MakeButton("Behind", canvas, {0, 0}, {1080, 1920}, &behind);
    RectTransform* window = MakeRect("Window", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    auto* mask = window->gameObject()->AddComponent<RectMask2D>();
    // Content moves inside the window; the card spans the window's right edge (x 740).
    RectTransform* content = MakeRect("Content", window->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {400, 400}, {0, 0});
    MakeButton("Card", content->gameObject(), {200, 0}, {300, 200}, &card);
    // A second mask inside the first: its left half lies outside the window.
    RectTransform* nested = MakeRect("Nested", window->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {200, 100}, {-200, 150});
    nested->gameObject()->AddComponent<RectMask2D>();
    MakeButton("Inner", nested->gameObject(), {0, 0}, {400, 100}, &inner);

    struct Case {
        Vector2 at;
        int behind, card, inner;
        const char* what;
    };
    auto run = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            behind = card = inner = 0;
            Click(c.at, c.at);
            EXPECT_EQ(behind, c.behind) << c.what;
            EXPECT_EQ(card, c.card) << c.what;
            EXPECT_EQ(inner, c.inner) << c.what;
        }
    };
    run({{{700, 960}, 0, 1, 0, "the card inside the window"},
         {{800, 960}, 1, 0, 0, "the card outside the window: clipped"},
         {{400, 1110}, 0, 0, 1, "inside both masks"},
         {{300, 1110}, 1, 0, 0, "inside the inner mask but outside the window"},
         {{500, 1110}, 1, 0, 0, "inside the window and the inner button, outside the inner mask"}});

    // The mask clips where it is now: slide the whole window right by 100.
    window->SetAnchoredPosition({100, 0});
    run({{{800, 960}, 0, 1, 0, "the card inside the moved window"},
         {{860, 960}, 1, 0, 0, "past the moved window's edge"}});

    // Switched off, it clips nothing.
    mask->SetEnabled(false);
    run({{{860, 960}, 0, 1, 0, "no mask: the whole card takes presses"}});
}
