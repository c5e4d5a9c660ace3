// The event catalogue is an external interface read by the dashboards: every operation
// must send its event name and parameters (names, order, kinds, values) exactly, and a
// broken sink must never reach the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "services/Analytics.h"
#include "services/SendEventFirebase.h"

namespace ironpulse {
// Readable failure messages for parameter lists.
void PrintTo(const AnalyticsParam& p, std::ostream* os) {
    *os << p.name << "=";
    // The generic lambda prints whichever type the variant holds, so a new value type must also be
    // streamable. The kind follows in brackets because 3 as an integer and 3.0 as a double both
    // print as "3", and a mismatch in kind alone would otherwise show two identical lines.
    std::visit([&](const auto& v) { *os << v; }, p.value);
    *os << (p.kind() == AnalyticsParam::Kind::Text ? " (text)"
            : p.kind() == AnalyticsParam::Kind::Integer ? " (int)" : " (double)");
}
}  // namespace ironpulse

namespace {

using namespace ironpulse;
using F = SendEventFirebase;
using P = AnalyticsParam;
using Gender = EnumGame::Gender;
using TypeExercise = EnumGame::TypeExercise;
using TypeRewardVideoAd = EnumGame::TypeRewardVideoAd;

// One event as it reached the sink. Name and parameters are copies, so they can still be checked
// after the operation has returned.
struct Recorded {
    std::string name;
    std::vector<AnalyticsParam> params;
    int logLinesBefore;  // console lines already written when the event arrived
};

// Keeps each event in order of arrival. It holds only a reference to the world, so it must not
// receive events once that world is gone; the fixture's destructor sees to that.
class RecordingSink : public IAnalytics {
public:
    explicit RecordingSink(eng::World& world) : world_(world) {}
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
        // The log is measured here, while the operation is still running. A line written before
        // the send counts as 1, a line written after it leaves 0, which is how a test can tell the
        // order later.
        events.push_back({name, params, static_cast<int>(world_.log.Lines().size())});
    }
    std::vector<Recorded> events;

private:
    eng::World& world_;
};

// Fails on each event, to show what an operation does when its sink throws.
class ThrowingSink : public IAnalytics {
public:
    void LogEvent(const std::string&, const std::vector<AnalyticsParam>&) override {
        // Counted before the throw, since nothing after it would run. A failed send therefore
        // still counts as one attempt.
        ++calls;
        throw std::runtime_error("analytics service is down");
    }
    int calls = 0;
};

// The sink is static state shared by the whole test program, while the world belongs to one test.
// The fixture ties the two lifetimes together.
class SendEventFirebaseTest : public ::testing::Test {
protected:
    // Only the echo goes off. Lines are still recorded, and the tests read them through
    // world.log.Lines().
    SendEventFirebaseTest() { world.log.SetEcho(false); }
    // Takes out the test's sink so that the next test starts with the default one. A destructor
    // body runs before the members are destroyed, so a RecordingSink is disconnected while the
    // world it refers to still exists.
    ~SendEventFirebaseTest() override { Analytics::SetSink(nullptr); }

    eng::World world;
};

// One row of the catalogue: an operation and what must arrive at the sink. The operation and event
// names are separate because they can differ: pass_day sends "pas_day", statistics_show sends
// "weight_statistics_show" and show_notready sends "fullads_show_notready".
struct Case {
    const char* operation;
    // Stored rather than run at once, so that a test can install its sink and clear its records
    // before the event is sent.
    std::function<void()> call;
    std::string event;
    std::vector<AnalyticsParam> params;
};

P G(const char* gender) { return P::Text("gender", gender); }
P Lv(int level) { return P::Integer("char_level", level); }

// The four parameters shared by the exercise events, in sending order. Vectors compare element by
// element, so swapping two entries here fails each row built from it.
std::vector<P> Ex(const char* gender, int id, const char* name, const char* type) {
    return {G(gender), P::Integer("exercise_id", id), P::Text("exercise_name", name), P::Text("exercise_type", type)};
}
// Takes the base list by value and appends to that copy. The extra parameter goes last, which is
// part of what is checked: up_speed expects level_speed as its fifth entry.
std::vector<P> With(std::vector<P> base, P extra) {
    base.push_back(std::move(extra));
    return base;
}
// Match, opponent and championship are fixed here, so the fighting rows must pass "match_3",
// "opponent_12" and "Iron League" in their calls. Only gender and level vary from row to row.
std::vector<P> Fight(const char* gender, int level) {
    return {G(gender), Lv(level), P::Text("match", "match_3"), P::Text("opponent", "opponent_12"),
            P::Text("champ_name", "Iron League")};
}
// Expects Female, level 7, exercise 5 and milestone "1,250", the values the progress_weight rows
// pass. Both weights are text, so "1,250" must arrive with its comma and "73" must not become a
// number.
std::vector<P> Weight(const char* weight) {
    return {G("Female"),
            Lv(7),
            P::Text("weight", weight),
            P::Integer("exercise_id", 5),
            P::Text("exercise_name", "Squat"),
            P::Text("body_weight_milestone", "1,250")};
}

