// The gym's economy: income per tick, taps, flying coins, boosts, day money, group
// completion, stamina for time away, test mode and the saved exit, on a small gym
// built in the test (the boy with his fifteen exercises, the coin label and the
// floating-message templates) over the built-in tables.
#include "gym/GameManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "gym/ObjectPool.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"

#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;

using testing_support::kFrame;
using testing_support::SetLevels;

// Runs the manager with no HUD controller attached, only the labels and anchors it writes to, so
// the economy can be followed second by second. Many waits below stop just before or just after a
// deadline, and all are measured from the end of StartGym.
class GymManagerTest : public ::testing::Test {
protected:
    eng::World w;
    eng::ManualClock* clock = nullptr;
    RemoteFirebase* data = nullptr;
    GameObject* boy = nullptr;
    BaseCharacter* boyChar = nullptr;
    std::vector<Exercise*> exercises;
    GameManager* gm = nullptr;
    GameObject* coinLabel = nullptr;  // template of the flying "+" label
    GameObject* messageAnchor = nullptr;

    GymManagerTest() {
        w.log.SetEcho(false);
        auto c = std::make_unique<eng::ManualClock>(
            eng::DateTime::FromCivil(2026, 4, 10, 9, 0, 0, eng::DateTime::Kind::Utc));
        // Read before the move empties c; the world owns the clock from then on.
        clock = c.get();
        w.SetClock(std::move(c));
        data = testing_support::LoadBuiltinTables(w);
        // Marks the first-start steps as done, so training begins without waiting for a client to
        // be chosen.
        Prefs::FirtOpen(2);
    }

    // The boy with exercise idEx = 3 x group + type, as the data lays them out.
    void MakeBoy() {
        boy = GameObject::Create("Boy");
        boy->SetActive(false);
        // The tap and auto-tap tests read the speed of this animator through the character.
        boy->AddComponent<eng::Animator>();
        boyChar = boy->AddComponent<BaseCharacter>();
        boy->AddComponent<PlayerController>();
        for (int id = 0; id < 15; ++id) {
            auto* ex = GameObject::Create("Ex" + std::to_string(id), boy)->AddComponent<Exercise>();
            ex->idEx = id;
            // Exercise 7 lands in group 7 / 3 = 2 and has type 7 % 3 = 1, the leg.
            ex->idGroup = id / 3;
            ex->typeExercise = static_cast<T>(id % 3);
            ex->_nameAnim = "Anim" + std::to_string(id);
            boyChar->baseChar._listExercise.emplace_back(ex);
            exercises.push_back(ex);
        }
        boy->SetActive(true);
    }

    // Creates the manager (its Awake runs here) and runs its start and delayed start.
    void StartGym(bool runDelayedStart = true) {
        // Builds the character only if the test has not already done so.
        if (!boy) MakeBoy();
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* holder = GameObject::Create("GameManager");
        // Inactive until every reference is set, because the manager's Awake runs when the object
        // is switched on.
        holder->SetActive(false);
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = boy;
        gm->charGirl = GameObject::Create("Girl");
        gm->playerController = boy->GetComponent<PlayerController>();
        coinLabel = GameObject::Create("CoinLabel", canvas);
        coinLabel->AddComponent<eng::Text>();
        coinLabel->AddComponent<eng::Image>();
        // Only a template: the flying labels are copies of it under tfEffMoney, and the pool
        // counts them by this object.
        coinLabel->SetActive(false);
        gm->prMoney = coinLabel;
        gm->tfEffMoney = GameObject::Create("EffMoney", canvas);
        gm->tfTargetMoney = GameObject::Create("MoneyCounter", canvas);
        gm->tfTargetMoney->transform.localPosition = {300, 1800, 0};
        GameObject* message = GameObject::Create("TxtShow", canvas);
        GameObject::Create("Label", message)->AddComponent<eng::Text>()->outline = true;
        message->SetActive(false);
        gm->prTxtShow = message;
        messageAnchor = GameObject::Create("TextAnchor", canvas);
        gm->tfText = messageAnchor;
        gm->fxTabSpeed = GameObject::Create("FxTabSpeed", canvas);
        gm->fxTabSpeed->SetActive(false);
        holder->SetActive(true);
        w.Step(kFrame);  // Start
        // Long enough for the delayed start, which sets the income loop going. Tests that pass
        // false see the balances exactly as Start left them.
        if (runDelayedStart) w.Advance(0.05f);
    }

