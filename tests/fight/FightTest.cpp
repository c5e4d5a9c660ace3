// The fight scene as a player meets it: blows by the meter's section, the impact, turns,
// the knock-out and the result, the prize and the ladder, the opponent's attacks and looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameStateManager.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Camera.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "fight/ClientFightingController.h"
#include "fight/FightingManager.h"
#include "fight/FighterLook.h"
#include "fight/OpponentFightingController.h"
#include "fight/SlapMeterController.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "platform/physics/BulletPhysics.h"
#include "scenes/Scenes.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using testing_support::kFrame;

// ---- Blows -------------------------------------------------------------------------------

TEST(FightBlowTest, TheSectionDecidesDamageAndAttackAndABlowNeverHeals) {
    using Kind = ClientFightingController::Blow::Kind;
    struct Case {
        ColorSection section;
        int power, damage;
        Kind kind;
    };
    const Case cases[] = {
        {ColorSection::Red, 137, 89, Kind::Weak},          {ColorSection::Orange, 137, 89, Kind::Weak},
        {ColorSection::Yellow, 137, 113, Kind::Normal},    {ColorSection::LightGreen, 137, 113, Kind::Strong},
        {ColorSection::Green, 137, 137, Kind::VeryStrong},
        // Below 48 a weak blow would take a negative amount, healing the opponent: it takes nothing.
        {ColorSection::Red, 30, 0, Kind::Weak},            {ColorSection::Yellow, 20, 0, Kind::Normal},
        {ColorSection::Green, 30, 30, Kind::VeryStrong},
    };
    for (const Case& c : cases) {
        const auto blow = ClientFightingController::BlowFor(c.section, c.power);
        EXPECT_EQ(blow.damage, c.damage) << TagOf(c.section) << " at power " << c.power;
        EXPECT_EQ(blow.kind, c.kind) << TagOf(c.section);
    }
}

TEST(FightBlowTest, BoardTagsAndHitNamesReadAsTheClipsAndTheBoardSpellThem) {
    EXPECT_EQ(SectionOfTag("LightGreen"), ColorSection::LightGreen);
    EXPECT_EQ(SectionOfTag("Untagged"), ColorSection::Green);
    EXPECT_EQ(ParseSection("lightgreen"), ColorSection::LightGreen);
    EXPECT_FALSE(ParseSection("blue"));
    EXPECT_EQ(ParseHitName("spceial4"), HitName::spceial4);
    EXPECT_EQ(ParseHitName("headbutt"), HitName::headbutt);
    EXPECT_FALSE(ParseHitName("special4"));
}

// ---- The fight scene -----------------------------------------------------------------------

// The real fight scene over the built-in tables, the boy at level 6 (687 hit points, power
// 137) against the ladder's position `position`.
class FightScene : public ::testing::Test {
protected:
    // A fresh world each time; `stage` is the saved body stage, `port` the simulation (the
    // null one when none is given), set before the scene is built as the game does.
    void Load(int position = 0, int charCurent = 0, int stage = 0, std::unique_ptr<eng::IPhysicsPort> port = nullptr) {
        Open(position, charCurent, stage, std::move(port));
        world->Step(kFrame);
        manager = FightingManager::Instance.get();
        player = ClientFightingController::Instance.get();
        rival = OpponentFightingController::Instance.get();
        meter = SlapMeterController::Instance.get();
        ASSERT_TRUE(manager && player && rival && meter);
    }
    // The same up to the first frame the fight is drawn in: the scene is there, its
    // components have not started yet.
    void Open(int position, int charCurent, int stage, std::unique_ptr<eng::IPhysicsPort> port = nullptr) {
        world.reset();
        world = std::make_unique<eng::World>();
        eng::World& w = *world;
        if (port) w.physics().SetPort(std::move(port));
        w.log.SetEcho(false);
        data = testing_support::LoadBuiltinTables(w);
        Prefs::CurrentLevelMuscle(stage);
        Prefs::CharCurent(charCurent);
        Prefs::CurrentCharLevel(6);
        Prefs::CurrentOpponentID(charCurent, position);
        Prefs::CurrentMoneyReward(250);
        Prefs::SetMoneyCurent(Gender(), 1000);
        GameContext context;
        RegisterScenes(w.scenes, context);
        w.scenes.LoadScene(kSceneFight);
        w.Step(kFrame);
        ASSERT_EQ(w.scenes.GetActiveScene()->buildIndex, kSceneFight);
    }
    G Gender() const { return Prefs::CharCurent() == 1 ? G::Female : G::MaleScrawny; }
    void Run(float seconds) { world->Advance(seconds, kFrame); }
    // The banner opens the first turn a little after the 3 s count-down.
    void UntilPlayersTurn() {
        for (int i = 0; i < 60 * 20 && !player->canAttack; ++i) world->Step(kFrame);
        ASSERT_TRUE(player->canAttack);
    }
    // The needle held where `angle` points (degrees, 0 straight up, positive to the left).
    void Needle(float angle) {
        meter->stopRotating();
        meter->pointerHolder->transform.localEulerAngles = {0, 0, angle};
    }

