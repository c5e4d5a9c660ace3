#include "scenes/hud/HudBuild.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/World.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "engine/FigureView.h"
#include "manage/CustomerDialog.h"
#include "ui/ClientPortrait.h"
#include "ui/TutorialManager.h"
#include "widgets/UIAnimations.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

const std::string kPortraitDisc = "circle";

// A speech bubble: child 0 the portrait, child 1 the frame whose child 1 is the line.
GameObject* BuildBubble(HudBuild& b, GameObject* parent, const std::string& name, Vector2 offset, float width) {
    GameObject* bubble = MakeRect(name, parent, kCenter, {width, 190}, offset);
    GameObject* portrait = MakeRect("Portrait", bubble, {0, 0.5f}, {170, 170}, {-20, 10});
    AddClientPortrait(b, portrait, 0);
    GameObject* frame = MakeRect("Frame", bubble, {1, 0.5f}, {width - 150, 170}, {0, 0});
    AddImage(frame, Color::white(), "roundrect", 40)->raycastTarget = false;
    Label(frame, "Name", "", 28, kTopLeft, {300, 40}, {40, -8}, kOrange, true, TextAnchor::MiddleLeft, false);
    Label(frame, "Text", "", 38, kCenter, {width - 200, 120}, {0, -8}, kInk, true, TextAnchor::MiddleCenter, false)->wrap = true;
    bubble->AddComponent<StayOnScreen>();
    bubble->SetActive(false);
    return bubble;
}

// A copy of a control for the tutorial, placed where the control is on screen.
GameObject* ControlCopy(GameObject* control, GameObject* templates) {
    if (!control) return nullptr;
    const Vector2 center = control->GetComponent<RectTransform>()->WorldRect().center();
    const Vector2 size = control->GetComponent<RectTransform>()->size();
    GameObject* copy = Instantiate(control, templates);
    copy->name = control->name;
    auto* rt = copy->GetComponent<RectTransform>();
    // Children keep their place only if they move with the pivot: a child's local
    // position counts from its parent's pivot.
    const Vector2 shift{(rt->pivot.x - 0.5f) * size.x, (rt->pivot.y - 0.5f) * size.y};
    for (auto& child : copy->children()) {
        child->transform.localPosition.x += shift.x;
        child->transform.localPosition.y += shift.y;
    }
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    World& w = World::Get();
    rt->SetAnchoredPosition({center.x - w.screenWidth * 0.5f, center.y - w.screenHeight * 0.5f});
    copy->AddComponent<MirrorOf>()->source = control;
    if (auto* button = copy->GetComponent<Button>()) button->interactable = true;
    copy->SetActive(true);
    return copy;
}

}  // namespace

ClientPortrait* AddClientPortrait(HudBuild& b, GameObject* portrait, int who) {
    const Vector2 size = portrait->GetComponent<RectTransform>()->size();
    Image* disc = AddImage(portrait, Hex(0xDDE6F5), kPortraitDisc);
    disc->raycastTarget = false;
    disc->nativeSize = size;
    portrait->AddComponent<Animator>();  // the tutorial plays the speaker's talk on it
    auto* p = portrait->AddComponent<ClientPortrait>();
    p->studio = b.portraits;
    p->view = Stretch("Figure", portrait)->AddComponent<FigureView>();
    p->who = who;
    return p;
}

