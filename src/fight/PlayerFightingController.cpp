/*
 * Runs one fighter's part in a match of alternating turns. An attack draws a trigger from a pool
 * kept in FightingManager, which both fighters share, and the clip's event then calls HitOpponent
 * on the attacker. That takes the attacker's `damage` off the victim and calls GetHit on the
 * victim, which either starts CoTurnHandOver to give the victim the next turn or marks it knocked
 * out and starts CoResult. Both routines therefore run on the fighter that was hit. `opponent` and
 * `damage` must be set before the impact event arrives.
 */
#include "fight/PlayerFightingController.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "fight/FightingManager.h"
#include "fight/SlapMeterController.h"
#include "services/MobileFullVideo.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"

namespace ironpulse {

namespace {
constexpr float kEffectLife = 2;
constexpr float kResultTimeScale = 0.7f;
// The camera's jolt at the player's impact, in metres: a jolt of the ring's own size would
// throw the fighters out of the picture.
constexpr float kCameraShake = 0.2f;
// The damage label's jump stays this far inside the screen's sides.
constexpr float kLabelMargin = 170;
}  // namespace

void PlayerFightingController::InitMatchInfo() {
    if (textHP) textHP->text = std::to_string(healthPoint);
    if (textPower) textPower->text = std::to_string(powerPoint);
}

std::string PlayerFightingController::GetRandomAnimTrigger(std::vector<std::string>& list) {
    // The upper bound of Range is excluded, so this gives 1, 2 or 3.
    if (list.empty()) return "Punch" + std::to_string(eng::Random::Range(1, 4));
    const auto i = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())));
    // Copied out before the erase, which would leave a reference to the entry invalid.
    std::string name = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return name;
}

void PlayerFightingController::Attack(std::vector<std::string>& pool, const std::vector<std::string>& names) {
    // Refilled only once it is used up, so each entry of `names` is drawn once before the pool
    // starts over.
    if (pool.empty()) pool = names;
    const std::string trigger = GetRandomAnimTrigger(pool);
    if (anim) anim->SetTrigger(trigger);
}

void PlayerFightingController::AttackWeak() {
    if (FightingManager* m = FightingManager::Instance.get()) Attack(m->listAnimTriggerWeak, FightingManager::WeakTriggers());
}
void PlayerFightingController::AttackNormal() {
    if (FightingManager* m = FightingManager::Instance.get())
        Attack(m->listAnimTriggerNormal, FightingManager::NormalTriggers());
}
void PlayerFightingController::AttackStrong() {
    if (FightingManager* m = FightingManager::Instance.get())
        Attack(m->listAnimTriggerStrong, FightingManager::StrongTriggers());
}
// At this level the strongest attack is the strong one; being virtual, it can be replaced by a
// derived fighter.
void PlayerFightingController::AttackVeryStrong() { AttackStrong(); }

void PlayerFightingController::OnAnimationEvent(const eng::AnimationEvent& e) {
    // Events that still arrive from a clip after the knock-out must not land a blow or show
    // effects.
    if (knockedOut) return;
    const std::string_view name = e.name;
    if (name.rfind("HitOpponent", 0) == 0) {
        // "HitOpponent" has 11 characters, so the blow's name starts at 12, after the space:
        // "HitOpponent kick1" gives "kick1".
        const std::string_view arg = name.size() > 12 ? name.substr(12) : std::string_view{};
        const std::optional<HitName> hit = ParseHitName(arg);
        if (!hit) eng::Debug::LogError("PlayerFightingController: the impact event '" + e.name + "' names no blow");
        // A name that cannot be parsed still lands, as punch1: GetHit is what starts the hand-over
        // of the turn, so dropping the blow would leave the victim without one.
        HitOpponent(hit.value_or(HitName::punch1));
    } else if (name == "ShowAttackFX") {
        ShowAttackFX();
    } else if (name == "ShowCatchFX") {
        ShowCatchFX();
    }
}

void PlayerFightingController::HitOpponent(HitName hitName) {
    PlayerFightingController* victim = opponent.get();
    if (!victim || victim->knockedOut) return;
    FightingManager* m = FightingManager::Instance.get();
    if (isPlayer && m && m->mainCamera)
        eng::DOShakePosition(&m->mainCamera->transform, 0.2f, kCameraShake, 5, 90.f, true).SetEase(eng::Ease::Linear);
    // Health must change first, because the label, the bars and GetHit below all read it. With 40
    // left and a damage of 100 it stops at 0, while the label still shows "-100".
    victim->healthPoint = std::clamp(victim->healthPoint - damage, 0, victim->maxHealth);
    victim->ShowDamage(damage);
    victim->UpdateHPBar();
    victim->GetHit(hitName);
}

