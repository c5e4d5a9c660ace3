// The training character, its tap input and the camera rig, on the gym world the
// scene builder makes, driven by the real game manager: what counts as a tap, the
// animation names, the weight props, the body stages and outfits, the drag and zoom
// of the rig, and the figure art that has to show all of it.
#include "gym/BaseCharacter.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "gym/CameraFraming.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gym/CameraManager.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/ObjectPool.h"
#include "gym/PlayerController.h"
#include "gym/Tether.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "manage/ShopActions.h"
#include "platform/sdl/FrontEnd.h"
#include "scenes/GymCharacters.h"
#include "engine/SkinnedMeshRenderer.h"
#include "art/character/FigurePose.h"
#include "art/character/MeshBuilder.h"
#include "ui/UIController.h"
#include "support/HudTestSupport.h"

#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
// Plays the gym on simulated time: Boot fills the save, builds both characters and starts the game
// manager, and then a test queues pointer input, posts events or calls the character, steps the
// world and reads the result from the save, the worn slots, the animator or the rig. Until Boot
// has run, gm, ui and tapFx are null and gym is empty, so every fixture test calls it, directly or
// through Check, before using them. The pose test needs no world, and the screenshot test compares
// rendered files. All input is paced by this frame length.
constexpr float kFrame = 1.f / 60.f;

// Counts the tap achievement posts.
struct AchievementProbe {
    int taps = 0;
    // Adds the posted amount instead of counting posts, so a single post with values 2 would read
    // as two taps. Other achievement ids are ignored.
    void Handle(const std::any& p) {
        const auto& m = PayloadAs<MessagerAchivement>(p);
        if (m.idAchivement == 1) taps += m.values;
    }
};

// The gym world with the game manager and a bare HUD, for the boy or the girl.
class GymWorld : public ::testing::Test {
protected:
    eng::World w;
    RemoteFirebase* data = nullptr;
    GymCharacters gym;
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    GameObject* tapFx = nullptr;
    AchievementProbe probe;
    // Made once and kept, because the destructor has to remove the same callback the constructor
    // registered. The lambda captures this, so it must not stay registered after the fixture is
    // gone.
    EventCallback probeCb = MakeCallback(&probe, "taps", [this](const std::any& p) { probe.Handle(p); });

    GymWorld() {
        w.log.SetEcho(false);
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(1);
        EventDispatcher::Instance()->RegisterListener(EventID::OnUpDateAchive, probeCb);
    }
    ~GymWorld() override {
        // HasInstance is asked first so that tear-down only touches a dispatcher that exists.
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(EventID::OnUpDateAchive, probeCb);
    }

    // Builds the world and starts the game manager with the chosen client.
    BaseCharacter* Boot(G g) {
        // The client and both resources are saved before the manager is activated, so they are in
        // place by the time it starts.
        Prefs::CharCurent(g == G::Female ? 1 : 0);
        Prefs::_SetWater(g, 45);
        Prefs::_SetStamina(g, 100);
        // Static, so one scene object serves every Boot in the process and outlives each fixture.
        static eng::Scene unused;
        gym = BuildGymCharacters(unused);
        ui = GameObject::Create("HUD")->AddComponent<UIController>();
        testing_support::AddHudPanels(ui);
        tapFx = GameObject::Create("TapFx");
        // This is the template whose pooled copies TapEffects counts; it stays switched off
        // itself.
        tapFx->SetActive(false);
        GameObject* holder = GameObject::Create("GameManager");
        // The holder is inactive while the component is added and its references are filled in.
        // Activating it at the end lets the manager start with all of them set; started earlier,
        // it would find null fields.
        holder->SetActive(false);
        gm = holder->AddComponent<GameManager>();
        gm->charBoy = gym.charBoy;
        gm->charGirl = gym.charGirl;
        gm->itemDatabase = gym.itemDatabase;
        gm->playerController = gym.playerController;
        gm->uIController = ui;
        gm->prEffTabScreen = tapFx;
        gm->tfRotateCam = gym.tfRotateCam;
        holder->SetActive(true);
        w.Advance(0.2f);
        return g == G::Female ? gym.girl : gym.boy;
    }

    Vector2 CharacterOnScreen() const {
        // The point is 1.1 above the player's origin, taken through the transform and the main
        // camera, so presses still land on the body after either has moved.
        const Vector3 chest = gym.player->transform.TransformPoint({0, 1.1f, 0});
        return eng::Camera::main()->WorldToScreenPoint(chest).xy();
    }
    // One press: down, `held` seconds, `moved` pixels to the right, up.
    void Press(Vector2 at, float held, float moved = 0) {
        w.input.QueuePointerDown(at);
        w.Step(kFrame);
        // The frame of the press itself is taken off the count. Held for 0.05 s gives 3 - 1 = 2
        // move frames, 0.3 s gives 17, and a hold of one frame is raised from 0 to 1.
        const int frames = std::max(1, static_cast<int>(std::lround(held / kFrame)) - 1);
        for (int i = 0; i < frames; ++i) {
            // The last move already reaches the full offset, so the release adds no jump. With 120
            // pixels over 0.08 s there are 4 moves of 30 pixels each.
            w.input.QueuePointerMove({at.x + moved * static_cast<float>(i + 1) / frames, at.y});
            w.Step(kFrame);
        }
        w.input.QueuePointerUp({at.x + moved, at.y});
        w.Step(kFrame);
    }
    float Stamina() const { return Prefs::_GetStamina(gm->gender()); }
    int TapEffects() const { return ObjectPool::CountOf(tapFx); }
};

// ---------------------------------------------------------------- taps

