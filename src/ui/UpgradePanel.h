#pragma once
// The speed and weight upgrades of the exercise being trained: level, progress in steps
// of five, price and the buy button of each. The prices and the purchase itself belong
// to the game manager; this panel shows them and runs one purchase path for both kinds.
#include <string>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "gym/GameManager.h"

namespace eng {
class ParticleSystem;
}

namespace ironpulse {

class Exercise;
class UIAnimations;

class UpgradePanel : public eng::Behaviour<UpgradePanel> {
public:
    eng::Ref<GameManager> gameManager;  // the live one when not set

    // What the panel shows: the saved levels of the exercise type last loaded (or last
    // measured by GetLevelEx) and the prices of the next upgrades.
    int lvSpeed = 0, lvWeight = 0;
    double tempCostSpeed = 0, tempCostWeight = 0;

    // One set per kind.
    eng::Ref<eng::Text> txtLvSpeed, txtLvWeight;
    eng::Ref<eng::Text> txtCostSpeed, txtCostWeight;
    eng::Ref<eng::Image> imgFillSpeed, imgFillWeight;
    eng::Ref<eng::GameObject> maxUpgrateSpeed, showUpgrateSpeed, maxUpgrateWeight, showUpgrateWeight;
    eng::Ref<eng::GameObject> iconRowUpgrateSpeed, iconRowUpgrateWeight;
    eng::Ref<eng::Image> imgBtnUpgrateSpeed, imgBtnUpgrateWeight;
    eng::Ref<eng::Button> btnUpgrateSpeed, btnUpgrateWeight;
    eng::Ref<eng::ParticleSystem> particleBtnSpeed, particleBtnWeight;
    eng::Ref<UIAnimations> iconSpeed, iconWeight;
    std::string spBtnUpgrate, spBtnLock, spBtnMax;  // sprite names

    void LoadUISpeedWeight(Exercise* exercise);
    void LoadUIUpgrate();
    void LoadUiBtnUpgrate(bool isLock, bool isMaxlv, int type);
    int GetLevelEx(Exercise* exercise);
    // (lv mod 5) / 5, with 0 shown as a full bar.
    static float GetFill(int lv);
    // A press of either upgrade button.
    void BuyUpgrade(UpgradeKind kind);
    // The tutorial hides a real button while its copy is up.
    void ShowUpgradeButton(UpgradeKind kind, bool shown);

    // The guided steps that follow an upgrade.
    void LoadTutUpgradeWeight();
    void LoadTutTapSpeed();
    eng::Routine CoLoadTutUpgradeWeight(float delay);
    eng::Routine CoLoadTutTap(float delay);

private:
    GameManager* manager() const;
    // The fields of one kind, side by side.
    struct Card {
        int& level;
        double& cost;
        eng::Text* txtLv;
        eng::Text* txtCost;
        eng::Image* imgFill;
        eng::GameObject* maxUpgrate;
        eng::GameObject* showUpgrate;
        eng::GameObject* iconRow;
        eng::Image* imgBtn;
        eng::Button* btn;
        eng::Ref<eng::ParticleSystem> particle;
        UIAnimations* icon;
    };
    Card CardOf(UpgradeKind kind);
    // Draws one card; returns the value handed on to the character (see the .cpp).
    int LoadCard(UpgradeKind kind, Exercise& exercise, double cost);
    void EndTutorialStep(UpgradeKind kind);
};

}  // namespace ironpulse
