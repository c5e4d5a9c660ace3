// Scene loading: replacement at frame end, background loading held at 0.9,
// objects kept across loads, and the order in which a loaded scene wakes up.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/LifecycleProbe.h"

namespace {

using namespace eng;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Probe;

constexpr float kFrame = 1.f / 60.f;

// Keeps the order in which the scene lists its roots, which the comparisons below rely on. A null
// scene gives an empty list.
std::vector<std::string> RootNames(const Scene* s) {
    std::vector<std::string> out;
    if (s)
        for (auto& r : s->roots()) out.push_back(r->name);
    return out;
}

// Registers three small scenes whose probes write to one shared journal, so a test can read the
// order of calls across scenes. Each builder runs again on every load of its scene, and the
// objects it creates become that scene's content.
struct SceneTest : ::testing::Test {
    Journal j;  // outlives the world: teardown still writes to it
    World w;

    void SetUp() override {
        w.log.SetEcho(false);
        w.scenes.Register(0, "Loading", [this](Scene&) { GameObject::Create("LoadingRoot")->AddComponent<Probe>(&j, "Loading"); });
        // One root with a probe on it and one on its child, so this scene shows parent and child
        // order; Fight below has two roots instead.
        w.scenes.Register(1, "Gym", [this](Scene&) {
            GameObject* root = GameObject::Create("GymRoot");
            root->AddComponent<Probe>(&j, "Gym");
            GameObject::Create("Coach", root)->AddComponent<Probe>(&j, "Coach");
        });
        w.scenes.Register(2, "Fight", [this](Scene&) {
            GameObject::Create("FightRoot")->AddComponent<Probe>(&j, "Fight");
            GameObject::Create("Ring")->AddComponent<Probe>(&j, "Ring");
        });
    }
    // Gives an empty name while no scene is active, so a test can compare it without checking for
    // null first.
    std::string Active() const {
        const Scene* s = w.scenes.GetActiveScene();
        return s ? s->name : "";
    }
};

TEST_F(SceneTest, LoadSceneReplacesTheActiveSceneAtFrameEnd) {
    w.scenes.LoadScene(1);
    w.Step(kFrame);
    ASSERT_EQ(Active(), "Gym");
    EXPECT_EQ(w.scenes.GetActiveScene()->buildIndex, 1);
    // Watches the object without keeping it alive, so that its destruction can be checked after
    // the load.
    Ref<GameObject> gymRoot(w.FindByPath("GymRoot"));
    ASSERT_TRUE(gymRoot);

    std::string activeDuringFrame;
    gymRoot->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        // Frame 1 loaded Gym and frame 2 is an ordinary one, so the request is made in the middle
        // of the second frame stepped below.
        if (Time::frameCount() != 3) return;
        w.scenes.LoadScene(2);
        // Read right after the request: the old scene must still be active for the rest of this
        // frame, or code running later in it would find its scene gone.
        activeDuringFrame = Active();
    };
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_EQ(activeDuringFrame, "Gym");
    EXPECT_EQ(Active(), "Fight");
    EXPECT_EQ(RootNames(w.scenes.GetActiveScene()), (std::vector<std::string>{"FightRoot", "Ring"}));
    EXPECT_FALSE(gymRoot);
    // The old scene is torn down in the same frame that asked for the load, children included.
    EXPECT_EQ(Only(j, "Coach").back(), "3:Coach.OnDestroy");
    w.Step(kFrame);
    // The new scene wakes at the end of frame 3, too late for that frame's updates, so its Start
    // and first Update come on frame 4.
    EXPECT_EQ(Only(j, "Fight"), (Journal{"3:Fight.Awake", "3:Fight.OnEnable", "4:Fight.Start", "4:Fight.Update"}));

    w.scenes.LoadScene(7);
    // The step gives a wrongly queued load its chance to happen; an unknown index must leave the
    // current scene in place.
    w.Step(kFrame);
    EXPECT_TRUE(w.log.Contains("build index 7 is not registered"));
    EXPECT_EQ(Active(), "Fight");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    w.scenes.LoadScene(0);
    w.Step(kFrame);
    auto op = w.scenes.LoadSceneAsync(1);
    // Set before the next step, because from then on the load could finish and switch scenes by
    // itself.
    op->allowSceneActivation = false;
    // One frame loaded "Loading", so these thirty end on frame 31, far longer than the load needs
    // to reach its hold.
    for (int i = 0; i < 30; ++i) w.Step(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Active(), "Loading");
    EXPECT_TRUE(Only(j, "Gym").empty());            // built but asleep
    EXPECT_EQ(Only(j, "Loading").back(), "31:Loading.Update");  // the old scene runs on meanwhile