TEST_F(GymWorld, OnlyAQuickStillPressOnTheCharacterIsATap) {
    Boot(G::MaleScrawny);
    // The price of one counted tap is worked out from the manager's own settings, so retuning them
    // does not break the test.
    const float cost = gm->timeFullStamina / gm->timeDecreaseEndStamina;
    struct Case {
        const char* what;
        float held, moved;
        bool counts;
    } cases[] = {
        {"quick tap", 0.05f, 0, true},
        {"long press", 0.3f, 0, false},
        {"moved press", 0.08f, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.Advance(1.5f);  // well past the tap delay and the speed-up
        const float stamina = Stamina();
        const int fx = TapEffects(), taps = probe.taps;
        Press(CharacterOnScreen(), c.held, c.moved);
        EXPECT_NEAR(Stamina(), c.counts ? stamina - cost : stamina, 1e-4f);
        EXPECT_EQ(TapEffects(), fx + (c.counts ? 1 : 0));
        EXPECT_EQ(probe.taps, taps + (c.counts ? 1 : 0));
    }
    // A quick press beside the character is not a tap on it.
    const float stamina = Stamina();
    Press(CharacterOnScreen() + Vector2{600, 0}, 0.05f);
    EXPECT_FLOAT_EQ(Stamina(), stamina);
}

TEST_F(GymWorld, ATapInsideTheTapDelayShowsTheEffectAndCountsButPaysNothing) {
    BaseCharacter* boy = Boot(G::MaleScrawny);
    // A press of kFrame takes three steps (down, one move, up), so two presses in a row lie three
    // frames apart. The delay has to be longer than that, or the second tap would be paid for too.
    ASSERT_GT(gym.playerController->timeDelayTap, 3 * kFrame);
    w.Advance(1.5f);
    const float stamina = Stamina();
    const int fx = TapEffects(), taps = probe.taps;
    Press(CharacterOnScreen(), kFrame);  // counted
    const float afterFirst = Stamina();
    EXPECT_LT(afterFirst, stamina);
    EXPECT_FLOAT_EQ(boy->tempSpeedAnim, boy->speedAnimCurent * boy->MaxTapSpeedAnim);
    Press(CharacterOnScreen(), kFrame);  // two frames later: inside timeDelayTap
    EXPECT_FLOAT_EQ(Stamina(), afterFirst);
    EXPECT_EQ(TapEffects(), fx + 2);
    EXPECT_EQ(probe.taps, taps + 2);
}

TEST_F(GymWorld, NoTapAchievementOnceWaterOrStaminaIsEmpty) {
    Boot(G::MaleScrawny);
    w.Advance(1.5f);
    // The bar's own fill is emptied while the saved water is left alone, so the refusal must come
    // from what the bar holds.
    ui->resourceBars->fillWater = 0;
    const int taps = probe.taps, fx = TapEffects();
    Press(CharacterOnScreen(), 0.05f);
    EXPECT_EQ(probe.taps, taps);
    EXPECT_EQ(TapEffects(), fx + 1);  // the tap itself still shows
}

// ---------------------------------------------------------------- animation

TEST_F(GymWorld, ExercisesFollowTheDataLayoutAndEveryAnimationIsDrawn) {
    // A braced list is evaluated from left to right, so Boot has filled gym before gym.girl is
    // read. Swapping the two entries would put a null pointer in the loop.
    for (BaseCharacter* c : {Boot(G::MaleScrawny), gym.girl}) {
        ASSERT_EQ(c->baseChar._listExercise.size(), 15u);
        for (int id = 0; id < 15; ++id) {
            const Exercise* ex = c->baseChar._listExercise[static_cast<std::size_t>(id)].get();
            ASSERT_NE(ex, nullptr);
            EXPECT_EQ(ex->idEx, id);
            // The types repeat in threes down the list: id 4 has type 1 and id 14 has type 2.
            EXPECT_EQ(static_cast<int>(ex->typeExercise), id % 3) << ex->_nameAnim;
            EXPECT_TRUE(art::IsKnownAnimation(ex->_nameAnim)) << ex->_nameAnim;
            EXPECT_EQ(ex->_listLevel.size(), 4u) << ex->_nameAnim;
            // The name must exist as an animator state as well as a known pose, since the animator
            // is asked to play it by this name.
            EXPECT_TRUE(c->anim->states.count(ex->_nameAnim)) << ex->_nameAnim;
        }
    }
    // The names shown come from the group table.
    EXPECT_EQ(gym.boy->baseChar._listExercise[1]->_nameExercise, "Squat");
}

TEST_F(GymWorld, GirlBelowStageThreePlaysTheEasySquat) {
    BaseCharacter* girl = Boot(G::Female);
    // Stages 0 to 2 must give the easy version and 3 and 4 the normal one, so both sides of the
    // switch are covered.
    for (int stage = 0; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        girl->LoadMuscle(stage);
        girl->ShowExercise(1);
        EXPECT_EQ(girl->GetNameAnim(), stage < 3 ? "Squad_fat" : "Squad");
        EXPECT_EQ(girl->anim->currentState(), girl->GetNameAnim());
    }
    // The boy's fields are set directly because only the name lookup is under test. At stage 0 he
    // still gets the normal squat, so the easy one belongs to the girl alone.
    gym.boy->exerciseCurent = gym.boy->baseChar._listExercise[1];
    gym.boy->lvMuscle = 0;
    EXPECT_EQ(gym.boy->GetNameAnim(), "Squad");
}

TEST_F(GymWorld, StoppingFreezesTheExerciseOrIdlesWhenItHasAnEffect) {
    BaseCharacter* girl = Boot(G::Female);
    girl->ShowExercise(0);  // no effect
    // Clearing this flag alone changes nothing on screen; PlayAnimEx is what reads it and applies
    // the stop.
    girl->_waterPractice = false;
    girl->PlayAnimEx();
    EXPECT_EQ(girl->anim->currentState(), "Arm_Circle");
    EXPECT_FLOAT_EQ(girl->anim->speed, 0);
    // Without an effect the exercise keeps its own state, held at speed 0 on the idle moment that
    // the exercise itself defines.
    EXPECT_FLOAT_EQ(girl->anim->normalizedTime(), girl->exerciseCurent->_normalizedTimeIdle);

    // Set back before the next exercise is shown, so the ropes start as training and their effect
    // is on.
    girl->_waterPractice = true;
    girl->ShowExercise(12);  // battle ropes swoosh while training
    Exercise* ropes = girl->exerciseCurent.get();
    ASSERT_TRUE(ropes->_Effect);
    EXPECT_TRUE(ropes->_Effect->activeInHierarchy());
    girl->_waterPractice = false;
    girl->PlayAnimEx();
    // An exercise with an effect goes to a separate idle state instead, which has to run at normal
    // speed, and the effect is switched off.
    EXPECT_EQ(girl->anim->currentState(), "Running_Idle");
    EXPECT_FLOAT_EQ(girl->anim->speed, 1);
    EXPECT_FALSE(ropes->_Effect->activeSelf());
    // The previous exercise's props went away with it.
    EXPECT_FALSE(girl->baseChar._listExercise[0]->_listTools[0]->activeSelf());
}

TEST_F(GymWorld, TapSpeedUpLastsItsTimeAndANewTapRestartsIt) {
    BaseCharacter* boy = Boot(G::MaleScrawny);
    boy->speedAnimCurent = 1.2f;
    boy->LoadAnimSpeedDefault();
    boy->ChangeSpeedAmim();
    EXPECT_FLOAT_EQ(boy->anim->speed, 1.2f * boy->MaxTapSpeedAnim);
    // With T as the reset time, the first check comes 1.2 T after the first tap but only 0.6 T
    // after the second, so the speed must still be up. Another 0.6 T puts it 1.2 T past the second
    // tap, and the speed is back to 1.2.
    w.Advance(boy->timeResetAnimAfterTap * 0.6f);
    boy->ChangeSpeedAmim();
    w.Advance(boy->timeResetAnimAfterTap * 0.6f);
    EXPECT_FLOAT_EQ(boy->anim->speed, 1.2f * boy->MaxTapSpeedAnim);
    w.Advance(boy->timeResetAnimAfterTap * 0.6f);
    EXPECT_FLOAT_EQ(boy->anim->speed, 1.2f);
    // The auto-tap boost doubles the speed and cancels a pending reset.
    boy->ChangeSpeedAmim();
    boy->ChangeSpeedAmimUseItemAds(true);
    w.Advance(boy->timeResetAnimAfterTap * 1.5f);
    // The 2.4 is 1.2 doubled. The wait of 1.5 T goes past the reset left by the last tap, which
    // would have brought the speed down to 1.2 had it still been pending.
    EXPECT_FLOAT_EQ(boy->anim->speed, 2.4f);
}

// ---------------------------------------------------------------- weight props

TEST_F(GymWorld, FourWeightPropsSwitchEveryFiveLevels) {
    BaseCharacter* boy = Boot(G::MaleScrawny);
    boy->ShowExercise(0);
    const Exercise* ex = boy->exerciseCurent.get();
    ASSERT_EQ(ex->_listLevel.size(), 4u);
    ASSERT_EQ(ex->_listLevel1.size(), 4u);  // the other hand
    // These are the first and last levels of each block of five. Integer division picks the prop:
    // 4 / 5 is 0, 5 / 5 is 1 and 19 / 5 is 3, and both hands must agree.
    for (int lv : {0, 4, 5, 9, 10, 14, 15, 19}) {
        SCOPED_TRACE(lv);
        boy->LoadChangeLevelWeight(lv);
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(ex->_listLevel[static_cast<std::size_t>(j)]->activeSelf(), j == lv / 5);
            EXPECT_EQ(ex->_listLevel1[static_cast<std::size_t>(j)]->activeSelf(), j == lv / 5);
        }
    }
}

