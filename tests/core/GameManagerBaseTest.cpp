/*
 * Drives GameStateManager through its states and checks which handler a GameManagerBase subclass
 * gets, then checks the eased slow motion of the global time scale. The fixture puts both managers
 * on one object and steps the world once, so the game manager is subscribed before a test begins.
 * A state change travels through the static OnStateChanged delegate to the manager, which picks a
 * handler from the new and the previous state and hands it the stored payload. Delegate and
 * payload are static and outlive a world, so the fixture resets them before it builds the objects.
 */
#include "core/GameManagerBase.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

// Writes the name of every handler reached, with the payload when it is text.
class RecordingManager : public GameManagerBase<RecordingManager> {
public:
    // Entries stand in order of arrival. The tests compare the whole vector, so a surplus call
    // fails as surely as a missing one.
    std::vector<std::string> calls;

// The override keyword makes a handler name the base does not declare a compile error, and #Name
// records the same spelling. Expected strings in the tests must therefore repeat the method names
// letter for letter.
#define IP_RECORD(Name) \
    void Name(const std::any& data) override { Record(#Name, data); }
    IP_RECORD(IdleGame)
    IP_RECORD(LoadGame)
    IP_RECORD(InitGame)
    IP_RECORD(PlayGame)
    IP_RECORD(PauseGame)
    IP_RECORD(ResumeGame)
    IP_RECORD(RestartGame)
    IP_RECORD(NextGame)
    IP_RECORD(WaitingGameOver)
    IP_RECORD(WaitingGameComplete)
    IP_RECORD(RebornContinueGame)
    IP_RECORD(RebornCheckPointGame)
    IP_RECORD(GameOver)
    IP_RECORD(CompleteGame)
    IP_RECORD(ReadyGame)
    IP_RECORD(LoadMain)
    IP_RECORD(TutotialGame)
    IP_RECORD(GoToShop)
    IP_RECORD(GoToChatting)
    IP_RECORD(GoToVoting)
    IP_RECORD(GoToFinishing)
#undef IP_RECORD

private:
    // The pointer form of any_cast gives null instead of throwing when the payload is empty or not
    // a std::string. Such a call is logged by its bare name: "PlayGame" rather than "PlayGame:5".
    void Record(const char* name, const std::any& data) {
        const auto* text = std::any_cast<std::string>(&data);
        calls.push_back(text ? std::string(name) + ":" + *text : std::string(name));
    }
};

// Only the abstract handlers: the optional ones must be harmless as they come.
class PlainManager : public GameManagerBase<PlainManager> {
public:
    // One counter for the mandatory handlers together. The six optional ones are not overridden,
    // so reaching them leaves it unchanged.
    int handled = 0;
    void IdleGame(const std::any&) override { ++handled; }
    void LoadGame(const std::any&) override { ++handled; }
    void InitGame(const std::any&) override { ++handled; }
    void PlayGame(const std::any&) override { ++handled; }
    void PauseGame(const std::any&) override { ++handled; }
    void ResumeGame(const std::any&) override { ++handled; }
    void RestartGame(const std::any&) override { ++handled; }
    void NextGame(const std::any&) override { ++handled; }
    void WaitingGameOver(const std::any&) override { ++handled; }
    void WaitingGameComplete(const std::any&) override { ++handled; }
    void RebornContinueGame(const std::any&) override { ++handled; }
    void RebornCheckPointGame(const std::any&) override { ++handled; }
    void GameOver(const std::any&) override { ++handled; }
    void CompleteGame(const std::any&) override { ++handled; }
    void ReadyGame(const std::any&) override { ++handled; }
};

class GameManagerBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        // Clearing has to come before the managers are created; done after the step it would throw
        // away the manager's own subscription.
        GameStateManager::OnStateChanged.Clear();
        GameStateManager::stateChangedData.reset();
        eng::GameObject* root = eng::GameObject::Create("Managers");
        root->AddComponent<GameStateManager>();
        manager = root->AddComponent<RecordingManager>();
        world.Step(1.f / 60);  // Start: subscribes
    }
    // Runs before the members are destroyed, so no callback is left in the static delegate while
    // the world goes down.
    void TearDown() override { GameStateManager::OnStateChanged.Clear(); }

    eng::World world;
    // The fixture does not reset this pointer when a test destroys the component, so it must not
    // be used after that.
    RecordingManager* manager = nullptr;
};