// Builds the full table anew at each call. The lambdas run after this function has returned, so
// they capture the genders by value; references would dangle. The speeds 7.5f and 3.f are exact in
// binary, so they equal the expected doubles after widening; 0.1f would not equal 0.1. In
// spent_coin, 1530.75 goes in and the integer 1530 is expected. A new operation needs a row here,
// and both catalogue tests then cover it.
std::vector<Case> Catalogue() {
    const Gender boy = Gender::MaleScrawny, girl = Gender::Female, fat = Gender::MaleFat;
    return {
        {"game_start", [=] { F::SendEvent_game_start(girl); }, "game_start", {}},
        {"choose_client", [=] { F::SendEvent_choose_client(fat); }, "choose_client", {G("MaleFat")}},
        {"pass_day", [=] { F::SendEvent_pass_day(boy, 3, 4, 5, 11); }, "pas_day",
         {G("MaleScrawny"), P::Integer("level_Arm", 3), P::Integer("level_Leg", 4), P::Integer("level_Body", 5),
          P::Integer("level_char", 11)}},
        {"water_increase", [=] { F::SendEvent_water_increase(girl, 1, 2, 3, 6); }, "water_increase",
         {G("Female"), P::Integer("level_Arm", 1), P::Integer("level_Leg", 2), P::Integer("level_Body", 3),
          P::Integer("level_char", 6)}},
        {"up_speed", [=] { F::SendEvent_up_speed(boy, 2, "Curl", TypeExercise::Arm, 7.5f); }, "up_speed",
         With(Ex("MaleScrawny", 2, "Curl", "Arm"), P::Double("level_speed", 7.5))},
        {"up_weight", [=] { F::SendEvent_up_weight(girl, 4, "Lunge", TypeExercise::Leg, 3.f); }, "up_weight",
         With(Ex("Female", 4, "Lunge", "Leg"), P::Double("level_speed", 3.0))},
        {"speed_level_max", [=] { F::SendEvent_speed_level_max(boy, 1, "Plank", TypeExercise::Body); },
         "speed_level_max", Ex("MaleScrawny", 1, "Plank", "Body")},
        {"weight_level_max", [=] { F::SendEvent_weight_level_max(girl, 0, "Curl", TypeExercise::Arm); },
         "weight_level_max", Ex("Female", 0, "Curl", "Arm")},
        {"exercise_max", [=] { F::SendEvent_exercise_max(fat, 9, "Squat", TypeExercise::Leg); }, "exercise_max",
         Ex("MaleFat", 9, "Squat", "Leg")},
        {"unlock_exercise", [=] { F::SendEvent_unlock_exercise(boy, 6, "Crunch", TypeExercise::Body); },
         "unlock_exercise", Ex("MaleScrawny", 6, "Crunch", "Body")},
        {"unlock_exercise_time",
         [=] { F::SendEvent_unlock_exercise_time(girl, "Crunch", TypeExercise::Body, "2m 5s"); },
         "unlock_exercise_time",
         {G("Female"), P::Text("exercise_name", "Crunch"), P::Text("exercise_type", "Body"),
          P::Text("unlock_time", "2m 5s")}},
        {"onclick_itemfly", [=] { F::SendEvent_onclick_itemfly(boy, TypeRewardVideoAd::ItemX2MoneyPlay); },
         "onclick_itemfly", {G("MaleScrawny"), P::Text("typePopupItem", "ItemX2MoneyPlay")}},
        {"reward_money_amount", [=] { F::SendEvent_reward_money_amount(girl); }, "reward_money_amount",
         {G("Female")}},
        {"reward_free_diamond", [=] { F::SendEvent_reward_free_diamond(boy); }, "reward_free_diamond",
         {G("MaleScrawny")}},
        {"onclick_button_popup_item_ads",
         [=] { F::SendEvent_onclick_button_popup_item_ads(girl, TypeRewardVideoAd::RewardDiamond, "buy_gem"); },
         "onclick_button_popup_item_ads",
         {G("Female"), P::Text("typeItem", "RewardDiamond"), P::Text("type_button_click", "buy_gem")}},
        {"reward_full_stamina", [=] { F::SendEvent_reward_full_stamina(boy); }, "reward_full_stamina",
         {G("MaleScrawny")}},
        {"reward_full_water", [=] { F::SendEvent_reward_full_water(girl); }, "reward_full_water", {G("Female")}},
        {"popup_passday_show_click_ad", [=] { F::SendEvent_popup_passday_show_click_ad(boy); },
         "popup_passday_show_click_ad", {G("MaleScrawny")}},
        {"spent_coin", [=] { F::SendEvent_spent_coin(boy, "upgrade_speed", 1530.75); }, "spent_coin",
         {G("MaleScrawny"), P::Text("spent_type", "upgrade_speed"), P::Integer("amount", 1530)}},
        {"spent_gem", [=] { F::SendEvent_spent_gem(girl, "buy_stamina", 20); }, "spent_gem",
         {G("Female"), P::Text("spent_type", "buy_stamina"), P::Integer("amount", 20)}},
        {"buy_gem_popup_show", [=] { F::SendEvent_buy_gem_popup_show(boy); }, "buy_gem_popup_show",
         {G("MaleScrawny")}},
        {"statistics_show", [=] { F::SendEvent_statistics_show(girl, 12); }, "weight_statistics_show",
         {G("Female"), Lv(12)}},
        {"achievement_show", [=] { F::SendEvent_achievement_show(boy, 3); }, "achievement_show",
         {G("MaleScrawny"), Lv(3)}},
        {"store_show", [=] { F::SendEvent_store_show(girl, 8); }, "store_show", {G("Female"), Lv(8)}},
        {"weight_progress_show", [=] { F::SendEvent_weight_progress_show(boy, 2); }, "weight_progress_show",
         {G("MaleScrawny"), Lv(2)}},
        {"buy_accessories_success", [=] { F::SendEvent_buy_accessories_success(girl, 5, "Headband"); },
         "buy_accessories_success", {G("Female"), Lv(5), P::Text("accessories_name", "Headband")}},
        {"buy_decoration_room", [=] { F::SendEvent_buy_decoration_room(boy, 9, 2); }, "buy_decoration_room",
         {G("MaleScrawny"), Lv(9), P::Integer("decoration_room_name", 2)}},
        {"buy_decoration_item", [=] { F::SendEvent_buy_decoration_item(girl, 4, "Plant"); },
         "buy_decoration_item", {G("Female"), Lv(4), P::Text("decoration_item_name", "Plant")}},
        {"progress_weight_show",
         [=] { F::SendEvent_progress_weight_show(girl, 7, "72.6", 5, "Squat", "1,250"); }, "progress_weight_show",
         Weight("72.6")},
        {"progress_weight_milestone_show",
         [=] { F::SendEvent_progress_weight_milestone_show(girl, 7, "72.6", 5, "Squat", "1,250"); },
         "progress_weight_milestone_show", Weight("72.6")},
        {"progress_weight_milestone_collect",
         [=] { F::SendEvent_progress_weight_milestone_collect(girl, 7, "73", 5, "Squat", "1,250"); },
         "progress_weight_milestone_collect", Weight("73")},
        {"progress_weight_milestone_video_ad",
         [=] { F::SendEvent_progress_weight_milestone_video_ad(girl, 7, "73", 5, "Squat", "1,250"); },
         "progress_weight_milestone_video_ad", Weight("73")},
        {"fighting_win_screen_show",
         [=] { F::SendEvent_fighting_win_screen_show(boy, 14, "match_3", "opponent_12", "Iron League"); },
         "fighting_win_screen_show", Fight("MaleScrawny", 14)},
        {"fighting_fail_screen_show",
         [=] { F::SendEvent_fighting_fail_screen_show(girl, 6, "match_3", "opponent_12", "Iron League"); },
         "fighting_fail_screen_show", Fight("Female", 6)},
        {"fighting_win_reward",
         [=] { F::SendEvent_fighting_win_reward(boy, 14, "match_3", "opponent_12", "Iron League"); },
         "fighting_win_reward", Fight("MaleScrawny", 14)},
        {"fighting_lose_reward",
         [=] { F::SendEvent_fighting_lose_reward(girl, 6, "match_3", "opponent_12", "Iron League"); },
         "fighting_lose_reward", Fight("Female", 6)},
        {"fighting_screen_finish",
         [=] { F::SendEvent_fighting_screen_finish(boy, 14, "match_3", "opponent_12", "Iron League", "win"); },
         "fighting_screen_finish", With(Fight("MaleScrawny", 14), P::Text("result", "win"))},
        {"fullads_request", [] { F::SendEvent_fullads_request(); }, "fullads_request", {}},
        {"fullads_request_success", [] { F::SendEvent_fullads_request_success(); }, "fullads_request_success", {}},
        {"fullads_request_failed", [] { F::SendEvent_fullads_request_failed(); }, "fullads_request_failed", {}},
        {"fullads_show_ready", [] { F::SendEvent_fullads_show_ready(); }, "fullads_show_ready", {}},
        {"fullads_show", [] { F::SendEvent_fullads_show(); }, "fullads_show", {}},
        {"fullads_show_failed", [] { F::SendEvent_fullads_show_failed(); }, "fullads_show_failed", {}},
        {"fullads_finish", [] { F::SendEvent_fullads_finish(); }, "fullads_finish", {}},
        {"fullads_click", [] { F::SendEvent_fullads_click(); }, "fullads_click", {}},
        {"show_notready", [] { F::SendEvent_show_notready(); }, "fullads_show_notready", {}},
        {"videoads_show_ready", [] { F::SendEvent_videoads_show_ready(); }, "videoads_show_ready", {}},
        {"videoads_show", [] { F::SendEvent_videoads_show(); }, "videoads_show", {}},
        {"videoads_show_notready", [] { F::SendEvent_videoads_show_notready(); }, "videoads_show_notready", {}},
        {"videoads_show_failed", [] { F::SendEvent_videoads_show_failed(); }, "videoads_show_failed", {}},
        {"videoads_rewardReceived", [] { F::SendEvent_videoads_rewardReceived(); }, "videoads_rewardReceived", {}},
        {"videoads_finish", [] { F::SendEvent_videoads_finish(); }, "videoads_finish", {}},
        {"videoads_click", [] { F::SendEvent_videoads_click(); }, "videoads_click", {}},
    };
}