// The object called `name` under `root` (a bone, a prop anchor).
GameObject* Named(GameObject* root, const char* name) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->name == name) return g;
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    ADD_FAILURE() << "no " << name;
    return root;
}

// The battle rope and the band: each strand runs from its hand to its tie on the post, the
// rope's wave rises and falls along it while the tie stays put, and no point of either ever
// comes inside the client's torso, head, legs or upper arms over two seconds of training.
TEST_F(GymWorld, RopeAndBandRunFromTheHandsToThePostAndNeverThroughTheBody) {
    BaseCharacter* girl = Boot(G::Female);
    auto bone = [&](const char* name) { return Named(girl->gameObject(), name); };
    struct Capsule {
        const char *from, *to;
        float radius;
    };
    const Capsule capsules[] = {{"Hips", "Neck", 0.15f},          {"Head", "Head", 0.16f},
                                {"UpperLeg_L", "LowerLeg_L", 0.08f}, {"UpperLeg_R", "LowerLeg_R", 0.08f},
                                {"LowerLeg_L", "Foot_L", 0.06f},     {"LowerLeg_R", "Foot_R", 0.06f},
                                {"UpperArm_L", "LowerArm_L", 0.05f}, {"UpperArm_R", "LowerArm_R", 0.05f}};
    auto distance = [](Vector3 p, Vector3 a, Vector3 b) {
        const Vector3 ab = b - a;
        const float len2 = Vector3::Dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        return Vector3::Distance(p, a + ab * t);
    };
    for (const auto& [id, name] : {std::pair{12, "Battle_Rope"}, std::pair{6, "Band_Row"}}) {
        SCOPED_TRACE(name);
        girl->ShowExercise(id);
        w.Step(kFrame);
        ASSERT_EQ(girl->GetNameAnim(), name);
        std::vector<Tether*> found;
        for (const auto& tool : girl->exerciseCurent->_listTools) tool->GetComponentsInChildren(found);
        ASSERT_EQ(found.size(), 1u);
        const Tether& tether = *found[0];
        ASSERT_EQ(tether.strands.size(), 2u);
        float lowest = 1e9f, highest = -1e9f;
        std::vector<Vector3> points;
        for (int frame = 0; frame < 120; ++frame) {
            w.Step(kFrame);
            for (std::size_t k = 0; k < 2; ++k) {
                tether.Points(k, points);
                ASSERT_GE(points.size(), 8u);
                const Vector3 hand = tether.strands[k].hand->transform.position();
                EXPECT_LT(Vector3::Distance(points.front(), hand), 0.01f) << "the strand left the hand";
                EXPECT_LT(Vector3::Distance(points.back(), tether.transform().TransformPoint(tether.strands[k].tie)), 0.01f);
                for (std::size_t i = 0; i < points.size(); ++i) {
                    if (Vector3::Distance(points[i], hand) < 0.15f) continue;  // the end in the fist
                    for (const Capsule& c : capsules) {
                        const float d = distance(points[i], bone(c.from)->transform.position(), bone(c.to)->transform.position());
                        EXPECT_GT(d, c.radius + 0.022f) << "point " << i << " of strand " << k << " inside " << c.from
                                                        << " at frame " << frame;
                    }
                }
                lowest = std::min(lowest, points[points.size() / 2].y);
                highest = std::max(highest, points[points.size() / 2].y);
            }
        }
        if (std::string(name) == "Battle_Rope") EXPECT_GT(highest - lowest, 0.08f) << "the rope hangs still";
        else EXPECT_LT(highest - lowest, 0.3f);
    }
}

// The posts the battle rope and the band are tied to stand where the gym camera shows them
// whole, above the upgrade panel and inside the screen's sides, with the strands from the
// hands to them, on a phone and a tablet.
class TetherOnScreen : public GymWorld, public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {};

TEST_P(TetherOnScreen, ThePostAndTheStrandsStayInView) {
    const auto [anim, winW, winH] = GetParam();
    const eng::CanvasSize canvas = eng::CanvasForWindow(winW, winH);
    w.screenWidth = canvas.width;
    w.screenHeight = canvas.height;
    BaseCharacter* girl = Boot(G::Female);
    girl->ShowExercise(std::string(anim) == "Battle_Rope" ? 12 : 6);
    ASSERT_EQ(girl->GetNameAnim(), anim);
    for (int i = 0; i < 180; ++i) w.Step(kFrame);  // the camera settles on the new framing
    GameObject* post = nullptr;
    for (const auto& tool : girl->exerciseCurent->_listTools)
        for (const auto& ch : tool->children())
            if (ch->name == "Furniture") post = ch.get();
    ASSERT_NE(post, nullptr);
    std::vector<Vector3> points;
    for (Vector3 p : {Vector3{-0.18f, 0, -0.18f}, Vector3{0.18f, 0, -0.18f}, Vector3{-0.18f, 0, 0.18f},
                      Vector3{0.18f, 0, 0.18f}, Vector3{0, 1.3f, 0}})
        points.push_back(post->transform.TransformPoint(p));
    std::vector<Tether*> tethers;
    girl->exerciseCurent->_listTools[0]->GetComponentsInChildren(tethers);
    ASSERT_EQ(tethers.size(), 1u);
    for (std::size_t k = 0; k < 2; ++k) {
        std::vector<Vector3> strand;
        tethers[0]->Points(k, strand);
        points.insert(points.end(), strand.begin(), strand.end());
    }
    const auto* framing = gym.cameraRig->GetComponent<CameraFraming>();
    for (const Vector3& p : points) {
        const Vector3 s = eng::Camera::main()->WorldToScreenPoint(p);
        EXPECT_GT(s.x / w.screenWidth, 0.02f) << "off the left side";
        EXPECT_LT(s.x / w.screenWidth, 0.98f) << "off the right side";
        EXPECT_GE(s.y / w.screenHeight, framing->bandBottom() - 0.01f) << "under the upgrade panel";
        EXPECT_LT(s.y / w.screenHeight, 0.98f) << "off the top";
    }
}
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, TetherOnScreen,
                         ::testing::Values(std::tuple{"Battle_Rope", 1080, 1920}, std::tuple{"Battle_Rope", 1536, 2048},
                                           std::tuple{"Band_Row", 1080, 1920}, std::tuple{"Band_Row", 1536, 2048}));

