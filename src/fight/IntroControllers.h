#pragma once
// The two models of the match intro in the gym: the client, dressed as in the fight, and
// the next opponent, dressed from its rung of the ladder; both taunt.
#include <vector>

#include "data/records/DataOpponent.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "fight/FighterLook.h"

namespace ironpulse {

class ClientIntroController : public eng::Behaviour<ClientIntroController> {
public:
    eng::Ref<FighterLook> look;
    eng::Ref<eng::Animator> anim;
    void Start() override;
    void LoadSkin();
};

class OpponentIntroController : public eng::Behaviour<OpponentIntroController> {
public:
    eng::Ref<FighterLook> look;
    eng::Ref<eng::Animator> anim;
    std::vector<DataOpponent> dataOpponents;
    void Start() override;
    void LoadSkin(int skinID, int hairID, int quanID, int beardID);
    void LoadSkinFemale(int skinID, int hairID, int outfitID);
};

}  // namespace ironpulse