// Looks at the operation name, not the event name. These two write a line on success and an error
// line on failure, while the other rows must leave the console empty in both cases. An operation
// that starts to log must be added here.
bool LogsToConsole(const std::string& operation) {
    return operation == "game_start" || operation == "choose_client";
}

// Runs each row against the same recorder, checking the event first and then the console.
TEST_F(SendEventFirebaseTest, EveryOperationSendsExactlyItsEvent) {
    auto sink = std::make_shared<RecordingSink>(world);
    Analytics::SetSink(sink);
    std::set<std::string> names;
    for (const Case& c : Catalogue()) {
        SCOPED_TRACE(c.operation);
        // insert() reports false in second when the name is already there, which catches a row
        // copied without changing its expected event.
        EXPECT_TRUE(names.insert(c.event).second) << "two rows expect the same event: " << c.event;
        // Both records are emptied for each row because the checks below use absolute counts: one
        // event, and no line or one line.
        sink->events.clear();
        world.log.Clear();
        c.call();
        // Catches a missing event as well as one sent twice. It has to be an ASSERT, since the
        // next lines read events[0].
        ASSERT_EQ(sink->events.size(), 1u);
        EXPECT_EQ(sink->events[0].name, c.event);
        // Compares length, order and each parameter. An empty expected list, as for game_start,
        // means that nothing at all may be attached.
        EXPECT_EQ(sink->events[0].params, c.params);
        if (LogsToConsole(c.operation)) {
            // The console line confirms the event, so it comes after it.
            EXPECT_EQ(sink->events[0].logLinesBefore, 0);
            ASSERT_EQ(world.log.Lines().size(), 1u);
            EXPECT_EQ(world.log.Lines()[0].text, "FIREBASE " + std::string(c.operation));
        } else {
            // The message after << is evaluated only when the expectation fails, and then there is
            // at least one line, so Lines()[0] exists.
            EXPECT_TRUE(world.log.Lines().empty()) << world.log.Lines()[0].text;
        }
    }
}