// Every handle held in the hands runs through the closed fists the way its exercise holds it:
// all through the loop the fingers close round the handle's axis and none passes through the
// handle, and at the moment looked at the fist faces as the grip has it (the handle lies on
// the palm's side of the forearm): curls underhand, the hammer curl's dumbbell upright in a
// fist facing in, bars and the band row overhand, weights carried or held out in front in
// fists facing in, raised sideways in fists facing down, the rope's ends thumbs up, and a plate
// in both hands at its rim, each fist through a hand-hole round the rim bar, the plate between.
TEST_F(GymWorld, EveryHeldHandleRunsThroughTheClosedFistsAsItsExerciseHoldsIt) {
    enum class Handle { Side, Upright, FrontToBack, Level };  // against the shoulders' line and the vertical
    enum class Palm { Up, Down, Front, In, ToFeet };
    struct Row {
        G g;
        int id;
        const char* anim;
        float t;  // normalized time of the loop at which the grip is looked at
        Handle handle;
        Palm palm;
        float radius;  // of the handle
        bool plate = false;  // held at its rim (the handle: the rim bar at each hand's side)
    };
    const Row rows[] = {
        {G::MaleScrawny, 0, "Bicep_Curl", 0.25f, Handle::Side, Palm::Up, 0.015f},
        {G::MaleScrawny, 3, "Hammer_Curl", 0.25f, Handle::Upright, Palm::In, 0.015f},
        {G::MaleScrawny, 9, "Barbell_Curl", 0.25f, Handle::Side, Palm::Up, 0.014f},
        {G::MaleScrawny, 8, "Bench_Press", 0.f, Handle::Side, Palm::ToFeet, 0.014f},
        {G::MaleScrawny, 13, "Barbell_Squat", 0.f, Handle::Side, Palm::Front, 0.014f},
        {G::MaleScrawny, 12, "Pull_Up", 0.f, Handle::Side, Palm::Front, 0.014f},
        {G::MaleScrawny, 11, "Leg_Raise", 0.f, Handle::Side, Palm::Front, 0.014f},
        {G::MaleScrawny, 1, "Squad", 0.f, Handle::Upright, Palm::In, 0.015f},
        {G::MaleScrawny, 4, "Lunge", 0.f, Handle::FrontToBack, Palm::In, 0.015f},
        {G::Female, 1, "Squad_fat", 0.5f, Handle::FrontToBack, Palm::In, 0.015f},
        {G::Female, 3, "Dumbbell_Raise", 0.5f, Handle::Level, Palm::Down, 0.015f},
        {G::Female, 0, "Arm_Circle", 0.f, Handle::Level, Palm::Down, 0.015f},
        {G::Female, 7, "Step_Up", 0.f, Handle::FrontToBack, Palm::In, 0.015f},
        {G::Female, 9, "Kettlebell_Press", 0.5f, Handle::Side, Palm::Front, 0.012f},
        {G::Female, 6, "Band_Row", 0.f, Handle::Side, Palm::Down, 0.016f},
        {G::Female, 12, "Battle_Rope", 0.f, Handle::FrontToBack, Palm::In, 0.016f},
        // A plate in both hands: each fist round the rim bar at its side, through the hand-hole.
        {G::MaleScrawny, 14, "Weighted_Crunch", 0.5f, Handle::FrontToBack, Palm::In, art::kPlateRimBarR, true},
        {G::Female, 11, "Russian_Twist", 0.25f, Handle::FrontToBack, Palm::In, art::kPlateRimBarR, true},
    };
    BaseCharacter* c = nullptr;
    G booted{};
    auto find = [&](const char* name) { return Named(c->gameObject(), name); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.anim);
        if (!c || booted != r.g) {
            c = Boot(r.g);
            booted = r.g;
        }
        c->ShowExercise(r.id);
        c->LoadChangeLevelWeight(10);
        w.Step(kFrame);
        ASSERT_EQ(c->GetNameAnim(), r.anim);
        const Exercise& ex = *c->exerciseCurent;
        const bool onBar = r.anim == std::string("Pull_Up") || r.anim == std::string("Leg_Raise");
        const bool plate = r.plate;
        for (float t : {r.t, 0.125f, 0.375f, 0.625f, 0.875f}) {
            SCOPED_TRACE(t);
            c->anim->Play(r.anim, -1, t);
            c->anim->speed = 0;
            w.Step(kFrame);
            const eng::SkinnedMeshRenderer& body = *c->skin->renderer;
            ASSERT_EQ(body.GetBlendShapeWeight(art::kGripShape), 100) << "the hands stay open";
            std::vector<Vector3> skinned;
            body.BakeMesh(skinned);
            const eng::Mesh& mesh = *body.mesh();
            const Vector3 side = (find("UpperArm_L")->transform.position() - find("UpperArm_R")->transform.position()).normalized();
            for (int hand = 0; hand < 2; ++hand) {
                SCOPED_TRACE(hand ? "left" : "right");
                const bool left = hand == 1;
                // The handle: the shown weight's x axis through its grip, or the pull-up bar.
                Vector3 at, along;
                if (onBar) {
                    GameObject* bar = nullptr;
                    for (const auto& tool : ex._listTools)
                        for (const auto& ch : tool->children())
                            if (ch->name == "Furniture") bar = ch.get();
                    ASSERT_NE(bar, nullptr);
                    at = bar->transform.TransformPoint({0, art::kPullBarHeight, 0});
                    along = bar->transform.localToWorldMatrix().MultiplyVector({1, 0, 0});
                } else {
                    const auto& levels = left && !ex._listLevel1.empty() ? ex._listLevel1 : ex._listLevel;
                    GameObject* prop = levels[2].get();
                    ASSERT_TRUE(prop->activeInHierarchy());
                    at = prop->transform.TransformPoint({0, r.anim == std::string("Kettlebell_Press") ? 0.03f : 0.f, 0});
                    along = prop->transform.localToWorldMatrix().MultiplyVector({1, 0, 0});
                    if (plate) {  // the rim bar at this hand's side of the plate, running round it
                        at = prop->transform.TransformPoint({(left ? 1.f : -1.f) * art::kPlateGripHalf, 0, 0});
                        along = prop->transform.localToWorldMatrix().MultiplyVector({0, 1, 0});
                    }
                }
                along = along.normalized();
                // The hand's own vertices, and where along the handle they are.
                const int bone = art::BoneIndex(left ? art::Bone::Hand_L : art::Bone::Hand_R);
                std::vector<Vector3> fist;
                Vector3 centroid{};
                for (std::size_t v = 0; v < skinned.size(); ++v)
                    if (mesh.boneIndices[v][0] == bone && mesh.boneWeights[v][0] > 0.99f) {
                        fist.push_back(skinned[v]);
                        centroid += skinned[v];
                    }
                ASSERT_FALSE(fist.empty());
                centroid = centroid / static_cast<float>(fist.size());
                const Vector3 mid = at + along * Vector3::Dot(centroid - at, along);
                // Round the handle's axis, over its stretch across the fist.
                const Vector3 e1 = Vector3::Cross(along, std::fabs(along.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}).normalized();
                const Vector3 e2 = Vector3::Cross(along, e1);
                bool bins[36] = {};
                float nearest = 1;
                for (const Vector3& p : fist) {
                    const Vector3 d = p - mid;
                    if (std::fabs(Vector3::Dot(d, along)) > 0.025f) continue;
                    const float x = Vector3::Dot(d, e1), y = Vector3::Dot(d, e2), dist = std::hypot(x, y);
                    if (dist > 0.05f) continue;
                    nearest = std::min(nearest, dist);
                    bins[std::min(35, static_cast<int>((std::atan2(y, x) * eng::Mathf::Rad2Deg + 180) / 10))] = true;
                }
                int covered = 0;
                for (bool b : bins) covered += b ? 10 : 0;
                EXPECT_GE(covered, 230) << "the fist does not close round the handle";
                EXPECT_GT(nearest, r.radius) << "a finger goes through the handle";
                if (plate) {
                    // Nothing of the hand inside the plate's web: whatever lies between its faces
                    // is out in the hand-hole, past the web's edge and within the hole's width.
                    const GameObject* prop = ex._listLevel[2].get();
                    const eng::Matrix4 toPlate = prop->transform.worldToLocalMatrix();
                    int inWeb = 0;
                    for (const Vector3& p : fist) {
                        const Vector3 q = toPlate.MultiplyPoint(p);
                        const float r = std::hypot(q.x, q.y);
                        const float offSide = std::fabs(std::remainder(std::atan2(q.y, q.x), eng::Mathf::PI));
                        const bool inHole = r > art::kPlateGripHalf - art::kPlateHoleDepth && offSide < art::kPlateHoleHalfAngle;
                        if (std::fabs(q.z) < art::kPlateWebHalf && r < art::kPlateGripHalf && !inHole) ++inWeb;
                    }
                    EXPECT_EQ(inWeb, 0) << "a finger goes through the plate";
                    // The plate between the hands.
                    const Vector3 mine = find(left ? art::kPropAnchorLeft : art::kPropAnchorRight)->transform.position();
                    const Vector3 other = find(left ? art::kPropAnchorRight : art::kPropAnchorLeft)->transform.position();
                    const Vector3 centre = prop->transform.position();
                    EXPECT_LT(Vector3::Dot(centre - mine, other - mine), Vector3::Dot(other - mine, other - mine) * 0.6f);
                    EXPECT_GT(Vector3::Dot(centre - mine, other - mine), Vector3::Dot(other - mine, other - mine) * 0.4f);
                }
                if (t != r.t) continue;
                switch (r.handle) {
                case Handle::Side: EXPECT_GT(std::fabs(Vector3::Dot(along, side)), 0.8f); break;
                case Handle::Upright: EXPECT_GT(std::fabs(along.y), 0.8f); break;
                case Handle::FrontToBack: EXPECT_LT(std::fabs(Vector3::Dot(along, side)), 0.45f); break;
                case Handle::Level: EXPECT_LT(std::fabs(along.y), 0.35f); break;
                }
                const Vector3 wrist = find(left ? "Hand_L" : "Hand_R")->transform.position();
                const Vector3 forearm = (wrist - find(left ? "LowerArm_L" : "LowerArm_R")->transform.position()).normalized();
                Vector3 palm = mid - wrist;
                palm = (palm - forearm * Vector3::Dot(palm, forearm)).normalized();
                const Vector3 front = c->transform().localToWorldMatrix().MultiplyVector({0, 0, -1}).normalized();
                const Vector3 toFeet = (find("Hips")->transform.position() - find("Neck")->transform.position()).normalized();
                const Vector3 want = r.palm == Palm::Up      ? Vector3{0, 1, 0}
                                     : r.palm == Palm::Down   ? Vector3{0, -1, 0}
                                     : r.palm == Palm::Front  ? front
                                     : r.palm == Palm::ToFeet ? toFeet
                                                              : side * (left ? -1.f : 1.f);
                EXPECT_GT(Vector3::Dot(palm, want), 0.5f) << "the palm faces " << palm.x << " " << palm.y << " " << palm.z;
            }
        }
    }
}

