#pragma once
// The fight scene's manager: dresses the scene for the player's client, holds what both
// fighters share (the ladder, the trigger pools, effects, cameras, the crowd), opens the
// first turn, shows the result, pays the prize and moves the ladder on, and goes back to
// the gym. One scene load is one match.
#include <array>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataOpponent.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class ClientFightingController;
class OpponentFightingController;
class SlapMeterController;

class FightingManager : public eng::Behaviour<FightingManager> {
public:
    using Gender = EnumGame::Gender;

    static inline eng::Ref<FightingManager> Instance;

    // The trigger pools, in the order they refill.
    static const std::vector<std::string>& WeakTriggers();
    static const std::vector<std::string>& NormalTriggers();
    static const std::vector<std::string>& StrongTriggers();

    eng::Ref<eng::GameObject> mainCamera, cameraResult, canvasUI, popupFightWin, popupFightLose;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::GameObject> goCircle, textTap;
    std::vector<std::string> listAnimTriggerWeak, listAnimTriggerNormal, listAnimTriggerStrong;
    eng::Ref<eng::GameObject> posVictory, fx_KO;
    std::vector<eng::Ref<eng::GameObject>> listPrefabFXPlayer, listPrefabFXOpponent;
    eng::Ref<eng::GameObject> fx_confetti;
    eng::Ref<eng::Text> textReward;
    eng::Ref<eng::GameObject> goAvatarPlayerMale, goAvatarOpponentMale, goAvatarPlayerFemale, goAvatarOpponentFemale;
    eng::Ref<eng::GameObject> goModelMale, goModelFemale, goModelResultMale, goModelResultFemale;
    eng::Ref<eng::GameObject> goLoading;
    eng::Ref<eng::Image> fillLoading;
    std::vector<DataOpponent> dataOpponents;
    std::vector<eng::Ref<eng::Animator>> listKhanGiaNu;
    eng::Ref<eng::GameObject> prTxtShow, tfText, tempText;
    float tempTimeShowText = -1000;
    eng::Ref<eng::GameObject> imageAdNotAvailableWin, imageAdNotAvailableLose;
    eng::Ref<eng::Text> textRotateSpeed;
    eng::Ref<SlapMeterController> slapMeter;
    // Where the hit effects appear over the fighters (a layer of the HUD), and the names on
    // the health panels.
    eng::Ref<eng::GameObject> fxLayer;
    eng::Ref<eng::Text> textPlayerName, textOpponentName;

    void Awake() override;

    void StartFight();
    void ShowPopupWin();
    void ShowPopupLose();
    void OnClickBack();
    void OnClickWatchAds();
    void OnClickBackLose();
    void OnClickAdsLose();
    void OnCompliteAdsWin();
    void OnCompliteAdsLose();
    void OnCloseAds();
    void OnFailedAds();
    // Pays `multi` times the prize and moves the ladder on: once per match, in one save.
    void ReceiveReward(int multi);
    void AllKhanGiaNuAnim(bool isWin);
    void ShowText(const std::string& st, eng::Vector3 pos);
    void OnClickIncreaseSpeed();
    void OnClickDecreaseSpeed();

    // The ladder's row of this match, its position brought into the ladder (null: no ladder).
    const DataOpponent* CurrentOpponent() const;
    int CurrentOpponentIndex() const;
    Gender gender() const;
    // The fight events' parameters: gender, character level, match, opponent, league.
    struct Report {
        Gender gender;
        int charLevel;
        std::string match, opponent, champName;
    };
    Report MatchReport() const;

    bool rewardPaid() const { return rewardPaid_; }
    bool returning() const { return returning_; }

private:
    void ShowVideo(void (FightingManager::*onReward)());
    // The result figure wears the client's body and clothes, as the fighter does.
    void DressResultModel();
    void BackToGym();
    eng::Routine CoBackToGym();
    eng::Routine CoFightSound();
    bool rewardPaid_ = false;
    bool returning_ = false;
};

}  // namespace ironpulse