void PlayerFightingController::ShowDamage(int amount) {
    if (textHP) textHP->text = std::to_string(healthPoint);
    eng::Text* label = textHPLost.get();
    if (!label) return;
    eng::GameObject* g = label->gameObject();
    // Ends the jump and shrink of an earlier blow, which would otherwise go on moving and
    // shrinking the label while it shows the new number.
    eng::DOKill(&g->transform);
    g->SetActive(true);
    // The last shrink left the scale at 0.
    g->transform.localScale = {1, 1, 1};
    label->text = std::string(1, '-').append(std::to_string(amount));
    if (eng::Camera* cam = eng::Camera::main(); cam && headPos) {
        const eng::Vector3 s = cam->WorldToScreenPoint(headPos->transform.position());
        const float width = static_cast<float>(eng::World::Get().screenWidth);
        // The extra 100 on the right leaves room for the jump below. On a screen 1080 wide the
        // limits are 170 and 810, so a head at 900 puts the label at 810. The max keeps the upper
        // limit from falling below the lower one on a narrow screen, which std::clamp does not
        // allow.
        const float x = std::clamp(s.x, kLabelMargin, std::max(kLabelMargin, width - kLabelMargin - 100));
        g->transform.SetPosition({x, s.y + 100, 0});
    }
    // Read after the placement above, so the jump starts from there.
    const eng::Vector3 at = g->transform.localPosition;
    eng::DOLocalJump(&g->transform, at + eng::Vector3{100, 0, 0}, 100, 1, 0.8f).SetEase(eng::Ease::Linear);
    eng::Ref<eng::GameObject> ref(g);
    // The shrink waits 0.5 s and takes 0.3 s, so it ends together with the jump of 0.8 s. The
    // label is reached through the Ref, which is checked because it may be gone by then.
    eng::DOScale(&g->transform, 0.f, 0.3f).SetDelay(0.5f).SetEase(eng::Ease::Linear).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void PlayerFightingController::UpdateHPBar() {
    // The casts avoid an integer division, which would give 0 for anything below full health; 250
    // of 500 gives 0.5.
    const float to = maxHealth > 0 ? static_cast<float>(healthPoint) / static_cast<float>(maxHealth) : 0.f;
    if (fillHP) eng::DOFillAmount(fillHP.get(), to, 0.5f).SetEase(eng::Ease::OutCubic);
    // Starts 0.4 s late and ends at 0.7 s, after the main bar's 0.5 s, so the lost part stays
    // visible in red for a moment.
    if (fillHPRed) eng::DOFillAmount(fillHPRed.get(), to, 0.3f).SetDelay(0.4f).SetEase(eng::Ease::OutCubic);
}

void PlayerFightingController::GetHit(HitName hitName) {
    // Compares enum values, so the order of HitName decides the reaction: values above kick1 play
    // "Hit1", kick1 and those below it "Hit2".
    if (anim) anim->SetTrigger(hitName > HitName::kick1 ? "Hit1" : "Hit2");
    SoundController* sound = SoundController::Instance.get();
    // Either sound may play, whatever the blow was.
    if (sound) sound->PlaySoundByClip(eng::Random::Range(1, 3) == 1 ? sound->ac_punch : sound->ac_kick);
    FightingManager* m = FightingManager::Instance.get();
    if (isPlayer) {
        EventDispatcher::Instance()->PostEvent(EventID::OnAudiGetHit);
    } else {
        EventDispatcher::Instance()->PostEvent(EventID::OnAudiAttack);
        if (m) m->AllKhanGiaNuAnim(false);
    }
    ShowHitFX();
    // A fighter that is still standing gets the next turn; the rest of the method is for the
    // knock-out.
    if (healthPoint > 0) {
        StartCoroutine(CoTurnHandOver());
        return;
    }
    // Knocked out.
    knockedOut = true;
    canAttack = false;
    if (sound) sound->PlayFightSoundByClip(sound->ac_KO);
    PlayerFightingController* winner = opponent.get();
    const FightingManager::Report r = m ? m->MatchReport() : FightingManager::Report{};
    // Turns the camera to the winner's camera angle, offset sideways by `yaw` degrees: with that
    // angle at 90, a lost match ends at 60 and a won one at 120.
    auto turnCamera = [&](float yaw) {
        if (!m || !m->mainCamera || !winner || !winner->camPos) return;
        eng::DORotate(&m->mainCamera->transform, winner->camPos->transform.eulerAngles() + eng::Vector3{0, yaw, 0}, 1.f)
            .SetEase(eng::Ease::Linear);
    };
    // This object is the one knocked out, so isPlayer here means the match is lost. The sign given
    // to OnLose sets the side of the fall, and CoResult takes 1 for a win and 2 for a loss.
    if (isPlayer) {
        EventDispatcher::Instance()->PostEvent(EventID::OnAudiLose);
        turnCamera(-30);
        OnLose(1);
        SendEventFirebase::SendEvent_fighting_screen_finish(r.gender, r.charLevel, r.match, r.opponent, r.champName, "lose");
        StartCoroutine(CoResult(2));
    } else {
        if (m && m->fx_KO) m->fx_KO->SetActive(true);
        EventDispatcher::Instance()->PostEvent(EventID::OnAudiWin);
        if (m) m->AllKhanGiaNuAnim(true);
        turnCamera(30);
        OnLose(-1);
        SendEventFirebase::SendEvent_fighting_screen_finish(r.gender, r.charLevel, r.match, r.opponent, r.champName, "win");
        StartCoroutine(CoResult(1));
    }
}

void PlayerFightingController::Effect(const eng::GameObject* templ, eng::GameObject* at) {
    if (!templ || !at) return;
    FightingManager* m = FightingManager::Instance.get();
    eng::GameObject* fx = nullptr;
    // The template itself decides the space: one with a RectTransform is placed in screen
    // coordinates, any other in the world at the spot itself.
    if (templ->GetComponent<eng::RectTransform>()) {
        // A HUD effect: over the spot, on the effects layer.
        fx = eng::Instantiate(templ, m && m->fxLayer ? m->fxLayer.get() : nullptr);
        if (eng::Camera* cam = eng::Camera::main()) {
            const eng::Vector3 s = cam->WorldToScreenPoint(at->transform.position());
            fx->transform.SetPosition({s.x, s.y, 0});
        }
    } else {
        fx = eng::Instantiate(templ, nullptr);
        fx->transform.SetPosition(at->transform.position());
    }
    fx->SetActive(true);
    eng::Destroy(fx, kEffectLife);
}

void PlayerFightingController::ShowHitFX() {
    FightingManager* m = FightingManager::Instance.get();
    if (!m) return;
    // Runs on the victim, so the lists are swapped compared with ShowAttackFX: in both cases the
    // effect comes from the attacker's list.
    const auto& list = isPlayer ? m->listPrefabFXOpponent : m->listPrefabFXPlayer;
    if (list.empty()) return;
    Effect(list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].get(), posFX_Hit.get());
}