    op->allowSceneActivation = true;
    // Frame 32 does it all: the staged scene wakes, the old one is destroyed and the operation
    // reports that it is done.
    w.Step(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(Active(), "Gym");
    EXPECT_EQ(Only(j, "Gym"), (Journal{"32:Gym.Awake", "32:Gym.OnEnable"}));
    EXPECT_EQ(Only(j, "Loading").back(), "32:Loading.OnDestroy");

    // A bad index still yields an operation, already done, so a caller that waits for isDone does
    // not wait forever.
    auto bad = w.scenes.LoadSceneAsync(9);
    EXPECT_TRUE(bad->isDone);
    EXPECT_TRUE(w.log.Contains("build index 9 is not registered"));
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsAnObjectAcrossLoads) {
    w.scenes.LoadScene(1);
    w.Step(kFrame);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>(&j, "Keeper");
    GameObject::Create("Child", keeper);
    // Called on a root; the child goes with it, as the path lookup below confirms.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);

    w.scenes.LoadScene(2);
    w.Step(kFrame);
    // A second load, so the object has to survive more than one replacement, and the Gym builder
    // runs a second time.
    w.scenes.LoadScene(1);
    w.Step(kFrame);
    w.Step(kFrame);

    ASSERT_TRUE(keeperRef);
    EXPECT_EQ(keeper->scene(), &w.scenes.persistentScene());
    EXPECT_EQ(w.FindByPath("Keeper/Child"), keeper->GetChild(0));
    // One Awake, one OnEnable and one Start in all, with an Update on each following frame: the
    // loads neither restart the object nor cost it a frame.
    EXPECT_EQ(Only(j, "Keeper"),
              (Journal{"1:Keeper.Awake", "1:Keeper.OnEnable", "2:Keeper.Start", "2:Keeper.Update", "3:Keeper.Update",
                       "4:Keeper.Update"}));
    // The kept object is listed under the persistent scene and must not show up among the active
    // scene's roots.
    EXPECT_EQ(RootNames(w.scenes.GetActiveScene()), (std::vector<std::string>{"GymRoot"}));
}

TEST_F(SceneTest, LoadedSceneAwakesEverythingBeforeAnyOnEnableAndStartsNextFrame) {
    w.scenes.LoadScene(1);
    w.Step(kFrame);
    // Both Awakes come before the first OnEnable, parent before child. An OnEnable can therefore
    // rely on every other component of the scene having been through Awake.
    EXPECT_EQ(j, (Journal{"1:Gym.Awake", "1:Coach.Awake", "1:Gym.OnEnable", "1:Coach.OnEnable"}));
    w.Step(kFrame);
    EXPECT_EQ(j, (Journal{"1:Gym.Awake", "1:Coach.Awake", "1:Gym.OnEnable", "1:Coach.OnEnable", "2:Gym.Start",
                          "2:Coach.Start", "2:Gym.Update", "2:Coach.Update"}));
}

// An object made while its scene is torn down (an effect spawned in OnDestroy, say)
// goes with that scene: it must not wake up, run routines or leak into the next one.
TEST_F(SceneTest, ObjectMadeDuringTeardownGoesWithTheOldScene) {
    w.scenes.LoadScene(1);
    w.Step(kFrame);
    int spawnedRuns = 0;
    // This hook runs inside the load of Fight, while Gym is being destroyed, which is when the
    // extra object is made.
    w.FindByPath("GymRoot")->GetComponent<Probe>()->onDestroy = [&](Probe&) {
        Probe* p = GameObject::Create("Spawned")->AddComponent<Probe>(&j, "Spawned");
        // Set after AddComponent has returned, so it can fire only on a later wake, and such a
        // wake is what this test rules out.
        p->onEnable = [&spawnedRuns](Probe& self) {
            self.StartCoroutine([](int& runs) -> Routine {
                while (true) {
                    co_await NextFrame{};
                    ++runs;
                }
            }(spawnedRuns));
        };
    };
    w.scenes.LoadScene(2);
    w.Step(kFrame);
    // A second frame, in which a leaked object would have started and its routine counted at least
    // one run.
    w.Step(kFrame);
    EXPECT_EQ(RootNames(w.scenes.GetActiveScene()), (std::vector<std::string>{"FightRoot", "Ring"}));
    EXPECT_EQ(w.FindByPath("Spawned"), nullptr);
    EXPECT_EQ(spawnedRuns, 0);
    EXPECT_EQ(w.routines.Count(), 0u);
}

// A scene still staged when the world shuts down dies with that world, even when the
// caller still holds the load operation.
TEST(SceneShutdown, StagedSceneDiesWithItsWorld) {
    // Records which world is current at the moment it is destroyed. A null seen means that nobody
    // asked and nothing is written.
    struct Watcher : Behaviour<Watcher> {
        World** seen = nullptr;
        ~Watcher() override {
            if (seen) *seen = World::TryGet();
        }
    };
    // Neither null nor a real world's address. The final check thus fails both when the destructor
    // has not run and when it ran with no current world.
    World* seenAtDestruction = reinterpret_cast<World*>(1);
    // Declared outside the block so that it outlives the world: if the operation alone kept the
    // staged scene alive, the watcher would still exist after the block.
    std::shared_ptr<AsyncOperation> op;
    // Kept only to be compared; the world it points to is gone by then.
    World* address = nullptr;
    {
        World w;
        address = &w;
        w.scenes.Register(1, "Gym", [&](Scene&) { GameObject::Create("G")->AddComponent<Watcher>()->seen = &seenAtDestruction; });
        op = w.scenes.LoadSceneAsync(1);
        op->allowSceneActivation = false;
        for (int i = 0; i < 5; ++i) w.Step(kFrame);
        ASSERT_FLOAT_EQ(op->progress, 0.9f);
    }
    // The world must still be the current one while its staged objects are destroyed, since their
    // destructors may look it up.
    EXPECT_EQ(seenAtDestruction, address);
}

}  // namespace
