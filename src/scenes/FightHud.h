#pragma once
// Pieces of the fight's HUD that the match and the slap duel share: a fighter's health panel,
// the tap meter and the spark of a hit.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

inline constexpr int kMeterBoardLayer = 8;

// One fighter's panel at the top: portrait, name, HP bar over its trailing red bar, hit points
// and power; the opponent's portrait has tinted skin, hair and beard layers.
struct FightPanel {
    eng::GameObject* root;
    eng::Text* hp;
    eng::Text* power;
    eng::Text* name;
    eng::Image* fill;
    eng::Image* fillRed;
    eng::GameObject* avatarMale;
    eng::GameObject* avatarFemale;
    eng::Image* skin;
    eng::Image* hair;
    eng::Image* beard;
};

FightPanel BuildFightPanel(eng::GameObject* hudRoot, const std::string& name, bool left);
// Five coloured sections on an arc over the needle's pivot (the best, green, in the middle).
SlapMeterController* BuildTapMeter(eng::GameObject* hudRoot);
// A burst of stars and a flash over the figure a blow lands on; inactive, to be copied.
eng::GameObject* BuildHitSpark(eng::GameObject* parent, const std::string& name, eng::Color color);

}  // namespace ironpulse