// ---------------------------------------------------------------- body and outfit

struct StageRow {
    // The look expected at one stage: the three blend weights by index, then the piece in slot 0
    // and the piece in slot 5.
    int stage;
    float w0, w1, w2;
    const char* outfit;
    const char* legs;
};

class BodyStages : public GymWorld {
protected:
    void Check(G g, std::initializer_list<StageRow> rows) {
        BaseCharacter* c = Boot(g);
        for (const StageRow& r : rows) {
            SCOPED_TRACE(r.outfit);
            c->LoadMuscle(r.stage);
            w.Step(kFrame);
            EXPECT_EQ(Prefs::CurrentLevelMuscle(), r.stage);
            EXPECT_FLOAT_EQ(c->skin->blendWeights[0], r.w0);
            EXPECT_FLOAT_EQ(c->skin->blendWeights[1], r.w1);
            EXPECT_FLOAT_EQ(c->skin->blendWeights[2], r.w2);
            EXPECT_EQ(c->SlugInSlot(0), r.outfit);
            EXPECT_EQ(c->SlugInSlot(5), r.legs);
            EXPECT_EQ(c->SlugInSlot(2), g == G::Female ? "hair_4" : "hair_0");
            // One worn object per filled slot, named after its piece; the old one is gone.
            ASSERT_NE(c->equipment->WornObject(0), nullptr);
            EXPECT_EQ(c->equipment->WornObject(0)->name, r.outfit);
            int outfits = 0;
            for (auto& child : c->gameObject()->children())
                outfits += child->name.rfind("fat", 0) == 0 || child->name.rfind("muscle_", 0) == 0;
            EXPECT_EQ(outfits, 1);
            if (g == G::Female) {
                EXPECT_EQ(c->skin->textureIndex, r.stage <= 1 ? 0 : r.stage == 4 ? 2 : 1);
            }
        }
        // The body mesh and the worn outfit take the weights as fat and muscle, by name.
        const eng::SkinnedMeshRenderer* bodyMesh = c->skin->renderer.get();
        ASSERT_NE(bodyMesh, nullptr);
        auto* outfitMesh = c->equipment->WornObject(0)->GetComponent<eng::SkinnedMeshRenderer>();
        ASSERT_NE(outfitMesh, nullptr);
        for (int stage : {0, 4}) {
            c->LoadMuscle(stage);
            outfitMesh = c->equipment->WornObject(0)->GetComponent<eng::SkinnedMeshRenderer>();
            for (const eng::SkinnedMeshRenderer* m : {bodyMesh, static_cast<const eng::SkinnedMeshRenderer*>(outfitMesh)}) {
                EXPECT_FLOAT_EQ(m->blendWeights()[static_cast<std::size_t>(m->mesh()->BlendShapeIndex("fat"))], stage == 0 ? 100 : 0);
                EXPECT_FLOAT_EQ(m->blendWeights()[static_cast<std::size_t>(m->mesh()->BlendShapeIndex("muscular"))], stage == 4 ? 100 : 0);
            }
        }
    }
};

