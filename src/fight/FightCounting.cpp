/*
 * Plays the opening banner and starts the match from its timeline. FightBanner scales its object
 * in, waits for each event's time and passes the event to the receivers on the same object.
 * FightCounting is such a receiver: it maps the event names to the start sound and to the call
 * that opens the fight and hides the banner's parent.
 */
#include "fight/FightCounting.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "fight/FightingManager.h"
#include "services/SoundController.h"

namespace ironpulse {

void FightCounting::SoundFight() {
    if (SoundController* s = SoundController::Instance.get()) s->PlaySoundByClip(s->ac_fight_start);
}

void FightCounting::StartFight() {
    if (SoundController* s = SoundController::Instance.get()) s->PlaySoundByClip(s->ac_bell);
    if (FightingManager* m = FightingManager::Instance.get()) m->StartFight();
    if (eng::GameObject* p = gameObject()->parent()) p->SetActive(false);
}

void FightCounting::OnAnimationEvent(const eng::AnimationEvent& e) {
    if (e.name == "SoundFight") SoundFight();
    else if (e.name == "StartFight") StartFight();
}

void FightBanner::OnEnable() { StartCoroutine(CoPlay()); }

eng::Routine FightBanner::CoPlay() {
    eng::Transform& t = gameObject()->transform;
    t.localScale = {0, 0, 0};
    co_await eng::WaitForSeconds(delay);
    eng::DOScale(&t, 1.f, 0.25f).SetEase(eng::Ease::OutBack);
    // Sorted on a copy, so the events field keeps its order.
    std::vector<eng::AnimationEvent> timeline = events;
    std::sort(timeline.begin(), timeline.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    float at = 0;
    eng::GameObject* self = gameObject();
    for (const eng::AnimationEvent& e : timeline) {
        // Times count from the end of the delay, so only the difference is waited: 0.25 s, then
        // 0.95 s for the event at 1.2 s.
        if (e.time > at) co_await eng::WaitForSeconds(e.time - at);
        at = e.time;
        // The scale-out is started by an event in the last quarter second: 1.2 is past 1.4 - 0.25
        // = 1.15, so StartFight's event starts it.
        if (e.time >= length - 0.25f) eng::DOScale(&t, 0.f, 0.2f).SetEase(eng::Ease::InBack);
        for (const auto& c : self->components())
            if (auto* r = dynamic_cast<eng::AnimationEventReceiver*>(c.get()))
                eng::World::Guarded(c.get(), "OnAnimationEvent", [&] { r->OnAnimationEvent(e); });
        // StartFight hides the parent, which ends the timeline here.
        if (!self->activeInHierarchy()) co_return;
    }
}

}  // namespace ironpulse