    // Falls back to the default client, so the balance helpers also work before a manager exists.
    G gender() const { return gm ? gm->gender() : G::MaleScrawny; }
    double Money() const { return Prefs::GetMoneyCurent(gender()); }
    float Stamina() const { return Prefs::_GetStamina(gender()); }
    double ArmIncome(int lv) const { return data->dataIdlesArm.at(static_cast<std::size_t>(lv)).Final_Income; }
    // Counts the messages still on screen, since a finished one is removed from the anchor.
    int Messages() const { return messageAnchor->childCount(); }
    // Needs at least one message; with none it would ask for child -1.
    std::string LastMessage() const {
        return messageAnchor->GetChild(messageAnchor->childCount() - 1)->GetChild(0)->GetComponent<eng::Text>()->text;
    }
};

// Whole-number halving: 38 and 41 add up to 79, which gives level 39, and a single step in one
// value alone does not raise the level from 0.
TEST_F(GymManagerTest, TypeLevelIsTheMeanOfSpeedAndWeightRoundedDown) {
    struct Row { int speed, weight, level; };
    const Row rows[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {19, 20, 19}, {20, 20, 20}, {38, 41, 39}};
    StartGym();
    for (const Row& r : rows) {
        // Uses a client other than the one in training, which shows that the level follows the
        // gender passed in.
        SetLevels(G::Female, T::Leg, r.speed, r.weight);
        EXPECT_EQ(gm->GetLevelTypeEx(G::Female, T::Leg), r.level) << r.speed << "/" << r.weight;
    }
}

// The stage is the character level divided by twenty without remainder, and the rows sit on both
// sides of each border: 39 gives 1, 40 gives 2.
TEST_F(GymManagerTest, CharacterLevelPicksTheBodyStageAtTwentyFortySixtyEighty) {
    struct Row { int level, stage; };
    const Row rows[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {59, 2}, {60, 3}, {79, 3}, {80, 4}, {99, 4}};
    StartGym();
    for (const Row& r : rows) {
        // All three types get the same level, so the character level equals it.
        for (T t : {T::Arm, T::Leg, T::Body}) SetLevels(G::MaleScrawny, t, r.level, r.level);
        // Writing the levels is not enough; this call works out the level and stage again and
        // passes them on to the character.
        gm->LoadChangeInfo();
        EXPECT_EQ(gm->playerController->CharLevel, r.level);
        EXPECT_EQ(Prefs::CurrentLevelMuscle(), r.stage) << "character level " << r.level;
        EXPECT_EQ(boyChar->lvMuscle, r.stage);
    }
}

TEST_F(GymManagerTest, StartCountsTheArmIncomeAndOpensTheFirstGroupAndExercise) {
    // The mean of 4 and 6 makes the arm level 5.
    SetLevels(G::MaleScrawny, T::Arm, 4, 6);
    StartGym();
    EXPECT_EQ(gm->lvArm, 5);
    EXPECT_DOUBLE_EQ(gm->moneyPlaying, ArmIncome(5) * data->data_Config->numPassMoney);
    EXPECT_TRUE(Prefs::CheckUnlockGroup(G::MaleScrawny, 0));
    EXPECT_TRUE(Prefs::CheckUnlockEx(G::MaleScrawny, data->listGroupExerciseBoy[0].listGroup[0].idEx));
    // Only the first exercise of the group is given away; its neighbour still has to be bought.
    EXPECT_FALSE(Prefs::CheckUnlockEx(G::MaleScrawny, data->listGroupExerciseBoy[0].listGroup[1].idEx));
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[0]);
    EXPECT_TRUE(gm->incomeLoopRunning());
    EXPECT_TRUE(boy->activeSelf());
    EXPECT_FALSE(gm->charGirl->activeSelf());
}

