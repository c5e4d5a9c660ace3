// Clips sampled into the bones at the animator's state and time: poses between keys,
// a stopped animator holding its pose, events sent once for every time they are passed,
// and a copied character driving its own bones.
#include <gtest/gtest.h>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace eng;

// Poses a two-bone character from a clip and checks bone angles, root height and the events sent
// along the way. Tests set the animator's state and time with Play, then either call Apply for the
// pose at that moment or let the world run frames, in which the player poses the bones and sends
// events by itself. The receiver sits on the same object as the player and keeps event names in
// order of arrival, so a missing, repeated or misplaced event shows up in one comparison.
class EventLog : public Behaviour<EventLog>, public AnimationEventReceiver {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override { seen.push_back(e.name); }
};

// Each row of rotations is one key time and each column one bone, in the order of the bone list.
// The first and last keys are equal, so the loop closes without a jump; the middle key turns Hips
// by 90, raises Arm by 60 and lowers the root to 0.5.
ClipPtr Swing() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Swing";
    c->length = 1;
    c->bones = {"Hips", "Arm"};
    c->times = {0, 0.5f, 1};
    const Quaternion none{}, turn = Quaternion::Euler({0, 90, 0}), raise = Quaternion::Euler({0, 0, 60});
    c->rotations = {{none, none}, {turn, raise}, {none, none}};
    c->rootPositions = {{0, 1, 0}, {0, 0.5f, 0}, {0, 1, 0}};
    c->events = {{"Hit", 0.25f}, {"Rep", 0.5f}};
    return c;
}

struct Rig {
    GameObject* character;
    Animator* anim;
    SkeletalAnimation* player;
    EventLog* log;
};

// Needs a World to exist already, as the tests create one first. The child objects carry the
// clip's bone names, and "Idle" is left without a clip on purpose, for the event test.
Rig MakeRig() {
    Rig r;
    r.character = GameObject::Create("Character");
    GameObject* hips = GameObject::Create("Hips", r.character);
    GameObject::Create("Arm", hips);
    r.anim = r.character->AddComponent<Animator>();
    r.anim->AddState("Swing", 1);
    r.anim->AddState("Idle", 1);
    r.player = r.character->AddComponent<SkeletalAnimation>();
    r.player->animator = r.anim;
    r.player->clips = {Swing()};
    r.log = r.character->AddComponent<EventLog>();
    return r;
}