// Fractions are cut toward zero and the result is held to the 32-bit range. 99.99 gives 99 and
// -99.99 gives -99, where rounding down would give -100.
TEST_F(SendEventFirebaseTest, AmountsAreTruncatedAndHeldToInt32) {
    struct AmountCase {
        double amount;
        int64_t sent;
    };
    // NaN compares false with both limits, so a range check alone would let it through; 0 is
    // expected for it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The rows lie on both sides of the upper limit: 2147483646.5 is cut to 2147483646 and stays,
    // 3.5e12 is held at 2147483647. The lowest value is written as -2147483647 - 1 because
    // 2147483648 does not fit an int. Converting an out-of-range double straight to an integer is
    // undefined in C++, so these rows must not depend on it.
    const AmountCase cases[] = {
        {3.5e12, 2147483647},       {2147483647.9, 2147483647}, {2147483646.5, 2147483646},
        {-3.5e12, -2147483647 - 1}, {-inf, -2147483647 - 1},    {inf, 2147483647},
        {99.99, 99},                {-99.99, -99},              {nan, 0},
    };
    auto sink = std::make_shared<RecordingSink>(world);
    Analytics::SetSink(sink);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        sink->events.clear();
        F::SendEvent_spent_coin(Gender::Female, "upgrade_weight", c.amount);
        F::SendEvent_spent_gem(Gender::Female, "buy_water", c.amount);
        // One event from each operation, both given the same amount, so coins and gems are held to
        // the same rule.
        ASSERT_EQ(sink->events.size(), 2u);
        for (const auto& e : sink->events) {
            // Gender, spent_type and amount. The ASSERT guards the index 2 below.
            ASSERT_EQ(e.params.size(), 3u);
            // Compares the kind as well as the number: 99 sent as a double would fail.
            EXPECT_EQ(e.params[2], P::Integer("amount", c.sent));
        }
    }
}