// A payment travels with its label: taken from the pool at once, credited after one second, and
// handed back after two. The balance and the money event must both wait for the landing.
TEST_F(GymManagerTest, CoinsAreCreditedOnlyWhenTheLabelLandsAndTheLabelIsReused) {
    StartGym();
    boyChar->_waterPractice = false;  // no income ticks in the way
    int moneyEvents = 0;
    // Registered after the start, so money events from the start-up are not counted.
    EventDispatcher::Instance()->RegisterListener(
        EventID::OnUpdateMoney, MakeCallback(gm, "count", [&](const std::any&) { ++moneyEvents; }));
    const double before = Money();

    gm->ShowTextMoney(1234);
    GameObject* label = gm->tfEffMoney->GetChild(0);
    EXPECT_EQ(label->GetComponent<eng::Text>()->text, "+1.2K");
    w.Advance(0.9f);
    EXPECT_DOUBLE_EQ(Money(), before);
    EXPECT_EQ(moneyEvents, 0);
    w.Advance(0.2f);
    EXPECT_DOUBLE_EQ(Money(), before + 1234);
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_TRUE(label->activeSelf());
    w.Advance(1.f);
    EXPECT_FALSE(label->activeSelf());  // back in the pool 2 s after it was taken

    gm->ShowTextMoney(5);
    // Still one label for this template, so the second payment reused the first one instead of
    // creating another.
    EXPECT_EQ(ObjectPool::CountOf(coinLabel), 1);
    EXPECT_TRUE(label->activeSelf());
    // A reused label must be opaque again, or the second payment would fly unseen.
    EXPECT_EQ(label->GetComponent<eng::Text>()->color.a, 1.f);
    w.Advance(1.1f);
    // 1234 and 5 have both landed, which makes 1239.
    EXPECT_DOUBLE_EQ(Money(), before + 1239);
}

TEST_F(GymManagerTest, TheIncomeLoopPaysOneTickPerPeriod) {
    StartGym();
    const double tick = gm->moneyPlaying;
    // With a tick of zero the balance checks below would pass without showing anything.
    ASSERT_GT(tick, 0);
    const double before = Money();
    // First tick one period after the delayed start, landing a second later.
    w.Advance(1.9f);
    EXPECT_DOUBLE_EQ(Money(), before);
    // Now 2.1 s in: the tick of second 1 has landed at second 2.
    w.Advance(0.2f);
    EXPECT_DOUBLE_EQ(Money(), before + tick);
    w.Advance(5.f);
    // At 7.1 s the ticks of seconds 1 to 6 have landed; the one from second 7 is still flying.
    EXPECT_DOUBLE_EQ(Money(), before + 6 * tick);
}

// A tap stops the income loop and pays by itself, and each new tap puts off the restart, which
// comes one second after the last one. Fast tapping therefore earns one tick per tap and nothing
// from the loop.
TEST_F(GymManagerTest, FastTapsKeepTheLoopStoppedAndItResumesAfterTheLastTap) {
    StartGym();
    const double tick = gm->moneyPlaying;
    const float staminaBefore = Stamina();
    const double before = Money();
    for (int i = 0; i < 6; ++i) {
        gm->ChangeSpeedAmim();
        EXPECT_FALSE(gm->incomeLoopRunning());
        // Half a second is shorter than the restart delay, so the loop never gets going between
        // taps.
        w.Advance(0.5f);
    }
    // Six taps, six ticks; nothing from the loop while tapping.
    w.Advance(0.6f);  // 1.1 s after the last tap: every tap label has landed
    EXPECT_DOUBLE_EQ(Money(), before + 6 * tick);
    EXPECT_TRUE(gm->incomeLoopRunning());  // resumed one second after the last tap
    w.Advance(0.8f);  // 1.9 s after the last tap: the first loop tick is still flying
    EXPECT_DOUBLE_EQ(Money(), before + 6 * tick);
    w.Advance(1.2f);
    // 3.1 s after the last tap: the loop resumed at 1 s, ticked at 2 s, and that tick landed at 3
    // s.
    EXPECT_DOUBLE_EQ(Money(), before + 7 * tick);
    // Each tap costs 100 / 480 of a point, so six cost 1.25.
    EXPECT_FLOAT_EQ(Stamina(), staminaBefore - 6 * (100.f / 480.f));
}

// Two cases in which a tap earns nothing: the character has no water, or auto-tap is running. The
// second must not stop the loop, as an ordinary tap does.
TEST_F(GymManagerTest, TapsThatArePaidNothing) {
    StartGym();
    boyChar->_waterPractice = false;
    const float stamina = Stamina();
    gm->ChangeSpeedAmim();
    EXPECT_EQ(w.log.Count("Hết nước ngừng tập"), 1);
    // No label was created, so no payment is on its way.
    EXPECT_EQ(gm->tfEffMoney->childCount(), 0);
    EXPECT_FLOAT_EQ(boyChar->anim->speed, 0.f);  // the exercise freezes at its idle pose
    EXPECT_FLOAT_EQ(Stamina(), stamina);

    // During auto-tap: no stamina, no payment, and the loop keeps running.
    boyChar->_waterPractice = true;
    gm->UseAutotap();
    // Read after the boost begins, because auto-tap itself raises the stamina.
    const float boosted = Stamina();
    gm->ChangeSpeedAmim();
    EXPECT_EQ(w.log.Count("Hết nước ngừng tập"), 2);
    EXPECT_FLOAT_EQ(Stamina(), boosted);
    EXPECT_TRUE(gm->incomeLoopRunning());
}

