// The slap duel's fighters in a small fixture: what a stop deals, the variants of the blows,
// the hit taken, the finishing blow and the turns that follow the reactions.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "fight/ClientFightController.h"
#include "fight/OpponentFightController.h"

namespace ironpulse {
namespace {

constexpr float kFrame = 1 / 60.f;

// Two fighters with 100 hit points each are wired as each other's target, and the tests drive the
// duel by hand. They call the punch, the impact (hitEnemy) and the end of a reaction (doneStun)
// directly, then advance the world for whatever is delayed. Results are read from the hit points,
// the labels and the animator's triggers.
class SlapDuelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        // Make fills the two text pointers through its reference parameter. The targets are set
        // before the first step, and the start delays are cleared after it, so the tests need not
        // wait for the duel to open.
        player = Make<ClientFightController>("Player", playerHp);
        opponent = Make<OpponentFightController>("Opponent", opponentHp);
        player->target = opponent;
        opponent->target = player;
        player->damage = 20;
        world.Step(kFrame);
        player->isStartGameDelay = opponent->isStartGameDelay = false;
    }
    template <class F>
    F* Make(const std::string& name, eng::Text*& hp) {
        eng::GameObject* g = eng::GameObject::Create(name);
        // The object stays inactive while its animator and labels are attached, so that code run
        // on activation finds the fields already set.
        g->SetActive(false);
        auto* anim = g->AddComponent<eng::Animator>();
        auto* f = g->AddComponent<F>();
        f->anim = anim;
        hp = eng::GameObject::Create("textHP", g)->AddComponent<eng::Text>();
        f->hpTxt = hp;
        f->hpLostTxt = eng::GameObject::Create("textHPLost", g)->AddComponent<eng::Text>();
        f->switchCameraTime = 0.2f;
        g->SetActive(true);
        return f;
    }
    // The trigger the fighter's animator was last given among `names`.
    static std::string Fired(const PlayerFightController* f, std::initializer_list<const char*> names) {
        // With several triggers set, the order of the list decides which is returned, not which
        // was set last. Nothing is cleared here, so a caller that punches repeatedly must reset
        // the trigger itself. An empty string means none was set.
        for (const char* n : names)
            if (f->anim->IsTriggerSet(n)) return n;
        return "";
    }

    eng::World world;
    eng::Text* playerHp = nullptr;
    eng::Text* opponentHp = nullptr;
    ClientFightController* player = nullptr;
    OpponentFightController* opponent = nullptr;
};

TEST(SlapDuelStops, RedIsTheBestStopAndGreenTheWeakest) {
    using A = ClientFightController::Stop::Attack;
    struct Case {
        ColorSection section;
        float multiplier;
        A attack;
    };
    // The multipliers fall by 0.05 from section to section, with yellow leaving the damage
    // unchanged. A base of 20 gives 22 on red and 18 on green.
    const Case cases[] = {{ColorSection::Red, 1.1f, A::Crit},         {ColorSection::Orange, 1.05f, A::Strong},
                          {ColorSection::Yellow, 1.0f, A::Strong},    {ColorSection::LightGreen, 0.95f, A::Normal},
                          {ColorSection::Green, 0.9f, A::Normal}};
    for (const Case& c : cases) {
        const auto stop = ClientFightController::StopFor(c.section);
        EXPECT_FLOAT_EQ(stop.multiplier, c.multiplier) << TagOf(c.section);
        EXPECT_EQ(stop.attack, c.attack) << TagOf(c.section);
    }
}

TEST_F(SlapDuelTest, StrongPunchesAlwaysTakeTurnsAndCriticalOnesMostlyDo) {
    // Starts empty so that the first punch may be either variant.
    std::string last;
    for (int i = 0; i < 20; ++i) {
        player->strongPunch();
        const std::string now = Fired(player, {"StrongPunch1", "StrongPunch2"});
        ASSERT_FALSE(now.empty());
        EXPECT_NE(now, last) << "strong punch " << i;
        // Without the reset, StrongPunch1 would stay set and hide a later StrongPunch2.
        player->anim->ResetTrigger(now);
        last = now;
    }
    for (int i = 0; i < 20; ++i) {
        player->critPunch();
        const std::string now = Fired(player, {"CritPunch1", "CritPunch2"});
        ASSERT_FALSE(now.empty());
        // Critical punches may repeat, so only the agreement is checked: the digit ending the
        // trigger, 2 for CritPunch2, must be the variant the fighter remembers.
        EXPECT_EQ(now.back() - '0', player->lastCrit);
        player->anim->ResetTrigger(now);
    }
}

