/*
 * Moves the game between global states and tells the subscribers. The named transitions go through
 * Enter, which stores the payload before it calls SetCurrentState, so subscribers receive the
 * payload of the transition that reached them. A direct call to SetCurrentState hands on whatever
 * payload was stored last. The two states live in the component that Awake puts in instance, while
 * the payload and the subscriber list are static.
 */
#include "core/GameStateManager.h"

namespace ironpulse {

GameState GameStateManager::CurrentState() {
    GameStateManager* m = instance.get();
    return m ? m->current : GameState::None;
}

GameState GameStateManager::LastState() {
    GameStateManager* m = instance.get();
    return m ? m->lastState : GameState::None;
}

void GameStateManager::SetCurrentState(GameState value) {
    GameStateManager* m = instance.get();
    if (!m) return;
    // Done before the repeat test, so a repeat moves it too: going from Play to Pause leaves Play
    // here, and a second Pause makes it Pause.
    m->lastState = m->current;
    if (value == m->current) return;
    m->current = value;
    // Copies: a subscriber may change the state again before the others have heard of this one.
    const GameState now = m->current;
    const GameState last = m->lastState;
    const std::any data = stateChangedData;
    OnStateChanged.Invoke(now, last, data);
}

void GameStateManager::Enter(GameState state, const std::any& data) {
    // Overwrites the old payload even when the state change is then ignored, as a repeat or for
    // lack of a manager.
    stateChangedData = data;
    SetCurrentState(state);
}

void GameStateManager::None(const std::any& data) { Enter(GameState::None, data); }
void GameStateManager::LoadMain(const std::any& data) { Enter(GameState::LoadMain, data); }
void GameStateManager::LoadGame(const std::any& data) { Enter(GameState::LoadGame, data); }
void GameStateManager::Init(const std::any& data) { Enter(GameState::Init, data); }
void GameStateManager::Play(const std::any& data) { Enter(GameState::Play, data); }
void GameStateManager::Pause(const std::any& data) { Enter(GameState::Pause, data); }
void GameStateManager::Restart(const std::any& data) { Enter(GameState::Restart, data); }
void GameStateManager::RebornCheckPoint(const std::any& data) { Enter(GameState::RebornCheckPoint, data); }
void GameStateManager::RebornContinue(const std::any& data) { Enter(GameState::RebornContinue, data); }
void GameStateManager::GameOver(const std::any& data) { Enter(GameState::GameOver, data); }
void GameStateManager::Complete(const std::any& data) { Enter(GameState::Complete, data); }
void GameStateManager::WaitGameOver(const std::any& data) { Enter(GameState::WaitGameOver, data); }
void GameStateManager::WaitComplete(const std::any& data) { Enter(GameState::WaitComplete, data); }
void GameStateManager::Ready(const std::any& data) { Enter(GameState::Ready, data); }
void GameStateManager::Next(const std::any& data) { Enter(GameState::Next, data); }
void GameStateManager::Tutorial(const std::any& data) { Enter(GameState::Tutorial, data); }
void GameStateManager::Chatting(const std::any& data) { Enter(GameState::Chatting, data); }
void GameStateManager::Voting(const std::any& data) { Enter(GameState::Voting, data); }
void GameStateManager::Finishing(const std::any& data) { Enter(GameState::Finishing, data); }
void GameStateManager::Shop(const std::any& data) { Enter(GameState::InShop, data); }

void GameStateManager::Idle(const std::any& data, bool force) {
    // Starting from Idle, subscribers hear None with last Idle, then Idle with last None. If the
    // state is None already, this step is silent.
    if (force) SetCurrentState(GameState::None);
    Enter(GameState::Idle, data);
}

// The component that wakes last takes over; its own state fields count from then on.
void GameStateManager::Awake() { instance = this; }

void GameStateManager::OnApplicationPause(bool paused) { isBusy = paused; }

}  // namespace ironpulse
