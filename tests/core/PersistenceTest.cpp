/*
 * Compares three components that keep an object alive across scene loads, and checks how
 * BaseSceneController finds itself and its canvas. The Gym scene makes a new copy of each kept
 * object at every load and stamps it with the build number, so a test can tell which copies
 * survived. Timing matters throughout: loading takes effect at the end of a step, and the new
 * objects start in the following one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseSceneController.h"
#include "core/DontDestroy.h"
#include "core/DontDestroyObject.h"
#include "core/DontDestroyV2.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

// Which build of the scene an object came from.
class BuildMark : public eng::Behaviour<BuildMark> {
public:
    int build = 0;
};

// Gives one entry per living object of that name. {1} means the first copy alone is left, {1, 2}
// that both builds are present.
std::vector<int> BuildsOf(eng::World& world, const std::string& name) {
    std::vector<int> builds;
    for (BuildMark* m : world.FindObjectsOfType<BuildMark>())
        if (m->gameObject()->name == name) builds.push_back(m->build);
    return builds;
}

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        // The gym scene: each build brings its own copy of every kept object.
        world.scenes.Register(1, "Gym", [this](eng::Scene&) {
            // Counts loads, not objects: the four objects of one load share a number.
            ++builds;
            auto add = [this](const char* name) {
                eng::GameObject* g = eng::GameObject::Create(name);
                g->AddComponent<BuildMark>()->build = builds;
                return g;
            };
            add("Keeper")->AddComponent<DontDestroy>();
            add("KeeperV2")->AddComponent<DontDestroyV2>();
            add("KeeperAtStart")->AddComponent<DontDestroyObject>();
            // Has nothing to keep it, so it must be replaced at each load. It is the control for
            // the other three.
            add("Local");
        });
        // Holds none of the kept objects, so visiting it separates the two Gym loads.
        world.scenes.Register(2, "Fight", [](eng::Scene&) { eng::GameObject::Create("Arena"); });
    }
    // The single step activates the scene but does not start its objects. Tests that need them
    // started take another step.
    void Load(int index) {
        world.scenes.LoadScene(index);
        world.Step(1.f / 60);
    }

    eng::World world;
    int builds = 0;
};

TEST_F(PersistenceTest, DontDestroyKeepsTheFirstCopyAndDropsTheOneAReloadBrings) {
    Load(1);
    // A Ref notices destruction, so it can later prove that the very first object, not a
    // lookalike, is still alive.
    eng::Ref<eng::GameObject> first(world.FindByPath("Keeper"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->scene(), &world.scenes.persistentScene());

    Load(2);
    Load(1);
    // Lets the objects of the second build start before the survivors are counted.
    world.Step(1.f / 60);
    EXPECT_TRUE(first);
    EXPECT_EQ(BuildsOf(world, "Keeper"), (std::vector<int>{1}));
    // The build number 2 proves that the reload took place, so a single Keeper is not just the
    // result of a scene that never loaded again.
    EXPECT_EQ(BuildsOf(world, "Local"), (std::vector<int>{2}));
}

TEST_F(PersistenceTest, TheOtherTwoKeepEveryCopy) {
    Load(1);
    Load(1);
    world.Step(1.f / 60);
    // No step to Fight is needed here: loading Gym over itself already brings the second copies,
    // and neither component removes them.
    EXPECT_EQ(BuildsOf(world, "KeeperV2"), (std::vector<int>{1, 2}));
    EXPECT_EQ(BuildsOf(world, "KeeperAtStart"), (std::vector<int>{1, 2}));
}

TEST_F(PersistenceTest, DontDestroyObjectIsKeptFromSceneStartTheOthersFromCreation) {
    Load(1);  // built and activated at the end of this frame: created, not started
    eng::Scene* gym = world.scenes.GetActiveScene();
    EXPECT_EQ(world.FindByPath("Keeper")->scene(), &world.scenes.persistentScene());
    EXPECT_EQ(world.FindByPath("KeeperV2")->scene(), &world.scenes.persistentScene());
    // Still in the loaded scene, so a scene change before its start would take the object with it.
    EXPECT_EQ(world.FindByPath("KeeperAtStart")->scene(), gym);

    world.Step(1.f / 60);
    EXPECT_EQ(world.FindByPath("KeeperAtStart")->scene(), &world.scenes.persistentScene());
}

TEST_F(PersistenceTest, SceneControllerFindsItselfAndTheFirstCanvas) {
    world.scenes.Register(3, "Menu", [](eng::Scene&) {
        eng::GameObject::Create("Camera");
        // Both canvases hang under one parent, MainCanvas first. The test relies on that order and
        // later removes both by destroying the parent.
        eng::GameObject* ui = eng::GameObject::Create("UI");
        eng::GameObject::Create("MainCanvas", ui)->AddComponent<eng::Canvas>();
        eng::GameObject::Create("PopupCanvas", ui)->AddComponent<eng::Canvas>();
        eng::GameObject::Create("Controller")->AddComponent<BaseSceneController>();
        // A second controller that waits for its turn: it is the one to be found when the first
        // has been destroyed.
        eng::GameObject::Create("Spare")->AddComponent<BaseSceneController>();
    });
    world.scenes.LoadScene(3);
    world.Step(1.f / 60);  // activates the scene
    BaseSceneController* controller = BaseSceneController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->name, "Controller");
    EXPECT_EQ(controller->TransCanvas(), nullptr);  // the scene has not started yet

    world.Step(1.f / 60);
    ASSERT_NE(controller->TransCanvas(), nullptr);
    EXPECT_EQ(controller->TransCanvas()->gameObject()->name, "MainCanvas");

    // The cached instance is forgotten when destroyed; the next lookup finds the other one.
    eng::Destroy(controller->gameObject());
    world.Step(1.f / 60);
    ASSERT_NE(BaseSceneController::Instance(), nullptr);
    EXPECT_EQ(BaseSceneController::Instance()->gameObject()->name, "Spare");

    eng::Destroy(world.FindByPath("UI"));
    world.Step(1.f / 60);
    // With the canvases gone the controller reads null instead of keeping a dead pointer.
    EXPECT_EQ(BaseSceneController::Instance()->TransCanvas(), nullptr);
}

}  // namespace
}  // namespace ironpulse
