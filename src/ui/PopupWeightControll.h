#pragma once
// The weight-progress popup: a page of 25 character levels with its bar, a mark every
// 2.5 levels (a weight and a gift every fifth), a paging gallery of the client's eleven
// body figures from the first body to the last (the ones still ahead drawn black), and the
// milestone reward panel.
//
// The controller lives on an object that stays active for the whole gym scene; the dialog
// itself (`popupWeight`) is only active while it is shown, and with it the figures.
//
// A milestone reward is paid once: collecting (after an interstitial) or the video's
// completion takes it, whichever comes first, and every later callback finds it gone.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "data/records/DataCharacterWeight.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ScrollSnap.h"
#include "engine/UI.h"

namespace ironpulse {

class GameManager;
class ItemWeightChar;

class PopupWeightControll : public eng::Behaviour<PopupWeightControll> {
public:
    using Gender = EnumGame::Gender;
    static inline eng::Ref<PopupWeightControll> Instance;
    static constexpr int kLevelsPerPage = 25;
    static constexpr int kMarks = 10;
    static constexpr int kMilestonesRead = 20;  // the page reads entries up to 19
    static constexpr float kBarWidth = 940;
    static constexpr float kRewardLift = 200;
    static constexpr float kLoadDelay = 1;

    std::vector<DataWeight> dataWeights;
    std::vector<float> listWeights;
    int numLine = 0;
    int tempIndexChar = 0;
    float distanceLine = 94;
    double rewardCoin = 0;
    bool isShow = false;
    eng::Ref<eng::GameObject> objTemp;

    eng::Ref<eng::GameObject> popupWeight;  // the dialog, animated by "show" and "hide"
    eng::Ref<eng::Text> textTitle, textRewardCoin, textRewardCoinAds, textRewardBonus;
    eng::Ref<eng::GameObject> tfContent;
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnap;
    eng::Ref<eng::GameObject> tfUiWeight;  // children 0 and 1 are the bar and the arrow
    // Gallery pages: unlocked and locked, for the boy and for the girl.
    eng::Ref<ItemWeightChar> itemCharBoy, itemCharBoyLock, itemCharGirl, itemCharGirlLock;
    eng::Ref<eng::GameObject> lineSmall, lineBig;
    eng::Ref<eng::Image> imgFillWeightTemp;
    eng::Ref<eng::GameObject> goArrow;
    // [0] passed / closed gift, [1] ahead / open gift.
    std::array<std::string, 2> sprLinebig{}, sprLinesmall{}, listSpriteGift{};
    eng::Color colorWhite = eng::Color::white();
    eng::Color colorOrange = eng::Color::Hex(0xFF9A1F);
    eng::Ref<eng::GameObject> bgGetReward, goGetReward, buttonCollect, buttonYes;
    // The window's close button: away while a reward waits, so no reward is closed away.
    eng::Ref<eng::GameObject> buttonClose;
    std::array<std::string, 6> listRewardIcon{};
    eng::Ref<eng::Image> imageRewardBonus;
    eng::Ref<eng::GameObject> imageAdNotAvailable;
    eng::Ref<GameManager> gameManager;  // the live one when not set

    // Weight of a row of the client's body table; a logged error and nothing when the
    // table has no such row.
    static std::optional<float> BodyWeight(Gender gender, int row, const char* caller);

    void LoadUIDialog();
    // Builds the page of the character level now; false (logged) when the tables are too
    // short for it, leaving the page and the saved reward index as they were.
    bool InstanceItemChar();
    // The character level changed: opens the popup with its reward when the next
    // milestone is reached.
    void CheckMilestone(int charLevel, float currentWeight);
    // Opened from the HUD button on the current page.
    void OpenByHand(float currentWeight);
    void ShowReward();
    void ReceiveRewardBonus(int rewardID);
    void HideReward();
    void OnClickCollect();
    void OnClickWatchAds();
    void OnClose();
    void btnCloseClick();

    bool rewardOpen() const { return rewardShown_; }
    bool rewardPending() const { return rewardPending_; }
    int rewardIdShown() const { return rewardId_; }
    int CharLevel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    GameManager* manager() const;
    Gender ActiveGender() const;
    void Show();
    void Hide();
    void ChangeFill(int charLevel, int page);
    void CollectReward(double coins);
    void Report(const char* what, float currentWeight, int milestone);
    eng::Routine CoLoadUIDialog();
    eng::Routine CoShowGallery();
    eng::Routine CoHide();
    eng::Routine CoHideReward();

    bool rewardShown_ = false;    // the panel is open (moved up)
    bool rewardPending_ = false;  // its reward is still to be paid
    int rewardId_ = 0;
    float shownWeight_ = 0;       // the readout when the popup opened, for the reports
    int shownMilestone_ = 0;
    eng::RoutineHandle gallery_, hiding_;
};

}  // namespace ironpulse
