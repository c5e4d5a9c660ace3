/*
 * Turns each game event into a name and an ordered list of typed values and hands it to the
 * current analytics sink. The public methods pass a small builder to Report, which runs it and the
 * sink under one guard, so a failure in either loses the event without disturbing the game. Events
 * with the same parameters share a list builder such as Levels, Exercise or Fight, so changing one
 * of those changes every event that uses it. The work is done during the call, and nothing is
 * queued or retried here.
 */
#include "services/SendEventFirebase.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "services/Analytics.h"

namespace ironpulse {

namespace {

using Params = std::vector<AnalyticsParam>;
using P = AnalyticsParam;

// Reports one event. The parameters are built inside the guard too: whatever goes
// wrong (the sink throws, memory runs out) stays here. False when the event was lost.
template <class Build>
bool Report(const char* name, Build&& build) noexcept {
    try {
        // The temporary pointer returned by Sink lives until the end of this statement, so
        // replacing the sink from another thread cannot destroy it in the middle of the call.
        // Converting the name to a string also happens inside the guard.
        Analytics::Sink()->LogEvent(name, build());
        // True means only that LogEvent returned normally; the sink that drops everything gives
        // the same answer.
        return true;
    } catch (...) {
        // Catches everything, not just standard exceptions: the function is noexcept, and anything
        // escaping it would end the program.
        return false;
    }
}

bool Report(const char* name) noexcept {
    // Goes through the two-argument form to share its guard; the empty list makes this an event
    // logged by name alone.
    return Report(name, [] { return Params{}; });
}

// A double outside the int32 range has no defined conversion; hold it at the limits.
int64_t AmountToInt32(double amount) {
    // NaN has to be tested first. It fails both range comparisons below and would reach the cast,
    // whose result would then be undefined.
    if (std::isnan(amount)) return 0;
    // A double represents both int32 limits exactly, so the comparisons need no margin.
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // For example, -3e9 becomes -2147483648 and 3e9 becomes 2147483647. Values equal to a limit
    // return that same limit, so including them changes nothing.
    if (amount <= lo) return std::numeric_limits<int32_t>::min();
    if (amount >= hi) return std::numeric_limits<int32_t>::max();
    // 12.9 gives 12 and -12.9 gives -12. The result is then widened to the 64-bit integer that the
    // parameter holds.
    return static_cast<int32_t>(amount);  // truncates toward zero
}

// The gender travels as the text from EnumGame::Name, not as the enum's number, so reordering the
// enum's members does not by itself change what is reported.
P Gen(SendEventFirebase::Gender g) { return P::Text("gender", EnumGame::Name(g)); }
P CharLevel(int level) { return P::Integer("char_level", level); }

// Shared by the day-passed and water events, so both report the same five values in the same
// order. All three body levels and the character level are plain integers; swapping two arguments
// compiles without complaint and mixes up the reported levels.
Params Levels(SendEventFirebase::Gender g, int arm, int leg, int body, int character) {
    return {Gen(g), P::Integer("level_Arm", arm), P::Integer("level_Leg", leg), P::Integer("level_Body", body),
            P::Integer("level_char", character)};
}

// The common base of the exercise events. It returns a fresh list by value, so a caller can append
// its own value without affecting other events.
Params Exercise(SendEventFirebase::Gender g, int id, const std::string& name, SendEventFirebase::TypeExercise type) {
    return {Gen(g), P::Integer("exercise_id", id), P::Text("exercise_name", name),
            P::Text("exercise_type", EnumGame::Name(type))};
}

// Serves both coins and gems; only the event name says which was spent. The game's double amount
// is cut to a whole int32 here, so 1.5e10 is reported as 2147483647 and 0.75 as 0.
Params Spent(SendEventFirebase::Gender g, const std::string& type, double amount) {
    return {Gen(g), P::Text("spent_type", type), P::Integer("amount", AmountToInt32(amount))};
}

// Used by the four progress_weight events. The weight and the milestone are text and go out just
// as the caller formatted them, while the exercise id remains a number.
Params WeightProgress(SendEventFirebase::Gender g, int charLevel, const std::string& weight, int exerciseId,
                      const std::string& exerciseName, const std::string& milestone) {
    return {Gen(g),
            CharLevel(charLevel),
            P::Text("weight", weight),
            P::Integer("exercise_id", exerciseId),
            P::Text("exercise_name", exerciseName),
            P::Text("body_weight_milestone", milestone)};
}

// Used by the five fighting events. Match, opponent and champion name are three neighbouring
// strings, so their order in a call is not checked by the compiler.
Params Fight(SendEventFirebase::Gender g, int charLevel, const std::string& match, const std::string& opponent,
             const std::string& champName) {
    return {Gen(g), CharLevel(charLevel), P::Text("match", match), P::Text("opponent", opponent),
            P::Text("champ_name", champName)};
}

// The two events that also leave a console line, so a start-up log shows whether
// analytics was reached.
void ReportWithLog(const char* name, bool sent) {
    // Building the line or writing it may throw as well, and a failed log line must not disturb
    // the game any more than a lost event does.
    try {
        if (sent)
            eng::Debug::Log(std::string("FIREBASE ") + name);
        else
            eng::Debug::LogError("FIREBASE ERROR");
    } catch (...) {
    }
}

}  // namespace

// The gender is accepted but not sent. Report runs first, as the argument, so the console line
// follows the attempt and reflects its outcome.
void SendEventFirebase::SendEvent_game_start(Gender) { ReportWithLog("game_start", Report("game_start")); }

void SendEventFirebase::SendEvent_choose_client(Gender gender) {
    // Capturing by reference is sound here and in the methods below because Report calls the
    // builder before it returns and does not keep it. A Report that deferred its work would need
    // copies instead.
    ReportWithLog("choose_client", Report("choose_client", [&] { return Params{Gen(gender)}; }));
}

void SendEventFirebase::SendEvent_pass_day(Gender gender, int levelArm, int levelLeg, int levelBody, int levelChar) {
    Report("pas_day", [&] { return Levels(gender, levelArm, levelLeg, levelBody, levelChar); });
}

// Takes the same levels as the day-passed event, which keeps the two comparable by body part.
void SendEventFirebase::SendEvent_water_increase(Gender gender, int levelArm, int levelLeg, int levelBody,
                                                 int levelChar) {
    Report("water_increase", [&] { return Levels(gender, levelArm, levelLeg, levelBody, levelChar); });
}

void SendEventFirebase::SendEvent_up_speed(Gender gender, int exerciseId, const std::string& exerciseName,
                                           TypeExercise exerciseType, float levelSpeed) {
    Report("up_speed", [&] {
        Params p = Exercise(gender, exerciseId, exerciseName, exerciseType);
        // Appended fifth, after the shared exercise values. The float is widened to double: 1.5f
        // stays 1.5, but 0.1f is reported as about 0.1000000015.
        p.push_back(P::Double("level_speed", levelSpeed));
        return p;
    });
}

void SendEventFirebase::SendEvent_up_weight(Gender gender, int exerciseId, const std::string& exerciseName,
                                            TypeExercise exerciseType, float levelWeight) {
    Report("up_weight", [&] {
        Params p = Exercise(gender, exerciseId, exerciseName, exerciseType);
        p.push_back(P::Double("level_speed", levelWeight));
        return p;
    });
}

void SendEventFirebase::SendEvent_speed_level_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                                  TypeExercise exerciseType) {
    // No level value is added: reaching the maximum is expressed by the event name alone. The
    // weight, exercise-maximum and unlock events that follow have the same form.
    Report("speed_level_max", [&] { return Exercise(gender, exerciseId, exerciseName, exerciseType); });
}

