// The headless driver: each step against a small scene, and failures that name
// the line and stop the run.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/ScriptDriver.h"
#include "engine/Camera.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

using namespace eng;

// Runs short scripts through the driver against a small live scene and checks what comes back.
// SetUp builds a canvas with a centred button and a text label, and a click on the button both
// counts and changes the label, so a script can see it with expect-text and the test can see it in
// clicks. Run feeds the script to a new driver, then leaves the exit status as its result, the
// failure text in errors and the printed text in output. The world outlives a Run call, so saved
// keys and scene changes carry over from one call to the next within a test.
class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* b = GameObject::Create("Play", canvas);
        b->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; label->text = "clicked"; });
        GameObject* l = GameObject::Create("Label", canvas);
        l->AddComponent<RectTransform>();
        label = l->AddComponent<Text>();
        label->text = "hello world";
        world.Step(1.f / 60);
    }
    // The name "t.ips" is what failure messages start with. The driver gets a null second argument
    // and no restart callback, the setup in which the failure table below expects screenshot and
    // restart to be refused.
    int Run(const std::string& script) {
        std::ostringstream out;
        ScriptDriver d(world, nullptr, out);
        // The test library allows one stderr capture at a time, so it must be ended before the
        // next Run begins.
        testing::internal::CaptureStderr();
        int rc = d.RunText(script, "t.ips");
        errors = testing::internal::GetCapturedStderr();
        output = out.str();
        return rc;
    }

    World world;
    GameObject* canvas = nullptr;
    Text* label = nullptr;
    int clicks = 0;
    std::string errors, output;
};

TEST_F(Driver, StepsPassOnAMatchingScene) {
    world.prefs().SetInt("coins", 1200);
    world.prefs().SetFloat("ratio", 0.25f);
    world.prefs().SetString("name", "Anna Lee");
    // Logged before the script starts: expect-log also finds lines older than the run.
    Debug::Log("hello from the game");
    // Comment and blank lines are skipped. The expected value is the rest of the line, spaces
    // included, as in "hello world" and "Anna Lee".
    EXPECT_EQ(Run("# comment\n"
                  "\n"
                  "expect-text Canvas/Label hello world\n"
                  "wait 0.5\n"
                  "click Canvas/Play\n"
                  "expect-text Canvas/Label clicked\n"
                  "expect-active Canvas/Play true\n"
                  "expect-pref coins 1200\n"
                  "expect-pref ratio 0.25\n"
                  "expect-pref name Anna Lee\n"
                  "expect-log hello from the game\n"
                  "key escape\n"
                  "dump\n"),
              0)
        << errors;
    EXPECT_EQ(clicks, 1);
    // The dump step writes to the stream given to the driver, not to stderr, and shows the label's
    // text as the click left it.
    EXPECT_NE(output.find("+ Play"), std::string::npos);
    EXPECT_NE(output.find("\"clicked\""), std::string::npos);
}

TEST_F(Driver, SetPrefWritesEachKindAsStored) {
    EXPECT_EQ(Run("set-pref coins int 1200\n"
                  "set-pref ratio float 0.5\n"
                  "set-pref MoneyCurentFemale text 1234.5\n"
                  "expect-pref coins 1200\n"
                  "expect-pref ratio 0.5\n"
                  "expect-pref MoneyCurentFemale 1234.5\n"),
              0)
        << errors;
    EXPECT_EQ(world.prefs().GetInt("coins", 0), 1200);
    // The value looks like a number but was set as text, so it must read back through GetString
    // unchanged.
    EXPECT_EQ(world.prefs().GetString("MoneyCurentFemale", ""), "1234.5");
}

// Stored numbers match by value, so 100, 100.0 and 1e2 all fit a weight of 100. The float 0.1f is
// not exactly the double 0.1, yet "0.1" must match it. Stored text is compared as text: "100" does
// not match 100.0.
TEST_F(Driver, ExpectPrefComparesNumbersByValue) {
    world.prefs().SetFloat("weight", 100.f);
    world.prefs().SetFloat("ratio", 0.1f);
    world.prefs().SetInt("level", 20);
    world.prefs().SetString("money", "100");
    EXPECT_EQ(Run("expect-pref weight 100\n"
                  "expect-pref weight 100.0\n"
                  "expect-pref weight 1e2\n"
                  "expect-pref ratio 0.1\n"
                  "expect-pref level 20\n"
                  "expect-pref level 20.0\n"
                  "expect-pref money 100\n"),
              0)
        << errors;
    struct Case { std::string step, message; };
    // The step 20.5 against a stored 20 shows that the expected number is not cut to a whole one.
    // Messages quote the stored value in its short form, '100' for 100.f.
    for (const Case& c : {Case{"expect-pref weight 101", "found '100'"}, Case{"expect-pref weight heavy", "found '100'"},
                          Case{"expect-pref level 20.5", "found '20'"}, Case{"expect-pref money 100.0", "found '100'"}}) {
        EXPECT_EQ(Run(c.step + "\n"), 1) << c.step;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.step << ": " << errors;
    }
}

