#pragma once
// The body-score screen: the boy's muscle scores (chest, legs, arms, each with a level name
// and a gauge) or the girl's weight scores (body score, BMI, body fat, visceral fat), read
// from the body tables at the client's levels each time the screen is shown.
#include <array>
#include <string>
#include <vector>

#include "data/records/BodyScoreLoseWeight.h"
#include "data/records/BodyScoreMusclegain.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class GameManager;

class BodyScoreDialog : public eng::Behaviour<BodyScoreDialog> {
public:
    eng::Ref<eng::GameObject> objStatisBoy, objStatisGirl;
    eng::Ref<eng::Text> textBoyName, textGirlName;
    // The boy.
    eng::Ref<eng::Text> txtBodyScoreMg, txtLbsMg, txtChest, textChestLevel, txtLegs, textLegLevel, txtArms,
        textArmLevel;
    eng::Ref<eng::GameObject> kimChest, kimLegs, kimArms;
    // The girl.
    eng::Ref<eng::Text> txtBodyScoreLw, txtLbsLw, txtBmi, txtBodyfat, txtVisceralfat;
    eng::Ref<eng::GameObject> kimBmi, kimBodyfat, kimVisceralfat;

    std::array<std::string, 5> arrayLevelName{"Rookie", "Beginner", "Intermediate", "Pro", "Expert"};

    eng::Ref<GameManager> gameManager;
    std::vector<BodyScoreMusclegain> bodyScoreMusclegains;
    std::vector<BodyScoreLoseWeight> bodyScoreLoseWeights;

    // The level name of a score: 80 and above the last, below 15 the first.
    std::string LevelName(int value) const;
    void LoadUIBoy();
    void LoadUIGirl();

    void Start() override;
    void OnEnable() override;

private:
    void CacheTables();
    eng::Routine CoLoad(bool girl);
    bool cached_ = false;
};

}  // namespace ironpulse