// A tap costs about 0.208 points, so a stamina of 0.1 must end at 0 and not slightly below.
TEST_F(GymManagerTest, StaminaNeverGoesBelowZero) {
    struct Row { float before, after; };
    const Row rows[] = {{50, 50 - 100.f / 480.f}, {0.1f, 0}, {0, 0}};
    StartGym();
    for (const Row& r : rows) {
        Prefs::_SetStamina(G::MaleScrawny, r.before);
        gm->ChangeSpeedAmim();
        EXPECT_FLOAT_EQ(Stamina(), r.after) << r.before;
    }
}

TEST_F(GymManagerTest, TimeAwayRefillsOneStaminaPointPerSecond) {
    struct Row { int away; float before, after; };
    // The refill stops at 100: 50 points and 100 seconds would make 150. With a clock set back the
    // stamina stays as it was.
    const Row rows[] = {{30, 50, 80}, {100, 50, 100}, {250, 10, 100}, {60, 90, 100}, {0, 50, 50}, {-3600, 50, 50}};
    for (const Row& r : rows) {
        Prefs::_SetStamina(G::MaleScrawny, r.before);
        // Negative: the clock went back.
        Prefs::_SetDateTimeStamina(G::MaleScrawny, clock->Now().AddSeconds(-r.away));
        GameObject* holder = GameObject::Create("GameManager");
        // The holder is active, so the manager wakes as soon as it is added, with none of its
        // references set. The refill needs only the saved values and the clock.
        holder->AddComponent<GameManager>();
        w.Step(kFrame);
        EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), r.after) << r.away << " s away";
        eng::Destroy(holder);
        // The frame after Destroy lets the old manager go before the next row creates its own.
        w.Step(kFrame);
    }
}

// This saved form of the time holds month, day and time of day but no year. The change of year
// must be recognised as forty seconds, while a saved time a little ahead of now must count as a
// clock set back.
TEST_F(GymManagerTest, TimeAwayOverTheNewYearStillRefillsStamina) {
    // Forty seconds away across midnight of New Year's Eve, and a clock set back in January.
    struct Row { int savedAt[5]; int nowSecond; float after; };  // savedAt: month, day, hour, minute, second
    const Row rows[] = {{{12, 31, 23, 59, 50}, 30, 90}, {{1, 1, 0, 5, 0}, 30, 50}};
    for (const Row& r : rows) {
        clock->Set(eng::DateTime::FromCivil(2027, 1, 1, 0, 0, r.nowSecond, eng::DateTime::Kind::Utc));
        clock->SetOffset(0);
        const int* s = r.savedAt;
        Prefs::_SetStamina(G::MaleScrawny, 50);
        // A month counts as 30 days of 86400 s. December's last evening gives 33868790 and the
        // moment of return 2678430, so plain subtraction is negative. The second row gives
        // 2678700, only 270 more than now, and must refill nothing.
        Prefs::_SetTimeStamina(G::MaleScrawny, s[0] * 2592000 + s[1] * 86400 + s[2] * 3600 + s[3] * 60 + s[4]);
        GameObject* holder = GameObject::Create("GameManager");
        holder->AddComponent<GameManager>();
        w.Step(kFrame);
        EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), r.after) << s[0] << "/" << s[1];
        eng::Destroy(holder);
        w.Step(kFrame);
    }
}