// Goes through the same rows with a sink that throws each time.
TEST_F(SendEventFirebaseTest, AFailingSinkNeverReachesTheGame) {
    auto sink = std::make_shared<ThrowingSink>();
    Analytics::SetSink(sink);
    for (const Case& c : Catalogue()) {
        SCOPED_TRACE(c.operation);
        world.log.Clear();
        // The counter runs on over the whole table, so each row is measured against its own
        // starting value.
        const int before = sink->calls;
        EXPECT_NO_THROW(c.call());
        // Proves that the event was tried once and not repeated. Without this, an operation that
        // sent nothing would pass the test.
        EXPECT_EQ(sink->calls, before + 1);
        const auto lines = world.log.Lines();
        // Exactly one line means that the error replaces the usual confirmation: "FIREBASE
        // game_start" must not appear after a failed send. The other operations swallow the
        // failure without a word.
        if (LogsToConsole(c.operation)) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, "FIREBASE ERROR");
            EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
        } else {
            EXPECT_TRUE(lines.empty()) << lines[0].text;
        }
    }
}

// Follows four events: fullads_show goes to the first sink, fullads_finish to the second, and the
// two videoads events to neither.
TEST_F(SendEventFirebaseTest, WithoutASinkEventsAreDroppedAndReplacingTheSinkRedirectsThem) {
    EXPECT_NO_THROW(F::SendEvent_videoads_click());  // the default drops it
    // Sink() gives an object even when none has been set, so an event always has somewhere to go.
    ASSERT_NE(Analytics::Sink(), nullptr);

    auto first = std::make_shared<RecordingSink>(world);
    auto second = std::make_shared<RecordingSink>(world);
    Analytics::SetSink(first);
    F::SendEvent_fullads_show();
    // The local pointers keep both recorders alive after they are replaced, so their events can be
    // read at the end.
    Analytics::SetSink(second);
    F::SendEvent_fullads_finish();
    // Null brings back the default and does not leave the second sink in place; otherwise
    // videoads_finish would be its second event.
    Analytics::SetSink(nullptr);
    F::SendEvent_videoads_finish();
    ASSERT_NE(Analytics::Sink(), nullptr);

    ASSERT_EQ(first->events.size(), 1u);
    EXPECT_EQ(first->events[0].name, "fullads_show");
    ASSERT_EQ(second->events.size(), 1u);
    EXPECT_EQ(second->events[0].name, "fullads_finish");
}

}  // namespace
