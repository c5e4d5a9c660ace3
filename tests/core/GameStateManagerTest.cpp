/*
 * Checks the static state machine in GameStateManager: which changes are announced, with what
 * previous state and payload, and what happens when no manager is alive. The static operations act
 * through the live component that instance points to and notify the subscribers of OnStateChanged.
 * A Subscriber records each notification as a Change, and the tests compare the recorded lists.
 * State values live with the manager, while the delegate, the payload and the busy flag are static
 * and are reset by the fixture.
 */
#include "core/GameStateManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

// The defaulted comparison covers the three fields, so comparing two vectors checks the number,
// order and content of the notifications at once.
struct Change {
    GameState current;
    GameState last;
    std::string data;  // the payload as text, "-" for none
    bool operator==(const Change&) const = default;
};

// Lets GoogleTest print readable values when a comparison fails. It must stay in the namespace of
// Change, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << "(" << static_cast<int>(c.current) << ", " << static_cast<int>(c.last) << ", " << c.data << ")";
}

// A payload of an unexpected type becomes "?", which makes the comparison fail instead of throwing
// in the middle of a notification.
std::string Text(const std::any& data) {
    if (!data.has_value()) return "-";
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    return "?";
}

// Subscribes itself for the length of a test.
struct Subscriber {
    std::vector<Change> changes;
    // Optional extra action, run after the change is recorded. Calling an empty std::function
    // throws, hence the test before the call.
    std::function<void()> alsoDo;
    void OnStateChanged(GameState current, GameState last, const std::any& data) {
        changes.push_back({current, last, Text(data)});
        if (alsoDo) alsoDo();
    }
    // Each call builds a new delegate that compares equal to earlier ones for the same object and
    // method, which is what makes removal with a fresh copy work. It holds this object's address,
    // so the subscriber must stay in place while notifications can arrive.
    StateDelegate Callback() { return MakeStateDelegate(this, &Subscriber::OnStateChanged); }
};

class GameStateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.log.SetEcho(false);
        GameStateManager::stateChangedData.reset();
        GameStateManager::isBusy = false;
        manager = eng::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
        // Subscribed before anything a test adds, so it is the first to be called.
        GameStateManager::OnStateChanged += sub.Callback();
    }
    // The delegate points at sub, which is destroyed before the world because it is declared
    // later. Clearing here keeps the world's teardown from calling a dead subscriber.
    void TearDown() override { GameStateManager::OnStateChanged.Clear(); }

    eng::World world;
    GameStateManager* manager = nullptr;
    Subscriber sub;
};

using Changes = std::vector<Change>;

TEST_F(GameStateManagerTest, RepeatingAStateIsSilentAndLeavesLastEqualToCurrent) {
    ASSERT_EQ(GameStateManager::instance, manager);
    GameStateManager::Play(std::string("p1"));
    // Read before the repeat, to show that it is the second Play that moves the last state from
    // None to Play.
    EXPECT_EQ(GameStateManager::LastState(), GameState::None);
    GameStateManager::Play(std::string("p2"));

    EXPECT_EQ(sub.changes, (Changes{{GameState::Play, GameState::None, "p1"}}));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    EXPECT_EQ(GameStateManager::LastState(), GameState::Play);
    EXPECT_EQ(Text(GameStateManager::stateChangedData), "p2");  // stored even when nothing changes
}

TEST_F(GameStateManagerTest, WithoutALiveManagerChangesAreIgnoredAndTheStateReadsNone) {
    // Leaves None first, so that reading None after the destruction proves something.
    GameStateManager::Pause();
    eng::Destroy(manager->gameObject());
    world.Step(1.f / 60);
    // Drops the Pause notification; whatever is recorded from here on would come from calls made
    // without a manager.
    sub.changes.clear();

    EXPECT_EQ(GameStateManager::instance, nullptr);
    GameStateManager::Play();
    GameStateManager::SetCurrentState(GameState::WaitReborn);
    EXPECT_TRUE(sub.changes.empty());
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::None);
    EXPECT_EQ(GameStateManager::LastState(), GameState::None);
}

TEST_F(GameStateManagerTest, ForcedIdlePassesThroughNoneWithTheOldPayloadFirst) {
    GameStateManager::Idle(std::string("first"));
    sub.changes.clear();

    GameStateManager::Idle(std::string("again"));
    EXPECT_TRUE(sub.changes.empty());

    // The forced call announces None while stateChangedData still holds "again", and only then
    // stores "forced" and enters Idle. That is why the second change reports None, not Idle, as
    // its last state.
    GameStateManager::Idle(std::string("forced"), true);
    EXPECT_EQ(sub.changes, (Changes{{GameState::None, GameState::Idle, "again"},
                                    {GameState::Idle, GameState::None, "forced"}}));
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Idle);
}