void SendEventFirebase::SendEvent_weight_level_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                                   TypeExercise exerciseType) {
    Report("weight_level_max", [&] { return Exercise(gender, exerciseId, exerciseName, exerciseType); });
}

void SendEventFirebase::SendEvent_exercise_max(Gender gender, int exerciseId, const std::string& exerciseName,
                                               TypeExercise exerciseType) {
    Report("exercise_max", [&] { return Exercise(gender, exerciseId, exerciseName, exerciseType); });
}

void SendEventFirebase::SendEvent_unlock_exercise(Gender gender, int exerciseId, const std::string& exerciseName,
                                                  TypeExercise exerciseType) {
    Report("unlock_exercise", [&] { return Exercise(gender, exerciseId, exerciseName, exerciseType); });
}

void SendEventFirebase::SendEvent_unlock_exercise_time(Gender gender, const std::string& exerciseName,
                                                       TypeExercise exerciseType, const std::string& unlockTime) {
    Report("unlock_exercise_time", [&] {
        // The list is written out rather than taken from Exercise, because this method receives no
        // exercise id. The unlock time is text and is passed on unchanged.
        return Params{Gen(gender), P::Text("exercise_name", exerciseName),
                      P::Text("exercise_type", EnumGame::Name(exerciseType)), P::Text("unlock_time", unlockTime)};
    });
}

void SendEventFirebase::SendEvent_onclick_itemfly(Gender gender, TypeRewardVideoAd typePopupItem) {
    // The kind of reward is sent as its name, like the gender, and is the only thing here that
    // tells one flying item from another.
    Report("onclick_itemfly",
           [&] { return Params{Gen(gender), P::Text("typePopupItem", EnumGame::Name(typePopupItem))}; });
}

