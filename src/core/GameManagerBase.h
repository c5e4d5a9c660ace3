#pragma once
// Base of a manager that reacts to the global game state: each state reaches one handler, with the
// state's payload passed on unchanged. Fifteen handlers must be written by the manager; the six
// for optional screens do nothing unless overridden.
//
// The manager subscribes to GameStateManager::OnStateChanged when its scene starts and
// unsubscribes when destroyed, so a later state change never reaches a dead manager.
#include <any>
#include <functional>
#include <string_view>
#include <utility>

#include "core/GameStateManager.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenEngine.h"

namespace ironpulse {

template <class T>
class GameManagerBase : public eng::Behaviour<T> {
public:
    inline static eng::Ref<T> instance;
    static constexpr std::string_view GameTweenId = "GAME_TWEEN_ID";

    void Awake() override {
        instance = static_cast<T*>(this);
        // Vertical sync off and 60 frames per second: the front end's frame pacing already does
        // this, the engine has no such switches.
    }
    void Start() override { GameStateManager::OnStateChanged.Add(StateCallback()); }
    void OnDestroy() override { GameStateManager::OnStateChanged.Remove(StateCallback()); }

    virtual void IdleGame(const std::any& data) = 0;
    virtual void LoadGame(const std::any& data) = 0;
    virtual void InitGame(const std::any& data) = 0;
    virtual void PlayGame(const std::any& data) = 0;
    virtual void PauseGame(const std::any& data) = 0;
    virtual void ResumeGame(const std::any& data) = 0;
    virtual void RestartGame(const std::any& data) = 0;
    virtual void NextGame(const std::any& data) = 0;
    virtual void WaitingGameOver(const std::any& data) = 0;
    virtual void WaitingGameComplete(const std::any& data) = 0;
    virtual void RebornContinueGame(const std::any& data) = 0;
    virtual void RebornCheckPointGame(const std::any& data) = 0;
    virtual void GameOver(const std::any& data) = 0;
    virtual void CompleteGame(const std::any& data) = 0;
    virtual void ReadyGame(const std::any& data) = 0;
    virtual void LoadMain(const std::any&) {}
    virtual void TutotialGame(const std::any&) {}
    virtual void GoToShop(const std::any&) {}
    virtual void GoToChatting(const std::any&) {}
    virtual void GoToVoting(const std::any&) {}
    virtual void GoToFinishing(const std::any&) {}

    // Global time scale from 1 to endValue over timeAnimation seconds of real time (out-cubic),
    // then actionOnDone. Real time, so the slow motion does not slow itself down.
    eng::Tween DOSlowMotion(float endValue, float timeAnimation, std::function<void()> actionOnDone = {}) {
        return SlowMotionTween(eng::World::Get().tweens().Float(1.f, endValue, timeAnimation, SetTimeScale),
                               std::move(actionOnDone));
    }
    // After timeDelay seconds (real time), the time scale from wherever it is then back to 1 over
    // timeAnimation seconds, out-cubic; then actionOnDone.
    eng::Tween DOStopSlowMotion(float timeAnimation, float timeDelay, std::function<void()> actionOnDone = {}) {
        eng::Tween t = eng::World::Get().tweens().To([] { return eng::Time::timeScale(); }, SetTimeScale, 1.f,
                                                     timeAnimation);
        t.SetDelay(timeDelay);
        return SlowMotionTween(t, std::move(actionOnDone));
    }

protected:
    virtual void OnGameStateChanged(GameState current, GameState last, const std::any& data) {
        switch (current) {
            case GameState::LoadMain: LoadMain(data); break;
            case GameState::Idle: IdleGame(data); break;
            case GameState::LoadGame: LoadGame(data); break;
            case GameState::Init: InitGame(data); break;
            case GameState::Ready: ReadyGame(data); break;
            case GameState::Play:
                if (last == GameState::Pause)
                    ResumeGame(data);
                else
                    PlayGame(data);
                break;
            case GameState::Pause: PauseGame(data); break;
            case GameState::RebornContinue: RebornContinueGame(data); break;
            case GameState::RebornCheckPoint: RebornCheckPointGame(data); break;
            case GameState::WaitGameOver: WaitingGameOver(data); break;
            case GameState::GameOver: GameOver(data); break;
            case GameState::WaitComplete: WaitingGameComplete(data); break;
            case GameState::Complete: CompleteGame(data); break;
            case GameState::Restart: RestartGame(data); break;
            case GameState::Next: NextGame(data); break;
            case GameState::Tutorial: TutotialGame(data); break;
            case GameState::InShop: GoToShop(data); break;
            case GameState::Chatting: GoToChatting(data); break;
            case GameState::Voting: GoToVoting(data); break;
            case GameState::Finishing: GoToFinishing(data); break;
            case GameState::None:
            case GameState::WaitReborn: break;
        }
    }

private:
    static void SetTimeScale(float scale) { eng::Time::SetTimeScale(scale); }

    StateDelegate StateCallback() { return StateDelegate::Bind(this, &GameManagerBase::OnGameStateChanged); }

    // The time scale is global and finishes its way even if the manager goes; actionOnDone
    // belongs to the manager and is skipped once it is destroyed.
    eng::Tween SlowMotionTween(eng::Tween t, std::function<void()> actionOnDone) {
        t.SetEase(eng::Ease::OutCubic).SetUpdate(true).SetTarget(GameTweenId.data());
        if (actionOnDone)
            t.OnComplete([owner = this->life(), done = std::move(actionOnDone)] {
                if (owner && owner->ptr) done();
            });
        return t;
    }
};

}  // namespace ironpulse
