/*
 * Builds the guided steps, the tap hint and the first-start bubbles from templates and scene
 * objects. LoadTutorial empties the tutorial panel, copies in the step's control, points a hand at
 * it and hangs a bubble on that hand, so each stage relies on the one before. The bubble slides in
 * while a coroutine types its line. The welcome flow runs apart from this: a click slides the
 * welcome bubble out, and the end of that slide brings in the character choice. Saved flags record
 * progress, such as 1 when the tap hint is shown and 2 when it is completed.
 */
#include "ui/TutorialManager.h"

#include <cmath>

#include "data/PlayerPrefsSave.h"
#include "engine/TextLayout.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenEngine.h"
#include "ui/ClientPortrait.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/UIController.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;

namespace {

// Each hidden and shown pair shares y and z, so the slides are purely horizontal: the welcome
// bubble travels from x -1600 to -130, which is 1470 units.
constexpr eng::Vector3 kWelcomeHidden{-1600, 210, 0};
constexpr eng::Vector3 kWelcomeShown{-130, 210, 0};
constexpr eng::Vector3 kSelectHidden{-1600, 290, 0};
constexpr eng::Vector3 kSelectShown{-170, 290, 0};

// Skips an unset reference, so optional scene objects need no check at the call.
void SetActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// The step's label: child 1 of the bubble is its frame, whose child 1 is the text.
eng::Text* BubbleLabel(eng::GameObject* bubble) {
    // Both levels are counted before GetChild(1), so a bubble or frame with fewer than two
    // children gives null and MakeBubble skips the typing.
    if (!bubble || bubble->childCount() < 2) return nullptr;
    eng::GameObject* frame = bubble->GetChild(1);
    if (frame->childCount() < 2) return nullptr;
    return frame->GetChild(1)->GetComponent<eng::Text>();
}

// dy is how far below the control copy the hand is placed. The text points at a string literal, so
// it stays valid after StepOf returns.
struct StepInfo {
    float dy;
    const char* text;
};

StepInfo StepOf(EnumGame::TypeTutorial type) {
    using T = EnumGame::TypeTutorial;
    switch (type) {
        case T::UpgradeSpeed: return {300, "Tap to upgrade speed"};
        case T::UpgradeWeight: return {300, "Tap to upgrade weight"};
        case T::PassDay: return {200, "Pass day to receive rewards"};
        case T::FillWater: return {270, "Tap to fill water"};
        case T::FillStamina: return {220, "Tap to fill stamina"};
        case T::Achievement: return {220, "Complete achievements to get many rewards"};
        // The three escaped bytes are one UTF-8 apostrophe, which is why the typing counts
        // characters and not bytes. The last escape ends at the "r" because that is no hex digit;
        // a letter from a to f there would be read as part of it.
        case T::Fighting: return {220, "Tap to see who you\xE2\x80\x99re up against next match"};
    }
    // Reached only by a value outside the enum: the hand then sits at the copy's own position and
    // the line is empty.
    return {0, ""};
}

}  // namespace

void TutorialManager::Awake() {
    // Written here as well as at scene start: the game manager may show the mask in its own start.
    Instance = this;
}

// Parks the welcome bubble at its hidden spot, because ShowTutWelcome slides from wherever the
// bubble is. The character bubble needs no parking here: ShowTutSelectGender does that itself.
void TutorialManager::Start() {
    Instance = this;
    SetActive(panelTutWelcome, false);
    SetActive(goTutWelcome, false);
    SetActive(goTutSelectGender, false);
    if (goTutWelcome) goTutWelcome->transform.localPosition = kWelcomeHidden;
}

eng::GameObject* TutorialManager::TemplateOf(TypeTutorial type) const {
    switch (type) {
        case TypeTutorial::UpgradeSpeed: return buttonUpgradeSpeed.get();
        case TypeTutorial::UpgradeWeight: return buttonUpgradeWeight.get();
        case TypeTutorial::PassDay: return buttonPassDay.get();
        case TypeTutorial::FillWater: return buttonFillWater.get();
        case TypeTutorial::FillStamina: return buttonFillStamina.get();
        case TypeTutorial::Achievement: return buttonAchievement.get();
        case TypeTutorial::Fighting: return buttonFighting.get();
    }
    return nullptr;
}