// Works as a chain, with each row's previous state being the one before it. None stands at the end
// because as the first row it would repeat the starting state and stay silent.
TEST_F(GameStateManagerTest, EachNamedOperationEntersItsStateWithItsPayload) {
    struct Case {
        // Idle has no row because its extra force flag gives it another signature.
        void (*op)(const std::any&);
        GameState state;
    };
    const Case cases[] = {
        {&GameStateManager::LoadMain, GameState::LoadMain},
        {&GameStateManager::LoadGame, GameState::LoadGame},
        {&GameStateManager::Init, GameState::Init},
        {&GameStateManager::Ready, GameState::Ready},
        {&GameStateManager::Play, GameState::Play},
        {&GameStateManager::Pause, GameState::Pause},
        {&GameStateManager::Restart, GameState::Restart},
        {&GameStateManager::RebornCheckPoint, GameState::RebornCheckPoint},
        {&GameStateManager::RebornContinue, GameState::RebornContinue},
        {&GameStateManager::GameOver, GameState::GameOver},
        {&GameStateManager::Complete, GameState::Complete},
        {&GameStateManager::WaitGameOver, GameState::WaitGameOver},
        {&GameStateManager::WaitComplete, GameState::WaitComplete},
        {&GameStateManager::Next, GameState::Next},
        {&GameStateManager::Tutorial, GameState::Tutorial},
        {&GameStateManager::Chatting, GameState::Chatting},
        {&GameStateManager::Voting, GameState::Voting},
        {&GameStateManager::Finishing, GameState::Finishing},
        {&GameStateManager::Shop, GameState::InShop},
        {&GameStateManager::None, GameState::None},
    };
    GameState previous = GameState::None;
    for (const Case& c : cases) {
        const std::string payload = "to " + std::to_string(static_cast<int>(c.state));
        sub.changes.clear();
        c.op(payload);
        EXPECT_EQ(sub.changes, (Changes{{c.state, previous, payload}})) << payload;
        previous = c.state;
    }
}

TEST_F(GameStateManagerTest, SubscribersAreCalledInOrderAndMayUnsubscribeDuringANotification) {
    Subscriber second, third;
    GameStateManager::OnStateChanged += second.Callback();
    GameStateManager::OnStateChanged += third.Callback();
    std::vector<std::string> order;
    sub.alsoDo = [&] {
        order.push_back("first");
        // Delegates are matched by object and method. On the second notification the entry is
        // already gone and removing it again does nothing.
        GameStateManager::OnStateChanged -= third.Callback();  // a fresh copy of the same pair
    };
    second.alsoDo = [&] { order.push_back("second"); };
    third.alsoDo = [&] { order.push_back("third"); };

    GameStateManager::Init();
    // A round runs over the subscribers it began with: third is removed by the first callback, is
    // still called this time, and is missing from the next round.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    order.clear();
    GameStateManager::Play();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameStateManagerTest, SubscribingFromManyThreadsLosesNothing) {
    // Removes the fixture's own subscriber, so that the final count consists of the threads'
    // entries alone.
    GameStateManager::OnStateChanged.Clear();
    constexpr int kThreads = 4, kEach = 200;
    // Sized once and never grown, because the delegates keep the addresses of its elements.
    std::vector<Subscriber> subs(kThreads);
    // Lambdas cannot be compared, so the object and the number text serve as identity. A delegate
    // built again with the same t and i then finds its entry for removal.
    auto named = [&](int t, int i) {
        return StateDelegate::Bind(&subs[t], std::to_string(i),
                                   [s = &subs[t]](GameState c, GameState l, const std::any& d) {
                                       s->OnStateChanged(c, l, d);
                                   });
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) GameStateManager::OnStateChanged.Add(named(t, i));
            // Removes the even numbers while other threads are still adding. Of 200 entries per
            // thread 100 stay, 4 * 100 = 400 in total.
            for (int i = 0; i < kEach; i += 2) GameStateManager::OnStateChanged.Remove(named(t, i));
        });
    for (auto& th : threads) th.join();

    EXPECT_EQ(GameStateManager::OnStateChanged.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
    // Notifies on this thread after the joins, so the plain vectors in the subscribers need no
    // lock.
    GameStateManager::Ready();
    for (const Subscriber& s : subs) EXPECT_EQ(s.changes.size(), static_cast<std::size_t>(kEach / 2));
}

TEST_F(GameStateManagerTest, AppPauseIsWrittenIntoIsBusy) {
    // The message goes to the world and reaches the flag through the live manager component. Both
    // directions are tested, because a handler that only set the flag would pass the first half.
    world.SendApplicationPause(true);
    EXPECT_TRUE(GameStateManager::isBusy);
    world.SendApplicationPause(false);
    EXPECT_FALSE(GameStateManager::isBusy);
}

}  // namespace
}  // namespace ironpulse