// The first weight falls from 100 to 0 while the third climbs from 0 to 100. The slot 5 piece
// stays the same throughout.
TEST_F(BodyStages, Boy) {
    Check(G::MaleScrawny, {{0, 100, 0, 0, "fat10_0", "empty_hand_r"},
                           {1, 70, 0, 20, "fat07_0", "empty_hand_r"},
                           {2, 50, 0, 50, "fat03_0", "empty_hand_r"},
                           {4, 0, 0, 100, "muscle_0", "empty_hand_r"}});
}

// The girl trains in outfit 4, as her figures in the weight gallery wear it.
TEST_F(BodyStages, Girl) {
    Check(G::Female, {{1, 0, 70, 0, "fat07_4", "Leg_fat07_4"},
                      {2, 0, 30, 0, "fat03_4", "Leg_fat03_4"},
                      {3, 0, 0, 0, "fat00_4", "Leg_Fit00_4"},
                      {4, 100, 0, 0, "muscle_4", "Leg_Muscle_4"}});
}

TEST_F(GymWorld, AnOutfitNumberOutOfOrderStillChangesTheHair) {
    BaseCharacter* boy = Boot(G::MaleScrawny);
    // The first argument picks the cut and the second the number at the end of the name, which the
    // hair shares: 1 and 3 give fat07_3 and hair_3.
    boy->LoadClosthing(1, 3);
    EXPECT_EQ(boy->SlugInSlot(0), "fat07_3");
    EXPECT_EQ(boy->SlugInSlot(2), "hair_3");
    boy->LoadClosthing(1, 1);
    EXPECT_EQ(boy->SlugInSlot(0), "fat07_1");
    EXPECT_EQ(boy->SlugInSlot(2), "hair_1");
    boy->LoadClosthing(2, 9);  // capped at 4
    EXPECT_EQ(boy->SlugInSlot(0), "fat03_4");
    EXPECT_EQ(boy->SlugInSlot(2), "hair_4");
}

TEST_F(GymWorld, AccessoriesFollowTheSavedFlagsAndTheEyebrowPiecesReplaceEachOther) {
    BaseCharacter* boy = Boot(G::MaleScrawny);
    Prefs::EquipItemAcc(G::MaleScrawny, 0, 1);
    Prefs::EquipItemAcc(G::MaleScrawny, 4, 1);
    // The flags were saved after Boot, so the character wears nothing new until this event makes
    // it read them again.
    EventDispatcher::Instance()->PostEvent(EventID::OnReloadCloseShop);
    EXPECT_EQ(boy->SlugInSlot(6), "shoes_0");
    EXPECT_EQ(boy->SlugInSlot(7), "smart_watch");
    EXPECT_EQ(boy->SlugInSlot(1), "naked_chest");

    // The second argument is true to take a piece off and false to put it on. Accessories 5 and 1
    // share slot 4, but only 1 may push the other out.
    boy->LoadSkin(5, false);
    EXPECT_EQ(boy->SlugInSlot(4), "eyesbrow_0");
    boy->LoadSkin(1, false);  // piece 1 takes piece 0 off first
    EXPECT_EQ(boy->SlugInSlot(4), "eyesbrow_1");
    boy->LoadSkin(5, false);  // refused: the slot is not bare
    EXPECT_EQ(boy->SlugInSlot(4), "eyesbrow_1");
    // The same change requested through the event bus. Taking the piece off leaves the slot's bare
    // entry, not an empty name.
    EventDispatcher::Instance()->PostEvent(EventID::OnUseSkin, MessagerSkin{1, true});
    EXPECT_EQ(boy->SlugInSlot(4), "no_mustache");
    EventDispatcher::Instance()->PostEvent(EventID::OnUseSkin, MessagerSkin{2, false});
    EXPECT_EQ(boy->SlugInSlot(8), "pillow_covers_0");
    boy->LoadSkin(99, false);  // no such accessory: nothing happens
}

// ---------------------------------------------------------------- camera rig

