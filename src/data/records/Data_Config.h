#pragma once
#include <cstdint>

namespace ironpulse {

// Tuning constants of the whole game, one object.
struct Data_Config {
    int32_t timeAutoTakeMoney = 0;
    float timeDelayTap = 0;
    float timeResetAnimAfterTap = 0;
    int32_t timeFullWater = 0;
    int32_t timeDelayAdsStamina = 0;
    float timeDecreaseEndStamina = 0;
    float timeIncreaseFullStamina = 0;
    int32_t timeFullDay = 0;
    int32_t NumberPassWater = 0;
    float NumPassDay = 0;
    float NumAdsPassDay = 0;
    float NumTapSpeedAmim = 0;
    float NumPassWarter = 0;
    int32_t timeDelayItemAds = 0;
    int32_t timeDelayShowItemAds = 0;
    float NumRewarded = 0;
    int32_t timeUseItemAdsWater = 0;
    int32_t timeUseItemAdsX2Money = 0;
    int32_t NumX2Money = 0;
    int32_t timeUseItemAdsAutoTap = 0;
    int32_t NumSpeedTakeMoneyAutoTap = 0;
    float SpeedAutoRotateRoom = 0;
    float SpeedDragRotateRoom = 0;
    int32_t maxRotate = 0;
    int32_t minRotate = 0;
    int32_t numPassMoney = 0;
    int32_t idRoomCurrent = 0;
    int32_t diamondRewardFlyItem = 0;
    int32_t diamondRewardShop = 0;
    int32_t diamondCostFillWater = 0;
    int32_t diamondCostRehydrateWater = 0;
    int32_t diamondCostFillMuchStamina = 0;
    int32_t diamondCostFillLittleStamina = 0;
    int32_t timePerReward = 0;
    float balanceFactorOfflineEarning = 0;
    int32_t maxTimeOfflineEarning = 0;
    // Seconds from one shown interstitial to the next; 0 (also when a document leaves it
    // out) shows one at every request.
    int32_t minTimeBetweenFullAds = 0;

    friend bool operator==(const Data_Config&, const Data_Config&) = default;
};

}  // namespace ironpulse