// Left the game at one wall-clock time, came back at another: the refill is the real time
// between, across a month change and the new year, and a clock set back pays nothing once.
TEST_F(GymManagerTest, StaminaForTimeAwayCountsRealSecondsAcrossMonthAndYearChanges) {
    using eng::DateTime;
    struct Row { DateTime left, back; float after; };
    const Row rows[] = {
        {DateTime::FromCivil(2026, 12, 31, 23, 59, 50), DateTime::FromCivil(2027, 1, 1, 0, 0, 20), 40},
        {DateTime::FromCivil(2026, 4, 30, 23, 59, 55), DateTime::FromCivil(2026, 5, 1, 0, 0, 5), 20},
        {DateTime::FromCivil(2026, 6, 1, 12, 0, 0), DateTime::FromCivil(2026, 5, 1, 12, 0, 0), 10},
    };
    for (const Row& r : rows) {
        w.prefs().DeleteAll();
        Prefs::FirtOpen(2);
        clock->Set(r.left);
        GameObject* holder = GameObject::Create("GameManager");
        holder->AddComponent<GameManager>();
        w.Step(kFrame);
        Prefs::_SetStamina(G::MaleScrawny, 10);
        eng::Destroy(holder);  // leaving saves the instant
        w.Step(kFrame);
        const std::string saved = Prefs::_GetDateTimeStamina(G::MaleScrawny);

        clock->Set(r.back);
        holder = GameObject::Create("GameManager");
        holder->AddComponent<GameManager>();
        w.Step(kFrame);
        EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), r.after) << Prefs::DateTimeToText(r.back);
        eng::Destroy(holder);
        w.Step(kFrame);
        if (r.back.ticks < r.left.ticks) {
            // The instant ahead of the clock paid nothing; the time away now counts from the
            // start it was found at, so the next absence refills again.
            EXPECT_NE(Prefs::_GetDateTimeStamina(G::MaleScrawny), saved);
            clock->Set(r.back.AddSeconds(30));
            holder = GameObject::Create("GameManager");
            holder->AddComponent<GameManager>();
            w.Step(kFrame);
            EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), r.after + 30) << "the next absence";
            eng::Destroy(holder);
            w.Step(kFrame);
        }
    }
}

// Each type has to stand exactly at the top level of the group, 19 for group 0 and 39 for group 1.
// One type a step short, or all a step past it, completes nothing.
TEST_F(GymManagerTest, GroupCompletesOnlyWithEveryTypeAtTheTopOfItsGroup) {
    struct Row {
        int group;
        int arm, leg, body;  // speed and weight of each type
        bool completes;
    };
    const Row rows[] = {
        {0, 19, 19, 19, true},  {0, 19, 18, 19, false}, {0, 20, 20, 20, false},
        {1, 39, 39, 39, true},  {4, 99, 99, 99, false},  // the last group has nothing to open
    };
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* ex = GameObject::Create("Ex")->AddComponent<Exercise>();
    // A bare exercise is enough, since each row sets the group of the current exercise through it.
    manager->exerciseCurrent = ex;
    for (const Row& r : rows) {
        // Clears the levels and group unlocks left by the row before.
        w.prefs().DeleteAll();
        SetLevels(G::MaleScrawny, T::Arm, r.arm, r.arm);
        SetLevels(G::MaleScrawny, T::Leg, r.leg, r.leg);
        SetLevels(G::MaleScrawny, T::Body, r.body, r.body);
        ex->idGroup = r.group;

        manager->CheckUnlockGroupEx();
        // Completion lifts speed and weight of every type by one, from 19 to 20, which is the
        // first level of the next group.
        const int shift = r.completes ? 1 : 0;
        EXPECT_EQ(Prefs::GetLevelSpeedExcercise(G::MaleScrawny, T::Arm), r.arm + shift) << "group " << r.group;
        EXPECT_EQ(Prefs::GetLevelWeightExcercise(G::MaleScrawny, T::Leg), r.leg + shift);
        EXPECT_EQ(Prefs::GetLevelSpeedExcercise(G::MaleScrawny, T::Body), r.body + shift);
        EXPECT_EQ(Prefs::CheckUnlockGroup(G::MaleScrawny, r.group + 1), r.completes) << "group " << r.group;
        // A completion takes effect at once: the income (and with it the body) follows the new levels.
        if (r.completes) {
            // The wiped saves leave leg and body locked, so the arm alone makes up the income.
            EXPECT_DOUBLE_EQ(manager->moneyPlaying,
                             static_cast<double>(data->dataIdlesArm.at(static_cast<std::size_t>(r.arm + 1)).Final_Income) * manager->numPassMoney);
        }
    }
}

