#pragma once
// The global game state. One GameStateManager component in the scene holds the current and the
// previous state; everything else is class-wide and reached through static members, so callers
// need no reference to the component. Without a live manager, state changes are ignored.
//
// Setting a state: lastState := current (always); a repeat stops there, silently; otherwise
// current := value and every subscriber of OnStateChanged is called, in subscription order and
// before the setter returns, with (current, lastState, stateChangedData).
#include <any>

#include "core/Delegate.h"
#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ironpulse {

using StateDelegate = Delegate<void(GameState current, GameState last, const std::any& data)>;
using StateChangedEvent = MulticastDelegate<void(GameState, GameState, const std::any&)>;

// MakeStateDelegate(this, &AudienceController::OnGameStateChanged)
template <class C, class B>
    requires std::is_base_of_v<B, C>
StateDelegate MakeStateDelegate(C* listener, void (B::*handler)(GameState, GameState, const std::any&)) {
    return StateDelegate::Bind(listener, handler);
}

class GameStateManager final : public eng::Behaviour<GameStateManager> {
public:
    GameState current = GameState::None;
    GameState lastState = GameState::None;

    // The live component; reads null once it is destroyed.
    inline static eng::Ref<GameStateManager> instance;
    // Subscribers outlive the component: a listener that goes away must unsubscribe itself.
    // Subscribing and unsubscribing are safe from any thread.
    inline static StateChangedEvent OnStateChanged;
    // Payload of the latest named transition; handed to subscribers.
    inline static std::any stateChangedData;
    // The app's pause state, written on pause and resume.
    inline static bool isBusy = false;

    static GameState CurrentState();  // None without a live manager
    static void SetCurrentState(GameState value);
    static GameState LastState();     // None without a live manager

    static void None(const std::any& data = {});
    static void LoadMain(const std::any& data = {});
    static void LoadGame(const std::any& data = {});
    static void Init(const std::any& data = {});
    static void Play(const std::any& data = {});
    static void Pause(const std::any& data = {});
    static void Restart(const std::any& data = {});
    static void RebornCheckPoint(const std::any& data = {});
    static void RebornContinue(const std::any& data = {});
    static void GameOver(const std::any& data = {});
    static void Complete(const std::any& data = {});
    static void WaitGameOver(const std::any& data = {});
    static void WaitComplete(const std::any& data = {});
    static void Ready(const std::any& data = {});
    static void Next(const std::any& data = {});
    static void Tutorial(const std::any& data = {});
    static void Chatting(const std::any& data = {});
    static void Voting(const std::any& data = {});
    static void Finishing(const std::any& data = {});
    static void Shop(const std::any& data = {});  // InShop
    // With force, first passes through None (that notification still carries the old payload),
    // so Idle is announced again even when the game already is idle.
    static void Idle(const std::any& data = {}, bool force = false);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    static void Enter(GameState state, const std::any& data);
};

}  // namespace ironpulse