TEST(Quaternion, EulerRoundTripsAndAgreesWithTheTransform) {
    World w;
    GameObject* g = GameObject::Create("G");
    for (Vector3 e : {Vector3{30, 40, 50}, Vector3{-80, 170, 10}, Vector3{89, -20, 95}, Vector3{0, 0, 0}}) {
        const Quaternion q = Quaternion::Euler(e);
        g->transform.localEulerAngles = q.eulerAngles();
        // Compares where a point lands, not the angles, because different Euler angles can
        // describe the same rotation. The point lies off every axis, so a turn about any of them
        // moves it.
        const Vector3 back = g->transform.TransformPoint({0.3f, 0.5f, 0.8f});
        g->transform.localEulerAngles = e;
        const Vector3 want = g->transform.TransformPoint({0.3f, 0.5f, 0.8f});
        EXPECT_NEAR(Vector3::Distance(back, want), 0, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(SkeletalAnimation, BonesTakeThePoseBetweenKeys) {
    World w;
    Rig r = MakeRig();
    // Time 0.25 is halfway between the keys at 0 and 0.5, so the values are halfway too: Arm 30 of
    // 60, Hips 45 of 90, height 0.75 between 1 and 0.5.
    r.anim->Play("Swing", -1, 0.25f);
    r.player->Apply();
    GameObject* arm = r.character->Find("Hips/Arm");
    EXPECT_NEAR(arm->transform.localEulerAngles.z, 30, 1e-4f);
    EXPECT_NEAR(r.character->Find("Hips")->transform.localEulerAngles.y, 45, 1e-4f);
    EXPECT_NEAR(r.character->Find("Hips")->transform.localPosition.y, 0.75f, 1e-5f);
    r.anim->Play("Swing", -1, 1.5f);  // a loop wraps
    r.player->Apply();
    EXPECT_NEAR(arm->transform.localEulerAngles.z, 60, 1e-4f);
}

TEST(SkeletalAnimation, AStoppedAnimatorHoldsItsPose) {
    World w;
    Rig r = MakeRig();
    r.anim->Play("Swing", -1, 0.5f);
    // The time stays exactly on the "Rep" event at 0.5. Standing on an event for a whole second
    // must not send it, while the frames still write the pose without a call to Apply.
    r.anim->speed = 0;
    w.Advance(1.0f);
    EXPECT_NEAR(r.character->Find("Hips/Arm")->transform.localEulerAngles.z, 60, 1e-4f);
    EXPECT_TRUE(r.log->seen.empty());
}

TEST(SkeletalAnimation, ASwitchedOffAnimatorLeavesTheBonesToOthers) {
    World w;
    Rig r = MakeRig();
    r.anim->Play("Swing", -1, 0.1f);
    w.Advance(0.1f);
    r.anim->SetEnabled(false);
    GameObject* arm = r.character->Find("Hips/Arm");
    arm->transform.localEulerAngles = {0, 0, -25};  // a body holding it now
    r.log->seen.clear();
    // Had the animator kept running, its time would have gone from about 0.2 to 0.7, changing the
    // arm and passing both events.
    w.Advance(0.5f);
    EXPECT_NEAR(arm->transform.localEulerAngles.z, -25, 1e-6f);
    EXPECT_TRUE(r.log->seen.empty()) << "events of a switched-off animator";
}

TEST(SkeletalAnimation, EventsAreSentOnceForEveryTimeTheyArePassed) {
    World w;
    Rig r = MakeRig();
    r.anim->Play("Swing");
    w.Step(1.f / 60);
    w.Advance(0.4f);
    EXPECT_EQ(r.log->seen, (std::vector<std::string>{"Hit"}));
    w.Advance(0.2f);
    EXPECT_EQ(r.log->seen, (std::vector<std::string>{"Hit", "Rep"}));
    // Over two loops in one long frame (0.62 -> 3.02): each event of each loop, in order.
    r.log->seen.clear();
    r.anim->speed = 8;
    // One step of 0.3 at speed 8 moves the time by 2.4, past 1.25, 1.5, 2.25 and 2.5, which makes
    // four events.
    w.Step(0.3f);
    r.anim->speed = 1;
    EXPECT_EQ(r.log->seen, (std::vector<std::string>{"Hit", "Rep", "Hit", "Rep"}));
    // A state with no clip, or a new state, sends nothing.
    r.log->seen.clear();
    r.anim->Play("Idle");
    w.Advance(0.5f);
    // Starts short of "Hit", and one frame brings it to about 0.217, still before 0.25. The jump
    // from the Idle state must not count as passing anything.
    r.anim->Play("Swing", -1, 0.2f);
    w.Step(1.f / 60);
    EXPECT_TRUE(r.log->seen.empty());
}

TEST(SkeletalAnimation, ACopyDrivesItsOwnBones) {
    World w;
    Rig r = MakeRig();
    r.anim->Play("Swing", -1, 0.25f);
    r.player->Apply();
    // The original has already posed its bones when it is copied. A copy still reading the first
    // animator would show 30 instead of 60, and one still writing to the first character's bones
    // would push the original to 60.
    GameObject* copy = Instantiate(r.character);
    auto* copyAnim = copy->GetComponent<Animator>();
    copyAnim->Play("Swing", -1, 0.5f);
    copy->GetComponent<SkeletalAnimation>()->Apply();
    EXPECT_NEAR(copy->Find("Hips/Arm")->transform.localEulerAngles.z, 60, 1e-4f);
    EXPECT_NEAR(r.character->Find("Hips/Arm")->transform.localEulerAngles.z, 30, 1e-4f);
}

}  // namespace
