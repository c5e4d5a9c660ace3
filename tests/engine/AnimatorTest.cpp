// The animator record the fighters and panels drive: trigger and bool transitions,
// non-looping states that hand over or hold their last pose, speed and time scale.
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

struct AnimatorTest : ::testing::Test {
    World w;
    Animator* anim = nullptr;

    void SetUp() override {
        anim = GameObject::Create("Fighter")->AddComponent<Animator>();
        anim->AddState("idle", 1.f, true);
        anim->AddState("punch", 0.5f, false, "idle");
        anim->AddState("ko", 1.f, false);
        anim->transitions.push_back({"idle", "punch", "Punch", "", true});
        anim->transitions.push_back({"", "ko", "", "dead", true});
        w.Step(1.f / 60);  // Start enters the first state
    }
};

TEST_F(AnimatorTest, TriggerPlaysANonLoopingStateThatHandsBackToIdle) {
    EXPECT_EQ(anim->currentState(), "idle");
    anim->SetTrigger("Punch");
    EXPECT_EQ(anim->currentState(), "punch");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
    EXPECT_FALSE(anim->IsTriggerSet("Punch"));  // used up by the transition

    w.Advance(0.25f);
    EXPECT_EQ(anim->currentState(), "punch");
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);

    // Set while no transition takes it: it waits and fires once back in idle.
    anim->SetTrigger("Punch");
    EXPECT_TRUE(anim->IsTriggerSet("Punch"));
    w.Advance(0.3f);
    EXPECT_EQ(anim->currentState(), "punch");
    EXPECT_FALSE(anim->IsTriggerSet("Punch"));
    w.Advance(0.6f);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_GT(anim->normalizedTime(), 0);
}

TEST_F(AnimatorTest, NonLoopingStateWithoutFollowerHoldsItsLastFrame) {
    anim->SetBool("dead", true);
    EXPECT_EQ(anim->currentState(), "ko");
    w.Advance(2.f);
    EXPECT_EQ(anim->currentState(), "ko");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    anim->SetTrigger("Punch");  // only from idle
    w.Advance(0.1f);
    EXPECT_EQ(anim->currentState(), "ko");
}

struct SpeedCase {
    float speed;
    float timeScale;
    bool enabled;
    float expected;  // normalised time of the looping idle after 0.5 s
};

class AnimatorSpeed : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeed, TimeAdvancesBySpeedAndGameTime) {
    const SpeedCase& c = GetParam();
    anim->Play("idle");
    anim->speed = c.speed;
    anim->SetEnabled(c.enabled);
    w.time.timeScale = c.timeScale;
    w.Advance(0.5f);
    EXPECT_NEAR(anim->normalizedTime(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeed,
                         ::testing::Values(SpeedCase{1, 1, true, 0.5f}, SpeedCase{3, 1, true, 1.5f},
                                           SpeedCase{1, 0.5f, true, 0.25f}, SpeedCase{1, 0, true, 0},
                                           SpeedCase{1, 1, false, 0}));

}  // namespace