// Water and stamina share one bubble, as do achievements and fighting. MakeBubble works on a copy,
// so the shared template keeps its own text and position.
eng::GameObject* TutorialManager::BubbleOf(TypeTutorial type) const {
    switch (type) {
        case TypeTutorial::UpgradeSpeed: return bubbleUpgradeSpeed.get();
        case TypeTutorial::UpgradeWeight: return bubbleUpgradeWeight.get();
        case TypeTutorial::PassDay: return bubblePassDay.get();
        case TypeTutorial::FillWater:
        case TypeTutorial::FillStamina: return bubbleFill.get();
        case TypeTutorial::Achievement:
        case TypeTutorial::Fighting: return bubbleFighting.get();
    }
    return nullptr;
}

// ---- A guided step ---------------------------------------------------------------------------

void TutorialManager::LoadTutorial(TypeTutorial type) {
    // Any value but 1 leaves the panel, the mask and the saved step flags untouched.
    const int flag = Prefs::isShowTutorial();
    Debug::Log("isShowTutorial " + std::to_string(flag));
    if (flag != 1) return;
    if (!panelTutorial) {
        Debug::LogError("TutorialManager.LoadTutorial: no tutorial panel (panelTutorial)");
        return;
    }
    // A hand made by an earlier step is a child of this panel and goes with the rest. Clearing
    // goHand keeps MakeBubble from attaching the new bubble to it if no new hand can be made.
    for (auto& child : panelTutorial->children()) eng::Destroy(child.get());
    goHand = nullptr;
    panelTutorial->SetActive(true);

    eng::GameObject* templ = TemplateOf(type);
    if (!templ) {
        Debug::LogError(std::string("TutorialManager.LoadTutorial: no control copy for the step ") + Name(type));
    } else {
        eng::GameObject* copy = eng::Instantiate(templ, panelTutorial.get());
        copy->SetActive(true);
        const StepInfo step = StepOf(type);
        // The hand gets the same parent as the copy, so the copy's local position can be used
        // directly: a copy at y 100 in the speed step puts the hand at 100 - 300 = -200. The hand
        // comes before the text because the bubble is attached to it.
        const eng::Vector3 at = copy->transform.localPosition;
        ShowTutHand(at.x, at.y - step.dy, at.z, HandDirection::Up);
        ShowText(step.text, type);
        if (type == TypeTutorial::FillWater) ShowText(step.text, type);  // the water step builds its bubble twice
        // Marks the step as shown, and only once its control copy was found. The two upgrade steps
        // write no flag here.
        switch (type) {
            case TypeTutorial::PassDay: Prefs::isTutPassDay(1); break;
            case TypeTutorial::FillWater: Prefs::isTutFillWater(1); break;
            case TypeTutorial::FillStamina: Prefs::isTutFillStamina(1); break;
            case TypeTutorial::Achievement: Prefs::isTutAchievement(1); break;
            case TypeTutorial::Fighting: Prefs::isTutFighting(1); break;
            default: break;
        }
    }
    // Runs with or without a control copy, so a missing template still lifts the mask and brings
    // both upgrade buttons back.
    SetActive(mask, false);
    if (UIController* ui = UIController::Instance.get()) {
        ui->ShowUpgradeButton(UpgradeKind::Speed, true);
        ui->ShowUpgradeButton(UpgradeKind::Weight, true);
    }
}

void TutorialManager::ShowTutHand(float x, float y, float z, HandDirection dir) {
    // On this path goHand stays as it was, null when called from LoadTutorial, and the bubble is
    // then attached to the panel itself.
    if (!prHand || !panelTutorial) {
        Debug::LogError("TutorialManager.ShowTutHand: no hand template (prHand) or tutorial panel");
        return;
    }
    eng::GameObject* hand = eng::Instantiate(prHand.get(), panelTutorial.get());
    // Placed before it is shown, so whatever it plays when shown starts from there.
    hand->SetActive(false);
    hand->transform.localPosition = {x, y, z};
    // Up is the hand's unrotated pose. Right is Left's quarter turn plus a half turn about y,
    // which mirrors the hand.
    switch (dir) {
        case HandDirection::Left: hand->transform.localEulerAngles = {0, 0, -90}; break;
        case HandDirection::Right: hand->transform.localEulerAngles = {0, 180, -90}; break;
        case HandDirection::Up: hand->transform.localEulerAngles = {0, 0, 0}; break;
        case HandDirection::Down: hand->transform.localEulerAngles = {0, 0, -180}; break;
    }
    hand->SetActive(true);
    goHand = hand;
}