TEST_F(GymManagerTest, DayMoneyCountsOnlyTheUnlockedTypes) {
    SetLevels(G::MaleScrawny, T::Arm, 2, 2);
    SetLevels(G::MaleScrawny, T::Leg, 30, 30);
    SetLevels(G::MaleScrawny, T::Body, 40, 40);
    StartGym();
    const auto& arm = data->dataIdlesArm[2];
    const auto& leg = data->dataIdlesLeg[30];
    // The factor as the data wrote it: 1.2, not the float nearest to it.
    const double factor = Util::AsWritten(data->data_Config->NumPassDay);
    EXPECT_DOUBLE_EQ(gm->GetMoneyDay(), std::max(arm.Speed_cost, arm.Weight_cost) * factor);

    Prefs::UnlockType(G::MaleScrawny, T::Leg);
    const double withLeg = std::max({arm.Speed_cost, arm.Weight_cost, leg.Speed_cost, leg.Weight_cost}) * factor;
    EXPECT_DOUBLE_EQ(gm->GetMoneyDay(), withLeg);

    // Collecting: the day advances and five times the money lands.
    boyChar->_waterPractice = false;
    Prefs::_SetTimeDayGame(G::MaleScrawny, 45);
    const double before = Money();
    const float day = Prefs::_GetDayGame(G::MaleScrawny);
    gm->ReceiveDayGame(true);
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(G::MaleScrawny), 0);
    EXPECT_FLOAT_EQ(Prefs::_GetDayGame(G::MaleScrawny), day + 1);
    // Saved with the day it uses up, before the coins fly: a crash meanwhile keeps both.
    const double paid = withLeg * data->data_Config->NumAdsPassDay;
    EXPECT_NEAR(Money(), before + paid, paid * 1e-12);  // the balance is saved with 15 digits
    w.Advance(1.1f);
    EXPECT_NEAR(Money(), before + paid, paid * 1e-12);  // and not again when they land

    // The coins of a watched video likewise.
    const double beforeVideo = Money();
    gm->AddMoneyAds();
    const double video = gm->moneyPlaying * gm->NumRewarded;
    EXPECT_NEAR(Money(), beforeVideo + video, video * 1e-12 + 1e-9);
    w.Advance(1.1f);
    EXPECT_NEAR(Money(), beforeVideo + video, video * 1e-12 + 1e-9);
}

// Using the boost again does not extend it: the stop set by the first use at 30 s also ends the
// second, begun at 20 s.
TEST_F(GymManagerTest, DoubleMoneyEndsAtTheFirstPendingStop) {
    StartGym();
    gm->UseX2MoneyPlay();
    w.Advance(20.f);
    gm->UseX2MoneyPlay();
    w.Advance(9.8f);
    EXPECT_TRUE(gm->useX2Money);
    // While it runs a tick pays double.
    boyChar->_waterPractice = true;
    gm->TakeMoney();
    EXPECT_EQ(gm->tfEffMoney->GetChild(gm->tfEffMoney->childCount() - 1)->GetComponent<eng::Text>()->text,
              "+" + Util::Convert(gm->moneyPlaying * 2));
    w.Advance(0.4f);  // 30.2 s: the first boost's stop ends the second boost too
    EXPECT_FALSE(gm->useX2Money);
    // Runs past 50 s, when the second use's own stop falls due, and the boost remains off.
    w.Advance(20.f);
    EXPECT_FALSE(gm->useX2Money);
}

// Unlike double money, a second auto-tap replaces the pending stop. Used at 0 s and again at 20 s,
// it ends at 50 s.
TEST_F(GymManagerTest, AutoTapTakenAgainRunsItsFullDurationFromTheSecondUse) {
    StartGym();
    Prefs::_SetStamina(G::MaleScrawny, 5);
    Prefs::_SetWater(G::MaleScrawny, 10);
    gm->UseAutotap();
    EXPECT_FLOAT_EQ(Stamina(), 30);
    EXPECT_FLOAT_EQ(Prefs::_GetWater(G::MaleScrawny), 180);  // may exceed the full tank
    // The loop's wait drops from one second to a quarter.
    EXPECT_FLOAT_EQ(gm->timeAutoTakeMoney, 0.25f);
    EXPECT_TRUE(gm->fxTabSpeed->activeSelf());
    EXPECT_FLOAT_EQ(boyChar->anim->speed, boyChar->speedAnimCurent * 2);

    w.Advance(20.f);
    gm->UseAutotap();
    // 49.8 s after the first use, well past its own end, so only the second use can be keeping it
    // on.
    w.Advance(29.8f);
    EXPECT_TRUE(gm->useAutotap);
    w.Advance(0.4f);
    EXPECT_FALSE(gm->useAutotap);
    // Everything the boost changed goes back together: the wait, the effect and the animation
    // speed.
    EXPECT_FLOAT_EQ(gm->timeAutoTakeMoney, 1.f);
    EXPECT_FALSE(gm->fxTabSpeed->activeSelf());
    EXPECT_FLOAT_EQ(boyChar->anim->speed, boyChar->speedAnimCurent);
}

