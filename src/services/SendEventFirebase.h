#pragma once
// One operation per analytics event. The event and parameter names are read by the
// analytics dashboards, so they stay exactly as they are, odd spellings included
// ("pas_day", "level_speed" on a weight upgrade). Every operation reports to the
// current sink (Analytics::Sink) and swallows whatever the sink throws: analytics
// must never take the game down.
#include <string>

#include "data/EnumGame.h"

namespace ironpulse {

class SendEventFirebase {
public:
    using Gender = EnumGame::Gender;
    using TypeExercise = EnumGame::TypeExercise;
    using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

    SendEventFirebase() = delete;

    // Client and start-up. The gender of game_start is taken but not reported.
    static void SendEvent_game_start(Gender gender);
    static void SendEvent_choose_client(Gender gender);

    // Day pass and water: the arm, leg and body levels and the character level.
    static void SendEvent_pass_day(Gender gender, int levelArm, int levelLeg, int levelBody, int levelChar);
    static void SendEvent_water_increase(Gender gender, int levelArm, int levelLeg, int levelBody, int levelChar);

    // Exercises. Both upgrades report the new level under "level_speed".
    static void SendEvent_up_speed(Gender gender, int exerciseId, const std::string& exerciseName,
                                   TypeExercise exerciseType, float levelSpeed);
    static void SendEvent_up_weight(Gender gender, int exerciseId, const std::string& exerciseName,
                                    TypeExercise exerciseType, float levelWeight);
    static void SendEvent_speed_level_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                          TypeExercise exerciseType);
    static void SendEvent_weight_level_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                           TypeExercise exerciseType);
    static void SendEvent_exercise_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                       TypeExercise exerciseType);
    static void SendEvent_unlock_exercise(Gender gender, int exerciseId, const std::string& exerciseName,
                                          TypeExercise exerciseType);
    // unlockTime: the time since the previous unlock as the duration formatter writes it.
    static void SendEvent_unlock_exercise_time(Gender gender, const std::string& exerciseName,
                                               TypeExercise exerciseType, const std::string& unlockTime);

    // Fly-in items, reward videos and their popups.
    static void SendEvent_onclick_itemfly(Gender gender, TypeRewardVideoAd typePopupItem);
    static void SendEvent_reward_money_amount(Gender gender);
    static void SendEvent_reward_free_diamond(Gender gender);
    static void SendEvent_onclick_button_popup_item_ads(Gender gender, TypeRewardVideoAd typeItem,
                                                        const std::string& typeButtonClick);
    static void SendEvent_reward_full_stamina(Gender gender);
    static void SendEvent_reward_full_water(Gender gender);
    static void SendEvent_popup_passday_show_click_ad(Gender gender);

    // Spending. The amount is the game's double amount; it is reported as a 32-bit
    // integer, truncated toward zero and held at the int32 limits (NaN reports 0).
    static void SendEvent_spent_coin(Gender gender, const std::string& spentType, double amount);
    static void SendEvent_spent_gem(Gender gender, const std::string& spentType, double amount);

    // Screens and the shop.
    static void SendEvent_buy_gem_popup_show(Gender gender);
    static void SendEvent_statistics_show(Gender gender, int charLevel);
    static void SendEvent_achievement_show(Gender gender, int charLevel);
    static void SendEvent_store_show(Gender gender, int charLevel);
    static void SendEvent_weight_progress_show(Gender gender, int charLevel);
    static void SendEvent_buy_accessories_success(Gender gender, int charLevel, const std::string& accessoriesName);
    static void SendEvent_buy_decoration_room(Gender gender, int charLevel, int decorationRoomName);
    static void SendEvent_buy_decoration_item(Gender gender, int charLevel, const std::string& decorationItemName);

    // Weight progress. The weights arrive already formatted by the caller;
    // exerciseId is the number of exercises unlocked, exerciseName the last one unlocked.
    static void SendEvent_progress_weight_show(Gender gender, int charLevel, const std::string& weight,
                                               int exerciseId, const std::string& exerciseName,
                                               const std::string& bodyWeightMilestone);
    static void SendEvent_progress_weight_milestone_show(Gender gender, int charLevel, const std::string& weight,
                                                         int exerciseId, const std::string& exerciseName,
                                                         const std::string& bodyWeightMilestone);
    static void SendEvent_progress_weight_milestone_collect(Gender gender, int charLevel, const std::string& weight,
                                                            int exerciseId, const std::string& exerciseName,
                                                            const std::string& bodyWeightMilestone);
    static void SendEvent_progress_weight_milestone_video_ad(Gender gender, int charLevel,
                                                             const std::string& weight, int exerciseId,
                                                             const std::string& exerciseName,
                                                             const std::string& bodyWeightMilestone);

    // Fights: match is "match_<id>", opponent "opponent_<id>", result "win" or "lose".
    static void SendEvent_fighting_win_screen_show(Gender gender, int charLevel, const std::string& match,
                                                   const std::string& opponent, const std::string& champName);
    static void SendEvent_fighting_fail_screen_show(Gender gender, int charLevel, const std::string& match,
                                                    const std::string& opponent, const std::string& champName);
    static void SendEvent_fighting_win_reward(Gender gender, int charLevel, const std::string& match,
                                              const std::string& opponent, const std::string& champName);
    static void SendEvent_fighting_lose_reward(Gender gender, int charLevel, const std::string& match,
                                               const std::string& opponent, const std::string& champName);
    static void SendEvent_fighting_screen_finish(Gender gender, int charLevel, const std::string& match,
                                                 const std::string& opponent, const std::string& champName,
                                                 const std::string& result);

    // Interstitial life cycle.
    static void SendEvent_fullads_request();
    static void SendEvent_fullads_request_success();
    static void SendEvent_fullads_request_failed();
    static void SendEvent_fullads_show_ready();
    static void SendEvent_fullads_show();
    static void SendEvent_fullads_show_failed();
    static void SendEvent_fullads_finish();
    static void SendEvent_fullads_click();
    static void SendEvent_show_notready();

    // Rewarded-video life cycle.
    static void SendEvent_videoads_show_ready();
    static void SendEvent_videoads_show();
    static void SendEvent_videoads_show_notready();
    static void SendEvent_videoads_show_failed();
    static void SendEvent_videoads_rewardReceived();
    static void SendEvent_videoads_finish();
    static void SendEvent_videoads_click();
};

}  // namespace ironpulse
