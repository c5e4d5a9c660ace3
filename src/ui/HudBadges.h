#pragma once
// The "new" marks of the HUD: the shop's (an accessory is on sale since its exercise was
// bought) and the fight's (the next opponent is within reach). A marked button wobbles.
#include <vector>

#include "data/records/DataItemAcc.h"
#include "data/records/DataOpponent.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class HudBadges : public eng::Behaviour<HudBadges> {
public:
    eng::Ref<eng::Animator> animButtonShop, animButtonFight;
    eng::Ref<eng::GameObject> iconShopNew, iconFightNew;
    int currentCharLevel = 0;  // the character level the fight mark was last checked for

    // Marks the shop when the accessory due next waits for an exercise that is bought.
    void CheckShopNoti(const std::vector<DataItemAcc>& dataItemAccs, const std::vector<int>& listExerciseID);
    // The store was opened: the mark goes and the next accessory is due (index 2 is never announced).
    void OnStoreOpened(const std::vector<DataItemAcc>& dataItemAccs);
    // Marks the fight button (and queues its guided step) once the next opponent is within
    // reach; only when the character level changed since the last check.
    void CheckFightNoti(int charLevel, const std::vector<DataOpponent>& dataOpponents);
};

}  // namespace ironpulse