void PlayerFightingController::ShowAttackFX() {
    SoundController* sound = SoundController::Instance.get();
    if (sound) sound->PlaySoundByClip(sound->ac_punch);
    FightingManager* m = FightingManager::Instance.get();
    PlayerFightingController* victim = opponent.get();
    if (!m || !victim) return;
    const auto& list = isPlayer ? m->listPrefabFXPlayer : m->listPrefabFXOpponent;
    // An empty list has no entry 0 to pick.
    if (list.empty()) return;
    Effect(list[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].get(),
           victim->posFX_Hit.get());
}

void PlayerFightingController::ShowCatchFX() {
    FightingManager* m = FightingManager::Instance.get();
    PlayerFightingController* victim = opponent.get();
    if (!m || !victim) return;
    const auto& list = isPlayer ? m->listPrefabFXPlayer : m->listPrefabFXOpponent;
    // Takes the second entry rather than a random one, hence the size check, and shows it at the
    // victim's head instead of the hit spot.
    if (list.size() > 1) Effect(list[1].get(), victim->headPos.get());
}

void PlayerFightingController::OnLose(float z) {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) meter->Disappear();
    // The animator has to stop first, or it would go on posing the bones that the ragdoll is about
    // to move.
    if (anim) anim->SetEnabled(false);
    if (FighterRagdoll* r = ragdoll.get(); r && r->Build()) {
        r->KnockOut(z);
        return;
    }
    // A figure without its bodies falls as one piece, backwards, away from the winner.
    eng::Transform& t = gameObject()->transform;
    const eng::Vector3 e = t.localEulerAngles;
    eng::DOLocalRotate(&t, {e.x + 82.f, e.y, e.z}, 0.9f).SetEase(eng::Ease::OutBounce);
}