    std::unique_ptr<eng::World> world;
    RemoteFirebase* data = nullptr;
    FightingManager* manager = nullptr;
    ClientFightingController* player = nullptr;
    OpponentFightingController* rival = nullptr;
    SlapMeterController* meter = nullptr;
};

// On the narrowest canvas the two panels meet in the middle: the VS mark keeps off both, so
// neither health bar loses its end under it.
TEST_F(FightScene, TheVsMarkKeepsOffBothFightersPanels) {
    Load();
    auto rect = [&](const char* path) {
        eng::GameObject* g = world->FindByPath(std::string("Canvas/HUD/") + path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<eng::RectTransform>()->WorldRect() : eng::Rect{};
    };
    const eng::Rect vs = rect("VS");
    for (const char* panel : {"PlayerPanel", "OpponentPanel"}) {
        const eng::Rect p = rect(panel);
        EXPECT_FALSE(vs.xMin() < p.xMax() && p.xMin() < vs.xMax() && vs.yMin() < p.yMax() && p.yMin() < vs.yMax())
            << panel;
    }
}

TEST_F(FightScene, StatsComeFromTheCharacterLevelAndTheLadderRow) {
    Load(3);
    EXPECT_EQ(player->maxHealth, 687);
    EXPECT_EQ(player->powerPoint, 137);
    EXPECT_EQ(rival->maxHealth, 803);
    EXPECT_EQ(rival->powerPoint, 308);
    EXPECT_TRUE(data->isIngame);
    EXPECT_EQ(manager->textOpponentName->text, "Big Lou");
}

// The board's boxes are colliders under the HUD's rect transforms, made while the scene is
// built and placed by the layout after: both simulations' rays must find them where they show.
TEST_F(FightScene, TheNeedleReadsTheBoardSectionUnderItOnEitherSimulation) {
    const std::pair<float, ColorSection> cases[] = {
        {0, ColorSection::Green},       {5, ColorSection::Green},       {-12, ColorSection::LightGreen},
        {14, ColorSection::LightGreen}, {30, ColorSection::Yellow},     {-25, ColorSection::Yellow},
        {45, ColorSection::Orange},     {-50, ColorSection::Orange},    {70, ColorSection::Red},
        {-73, ColorSection::Red},       {88, ColorSection::Green},  // past the board: no section
    };
    for (const bool bullet : {false, true}) {
        Load(0, 0, 0, bullet ? eng::MakeBulletPhysics() : nullptr);
        for (auto [angle, section] : cases) {
            Needle(angle);
            EXPECT_EQ(meter->SectionUnderNeedle(), section)
                << "at " << angle << " degrees, " << (bullet ? "bullet" : "null");
        }
    }
}

TEST_F(FightScene, TheMeterSweepsEndToEndUntilATapStopsIt) {
    Load();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 150; ++i) {
        world->Step(kFrame);
        float z = meter->pointerHolder->transform.localEulerAngles.z;
        if (z > 180) z -= 360;
        lo = std::min(lo, z), hi = std::max(hi, z);
    }
    EXPECT_NEAR(lo, -73, 1);
    EXPECT_NEAR(hi, 73, 1);
    meter->getPlayerTapColorSection();
    const eng::Vector3 held = meter->pointerHolder->transform.localEulerAngles;
    Run(0.5f);
    EXPECT_EQ(meter->pointerHolder->transform.localEulerAngles.z, held.z);
    EXPECT_TRUE(meter->stoppingRotating);
}

