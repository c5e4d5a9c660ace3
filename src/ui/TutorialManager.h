#pragma once
// The guided first hour: the welcome bubble and the client choice at the very first
// start, then one step per important control. A step dims the HUD, lays a copy of the
// control above the dimming, points a hand at it and has the client's portrait type a
// line. The control's own handler ends the step; every step shows at most once.
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

enum class HandDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

// One portrait animation per client: the animator state the bubble's portrait plays.
struct PortraitAnimation {
    std::string state;
};

class TutorialManager : public eng::Behaviour<TutorialManager> {
public:
    using TypeTutorial = EnumGame::TypeTutorial;

    static inline eng::Ref<TutorialManager> Instance;

    eng::Ref<eng::GameObject> panelTutorial;
    eng::Ref<eng::GameObject> mask;
    // Copies of the controls, one per step; each copy calls the real control's handler.
    eng::Ref<eng::GameObject> buttonUpgradeSpeed, buttonUpgradeWeight, buttonPassDay, buttonFillWater,
        buttonFillStamina, buttonAchievement, buttonFighting;
    eng::Ref<eng::GameObject> prHand;
    eng::Ref<eng::GameObject> goHand;
    // Bubbles: speed step, weight step, day step, water and stamina steps, achievement and fight steps.
    // Child 0 the portrait (Image + Animator), child 1 the frame whose child 1 is the label.
    eng::Ref<eng::GameObject> bubbleUpgradeSpeed, bubbleUpgradeWeight, bubblePassDay, bubbleFill, bubbleFighting;
    std::vector<std::string> listIconSprite;          // by "CharCurent": 0 boy, 1 girl
    std::vector<PortraitAnimation> listAnimator;      // by "CharCurent"
    eng::Ref<eng::GameObject> panelTutTap;
    eng::Ref<eng::GameObject> panelTutWelcome;
    eng::Ref<eng::GameObject> goTutWelcome;       // child 0 portrait, child 2 its button
    eng::Ref<eng::GameObject> goTutSelectGender;  // child 0 portrait

    void LoadTutorial(TypeTutorial type);
    void ShowTutHand(float x, float y, float z, HandDirection dir);
    void ShowText(const std::string& text, TypeTutorial type);
    void ShowTutTap();
    void CompleteTutTap();
    void ShowTutWelcome();
    void OnClickTutWelcome();
    void ShowTutSelectGender();

    void Awake() override;
    void Start() override;

private:
    eng::GameObject* TemplateOf(TypeTutorial type) const;
    eng::GameObject* BubbleOf(TypeTutorial type) const;
    void MakeBubble(eng::GameObject* bubbleTemplate, const std::string& text, bool fromLeft);
    void SetPortrait(eng::GameObject* portrait);
    void SetSpeaker(eng::GameObject* bubble);
    eng::Routine CoTypeText(eng::Ref<eng::Text> label, std::string text, float duration);
};

}  // namespace ironpulse