TEST_F(SlapDuelTest, AHitRoundsTheHitPointsLabelsTheDamageAndCountsTheNumberDown) {
    // 100 less 12.4 is 87.6, which is kept as 88, and the label shows the loss as 12.
    opponent->getHit(HitInfo::critPunch1, 12.4f);
    EXPECT_FLOAT_EQ(opponent->healthPoint, 88);
    EXPECT_EQ(opponent->hpLostTxt->text, "-12");
    EXPECT_TRUE(opponent->isStunned);
    EXPECT_EQ(Fired(opponent, {"CritHit1", "CritHit2", "StrongHit"}), "CritHit1");
    world.Step(kFrame);
    EXPECT_NE(opponentHp->text, "88") << "the number counts down over 30 steps";
    // At 60 frames a second a wait of 0.02 s can take two frames, so 30 of them can last about 1 s
    // instead of 0.6 s.
    world.Advance(1.2f);  // 30 steps 0.02 s apart, each at least a frame
    EXPECT_EQ(opponentHp->text, "88");
    // More than is left: the label says what was left, and the fighter is down.
    opponent->getHit(HitInfo::leftNormalPunch, 500);
    EXPECT_EQ(opponent->hpLostTxt->text, "-88");
    EXPECT_FLOAT_EQ(opponent->healthPoint, 0);
    EXPECT_TRUE(opponent->isDead);
    EXPECT_EQ(Fired(opponent, {"KnockNormalLeft", "NormalHitLeft"}), "KnockNormalLeft");
}

// The finish is decided on the plain damage: 20 covers the 19 left, so the opponent is marked
// before the blow lands. The impact then deals 20 * 0.9 = 18, which alone would leave 1 hit point.
// The mark is what brings the health to 0 and selects the knock-down instead of the ordinary hit.
TEST_F(SlapDuelTest, TheFinishingBlowMarksTheOpponentDownBeforeTheImpactAndEndsTheDuel) {
    opponent->healthPoint = 19;  // within the player's unmultiplied 20
    player->damageMultiplier = 0.9f;  // a green stop: 18, one short
    player->lastHitSlowMotion(HitInfo::rightNormalPunch);
    EXPECT_TRUE(opponent->isDead);
    world.Advance(0.12f);
    EXPECT_NEAR(world.time.timeScale, 0.1f, 1e-6f) << "slow motion just before the impact";
    player->hitEnemy(HitInfo::rightNormalPunch);
    EXPECT_EQ(opponent->hpLostTxt->text, "-18") << "the impact still deals the stop's damage";
    EXPECT_FLOAT_EQ(opponent->healthPoint, 0) << "and the marked fighter goes down with it";
    EXPECT_EQ(Fired(opponent, {"KnockNormalRight", "NormalHitRight"}), "KnockNormalRight");
    world.Advance(1.f);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.f);
    world.Advance(2.f);
    EXPECT_TRUE(player->anim->IsTriggerSet("Win"));
}

TEST_F(SlapDuelTest, AfterEachReactionTheOneStruckStrikesBack) {
    // Cleared first, so that the true at the end can only come from the turn being handed back.
    player->canAttack = false;
    opponent->getHit(HitInfo::leftNormalPunch, 10);
    opponent->doneStun();  // the reaction is over: the opponent's turn
    // The hand-over takes 0.5 s plus the 0.2 s camera switch set in Make, and 0.05 s is added as a
    // margin.
    world.Advance(0.5f + 0.2f + 0.05f);
    // The opponent strikes by itself when its turn comes, whereas the player is only allowed to
    // attack.
    EXPECT_TRUE(opponent->isHitting);
    EXPECT_FALSE(Fired(opponent, {"StrongPunch1", "StrongPunch2", "NormalPunchLeft", "NormalPunchRight"}).empty());
    EXPECT_FALSE(player->canAttack);
    // Its impact lands on the player within its damage range, and the player's reaction hands back.
    opponent->damageMin = opponent->damageMax = 9;
    // Equal limits fix the damage at 9, and the checks below allow one point more.
    opponent->hitEnemy(HitInfo::rightNormalPunch);
    EXPECT_GE(player->healthPoint, 100 - 10);
    EXPECT_LE(player->healthPoint, 100 - 9);
    player->doneStun();
    world.Advance(0.5f + 0.2f + 0.05f);
    EXPECT_TRUE(player->canAttack);
}

}  // namespace
}  // namespace ironpulse