TEST_F(FightScene, ABlowLandsOnItsClipsImpactAndTheTurnPassesToTheOpponent) {
    Load();
    EXPECT_FALSE(player->canAttack);
    player->Tap();  // during the count-down: nothing
    EXPECT_EQ(player->anim->currentState(), "Fight_Idle");
    UntilPlayersTurn();
    Needle(0);
    player->Tap();
    EXPECT_FALSE(player->canAttack);
    EXPECT_EQ(player->damage, 137);
    EXPECT_EQ(rival->healthPoint, 314);  // the clip has not reached its impact yet
    player->Tap();                       // a second tap before the impact strikes nothing more
    Run(1.f);
    EXPECT_EQ(rival->healthPoint, 177);
    EXPECT_EQ(rival->textHP->text, "177");
    EXPECT_EQ(rival->textHPLost->text, "-137");
    EXPECT_EQ(rival->anim->currentState().rfind("Hit", 0), 0u) << rival->anim->currentState();
    // About 1.8 s after the impact the opponent attacks by itself, with its power.
    Run(2.6f);
    EXPECT_EQ(player->healthPoint, 586);
    EXPECT_EQ(rival->attackTimes, 1);
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::WaitComplete);
    Run(2.f);
    EXPECT_TRUE(player->canAttack);
    EXPECT_TRUE(meter->gameObject()->activeSelf());
}