void PlayerFightingController::CollectRig() {
    // Lets the method be called again without listing bodies twice.
    allRig.clear();
    for (eng::Rigidbody* rb : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) {
        rb->isKinematic = true;
        allRig.emplace_back(rb);
    }
}

void PlayerFightingController::Update() {
    if (turnedYellow_ || !fillHP) return;
    // Tests the bar as drawn, not the health, so the colour changes when the sliding bar passes
    // below half rather than at the impact. At exactly 0.5 it keeps its colour.
    if (fillHP->fillAmount < 0.5f) {
        fillHP->color = eng::Color::Hex(0xFFD23F);
        turnedYellow_ = true;
    }
}

eng::Routine PlayerFightingController::CoTurnHandOver() {
    co_await eng::WaitForSeconds(1.f);
    FightingManager* m = FightingManager::Instance.get();
    SlapMeterController* meter = SlapMeterController::Instance.get();
    // The victim is the computer, so the player's attack is over and the meter goes away.
    if (!isPlayer && meter) meter->Disappear();
    if (m && m->mainCamera && camPos) {
        // Local values are copied straight across, so the camera and camPos need the same parent
        // space for the view to match.
        eng::DOLocalMove(&m->mainCamera->transform, camPos->transform.localPosition, 0.5f).SetEase(eng::Ease::Linear);
        eng::DOLocalRotate(&m->mainCamera->transform, camPos->transform.localEulerAngles, 0.5f).SetEase(eng::Ease::Linear);
    }
    // Longer than the camera's 0.5 s move, so the view has settled before the turn opens, 1.8 s
    // after the hit.
    co_await eng::WaitForSeconds(0.8f);
    // Checked after the waits, since a knock-out during them must not open another turn.
    if (knockedOut || (opponent && opponent->knockedOut)) co_return;
    canAttack = true;
    if (isPlayer && meter) meter->Appear();
}

eng::Routine PlayerFightingController::CoResult(int result) {
    eng::Time::SetTimeScale(kResultTimeScale);
    // Both animators go back to normal speed, so the slow motion comes from the time scale alone.
    if (anim) anim->speed = 1;
    if (opponent && opponent->anim) opponent->anim->speed = 1;
    co_await eng::WaitForSeconds(2.f);
    // The time scale is global; left at 0.7 it would slow everything that follows.
    eng::Time::SetTimeScale(1);
    FightingManager* m = FightingManager::Instance.get();
    SoundController* sound = SoundController::Instance.get();
    if (result == 1) {
        if (sound) sound->PlaySoundByClip(sound->ac_fight_win);
        // The routine runs on the loser, so after a win `opponent` is the player's fighter.
        PlayerFightingController* player = opponent.get();
        if (player && player->anim) player->anim->Play("Celebrate");
        if (m && m->fx_KO) m->fx_KO->SetActive(false);  // the call has been made: the shot is the winner's
        if (m && m->mainCamera && m->posVictory) {
            eng::DOMove(&m->mainCamera->transform, m->posVictory->transform.position(), 0.5f).SetEase(eng::Ease::Linear);
            eng::DORotate(&m->mainCamera->transform, m->posVictory->transform.eulerAngles(), 0.5f).SetEase(eng::Ease::Linear);
        }
        co_await eng::WaitForSeconds(4.f);
        eng::Ref<FightingManager> manager(m);
        // Passed on as a callback, so it holds a Ref and checks it in case the manager has gone by
        // the time it is called.
        auto confetti = [manager] {
            if (manager && manager->fx_confetti) manager->fx_confetti->SetActive(true);
        };
        if (MobileFullVideo* full = MobileFullVideo::instance.get()) full->ShowFullNormal(confetti);
        else confetti();
        // Called straight after the confetti step, not from its callback, so the popup does not
        // depend on the callback being run.
        if (m) m->ShowPopupWin();
    } else {
        if (sound) sound->PlaySoundByClip(sound->ac_fight_lose);
        // The lost match reaches its popup after waits of 2 + 1 s, the won one after 2 + 4 s,
        // which leaves time for the celebration.
        co_await eng::WaitForSeconds(1.f);
        if (m) m->ShowPopupLose();
    }
}

}  // namespace ironpulse