void BuildTutorial(HudBuild& b) {
    GameObject* root = Stretch("Tutorial", b.canvas);
    auto* tut = root->AddComponent<TutorialManager>();
    b.hud.tutorial = tut;
    World& w = World::Get();

    GameObject* mask = Stretch("mask", root);
    AddImage(mask, Hex(0x000000, 0.2f));
    mask->SetActive(false);
    tut->mask = mask;

    GameObject* panel = Stretch("panelTutorial", root);
    AddImage(panel, Hex(0x05081A, 0.72f));
    panel->SetActive(false);
    tut->panelTutorial = panel;

    // Templates: copies of the controls, the hand, the bubbles.
    GameObject* tpl = Stretch("TutorialTemplates", b.templates);
    tut->buttonUpgradeSpeed = ControlCopy(b.speedButton, tpl);
    tut->buttonUpgradeWeight = ControlCopy(b.weightButton, tpl);
    tut->buttonPassDay = ControlCopy(b.dayButton, tpl);
    tut->buttonFillWater = ControlCopy(b.waterButton, tpl);
    tut->buttonFillStamina = ControlCopy(b.staminaButton, tpl);
    tut->buttonAchievement = ControlCopy(b.achievementButton, tpl);
    tut->buttonFighting = ControlCopy(b.fightButton, tpl);
    // The day's collect button is hidden until a day is full; its copy must show.
    if (tut->buttonPassDay) tut->buttonPassDay->GetComponent<MirrorOf>()->source = nullptr;

    // The hand stands where the tutorial puts it, well below the control; its picture reaches up to it.
    GameObject* hand = MakeRect("Hand", tpl, kCenter, {150, 150}, {0, 0});
    GameObject* handPicture = MakeRect("Picture", hand, kCenter, {150, 150}, {10, 190});
    AddImage(handPicture, Color::white(), "icon_hand")->raycastTarget = false;
    handPicture->AddComponent<PointBelow>();
    handPicture->AddComponent<UIAnimations>()->isMovingUpAndDownAtStart = true;
    hand->SetActive(false);
    tut->prHand = hand;

    // Bubbles hang below the hand; their x keeps them on screen for the controls they serve.
    auto offsetFor = [&](std::initializer_list<GameObject*> controls, float width) {
        float lo = -1e9f, hi = 1e9f;
        const float half = (w.screenWidth - width) * 0.5f - 20;
        for (GameObject* c : controls) {
            if (!c) continue;
            const float x = c->GetComponent<RectTransform>()->WorldRect().center().x - w.screenWidth * 0.5f;
            lo = std::max(lo, -half - x);
            hi = std::min(hi, half - x);
        }
        if (lo > hi || lo < -1e8f) return 0.f;
        // As near the middle of the screen as the controls allow.
        float sum = 0;
        int n = 0;
        for (GameObject* c : controls)
            if (c) sum += c->GetComponent<RectTransform>()->WorldRect().center().x - w.screenWidth * 0.5f, ++n;
        return std::clamp(n ? -sum / static_cast<float>(n) : 0.f, lo, hi);
    };
    const float bw = 820;
    // The upgrade buttons sit low: their line goes above the button, the hand points up from below.
    tut->bubbleUpgradeSpeed = BuildBubble(b, tpl, "BubbleSpeed", {offsetFor({b.speedButton}, bw), 540}, bw);
    tut->bubbleUpgradeWeight = BuildBubble(b, tpl, "BubbleWeight", {offsetFor({b.weightButton}, bw), 540}, bw);
    tut->bubblePassDay = BuildBubble(b, tpl, "BubbleDay", {offsetFor({b.dayButton}, bw), -210}, bw);
    tut->bubbleFill = BuildBubble(b, tpl, "BubbleFill", {offsetFor({b.waterButton, b.staminaButton}, bw), -210}, bw);
    tut->bubbleFighting =
        BuildBubble(b, tpl, "BubbleFighting", {offsetFor({b.achievementButton, b.fightButton}, bw), -210}, bw);
    tut->listIconSprite = {kPortraitDisc, kPortraitDisc};  // the 3D client stands over it
    tut->listAnimator = {{"boy_talk"}, {"girl_talk"}};

    // The tap hint lets taps through to the character. It is part of the gym's screen: over the
    // HUD, under every dialog, which covers it with the client it points at.
    GameObject* hints = Stretch("TutorialHints", b.canvas);
    if (GameObject* popups = b.canvas->Find("Popups")) hints->SetSiblingIndex(popups->GetSiblingIndex());
    GameObject* tap = MakeRect("panelTutTap", hints, kCenter, {640, 150}, {0, -120});
    Image* tapBg = AddImage(tap, Hex(0x000000, 0.55f), "pill");
    tapBg->raycastTarget = false;
    Label(tap, "Text", "TAP YOUR CLIENT TO TRAIN!", 40, kCenter, {600, 120}, {0, 0}, kGold);
    // Above the words' right end, pointing up at the client, clear of them as it bobs.
    GameObject* tapHand = MakeRect("Hand", tap, {1, 0.5f}, {110, 110}, {-60, 150});
    AddImage(tapHand, Color::white(), "icon_hand")->raycastTarget = false;
    tapHand->AddComponent<UIAnimations>()->isMovingUpAndDownAtStart = true;
    tap->SetActive(false);
    tut->panelTutTap = tap;

    // First start: the welcome, then the choice of client.
    GameObject* welcomePanel = Stretch("TutWelcome", root);
    AddImage(welcomePanel, Hex(0x05081A, 0.78f));
    welcomePanel->SetActive(false);
    tut->panelTutWelcome = welcomePanel;

    GameObject* welcome = MakeRect("goTutWelcome", welcomePanel, kCenter, {0, 0}, {-1600, 210});
    {
        // Laid out around the point the tutorial slides, so it ends up in the middle of the screen.
        GameObject* portrait = MakeRect("Portrait", welcome, kCenter, {260, 260}, {130 - 300, 40});
        AddClientPortrait(b, portrait, 0);
        GameObject* frame = MakeRect("Frame", welcome, kCenter, {620, 330}, {130 + 160, 40});
        AddImage(frame, Color::white(), "roundrect", 50)->raycastTarget = false;
        Label(frame, "Name", "", 30, kTopLeft, {300, 40}, {44, -16}, kOrange, true, TextAnchor::MiddleLeft, false);
        Label(frame, "Text", "Hi, coach! Welcome to your gym.\nWho will you train first?", 40, kCenter, {570, 220}, {0, -10},
              kInk, true, TextAnchor::MiddleCenter, false)
            ->wrap = true;
        GameObject* go = MakeRect("btnWelcome", welcome, kCenter, {400, 120}, {130, -240});
        Skinned(go, look::kBtnUpgrade);
        Press(go, [] { if (Tut()) Tut()->OnClickTutWelcome(); });
        Label(go, "Text", "LET'S GO!", 48, kCenter, {380, 100}, {0, 0});
    }
    welcome->SetActive(false);
    tut->goTutWelcome = welcome;

    BuildCustomerDialog(b, welcomePanel);
    auto* waiting = welcomePanel->AddComponent<WelcomeClients>();
    waiting->studio = b.portraits;
    waiting->choice = b.hud.customerDialog;
}

}  // namespace ironpulse::hud