void SendEventFirebase::SendEvent_reward_money_amount(Gender gender) {
    // A list with one element, unlike the bare-name form of Report: the event still carries the
    // gender.
    Report("reward_money_amount", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_reward_free_diamond(Gender gender) {
    Report("reward_free_diamond", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_onclick_button_popup_item_ads(Gender gender, TypeRewardVideoAd typeItem,
                                                                const std::string& typeButtonClick) {
    // Records which popup was open and which button was pressed; the button is free text chosen by
    // the caller, while the item goes through EnumGame::Name.
    Report("onclick_button_popup_item_ads", [&] {
        return Params{Gen(gender), P::Text("typeItem", EnumGame::Name(typeItem)),
                      P::Text("type_button_click", typeButtonClick)};
    });
}

void SendEventFirebase::SendEvent_reward_full_stamina(Gender gender) {
    Report("reward_full_stamina", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_reward_full_water(Gender gender) {
    Report("reward_full_water", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_popup_passday_show_click_ad(Gender gender) {
    Report("popup_passday_show_click_ad", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_spent_coin(Gender gender, const std::string& spentType, double amount) {
    // The amount passes through AmountToInt32 inside Spent, so fractions are dropped and very
    // large prices stop at the int32 limit.
    Report("spent_coin", [&] { return Spent(gender, spentType, amount); });
}

void SendEventFirebase::SendEvent_spent_gem(Gender gender, const std::string& spentType, double amount) {
    // Has the same parameters and rounding as the coin event, under a separate name.
    Report("spent_gem", [&] { return Spent(gender, spentType, amount); });
}

void SendEventFirebase::SendEvent_buy_gem_popup_show(Gender gender) {
    Report("buy_gem_popup_show", [&] { return Params{Gen(gender)}; });
}

void SendEventFirebase::SendEvent_statistics_show(Gender gender, int charLevel) {
    // The reported name starts with weight_, unlike the method name; look for that string when
    // matching the code to recorded events.
    Report("weight_statistics_show", [&] { return Params{Gen(gender), CharLevel(charLevel)}; });
}

void SendEventFirebase::SendEvent_achievement_show(Gender gender, int charLevel) {
    Report("achievement_show", [&] { return Params{Gen(gender), CharLevel(charLevel)}; });
}

void SendEventFirebase::SendEvent_store_show(Gender gender, int charLevel) {
    Report("store_show", [&] { return Params{Gen(gender), CharLevel(charLevel)}; });
}

void SendEventFirebase::SendEvent_weight_progress_show(Gender gender, int charLevel) {
    Report("weight_progress_show", [&] { return Params{Gen(gender), CharLevel(charLevel)}; });
}

void SendEventFirebase::SendEvent_buy_accessories_success(Gender gender, int charLevel,
                                                          const std::string& accessoriesName) {
    Report("buy_accessories_success", [&] {
        // The accessory is identified by its name as text, and the character level shows how far
        // the player was at the purchase.
        return Params{Gen(gender), CharLevel(charLevel), P::Text("accessories_name", accessoriesName)};
    });
}

void SendEventFirebase::SendEvent_buy_decoration_room(Gender gender, int charLevel, int decorationRoomName) {
    Report("buy_decoration_room", [&] {
        // Despite its name the room is an int, so it goes out as an integer parameter; decoration
        // items below are identified by text.
        return Params{Gen(gender), CharLevel(charLevel), P::Integer("decoration_room_name", decorationRoomName)};
    });
}

void SendEventFirebase::SendEvent_buy_decoration_item(Gender gender, int charLevel,
                                                      const std::string& decorationItemName) {
    Report("buy_decoration_item", [&] {
        return Params{Gen(gender), CharLevel(charLevel), P::Text("decoration_item_name", decorationItemName)};
    });
}

void SendEventFirebase::SendEvent_progress_weight_show(Gender gender, int charLevel, const std::string& weight,
                                                       int exerciseId, const std::string& exerciseName,
                                                       const std::string& bodyWeightMilestone) {
    // This event and the three milestone events below carry one identical list, so the steps of
    // showing, collecting and watching a video can be compared field by field. Only the event name
    // tells them apart.
    Report("progress_weight_show", [&] {
        return WeightProgress(gender, charLevel, weight, exerciseId, exerciseName, bodyWeightMilestone);
    });
}

void SendEventFirebase::SendEvent_progress_weight_milestone_show(Gender gender, int charLevel,
                                                                 const std::string& weight, int exerciseId,
                                                                 const std::string& exerciseName,
                                                                 const std::string& bodyWeightMilestone) {
    Report("progress_weight_milestone_show", [&] {
        return WeightProgress(gender, charLevel, weight, exerciseId, exerciseName, bodyWeightMilestone);
    });
}

void SendEventFirebase::SendEvent_progress_weight_milestone_collect(Gender gender, int charLevel,
                                                                    const std::string& weight, int exerciseId,
                                                                    const std::string& exerciseName,
                                                                    const std::string& bodyWeightMilestone) {
    // The milestone text is the caller's; nothing here checks that it matches the one sent when
    // the milestone was shown.
    Report("progress_weight_milestone_collect", [&] {
        return WeightProgress(gender, charLevel, weight, exerciseId, exerciseName, bodyWeightMilestone);
    });
}

void SendEventFirebase::SendEvent_progress_weight_milestone_video_ad(Gender gender, int charLevel,
                                                                     const std::string& weight, int exerciseId,
                                                                     const std::string& exerciseName,
                                                                     const std::string& bodyWeightMilestone) {
    Report("progress_weight_milestone_video_ad", [&] {
        return WeightProgress(gender, charLevel, weight, exerciseId, exerciseName, bodyWeightMilestone);
    });
}

void SendEventFirebase::SendEvent_fighting_win_screen_show(Gender gender, int charLevel, const std::string& match,
                                                           const std::string& opponent,
                                                           const std::string& champName) {
    // The outcome is part of the event name here and in the next three methods, so their parameter
    // lists have no result field.
    Report("fighting_win_screen_show", [&] { return Fight(gender, charLevel, match, opponent, champName); });
}

void SendEventFirebase::SendEvent_fighting_fail_screen_show(Gender gender, int charLevel, const std::string& match,
                                                            const std::string& opponent,
                                                            const std::string& champName) {
    Report("fighting_fail_screen_show", [&] { return Fight(gender, charLevel, match, opponent, champName); });
}

void SendEventFirebase::SendEvent_fighting_win_reward(Gender gender, int charLevel, const std::string& match,
                                                      const std::string& opponent, const std::string& champName) {
    Report("fighting_win_reward", [&] { return Fight(gender, charLevel, match, opponent, champName); });
}

void SendEventFirebase::SendEvent_fighting_lose_reward(Gender gender, int charLevel, const std::string& match,
                                                       const std::string& opponent, const std::string& champName) {
    Report("fighting_lose_reward", [&] { return Fight(gender, charLevel, match, opponent, champName); });
}

void SendEventFirebase::SendEvent_fighting_screen_finish(Gender gender, int charLevel, const std::string& match,
                                                         const std::string& opponent, const std::string& champName,
                                                         const std::string& result) {
    Report("fighting_screen_finish", [&] {
        // One event covers every outcome of the fight, so the result is appended as a sixth value
        // after the five shared ones.
        Params p = Fight(gender, charLevel, match, opponent, champName);
        p.push_back(P::Text("result", result));
        return p;
    });
}

// The interstitial events carry no parameters. MobileFullVideo sends this one after LoadAd has
// returned without throwing, so a request that throws is reported only as failed.
void SendEventFirebase::SendEvent_fullads_request() { Report("fullads_request"); }
void SendEventFirebase::SendEvent_fullads_request_success() { Report("fullads_request_success"); }
void SendEventFirebase::SendEvent_fullads_request_failed() { Report("fullads_request_failed"); }
// Sent just before Show is tried, whereas fullads_show waits for the service to report the ad
// open. The difference between the two counts covers ads that were ready but did not open.
void SendEventFirebase::SendEvent_fullads_show_ready() { Report("fullads_show_ready"); }
void SendEventFirebase::SendEvent_fullads_show() { Report("fullads_show"); }
void SendEventFirebase::SendEvent_fullads_show_failed() { Report("fullads_show_failed"); }
void SendEventFirebase::SendEvent_fullads_finish() { Report("fullads_finish"); }
void SendEventFirebase::SendEvent_fullads_click() { Report("fullads_click"); }
// The method name lacks the fullads part that the reported event has; the rewarded counterpart is
// videoads_show_notready.
void SendEventFirebase::SendEvent_show_notready() { Report("fullads_show_notready"); }

// Sent at the start of every ShowVideoAds call, before it is known whether a video is loaded, so
// it counts the requests to watch.
void SendEventFirebase::SendEvent_videoads_show_ready() { Report("videoads_show_ready"); }
void SendEventFirebase::SendEvent_videoads_show() { Report("videoads_show"); }
// Also follows videoads_show when Show throws, so one call can report both events.
void SendEventFirebase::SendEvent_videoads_show_notready() { Report("videoads_show_notready"); }
void SendEventFirebase::SendEvent_videoads_show_failed() { Report("videoads_show_failed"); }
// Sent after the reward callback has run, and at most once per show, because repeated rewards are
// filtered out beforehand.
void SendEventFirebase::SendEvent_videoads_rewardReceived() { Report("videoads_rewardReceived"); }
// Sent when the close is accepted, before any grace time for a late reward, so it can come ahead
// of the reward event.
void SendEventFirebase::SendEvent_videoads_finish() { Report("videoads_finish"); }
void SendEventFirebase::SendEvent_videoads_click() { Report("videoads_click"); }

}  // namespace ironpulse