TEST_F(Driver, DragPressesMovesInStepsAndReleases) {
    struct Recorder : Component {
        std::vector<Vector2> held;
        Vector2 downAt{-1, -1}, upAt{-1, -1};
        void Update() override {
            // The frame of the press goes to downAt alone. Later frames with the button held go to
            // held, which is therefore the path between press and release.
            if (Input::GetMouseButtonDown(0)) downAt = Input::mousePosition().xy();
            else if (Input::GetMouseButton(0)) held.push_back(Input::mousePosition().xy());
            if (Input::GetMouseButtonUp(0)) upAt = Input::mousePosition().xy();
        }
    };
    auto* rec = GameObject::Create("Recorder")->AddComponent<Recorder>();
    world.Step(1.f / 60);
    ASSERT_EQ(Run("drag Canvas/Play 300 -120\n"), 0) << errors;
    // The button is centred on the canvas, so the press is expected at the middle of the screen.
    // The release is then 300 to the right and 120 lower, since y grows upwards.
    const Vector2 centre{world.screenWidth / 2, world.screenHeight / 2};
    EXPECT_NEAR(rec->downAt.x, centre.x, 0.5f);
    EXPECT_NEAR(rec->downAt.y, centre.y, 0.5f);
    EXPECT_NEAR(rec->upAt.x, centre.x + 300, 0.5f);
    EXPECT_NEAR(rec->upAt.y, centre.y - 120, 0.5f);
    ASSERT_GE(rec->held.size(), 6u) << "the pointer moves over several frames";
    for (std::size_t i = 1; i < rec->held.size(); ++i) EXPECT_GE(rec->held[i].x, rec->held[i - 1].x);
    // The middle sample rules out a jump. A pointer that leapt at once would already be at +300
    // here, and one that leapt at the end would still be at 0.
    EXPECT_GT(rec->held[rec->held.size() / 2].x, centre.x + 50);
    EXPECT_LT(rec->held[rec->held.size() / 2].x, centre.x + 250);
    EXPECT_EQ(clicks, 0) << "a drag off the button is no click";

    // One offset missing, an offset that is no number, and an object that does not exist.
    for (const char* bad : {"drag Canvas/Play 10\n", "drag Canvas/Play ten 5\n", "drag Nowhere 1 2\n"}) {
        EXPECT_EQ(Run(bad), 1) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
}

TEST_F(Driver, RestartContinuesTheScriptInTheNewWorld) {
    std::unique_ptr<World> second;
    std::ostringstream out;
    // The callback hands over a plain pointer while second keeps ownership. Being declared before
    // the driver, second is destroyed after it.
    ScriptDriver d(world, nullptr, out, [&second]() -> World* {
        // The game's own restart makes a new world on the same store; here a second world
        // with a label of its own stands in for it.
        second = std::make_unique<World>();
        World& w2 = *second;
        w2.log.SetEcho(false);
        // Create takes no world, so these objects must be made after the second World for the
        // script to find them there.
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<RectTransform>();
        GameObject* l = GameObject::Create("Label", c);
        l->AddComponent<RectTransform>();
        l->AddComponent<Text>()->text = "second run";
        return &w2;
    });
    testing::internal::CaptureStderr();
    // Both worlds have a label at the same path but with different text, so the last step passes
    // only if lookups have moved to the new world.
    int rc = d.RunText("expect-text Canvas/Label hello world\nrestart\nexpect-text Canvas/Label second run\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0) << err;
    EXPECT_NE(second, nullptr);
}

// The run's wall clock moves with the frames it runs, jumps with `clock`, and carries on
// into the world a restart makes.
TEST_F(Driver, TheWallClockFollowsTheScriptAcrossARestart) {
    std::unique_ptr<World> second;
    std::ostringstream out;
    ScriptDriver d(world, nullptr, out, [&second]() -> World* {
        second = std::make_unique<World>();
        second->log.SetEcho(false);
        return second.get();
    });
    const DateTime start = world.clock().UtcNow();
    ASSERT_EQ(d.RunText("wait 2\nclock +3600\n", "t.ips"), 0);
    EXPECT_NEAR(world.clock().UtcNow().TotalSecondsSince(start), 3602, 1e-3);
    // Continues from +3602: minus 7200 gives -3598, and the one second waited after the restart
    // gives -3597, still measured from the first world's start.
    ASSERT_EQ(d.RunText("clock -7200\nrestart\nwait 1\n", "t.ips"), 0);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->clock().UtcNow().TotalSecondsSince(start), -3597, 1e-3);
}

TEST_F(Driver, WaitAdvancesGameTimeInSixtiethsOfASecond) {
    double before = world.time.time;
    ASSERT_EQ(Run("wait 2\n"), 0);
    // Two seconds are 120 frames. The tolerance is far below one frame (about 0.0167 s), so a
    // frame too many or too few fails.
    EXPECT_NEAR(world.time.time - before, 2.0, 1e-3);
}

TEST_F(Driver, FirstFailureStopsWithItsLineNumberAndExitOne) {
    struct Case { std::string script; std::string message; };
    // Lines count from 1, and the first script fails on its second line, before its click. The tap
    // row relies on the fixture having no camera, and the first expect-pref row on coins not
    // having been saved.
    const Case cases[] = {
        {"wait 1\nexpect-text Canvas/Label goodbye\nclick Canvas/Play\n", "t.ips:2: expected text 'goodbye'"},
        {"expect-active Canvas/Play false\n", "t.ips:1: expected 'Canvas/Play' to be inactive"},
        {"click Canvas/Missing\n", "t.ips:1: no object at 'Canvas/Missing'"},
        {"expect-pref coins 5\n", "t.ips:1: expected saved key 'coins' = '5', it is not saved"},
        {"expect-log never logged\n", "t.ips:1: the log does not contain 'never logged'"},
        {"wait soon\n", "t.ips:1: wait needs a number of seconds"},
        {"key f13\n", "t.ips:1: unknown key 'f13'"},
        {"jump Canvas\n", "t.ips:1: unknown step 'jump'"},
        {"screenshot a.png\n", "t.ips:1: screenshots are not available"},
        {"tap Canvas/Play\n", "t.ips:1: no main camera"},
        {"set-pref coins int lots\n", "t.ips:1: set-pref coins: 'lots' is not a 32-bit whole number"},
        {"set-pref coins double 5\n", "t.ips:1: set-pref needs KEY int|float|text VALUE"},
        {"restart\n", "t.ips:1: this run cannot restart"},
        {"clock 30\n", "t.ips:1: clock needs +SECONDS or -SECONDS"},
        {"clock +soon\n", "t.ips:1: clock needs +SECONDS or -SECONDS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(errors.find(c.message), std::string::npos) << "got: " << errors;
    }
    EXPECT_EQ(clicks, 0);  // nothing after a failed step runs
}

TEST_F(Driver, ClickOnAnInactiveObjectFails) {
    world.FindByPath("Canvas/Play")->SetActive(false);
    EXPECT_EQ(Run("click Canvas/Play\n"), 1);
    // An inactive object is still found by its path, so the message differs from the one for a
    // missing object.
    EXPECT_NE(errors.find("is not active"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Driver, TapPressesAWorldObjectThroughTheMainCamera) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    // The target at (2, 3) lies right of and above the camera at (0, 1), so its screen point
    // differs from the centre and a tap that ignored the projection would be noticed.
    camObj->transform.localPosition = {0, 1, -10};
    GameObject* target = GameObject::Create("Target");
    target->transform.localPosition = {2, 3, 0};

    struct Recorder : Component {
        Vector2 downAt{-1, -1};
        void Update() override {
            if (Input::GetMouseButtonDown(0)) downAt = Input::mousePosition().xy();
        }
    };
    // The recorder reads the shared pointer position, so it tells where the press landed, not
    // whether the target was hit.
    auto* rec = target->AddComponent<Recorder>();
    world.Step(1.f / 60);
    ASSERT_EQ(Run("tap Target\n"), 0) << errors;
    Vector3 expected = camObj->GetComponent<Camera>()->WorldToScreenPoint({2, 3, 0});
    EXPECT_NEAR(rec->downAt.x, expected.x, 0.5f);
    EXPECT_NEAR(rec->downAt.y, expected.y, 0.5f);
    EXPECT_GT(expected.x, world.screenWidth / 2);  // right of centre
    EXPECT_GT(expected.y, world.screenHeight / 2);  // above the camera's height
}

}  // namespace
}  // namespace ironpulse