// The rows form one continuous run in which each starts from the state the row before left behind.
// Play comes twice on purpose: after Ready it reaches PlayGame, after Pause it reaches ResumeGame.
// Neighbouring rows must differ, since repeating a state sends no notification.
TEST_F(GameManagerBaseTest, EveryStateReachesItsHandlerWithThePayload) {
    struct Case {
        GameState state;
        const char* handler;  // nullptr: no handler
    };
    const Case cases[] = {
        {GameState::LoadMain, "LoadMain"},
        {GameState::Idle, "IdleGame"},
        {GameState::LoadGame, "LoadGame"},
        {GameState::Init, "InitGame"},
        {GameState::Ready, "ReadyGame"},
        {GameState::Play, "PlayGame"},
        {GameState::Pause, "PauseGame"},
        {GameState::Play, "ResumeGame"},  // right after Pause
        {GameState::RebornContinue, "RebornContinueGame"},
        {GameState::RebornCheckPoint, "RebornCheckPointGame"},
        {GameState::WaitGameOver, "WaitingGameOver"},
        {GameState::WaitReborn, nullptr},
        {GameState::GameOver, "GameOver"},
        {GameState::WaitComplete, "WaitingGameComplete"},
        {GameState::Complete, "CompleteGame"},
        {GameState::Restart, "RestartGame"},
        {GameState::Next, "NextGame"},
        {GameState::Tutorial, "TutotialGame"},
        {GameState::InShop, "GoToShop"},
        {GameState::Chatting, "GoToChatting"},
        {GameState::Voting, "GoToVoting"},
        {GameState::Finishing, "GoToFinishing"},
        {GameState::None, nullptr},
    };
    ASSERT_EQ(RecordingManager::instance, manager);
    for (const Case& c : cases) {
        manager->calls.clear();
        const std::string payload = std::to_string(static_cast<int>(c.state));
        // SetCurrentState takes no payload, so it has to be stored first. The text is the state's
        // own number, which would expose a payload left over from the previous row.
        GameStateManager::stateChangedData = payload;
        GameStateManager::SetCurrentState(c.state);
        const std::vector<std::string> expected =
            c.handler ? std::vector<std::string>{std::string(c.handler) + ":" + payload} : std::vector<std::string>{};
        EXPECT_EQ(manager->calls, expected) << "state " << static_cast<int>(c.state);
    }
}

// Resuming depends on the state directly before Play, not on a pause having happened at some time:
// Pause, Idle, Play ends in PlayGame.
TEST_F(GameManagerBaseTest, PlayResumesOnlyRightAfterPause) {
    GameStateManager::Pause();
    GameStateManager::Idle();
    GameStateManager::Play();  // after Idle, not Pause
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"PauseGame", "IdleGame", "PlayGame"}));
}

TEST_F(GameManagerBaseTest, TheOptionalHandlersDoNothingByDefault) {
    auto* plain = eng::GameObject::Create("Plain")->AddComponent<PlainManager>();
    // The new manager needs a step of its own to subscribe; the one in SetUp ran before it
    // existed.
    world.Step(1.f / 60);
    for (auto op : {&GameStateManager::LoadMain, &GameStateManager::Tutorial, &GameStateManager::Shop,
                    &GameStateManager::Chatting, &GameStateManager::Voting, &GameStateManager::Finishing})
        op({});
    // The control for the test. Init has a mandatory handler, so a count of exactly 1 shows that
    // the manager was listening and that the six calls before it counted nothing.
    GameStateManager::Init();
    EXPECT_EQ(plain->handled, 1);
}

TEST_F(GameManagerBaseTest, ADestroyedManagerIsNoLongerSubscribed) {
    // One subscription at the start makes the later zero meaningful.
    ASSERT_EQ(GameStateManager::OnStateChanged.Count(), 1u);
    eng::Destroy(manager);
    world.Step(1.f / 60);
    EXPECT_EQ(GameStateManager::OnStateChanged.Count(), 0u);
    EXPECT_EQ(RecordingManager::instance, nullptr);
    // Only the one component was destroyed. The GameStateManager beside it lives on and still
    // changes state.
    GameStateManager::Play();  // must not reach the dead manager
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
}

TEST_F(GameManagerBaseTest, SlowMotionEasesTheTimeScaleOnRealTime) {
    int slowDone = 0, stopDone = 0;
    manager->DOSlowMotion(0.2f, 1.f, [&] { ++slowDone; });
    world.Advance(0.5f);
    // Out-cubic at half time: 1 + (0.2 - 1) * (1 - 0.5^3) = 0.3. Real time: the slowing does
    // not stretch its own duration.
    EXPECT_NEAR(eng::Time::timeScale(), 0.3f, 0.02f);
    // 0.5 + 0.55 = 1.05 s passes the end of the 1 s ease, so the scale stands exactly on its
    // target and the callback has run.
    world.Advance(0.55f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    EXPECT_EQ(slowDone, 1);

    // The first argument is the duration, the second the delay: the scale rests for 0.5 s, then
    // climbs for 1 s, ending 1.5 s after this call.
    manager->DOStopSlowMotion(1.f, 0.5f, [&] { ++stopDone; });
    world.Advance(0.45f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);  // still waiting out the delay
    world.Advance(0.55f);                           // 0.5 s into the way back
    // Half way along an out-cubic ease 1 - 0.5^3 = 0.875 of the distance is covered, so the scale
    // is 0.2 + 0.8 * 0.875 = 0.9.
    EXPECT_NEAR(eng::Time::timeScale(), 0.2f + 0.8f * 0.875f, 0.03f);
    world.Advance(0.55f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(stopDone, 1);
    // Returning to normal speed must not fire the first callback a second time.
    EXPECT_EQ(slowDone, 1);
}

TEST_F(GameManagerBaseTest, SlowMotionOutlivesADestroyedManagerButDoesNotCallItBack) {
    int done = 0;
    manager->DOSlowMotion(0.5f, 1.f, [&] { ++done; });
    world.Advance(0.2f);
    eng::Destroy(manager);
    // 0.2 + 1 = 1.2 s is longer than the 1 s ease, so the scale reaches 0.5 without the manager,
    // while the completion callback is dropped with it.
    world.Advance(1.f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace ironpulse