TEST_F(FightScene, DamageToExactlyZeroKnocksOutAndToOneHandsTheTurnOver) {
    Load();
    UntilPlayersTurn();
    player->canAttack = false;
    player->damage = rival->healthPoint - 1;
    player->HitOpponent(HitName::punch1);
    EXPECT_EQ(rival->healthPoint, 1);
    EXPECT_FALSE(rival->knockedOut);
    Run(1.9f);
    EXPECT_EQ(rival->attackTimes, 1);  // its turn came
    Run(3.f);
    player->canAttack = false;
    player->damage = 1;
    player->HitOpponent(HitName::kick2);
    EXPECT_EQ(rival->healthPoint, 0);
    EXPECT_TRUE(rival->knockedOut);
    EXPECT_TRUE(manager->fx_KO->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.7f);  // the knock-out in slow motion
    Run(3.f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FALSE(rival->canAttack);
    EXPECT_EQ(player->anim->currentState(), "Celebrate");
}

TEST_F(FightScene, TheOpponentsFourthAttackTakesAllThatIsLeft) {
    Load();
    player->healthPoint = 5000;
    player->maxHealth = 5000;
    for (int k = 0; k < 4; ++k) {
        rival->AutoAttack();
        EXPECT_EQ(rival->damage, k == 3 ? 5000 : 101) << "attack " << k + 1;
    }
}

TEST_F(FightScene, AStrongerOpponentKnocksThePlayerOutWithItsFirstBlow) {
    Load();
    rival->powerPoint = player->healthPoint;
    rival->AutoAttack();
    rival->HitOpponent(HitName::punch2);
    EXPECT_TRUE(player->knockedOut);
    Run(3.f + 1.2f);  // slow motion, then the lose popup after 1 s
    EXPECT_TRUE(manager->popupFightLose->activeSelf());
    EXPECT_FALSE(manager->canvasUI->activeSelf());
}

TEST_F(FightScene, NoTriggerRepeatsUntilItsPoolIsUsedUpByBothFighters) {
    Load();
    // The fighters take turns at the normal pool: four different blows, then it refills.
    std::set<std::string> blows;
    PlayerFightingController* const turns[] = {player, rival, player, rival};
    for (PlayerFightingController* f : turns) {
        f->AttackNormal();
        blows.insert(f->anim->currentState());
    }
    EXPECT_EQ(blows, (std::set<std::string>{"Kick1", "Kick2", "Kick3", "Headbutt"}));
    EXPECT_TRUE(manager->listAnimTriggerNormal.empty());
    player->AttackNormal();
    EXPECT_EQ(manager->listAnimTriggerNormal.size(), 3u);
    std::vector<std::string> none;
    const std::string fallback = PlayerFightingController::GetRandomAnimTrigger(none);
    EXPECT_TRUE(fallback == "Punch1" || fallback == "Punch2" || fallback == "Punch3") << fallback;
}

TEST_F(FightScene, TheHealthBarTurnsYellowBelowHalfAndStaysYellowWithItsRedBarTrailing) {
    Load();
    const eng::Color green = rival->fillHP->color;
    player->damage = 100;
    player->HitOpponent(HitName::punch1);
    Run(0.3f);
    EXPECT_LT(rival->fillHP->fillAmount, rival->fillHPRed->fillAmount);  // the red bar waits
    Run(1.f);
    EXPECT_NEAR(rival->fillHP->fillAmount, 214.f / 314.f, 1e-4);
    EXPECT_NEAR(rival->fillHPRed->fillAmount, rival->fillHP->fillAmount, 1e-4);
    EXPECT_EQ(rival->fillHP->color.r, green.r);
    player->damage = 70;
    player->HitOpponent(HitName::punch1);
    Run(0.6f);
    const eng::Color yellow = rival->fillHP->color;
    EXPECT_NE(yellow.r, green.r);
    rival->fillHP->fillAmount = 1;
    Run(0.1f);
    EXPECT_EQ(rival->fillHP->color.r, yellow.r);
}

// ---- The prize and the ladder --------------------------------------------------------------

TEST_F(FightScene, AWinMovesTheLadderOnByOneOrMarksTheLadderWonAtItsEnd) {
    struct Case {
        int saved, position, winAll;
    };
    // Positions saved outside the ladder are brought onto it before the step.
    const Case cases[] = {{0, 1, 0}, {13, 14, 0}, {14, 14, 1}, {20, 14, 1}, {-3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved position " + std::to_string(c.saved));
        Load(c.saved);
        manager->ReceiveReward(1);
        EXPECT_EQ(Prefs::CurrentOpponentID(0), c.position);
        EXPECT_EQ(Prefs::IsWinAllOpponent(), c.winAll);
        EXPECT_EQ(Prefs::GetMoneyCurent(G::MaleScrawny), 1250);
        EXPECT_TRUE(data->isFightWin);
    }
}

TEST_F(FightScene, ThePrizeIsPaidOnceWhateverOrderTheButtonsAndTheVideoComeIn) {
    Load();
    manager->OnCloseAds();        // a video closed early: nothing
    EXPECT_EQ(Prefs::GetMoneyCurent(G::MaleScrawny), 1000);
    manager->OnCompliteAdsWin();  // its reward: five times
    manager->OnCloseAds();
    manager->OnClickBack();       // and the claim under the overlay: nothing more
    manager->ReceiveReward(5);
    EXPECT_EQ(Prefs::GetMoneyCurent(G::MaleScrawny), 2250);
    EXPECT_EQ(Prefs::CurrentOpponentID(0), 1);
    EXPECT_TRUE(manager->goLoading->activeSelf());
    Run(0.6f);
    ASSERT_NE(world->scenes.GetActiveScene(), nullptr);
}

TEST_F(FightScene, APrizeThatIsNoAmountPaysNothingButTheLadderStillMoves) {
    for (float prize : {-50.f, std::nanf("")}) {
        Load();
        world->prefs().SetFloat("CurrentMoneyReward", prize);
        manager->ReceiveReward(5);
        EXPECT_EQ(Prefs::GetMoneyCurent(G::MaleScrawny), 1000) << prize;
        EXPECT_EQ(Prefs::CurrentOpponentID(0), 1);
    }
}

TEST_F(FightScene, ALossLeavesMoneyAndLadderAndItsVideoOnlySetsTheFlag) {
    Load(2);
    manager->OnCompliteAdsLose();
    EXPECT_TRUE(data->isFightLose);
    EXPECT_FALSE(data->isFightWin);
    EXPECT_EQ(Prefs::GetMoneyCurent(G::MaleScrawny), 1000);
    EXPECT_EQ(Prefs::CurrentOpponentID(0), 2);
}

// ---- Count-down, messages, tuning ------------------------------------------------------------

TEST_F(FightScene, TheCountDownShowsThreeTwoOneASecondEachAndHides) {
    Load();
    eng::GameObject* countDown = world->FindByPath("Canvas/CountDown");
    auto* digit = world->FindByPath("Canvas/CountDown/Digit")->GetComponent<eng::Text>();
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 4; ++i) {
        if (countDown->activeSelf() && (shown.empty() || shown.back() != digit->text)) shown.push_back(digit->text);
        world->Step(kFrame);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(countDown->activeSelf());
}

TEST_F(FightScene, OnlyTheFirstOfTwoQuickMessagesShows) {
    Load();
    const int before = manager->tfText->childCount();
    manager->ShowText("No video available", {});
    Run(0.2f);
    manager->ShowText("No video available", {});
    EXPECT_EQ(manager->tfText->childCount(), before + 1);
    Run(0.4f);
    manager->ShowText("again", {});
    EXPECT_EQ(manager->tfText->childCount(), before + 2);
    Run(2.5f);
    EXPECT_EQ(manager->tfText->childCount(), before);  // each goes 1 s after it rose
}

TEST_F(FightScene, TheTuningButtonsChangeTheSweepAndShowItRounded) {
    Load();
    manager->OnClickIncreaseSpeed();
    EXPECT_EQ(manager->textRotateSpeed->text, "1.00");
    for (int i = 0; i < 12; ++i) manager->OnClickDecreaseSpeed();
    EXPECT_EQ(manager->textRotateSpeed->text, "-0.20");
    // The needle keeps sweeping at a sweep of no time.
    meter->Appear();
    Run(0.5f);
    EXPECT_FALSE(meter->stoppingRotating);
}

// ---- Looks -----------------------------------------------------------------------------------

TEST(FighterLookTest, OpponentLooksFollowTheLadderRecord) {
    DataOpponent r;
    r.skinID = 2, r.hairID = 3, r.beardID = 0;
    OpponentLookIndexes m = OpponentLookOf(r, 12, false, 5);
    EXPECT_EQ(m.skin, 1);
    EXPECT_EQ(m.hair, 1);
    EXPECT_EQ(m.outfit, 2);
    EXPECT_EQ(m.beard, -1);
    r.beardID = 3;
    EXPECT_EQ(OpponentLookOf(r, 12, false, 5).beard, 2);
    OpponentLookIndexes f = OpponentLookOf(r, 3, true, 5);
    EXPECT_EQ(f.hair, 2);
    EXPECT_EQ(f.beard, -1);
}

TEST(FighterLookTest, IndexesOutsideTheListsAreBroughtInWithALogLine) {
    eng::World w;
    w.log.SetEcho(false);
    EXPECT_EQ(FighterLook::Checked(7, 3, "skin texture"), 2);
    EXPECT_EQ(FighterLook::Checked(-1, 3, "hair"), 0);
    EXPECT_EQ(FighterLook::Checked(1, 3, "hair"), 1);
    EXPECT_EQ(FighterLook::Checked(0, 0, "beard"), -1);
    EXPECT_TRUE(w.log.Contains("skin texture 7 is outside 0..2"));
}

TEST_F(FightScene, FightersWearTheirBodyStageAndSkinAndTheOpponentItsBeard) {
    struct Case {
        int charCurent, stage, position, playerMesh, playerSkin, rivalMesh, rivalBeard;
    };
    // Ladder rows 1 and 4 (0-based): beardID 1 and 3.
    const Case cases[] = {
        {0, 2, 1, 2, 1, 2, 0},   // the boy: mesh = stage
        {0, 4, 3, 4, 2, 4, 2},
        {1, 2, 1, 2, 1, 2, -1},  // the girl: mesh = 4 - stage, no beards
        {1, 0, 3, 4, 2, 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gender " + std::to_string(c.charCurent) + " stage " + std::to_string(c.stage));
        Load(c.position, c.charCurent, c.stage);
        EXPECT_EQ(player->look->meshShown, c.playerMesh);
        EXPECT_EQ(player->look->skinShown, c.playerSkin);
        EXPECT_EQ(rival->look->meshShown, c.rivalMesh);
        EXPECT_EQ(rival->look->beardShown, c.rivalBeard);
        EXPECT_EQ(rival->look->outfitTexture, c.position % 5);
        ASSERT_NE(rival->look->portrait, nullptr);
        EXPECT_EQ(rival->look->portrait->beardShown, c.rivalBeard) << "the HUD portrait wears the same beard";
        EXPECT_EQ(player->look->portrait->meshShown, c.playerMesh) << "the player's portrait, the same body";
    }
}

// The first frame drawn of the fight shows both fighters dressed as they fight: hair, outfit,
// body and beard then are what they wear once the match is under way, and what their HUD
// portraits wear.
TEST_F(FightScene, TheFirstDrawnFrameShowsBothFightersDressed) {
    auto worn = [](const FighterLook& look) {
        std::vector<std::string> out;
        if (look.equipment)
            for (const Item& item : look.equipment->equippedItems) out.push_back(item.Slug);
        out.push_back("body " + std::to_string(look.meshShown) + " skin " + std::to_string(look.skinShown) + " beard " +
                      std::to_string(look.beardShown));
        return out;
    };
    for (const int charCurent : {0, 1}) {
        SCOPED_TRACE(charCurent ? "the girl" : "the boy");
        Open(1, charCurent, 2);
        std::vector<const FighterLook*> fighters;
        for (const char* who : {"Player", "Opponent"}) {
            const eng::GameObject* g = world->FindByPath(std::string(charCurent ? "Fighters/Female/" : "Fighters/Male/") + who);
            fighters.push_back(g ? g->GetComponent<FighterLook>() : nullptr);
            ASSERT_TRUE(fighters.back() && fighters.back()->portrait) << who;
        }
        std::vector<std::vector<std::string>> first;
        for (const FighterLook* f : fighters) {
            first.push_back(worn(*f));
            EXPECT_EQ(first.back()[2].rfind("hair_", 0), 0u) << "bald: " << first.back()[2];
            EXPECT_EQ(worn(*f->portrait), first.back()) << "the portrait's first picture is not of the fighter";
        }
        // The panels show both fighters' health and power from that frame on too.
        auto panels = [&] {
            std::vector<std::string> out;
            for (const char* panel : {"PlayerPanel", "OpponentPanel"})
                for (const eng::Text* t : world->FindByPath(std::string("Canvas/HUD/") + panel)->GetComponentsInChildren<eng::Text>())
                    out.push_back(t->gameObject()->name + " " + t->text);
            return out;
        };
        const auto firstPanels = panels();
        Run(0.5f);
        EXPECT_EQ(firstPanels, panels()) << "the panels filled in only after the first frame";
        for (std::size_t k = 0; k < fighters.size(); ++k) {
            EXPECT_EQ(first[k], worn(*fighters[k])) << "dressed only after the first frame";
            EXPECT_EQ(worn(*fighters[k]->portrait), first[k]) << "the portrait is not dressed as the fighter";
        }
    }
}

// The opponent's HUD portrait is that opponent's own figure, dressed as the fighter is: after
// a win moves the ladder on, the next fight's portrait shows the next opponent's looks.
TEST_F(FightScene, TheRivalsPortraitShowsTheCurrentOpponentAfterTheLadderMovesOn) {
    Load(0, 0, 2);
    auto portraitOf = [&](const std::string& panel) -> const FighterLook* {
        const eng::GameObject* avatar = world->FindByPath("Canvas/HUD/" + panel + "/AvatarMale/Figure");
        const auto* view = avatar ? avatar->GetComponent<eng::FigureView>() : nullptr;
        if (!view || !view->cached || !view->camera || !view->camera->root) return nullptr;
        EXPECT_TRUE(view->camera->root->activeInHierarchy());
        // Head and shoulders at ease in the gym's daylight, not on guard under the arena's spots.
        EXPECT_EQ(view->camera->root->GetComponent<eng::Animator>()->currentState(), "idle");
        const eng::Light* light = view->camera->light.get();
        EXPECT_TRUE(light && light != eng::Light::main() && light->ambientGround.r > eng::Light::main()->ambientGround.r);
        return view->camera->root->GetComponent<FighterLook>();
    };
    auto expectLooksOf = [&](const FighterLook* p, int position) {
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p, rival->look.get()) << "a figure of its own, not the fighter in the ring";
        const OpponentLookIndexes want = OpponentLookOf(manager->dataOpponents[static_cast<std::size_t>(position)],
                                                       position, false, 5);
        EXPECT_EQ(p->skinShown, want.skin);
        EXPECT_EQ(p->hairShown, want.hair);
        EXPECT_EQ(p->outfitTexture, want.outfit);
        EXPECT_EQ(p->beardShown, want.beard);
        EXPECT_EQ(p->meshShown, 2) << "at the player's body stage";
    };
    const FighterLook* first = portraitOf("OpponentPanel");
    expectLooksOf(first, 0);
    const int firstLooks[] = {first->skinShown, first->hairShown, first->outfitTexture, first->beardShown};
    EXPECT_EQ(portraitOf("PlayerPanel")->meshShown, player->look->meshShown);

    manager->ReceiveReward(1);
    ASSERT_EQ(Prefs::CurrentOpponentID(0), 1);
    world->scenes.LoadScene(kSceneFight);
    world->Step(kFrame);
    world->Step(kFrame);
    manager = FightingManager::Instance.get();
    rival = OpponentFightingController::Instance.get();
    const FighterLook* next = portraitOf("OpponentPanel");
    expectLooksOf(next, 1);
    const int nextLooks[] = {next->skinShown, next->hairShown, next->outfitTexture, next->beardShown};
    EXPECT_FALSE(std::equal(std::begin(firstLooks), std::end(firstLooks), std::begin(nextLooks)))
        << "the second opponent looks like the first";
    // The other gender's portraits are hidden with their panels' avatars: their figures rest.
    const eng::GameObject* girlAvatar = world->FindByPath("Canvas/HUD/OpponentPanel/AvatarFemale/Figure");
    ASSERT_NE(girlAvatar, nullptr);
    EXPECT_FALSE(girlAvatar->GetComponent<eng::FigureView>()->camera->root->activeInHierarchy());
}

TEST(FighterLookTest, AGirlWithFourBodyMeshesCountsHerStagesFromTheLast) {
    eng::World w;
    w.log.SetEcho(false);
    Prefs::CharCurent(1);
    Prefs::CurrentLevelMuscle(2);
    auto* look = eng::GameObject::Create("Figure")->AddComponent<FighterLook>();
    look->gender = G::Female;
    look->listSkinnedMesh = {3, 2, 1, 0};
    look->listSkinTexture = {eng::Color::white(), eng::Color::white(), eng::Color::white()};
    DressClientFigure(*look);
    EXPECT_EQ(look->meshShown, 1);
    DressOpponentFigure(*look, {0, 0, 0, -1}, true);
    EXPECT_EQ(look->meshShown, 1);
}

}  // namespace
}  // namespace ironpulse