TEST_F(GymWorld, YawSnapsOutOfTheForbiddenArc) {
    Boot(G::MaleScrawny);
    CameraManager* cam = gym.cameraManager;
    ASSERT_FLOAT_EQ(cam->maxRotate, 60);
    ASSERT_FLOAT_EQ(cam->minRotate, 300);
    // Allowed yaw runs from 300 through 0 to 60. Inside the arc the snap changes sides at 290, not
    // halfway: 289.9 goes to 60 and 290 to 300. Angles outside one turn are wrapped first, so -20
    // becomes 340 and 420 becomes 60.
    const std::pair<float, float> cases[] = {{30, 30},   {60, 60},   {61, 60},   {200, 60},  {289.9f, 60},
                                             {290, 300}, {299, 300}, {300, 300}, {359, 359}, {-20, 340},
                                             {420, 60}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(cam->ClampYaw(in), out) << in;
}

class RigDrag : public GymWorld {
protected:
    // A drag on the room (away from the character), `dx` pixels at a finger's pace.
    void Drag(float dx) {
        const Vector2 at{100, 1750};
        w.input.QueuePointerDown(at);
        w.Step(kFrame);
        // Each frame moves at most 40 pixels: a drag of 200 takes 5 steps and one of 3000 takes
        // 75. A single jump would not exercise the clamping frame by frame.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dx) / 40.f)));
        for (int i = 1; i <= steps; ++i) {
            w.input.QueuePointerMove({at.x + dx * static_cast<float>(i) / static_cast<float>(steps), at.y});
            w.Step(kFrame);
        }
        w.input.QueuePointerUp({at.x + dx, at.y});
        w.Step(kFrame);
    }
    // Euler angles read from 0 up to 360 here, so the left limit shows as 300 and not as -60.
    float Yaw() const { return gym.cameraRig->transform.localEulerAngles.y; }
};

TEST_F(RigDrag, DraggingTurnsTheRigAndStopsAtTheLimits) {
    Boot(G::MaleScrawny);
    Drag(-200);  // left: the rig turns right
    // Exact only because the rig starts at yaw 0 and this drag stays short of the limit.
    EXPECT_NEAR(Yaw(), 200 * CameraManager::kAxisPerPixel * gym.cameraManager->speedDrag, 1e-3f);
    Drag(-3000);
    EXPECT_FLOAT_EQ(Yaw(), 60);
    // Starting from 60, this turn passes through 0 and wraps round, so it must stop at 300 without
    // being caught by the upper limit on the way.
    Drag(3000);
    EXPECT_FLOAT_EQ(Yaw(), 300);
    // The stored angle has to be clamped together with the transform, or the next drag would start
    // from an angle the rig is not at.
    EXPECT_FLOAT_EQ(gym.cameraManager->Y, 300);
}

TEST_F(RigDrag, APressOnTheCharacterHoldsTheRoomOnlyUntilTheFingerIsUp) {
    Boot(G::MaleScrawny);
    const Vector2 at = CharacterOnScreen();
    w.input.QueuePointerDown(at);
    w.Step(kFrame);
    EXPECT_FALSE(gym.cameraManager->isOnDrag);  // a tap does not turn the room
    w.input.QueuePointerMove({at.x - 30, at.y});
    w.Step(kFrame);
    // The finger moved 30 pixels, yet the yaw is still zero, because the press began on the
    // character.
    EXPECT_FLOAT_EQ(Yaw(), 0);
    w.input.QueuePointerUp({at.x - 30, at.y});
    w.Step(kFrame);
    Drag(-200);
    EXPECT_GT(Yaw(), 1);
}

TEST_F(RigDrag, ZoomingIntoTheRoomKeepsTheRigStillUntilZoomOut) {
    Boot(G::MaleScrawny);
    auto* bus = EventDispatcher::Instance();
    // The first flag means zoom in, or out when false; the second picks the character over the
    // room.
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{true, false, 0});
    w.Advance(3);
    bus->PostEvent(EventID::OnDragCam, true);  // a still press on the character: refused
    EXPECT_FALSE(gym.cameraManager->isOnDrag);
    Drag(-200);
    EXPECT_FLOAT_EQ(Yaw(), 0);

    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{false, false, 0});
    w.Advance(0.5f + 0.2f + 0.1f);
    EXPECT_TRUE(gym.cameraManager->isZoomComplete);
    EXPECT_FALSE(gym.cameraManager->isOnDrag);  // free again only after the delay
    // The zoom reports complete before dragging is allowed again, and timeDelayRotate is the gap
    // between the two.
    w.Advance(gym.cameraManager->timeDelayRotate);
    EXPECT_TRUE(gym.cameraManager->isOnDrag);
    Drag(-200);
    EXPECT_GT(Yaw(), 1);
}

TEST_F(RigDrag, ZoomingOnTheCharacterMovesTheCameraToTheShopAnchorAndBack) {
    Boot(G::MaleScrawny);
    // Turns the rig away from zero first, so the yaw check below proves that zooming on the
    // character brings it back to the front.
    Drag(-200);
    auto* bus = EventDispatcher::Instance();
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{true, true, 0});
    w.Advance(1.2f);
    EXPECT_FLOAT_EQ(Yaw(), 0);
    EXPECT_TRUE(gym.cameraManager->isZoomComplete);
    const Vector3 shop = gym.cameraManager->posCamShop->transform.localPosition;
    EXPECT_NEAR(Vector3::Distance(gym.mainCamera->transform.localPosition, shop), 0, 1e-4f);
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{false, true, 0});
    w.Advance(1.f);
    const Vector3 play = gym.cameraManager->posCamPlay->transform.localPosition;
    EXPECT_NEAR(Vector3::Distance(gym.mainCamera->transform.localPosition, play), 0, 1e-4f);
    EXPECT_FALSE(gym.cameraManager->isZoom);
}

// Trying a piece on in the shop shows it: the sneakers and the knee pads bring the camera
// down until the feet stand above the shop's panel (the lower half of the screen); a piece
// for the head takes it back to the shop's head-and-shoulders view.
TEST_F(RigDrag, TryingOnAPieceForTheLegsShowsTheFeetAndAHeadPieceTheUpperBody) {
    Boot(G::MaleScrawny);
    auto* bus = EventDispatcher::Instance();
    const float h = static_cast<float>(w.screenHeight), wd = static_cast<float>(w.screenWidth);
    auto feetShown = [&] {
        for (float x : {-0.12f, 0.12f}) {
            const Vector3 p = eng::Camera::main()->WorldToScreenPoint(gym.player->transform.TransformPoint({x, 0.02f, -0.1f}));
            if (p.z <= 0 || p.y < 0.5f * h || p.y > h || p.x < 0 || p.x > wd) return false;
        }
        return true;
    };
    auto atShopAnchor = [&] {
        const Vector3 shop = gym.cameraManager->posCamShop->transform.localPosition;
        return Vector3::Distance(gym.mainCamera->transform.localPosition, shop) < 1e-4f;
    };
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{true, true, 0});
    w.Advance(1.2f);
    ASSERT_TRUE(atShopAnchor());
    ASSERT_FALSE(feetShown());

    struct Case {
        int id;
        bool worn;
        bool feet;  // the view afterwards
    };
    const Case cases[] = {
        {0, true, true},    // sneakers, tried on
        {0, false, true},   // taken off again: still looking at the bare feet
        {5, true, false},   // brows: back to the upper body
        {2, true, true},    // knee pads
        {3, true, false},   // gloves
    };
    for (const Case& c : cases) {
        ShopActions::WearAccessory(c.id, c.worn);
        w.Advance(0.6f);
        EXPECT_EQ(feetShown(), c.feet) << c.id;
        EXPECT_EQ(atShopAnchor(), !c.feet) << c.id;
    }

    // Sneakers put on while the zoom still turns: it ends on the feet, and the next time
    // the shop opens it starts on the upper body again.
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{false, true, 0});
    w.Advance(1.f);
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{true, true, 0});
    ShopActions::WearAccessory(0, true);
    w.Advance(1.2f);
    EXPECT_TRUE(feetShown());
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{false, true, 0});
    w.Advance(1.f);
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{true, true, 0});
    w.Advance(1.2f);
    EXPECT_TRUE(atShopAnchor());
    // Outside the shop a piece put on leaves the camera where the client trains.
    bus->PostEvent(EventID::OnZoomCam, MessagerCamera{false, true, 0});
    w.Advance(1.f);
    const Vector3 play = gym.mainCamera->transform.localPosition;
    ShopActions::WearAccessory(0, true);
    w.Advance(0.6f);
    EXPECT_NEAR(Vector3::Distance(gym.mainCamera->transform.localPosition, play), 0, 1e-3f);
}

