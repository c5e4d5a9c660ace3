#pragma once
// Pieces of the fight's HUD that the match and the slap duel share: a fighter's health panel,
// the tap meter and the spark of a hit.
#include <string>

#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

inline constexpr int kMeterBoardLayer = 8;

class FighterLook;

// One fighter's panel at the top: portrait (one for each gender's fighters), name, HP bar over
// its trailing red bar, hit points and power.
struct FightPanel {
    eng::GameObject* root;
    eng::Text* hp;
    eng::Text* power;
    eng::Text* name;
    eng::Image* fill;
    eng::Image* fillRed;
    eng::GameObject* avatarMale;
    eng::GameObject* avatarFemale;
    eng::FigureView* viewMale;  // the portraits' pictures, in their round plates
    eng::FigureView* viewFemale;
};

FightPanel BuildFightPanel(eng::GameObject* hudRoot, const std::string& name, bool left);
// The HUD portrait of `fighter` in `view`: a figure of its own, built as the fighter's is
// (`girl`, `opponent`), standing at `at` far from the ring with its own camera on its head and
// shoulders; dressed with every change of the fighter's look, and active only while the
// view is shown.
void AddFighterPortrait(eng::FigureView* view, FighterLook& fighter, bool girl, bool opponent, eng::Vector3 at);
// Five coloured sections on an arc over the needle's pivot (the best, green, in the middle).
SlapMeterController* BuildTapMeter(eng::GameObject* hudRoot);
// A burst of stars and a flash over the figure a blow lands on; inactive, to be copied.
eng::GameObject* BuildHitSpark(eng::GameObject* parent, const std::string& name, eng::Color color);

}  // namespace ironpulse
