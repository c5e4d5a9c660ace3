#pragma once
// The match popup of the gym: the next match of the ladder (league, match title, both
// fighters' health and power, progress through the league), and on its fight button the
// intro where both fighters taunt, the prize stored for the fight, and the fight scene
// 5 s later.
#include <string>
#include <vector>

#include "data/records/DataCharFight.h"
#include "data/records/DataOpponent.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class PopupFighting : public eng::Behaviour<PopupFighting> {
public:
    static inline eng::Ref<PopupFighting> Instance;
    static constexpr int kLastPosition = 14;  // fifteen opponents
    static constexpr float kSceneDelay = 5;

    eng::Ref<eng::Animator> anim;
    std::vector<DataCharFight> dataCharFight;
    eng::Ref<eng::Image> imageLeagueIcon;
    std::vector<eng::Color> listLeagueIcon;  // the league emblem's colour by league
    eng::Ref<eng::Text> textLeagueName, textMatchName, textPlayerPower, textPlayerHealth, textOppPower, textOppHealth;
    eng::Ref<eng::GameObject> popupFightIntro, prefabMatchDone, prefabMatchDoing, tfLeagueProgress;
    eng::Ref<eng::Image> fillLeagueProgress;
    eng::Ref<eng::GameObject> goMale, goFemale, introModel;
    eng::Ref<eng::Text> textPlayerNameIntro, textPlayerPowerIntro, textPlayerHealthIntro, textOppNameIntro,
        textOppPowerIntro, textOppHealthIntro;
    eng::Ref<eng::GameObject> goMaleIntro, goFemaleIntro;
    eng::Ref<eng::GameObject> cameraMain;  // the gym's camera, shown again on close

    void Start() override;

    void SetMatchInfo();
    static std::string GetMatchName(int matchID);
    void OnClose();
    void OnClickFighting();
    // The slap duel, a fight of its own for nothing but fun: no prize, no ladder step.
    void OnClickSlapDuel();
    void SetIntroInfo();

    // The row shown: the HUD's ladder at the saved position (null without a ladder).
    const DataOpponent* Current() const;
    // The player's stats at the gym character's level {health, power}.
    std::pair<int, int> PlayerStats() const;

private:
    eng::Routine CoLoadFight();
    std::vector<eng::Ref<eng::GameObject>> markers_;
    bool loading_ = false;
};

}  // namespace ironpulse