// ---------------------------------------------------------------- the art

// Every animation is its own motion, and each one loops without a jump.
TEST(FigurePoses, EveryAnimationMovesItsOwnWayAndLoops) {
    // One fixed body serves every pose, so differences can come only from the animation.
    const art::BodyDims d = art::BodyDims::Make(1.75f, false, 0.3f, 0.3f);
    // Collects 11 points in a fixed order, three for the trunk and four for each side, so two
    // results can be compared index by index.
    auto joints = [&](const std::string& a, float t) {
        const art::Skeleton k = art::PoseFor(a, t, d);
        std::vector<Vector3> v{k.pelvis, k.chest, k.head};
        for (int s = 0; s < 2; ++s) v.insert(v.end(), {k.elbow[s], k.hand[s], k.knee[s], k.ankle[s]});
        return v;
    };
    // Takes the largest gap of any single joint, not a sum, so one moving hand is enough to tell
    // two poses apart.
    auto distance = [](const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        float m = 0;
        for (std::size_t i = 0; i < a.size(); ++i) m = std::max(m, Vector3::Distance(a[i], b[i]));
        return m;
    };
    const auto& names = art::KnownAnimations();
    for (const std::string& a : names) {
        SCOPED_TRACE(a);
        EXPECT_LT(distance(joints(a, 0), joints(a, 1)), 1e-3f);           // loops
        // Two spans are added up, so a motion that happens to pass through the same pose at 0.13
        // and 0.37 can still show its movement in the second.
        EXPECT_GT(distance(joints(a, 0.13f), joints(a, 0.37f)) +
                      distance(joints(a, 0.37f), joints(a, 0.61f)), 0.02f);  // moves
        for (const std::string& b : names) {
            // Skips a name paired with itself and the mirrored pair, so each pair is compared
            // once.
            if (a >= b) continue;
            float diff = 0;
            // Two motions may meet at one moment; they only have to differ clearly at one of these
            // four times.
            for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) diff = std::max(diff, distance(joints(a, t), joints(b, t)));
            EXPECT_GT(diff, 0.05f) << a << " and " << b << " look the same";
        }
    }
}

// The meshes drawn for a character: the body and every worn piece, by mesh identity.
std::multiset<uint64_t> MeshesOn(const BaseCharacter& c) {
    // A multiset, so two renderers that share a mesh still count as two.
    std::multiset<uint64_t> out;
    for (const auto* m : c.gameObject()->GetComponentsInChildren<eng::SkinnedMeshRenderer>()) {
        // Skinning needs one bone per bind pose and a root bone. These are EXPECT checks because
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(m->bones.size() == m->mesh()->bindposes.size() && m->rootBone) << m->gameObject()->name;
        for (const auto& b : m->bones) EXPECT_TRUE(b && b->transform.parent()) << m->gameObject()->name;
        out.insert(m->mesh()->id());
    }
    return out;
}

TEST_F(GymWorld, EveryWornPieceShowsAsItsOwnMeshOnTheSkeleton) {
    BaseCharacter* girl = Boot(G::Female);
    girl->ShowExercise(2);  // the crunch: the hands hold nothing, so gloves show too
    const std::multiset<uint64_t> bare = MeshesOn(*girl);
    for (int acc = 0; acc < 6; ++acc) {
        SCOPED_TRACE(acc);
        girl->LoadSkin(acc, false);
        w.Step(kFrame);
        const std::multiset<uint64_t> worn = MeshesOn(*girl);
        EXPECT_EQ(worn.size(), bare.size() + 1);
        girl->LoadSkin(acc, true);
        w.Step(kFrame);
        EXPECT_EQ(MeshesOn(*girl), bare);
    }
    // Gloves go away while the hands hold dumbbells, and come back when they let go.
    girl->LoadSkin(3, false);
    girl->ShowExercise(0);
    w.Step(kFrame);
    EXPECT_EQ(MeshesOn(*girl).size(), bare.size());
    girl->ShowExercise(2);
    w.Step(kFrame);
    EXPECT_EQ(MeshesOn(*girl).size(), bare.size() + 1);
    girl->LoadSkin(3, true);
    w.Step(kFrame);
    // Outfits of the same stage differ in colour, stages differ in cut and colour.
    std::set<std::multiset<uint64_t>> looks;
    for (int stage : {0, 2, 4})
        for (int id : {0, 3}) {
            girl->LoadClosthing(stage, id);
            w.Step(kFrame);
            looks.insert(MeshesOn(*girl));
        }
    EXPECT_EQ(looks.size(), 6u);
}

// The front end draws the world headless, and the three stages come out as three
// different pictures. IRONPULSE_SHOTS=<folder> keeps them (world only, no HUD).
class Screenshots : public GymWorld, public ::testing::WithParamInterface<G> {};

TEST_P(Screenshots, BodyStagesWithOutfitsComeOutDifferent) {
    const G g = GetParam();
    const char* keep = std::getenv("IRONPULSE_SHOTS");
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir =
        keep ? std::filesystem::path(keep)
             : std::filesystem::temp_directory_path() / ("ironpulse-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Saved before Boot, so this accessory is already flagged when the character is built.
    Prefs::EquipItemAcc(g, 0, 1);
    BaseCharacter* c = Boot(g);
    std::string err;
    auto fe = eng::sdl::FrontEnd::Create({.headless = true}, &err);
    ASSERT_NE(fe, nullptr) << err;
    const int exercise = g == G::Female ? 3 : 0;
    std::set<std::string> pictures;
    for (int stage : {0, 2, 4}) {
        if (stage == 4)
            for (int acc : {1, 3, 4}) Prefs::EquipItemAcc(g, acc, 1);
        // Puts on what the flags say now; without it the accessories saved just above for stage 4
        // would not be worn in the picture.
        c->ReLoadSkin();
        c->LoadMuscle(stage);
        c->ShowExercise(exercise);
        c->LoadChangeLevelWeight(stage * 5);
        w.Step(kFrame);
        // Pins every picture to the same point of the motion, so they do not differ merely by the
        // moment they were taken. The step after it applies the pose before drawing.
        c->anim->Play(c->GetNameAnim(), -1, 0.32f);
        w.Step(kFrame);
        const auto file = dir / ((g == G::Female ? "girl" : "boy") + std::string("_stage") + std::to_string(stage) + ".png");
        ASSERT_TRUE(fe->Screenshot(w, file.string(), &err)) << err;
        std::ifstream in(file, std::ios::binary);
        // The whole file is kept as a string, so the set counts pictures that differ in at least
        // one byte.
        pictures.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(pictures.size(), 3u);
    // Only the temporary folder is deleted; one named through the environment variable stays,
    // along with its pictures.
    if (!keep) std::filesystem::remove_all(dir);
}
INSTANTIATE_TEST_SUITE_P(Clients, Screenshots, ::testing::Values(G::MaleScrawny, G::Female));

}  // namespace
}  // namespace ironpulse