TEST_F(GymManagerTest, AutoTapSpeedsTheIncomeLoopUpAtItsNextWait) {
    StartGym();
    boyChar->_waterPractice = true;
    const double tick = gm->moneyPlaying;
    // The tick of second 1 lands at second 2, so it falls inside the stretch measured below.
    w.Advance(1.5f);  // one tick paid (still flying), the next wait has begun
    gm->UseAutotap();
    const double before = Money();
    // The running 1 s wait ends first, then a tick every 0.25 s.
    w.Advance(3.5f);
    const double paid = Money() - before;
    // Ten ticks land in the window: those paid at 1 s and 2 s, then eight more from 2.25 s to 4 s.
    // One tick either way allows for frame timing.
    EXPECT_GE(paid, 9 * tick);
    EXPECT_LE(paid, 11 * tick);
}

// A speed-up of zero must leave the one-second wait as it is, so the income goes on at its normal
// pace.
TEST_F(GymManagerTest, AZeroAutoTapSpeedUpDoesNotStopTheIncome) {
    data->data_Config->NumSpeedTakeMoneyAutoTap = 0;
    StartGym();
    gm->UseAutotap();
    EXPECT_FLOAT_EQ(gm->timeAutoTakeMoney, 1.f);
    const double before = Money();
    // Three seconds are enough for at least the first tick to be paid and to land.
    w.Advance(3.f);
    EXPECT_GT(Money(), before);
}

TEST_F(GymManagerTest, TestModeMultipliesCreditsAndGrantsTheStartBonus) {
    // Set before the start, because the bonus is granted while the gym starts.
    data->_isHack = true;
    const double money = Prefs::GetMoneyCurent(G::MaleScrawny);
    const int diamonds = Prefs::GetDiamondCurent(G::MaleScrawny);
    // The delayed start is left out so that no income tick mixes with the bonus.
    StartGym(false);
    EXPECT_DOUBLE_EQ(Money(), money + 1e13);
    EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny), diamonds + 1000);
    gm->AddMoney(5);
    // In test mode a credit counts a hundredfold: 5 becomes 500.
    EXPECT_DOUBLE_EQ(Money(), money + 1e13 + 500);
}

TEST_F(GymManagerTest, FirstStartWritesTheStartingBalancesAndWaitsForTheClientChoice) {
    // Replaces the 2 written by the constructor, so the gym takes this for the very first start.
    Prefs::FirtOpen(0);
    StartGym();
    // Every client gets the starting balances, not only the one selected by default.
    for (G g : {G::MaleScrawny, G::Female, G::MaleFat}) {
        EXPECT_DOUBLE_EQ(Prefs::GetMoneyCurent(g), 1200);
        EXPECT_EQ(Prefs::GetDiamondCurent(g), 10);
        EXPECT_FLOAT_EQ(Prefs::_GetWater(g), 45);
        EXPECT_FLOAT_EQ(Prefs::_GetStamina(g), 100);
    }
    EXPECT_TRUE(Prefs::CheckUnlockRoom(0));
    EXPECT_EQ(gm->gender(), G::MaleScrawny);
    EXPECT_FALSE(boy->activeSelf());
    EXPECT_FALSE(gm->charGirl->activeSelf());
    // In a running gym the first tick would have landed after two seconds, so an unchanged balance
    // shows the loop is waiting.
    w.Advance(3.f);
    EXPECT_FALSE(gm->incomeLoopRunning());
    EXPECT_DOUBLE_EQ(Money(), 1200);
}

// When a level has no row in its table, the operation gives up as a whole, logs one line naming
// the table and row, and changes nothing halfway.
TEST_F(GymManagerTest, AShortLevelTableAbandonsTheOperationWithOneNamedError) {
    // Leaves rows 0 to 9, so arm level 15 has nothing to read.
    data->dataIdlesArm.resize(10);
    SetLevels(G::MaleScrawny, T::Arm, 15, 15);
    StartGym();
    EXPECT_EQ(w.log.Count("dataIdlesArm has no row 15"), 1);
    EXPECT_DOUBLE_EQ(gm->moneyPlaying, 0);

    // The day is not used up when its money cannot be known.
    Prefs::_SetTimeDayGame(G::MaleScrawny, 45);
    const float day = Prefs::_GetDayGame(G::MaleScrawny);
    gm->ReceiveDayGame(false);
    EXPECT_FLOAT_EQ(Prefs::_GetDayGame(G::MaleScrawny), day);
    // The collected time stays as well, so the player can still claim the day later.
    EXPECT_FLOAT_EQ(Prefs::_GetTimeDayGame(G::MaleScrawny), 45);
    // Each attempt logs once: first the start, now the collection.
    EXPECT_EQ(w.log.Count("dataIdlesArm has no row 15"), 2);
}