void TutorialManager::ShowText(const std::string& text, TypeTutorial type) {
    eng::GameObject* bubbleTemplate = BubbleOf(type);
    if (!bubbleTemplate) {
        Debug::LogError("TutorialManager.ShowText: no bubble for step " + std::to_string(static_cast<int>(type)));
        return;
    }
    // Three steps slide their bubble in from the left, the other four from the right.
    const bool fromLeft =
        type == TypeTutorial::PassDay || type == TypeTutorial::Achievement || type == TypeTutorial::Fighting;
    MakeBubble(bubbleTemplate, text, fromLeft);
}

void TutorialManager::MakeBubble(eng::GameObject* bubbleTemplate, const std::string& text, bool fromLeft) {
    // As a child of the hand the bubble moves and turns with it. LoadTutorial asks for Up, which
    // is no rotation, so the bubble stays upright.
    eng::GameObject* parent = goHand ? goHand.get() : panelTutorial.get();
    eng::GameObject* bubble = eng::Instantiate(bubbleTemplate, parent);
    bubble->SetActive(true);
    Debug::Log("CharCurrent" + std::to_string(Prefs::CharCurent()));
    SetSpeaker(bubble);
    if (eng::Text* label = BubbleLabel(bubble)) {
        label->text.clear();
        // The coroutine runs on over later frames, so it takes a checked reference to the label
        // and its own copy of the text.
        StartCoroutine(CoTypeText(eng::Ref<eng::Text>(label), text, 1.f));
    }
    // The resting place is read before the bubble is moved. With home x 50 it starts at -950 from
    // the left or 1050 from the right, and covers the 1000 units in 0.3 seconds.
    const eng::Vector3 home = bubble->transform.localPosition;
    bubble->transform.localPosition = {home.x + (fromLeft ? -1000.f : 1000.f), home.y, home.z};
    eng::DOLocalMove(&bubble->transform, home, 0.3f).SetEase(eng::Ease::Linear);
}

// Every bubble is spoken by the client whose portrait it shows, and names them the same way.
void TutorialManager::SetSpeaker(eng::GameObject* bubble) {
    if (!bubble || bubble->childCount() == 0) return;
    SetPortrait(bubble->GetChild(0));
    eng::GameObject* name = bubble->childCount() > 1 ? bubble->GetChild(1)->Find("Name") : nullptr;
    eng::Text* label = name ? name->GetComponent<eng::Text>() : nullptr;
    if (!label) return;
    // Any saved character other than 1 counts as the boy, so an unexpected value still gives a
    // name: the saved one, or Harry if that is empty.
    const bool girl = Prefs::CharCurent() == 1;
    std::string who = Prefs::GetCurrentPlayerName(girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny);
    if (who.empty()) who = girl ? "Luna" : "Harry";
    label->text = who;
}

void TutorialManager::SetPortrait(eng::GameObject* portrait) {
    if (!portrait) return;
    const int who = Prefs::CharCurent();
    // Each list is checked against its own size, so an index with no entry leaves that part of the
    // portrait as it is.
    if (who >= 0 && static_cast<std::size_t>(who) < listIconSprite.size())
        if (auto* image = portrait->GetComponent<eng::Image>()) {
            image->sprite = listIconSprite[static_cast<std::size_t>(who)];
            // Must follow the sprite change, since the size is taken from the current sprite.
            image->SetNativeSize();
        }
    if (who >= 0 && static_cast<std::size_t>(who) < listAnimator.size())
        if (auto* anim = portrait->GetComponent<eng::Animator>()) anim->Play(listAnimator[static_cast<std::size_t>(who)].state);
    if (auto* client = portrait->GetComponent<ClientPortrait>()) client->Show(who);
}

eng::Routine TutorialManager::CoTypeText(eng::Ref<eng::Text> label, std::string text, float duration) {
    // Types the line at an even pace, whole characters at a time.
    const std::size_t total = eng::Utf8Length(text);
    float elapsed = 0;
    // The label is tested each frame because its bubble may be destroyed in mid-line. A duration
    // of 0 skips the loop, so nothing is divided by zero and the whole text appears at once.
    while (label && elapsed < duration) {
        // For the 20 characters of "Tap to upgrade speed" at 0.26 of 1 second, floor(5.2) gives 5
        // and the label reads "Tap t". Utf8Prefix then turns that count into a byte length, so no
        // character is cut in half.
        const auto shown = static_cast<std::size_t>(std::floor(static_cast<float>(total) * elapsed / duration));
        label->text = text.substr(0, eng::Utf8Prefix(text, shown));
        co_await eng::NextFrame{};
        elapsed += eng::Time::deltaTime();
    }
    // The loop ends before the count reaches the full length, so the complete line is set here.
    if (label) label->text = text;
}

// ---- The tap hint ----------------------------------------------------------------------------

void TutorialManager::ShowTutTap() {
    if (Prefs::isShowTutorial() != 1 || !panelTutTap) return;
    // Shrunk to nothing before it is activated, so the hint never flashes at full size before it
    // grows.
    panelTutTap->transform.localScale = {0, 0, 0};
    panelTutTap->SetActive(true);
    Prefs::isTutTapSpeed(1);
    eng::DOScale(&panelTutTap->transform, 1.f, 0.2f).SetEase(eng::Ease::Linear);
}

// Writes 2 without looking at the old value, so a call before the hint was ever shown also marks
// it completed.
void TutorialManager::CompleteTutTap() {
    Prefs::isTutTapSpeed(2);
    SetActive(panelTutTap, false);
}

// ---- First start -----------------------------------------------------------------------------

void TutorialManager::ShowTutWelcome() {
    if (!panelTutWelcome || !goTutWelcome) {
        Debug::LogError("TutorialManager.ShowTutWelcome: no welcome panel or bubble");
        return;
    }
    panelTutWelcome->SetActive(true);
    goTutWelcome->SetActive(true);
    SetSpeaker(goTutWelcome.get());
    // Undoes the lock set by OnClickTutWelcome, so the bubble can be used again when it is shown
    // again.
    if (goTutWelcome->childCount() > 2)
        if (auto* button = goTutWelcome->GetChild(2)->GetComponent<eng::Button>()) button->interactable = true;
    eng::DOLocalMove(&goTutWelcome->transform, kWelcomeShown, 0.5f).SetEase(eng::Ease::Linear);
}

void TutorialManager::OnClickTutWelcome() {
    if (!goTutWelcome) return;
    SetSpeaker(goTutWelcome.get());
    // Locked before the slide starts, so a second tap during its 0.3 seconds cannot start another
    // one.
    if (goTutWelcome->childCount() > 2)
        if (auto* button = goTutWelcome->GetChild(2)->GetComponent<eng::Button>()) button->interactable = false;
    // The callback holds its own reference and can tell whether the bubble still exists when the
    // slide ends.
    eng::Ref<eng::GameObject> bubble = goTutWelcome;
    eng::DOLocalMove(&goTutWelcome->transform, kWelcomeHidden, 0.3f)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this, bubble] {
            if (bubble) bubble->SetActive(false);
            // Goes on only while this object is still the current manager; the static Instance is
            // compared before any member is used.
            if (Instance.get() == this) ShowTutSelectGender();
        });
}

// Also called by the HUD's customer button without the welcome step, so it turns the panel on
// itself and moves the bubble back to its start on each call.
void TutorialManager::ShowTutSelectGender() {
    if (!goTutSelectGender || !panelTutWelcome) {
        Debug::LogError("TutorialManager.ShowTutSelectGender: no character bubble or welcome panel");
        return;
    }
    if (goTutSelectGender->childCount() > 0) SetPortrait(goTutSelectGender->GetChild(0));
    goTutSelectGender->transform.localPosition = kSelectHidden;
    panelTutWelcome->SetActive(true);
    goTutSelectGender->SetActive(true);
    eng::DOLocalMove(&goTutSelectGender->transform, kSelectShown, 0.5f).SetEase(eng::Ease::Linear);
}

}  // namespace ironpulse