// A daily item carries a typed reward and a separate number of diamonds, and the diamonds are
// granted whatever the type is.
TEST_F(GymManagerTest, DailyRewardItemsGrantTheirTypeAndTheirDiamonds) {
    StartGym();
    // Stops the income ticks, so the balance changes only through the rewards.
    boyChar->_waterPractice = false;
    auto post = [](const char* type, double reward, int diamonds) {
        DataItemDaily item;
        item.typeDay = type;
        item.reward = reward;
        item.rewardDiamond = diamonds;
        EventDispatcher::Instance()->PostEvent(EventID::OnUseItemDay, item);
    };
    const double money = Money();
    const int gems = Prefs::GetDiamondCurent(G::MaleScrawny);

    post("money", 2500, 3);
    EXPECT_DOUBLE_EQ(Money(), money + 2500);  // at once, not flying
    EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny), gems + 3);
    EXPECT_EQ(LastMessage(), "+2.5K");
    EXPECT_TRUE(w.log.Contains("=>UseItemDay money2500"));

    post("diamond", 7, 2);
    // 3 from the money item, then 7 as the reward and 2 beside it make 12.
    EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny), gems + 12);
    post("x2money", 0, 0);
    EXPECT_TRUE(gm->useX2Money);
    post("autotap", 0, 0);
    EXPECT_TRUE(gm->useAutotap);

    post("jackpot", 1e9, 1);
    EXPECT_EQ(w.log.Count("unknown reward type \"jackpot\""), 1);
    // The unknown type pays no money, yet its one diamond still arrives: 12 + 1 = 13.
    EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny), gems + 13);
    EXPECT_DOUBLE_EQ(Money(), money + 2500);
}

// Both ways of leaving, pausing the application and destroying the manager, must record the time.
// Coming back from a pause records nothing.
TEST_F(GymManagerTest, LeavingTheGymSavesTheStaminaClockAndTheExitTime) {
    StartGym();
    gm->OnApplicationPause(false);
    EXPECT_EQ(Prefs::DateTimeExit(), "");
    gm->OnApplicationPause(true);
    // The clock has not moved since the pause, so zero seconds away shows the exit time was just
    // written.
    EXPECT_EQ(Util::OfflineV2(Prefs::DateTimeExit()), 0);

    // Moves on so that the time saved by the pause is out of date and the destruction has to write
    // a new one.
    clock->Advance(600);
    const int now = Util::timeNow();
    eng::Destroy(gm->gameObject());
    w.Step(kFrame);
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_EQ(Prefs::_GetTimeStamina(G::MaleScrawny), now);
    // Would read 600 if the exit time from the pause were still in place.
    EXPECT_EQ(Util::OfflineV2(Prefs::DateTimeExit()), 0);
}

// A message that follows the last shown one too closely is dropped, not queued. The gap is
// measured in game time, so slowing the game lengthens the wait.
TEST_F(GymManagerTest, FloatingMessagesAreThrottledOnGameTime) {
    StartGym();
    gm->ShowText("one", 0, 0, 0);
    gm->ShowText("dropped", 0, 0, 0);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(LastMessage(), "one");

    eng::Time::SetTimeScale(0.5f);
    w.Advance(0.8f);  // 0.4 s of game time
    gm->ShowText("still dropped", 0, 0, 0);
    EXPECT_EQ(Messages(), 1);
    // Adds 0.15 s of game time, 0.55 s in all since the first message, and now the next one is
    // accepted.
    w.Advance(0.3f);
    gm->ShowText("two", 10, 20, 0);
    EXPECT_EQ(Messages(), 2);
    EXPECT_EQ(LastMessage(), "two");
    // Back to normal speed, so the waits below are again plain seconds.
    eng::Time::SetTimeScale(1.f);

    // Each rises 200 units, then goes away two seconds after it appeared.
    GameObject* second = messageAnchor->GetChild(1);
    w.Advance(1.1f);
    // Started at y = 20 and rose by 200.
    EXPECT_NEAR(second->transform.position().y, 220.f, 0.5f);
    w.Advance(1.f);
    // Now 2.1 s after the second message; the first, being older, has gone as well.
    EXPECT_EQ(Messages(), 0);
}

}  // namespace
}  // namespace ironpulse
