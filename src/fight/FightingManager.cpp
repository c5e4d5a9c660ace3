/*
 * Takes a match from scene set-up to the return to the gym. Awake copies the ladder and switches
 * the scene to the player's gender, StartFight hands over the first attack, and ShowPopupWin or
 * ShowPopupLose presents the result and reports it. The result buttons then lead, directly or
 * through a rewarded video, to ReceiveReward and BackToGym. Two flags, rewardPaid_ and returning_,
 * are set once and not cleared here, so repeated clicks and late video callbacks neither pay nor
 * load twice. The report reads the saved ladder position, which ReceiveReward moves on.
 */
#include "fight/FightingManager.h"

#include <cmath>
#include <cstdio>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "fight/ClientFightingController.h"
#include "fight/FighterLook.h"
#include "fight/SlapMeterController.h"
#include "fight/TextOutlineTween.h"
#include "gym/Util.h"
#include "manage/ItemDatabase.h"
#include "services/MobileRewardVideoAd.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

namespace {
constexpr int kSceneGym = 1;

// Scene references may be left unset, so an empty one is skipped.
void SetActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

const std::vector<std::string>& FightingManager::WeakTriggers() {
    static const std::vector<std::string> names{"Punch1", "Punch2", "Punch3"};
    return names;
}
const std::vector<std::string>& FightingManager::NormalTriggers() {
    static const std::vector<std::string> names{"Kick1", "Kick2", "Kick3", "Headbutt"};
    return names;
}
const std::vector<std::string>& FightingManager::StrongTriggers() {
    static const std::vector<std::string> names{"Special1", "Special2", "Special3", "Special4"};
    return names;
}

// Only a saved value of 1 gives Female; any other value falls to MaleScrawny.
FightingManager::Gender FightingManager::gender() const {
    return Prefs::CharCurent() == 1 ? Gender::Female : Gender::MaleScrawny;
}

void FightingManager::Awake() {
    Instance = this;
    // These are copies, so taking triggers out of the lists leaves the static pools whole for a
    // refill.
    listAnimTriggerWeak = WeakTriggers();
    listAnimTriggerNormal = NormalTriggers();
    listAnimTriggerStrong = StrongTriggers();
    if (goCircle) {
        // Active but scaled to nothing: the circle stays unseen until StartFight grows it.
        goCircle->transform.localScale = {0, 0, 0};
        goCircle->SetActive(true);
    }
    SetActive(textTap, false);
    const bool female = Prefs::CharCurent() == 1;
    // The fighters dress from the outfit catalogue of the player's gender.
    if (ItemDatabase* db = ItemDatabase::instance.get(); db && !db->loadOnStart) db->LoadPieces(gender());
    // The ladder has to be in place before CurrentOpponent is asked for the name further down.
    // Without RemoteFirebase, dataOpponents and anim keep the values they already had.
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) {
        remote->isIngame = true;
        dataOpponents = female ? remote->dataOpponentsFemale : remote->dataOpponentsMale;
        const eng::Ref<eng::GameObject>& model = female ? goModelResultFemale : goModelResultMale;
        anim = model ? model->GetComponent<eng::Animator>() : nullptr;
    }
    // The same test drives both lists, inverted for the male one, so the figures and avatars of
    // one gender are shown at a time.
    for (const auto* g : {&goAvatarPlayerFemale, &goAvatarOpponentFemale, &goModelFemale, &goModelResultFemale})
        SetActive(*g, female);
    for (const auto* g : {&goAvatarPlayerMale, &goAvatarOpponentMale, &goModelMale, &goModelResultMale}) SetActive(*g, !female);
    if (textPlayerName) {
        const std::string name = Prefs::GetCurrentPlayerName(gender());
        textPlayerName->text = name.empty() ? "YOU" : name;
    }
    if (const DataOpponent* o = CurrentOpponent(); o && textOpponentName) textOpponentName->text = o->oppName;
    for (auto& member : listKhanGiaNu) {
        if (!member) continue;
        // Uneven speeds keep members on the same clip from moving in step.
        member->speed = eng::Random::Range(0.8f, 1.0f);
        // A draw of 2 claps and 1 cheers; on 0 the member stays with what its animator already
        // plays.
        const int r = eng::Random::Range(0, 3);
        if (r == 2) member->Play("clapping");
        else if (r == 1) member->Play("cheering");
    }
}

// Brings the saved position into the ladder without writing it back. With ten opponents a saved -2
// gives 0 and a saved 12 gives 9, both logged. An empty ladder also gives 0, so callers must check
// for that before they index.
int FightingManager::CurrentOpponentIndex() const {
    if (dataOpponents.empty()) return 0;
    const int id = Prefs::CurrentOpponentID(Prefs::CharCurent());
    const int last = static_cast<int>(dataOpponents.size()) - 1;
    if (id >= 0 && id <= last) return id;
    const int fixed = id < 0 ? 0 : last;
    eng::Debug::LogError("FightingManager: the saved ladder position " + std::to_string(id) + " is outside 0.." +
                         std::to_string(last) + ", fighting opponent " + std::to_string(fixed));
    return fixed;
}

// The pointer goes into dataOpponents and is good only until that vector is changed.
const DataOpponent* FightingManager::CurrentOpponent() const {
    if (dataOpponents.empty()) return nullptr;
    return &dataOpponents[static_cast<std::size_t>(CurrentOpponentIndex())];
}

// Without a ladder the report keeps its placeholders, match_0, opponent_0 and an empty league, so
// an event can still be sent.
FightingManager::Report FightingManager::MatchReport() const {
    Report r{gender(), Prefs::CurrentCharLevel(), "match_0", "opponent_0", ""};
    if (const DataOpponent* o = CurrentOpponent()) {
        r.match = "match_" + std::to_string(o->matchID);
        r.opponent = "opponent_" + std::to_string(o->opponentID);
        r.champName = o->leagueName;
    }
    return r;
}

// ---- The match -------------------------------------------------------------------------

void FightingManager::StartFight() {
    SetActive(textTap, true);
    if (goCircle) {
        eng::Ref<FightingManager> self(this);
        // The player may strike only once the circle has grown for 0.2 s; with no circle the right
        // is given at once. The callback tests self because the tween can end after the manager is
        // gone.
        eng::DOScale(&goCircle->transform, eng::Vector3{0.8f, 0.8f, 0.8f}, 0.2f)
            .SetEase(eng::Ease::Linear)
            .OnComplete([self] {
                if (self && ClientFightingController::Instance) ClientFightingController::Instance->canAttack = true;
            });
    } else if (ClientFightingController::Instance) {
        ClientFightingController::Instance->canAttack = true;
    }
    StartCoroutine(CoFightSound());
}

eng::Routine FightingManager::CoFightSound() {
    // The sound comes about 0.1 s after the circle has reached its full size.
    co_await eng::WaitForSeconds(0.3f);
    if (SoundController* s = SoundController::Instance.get()) s->PlayFightSoundByClip(s->ac_fight_start);
}

// Relies on anim sitting on the same object as the FighterLook, which is the result model Awake
// chose; without either the figure stays as it is.
void FightingManager::DressResultModel() {
    if (FighterLook* look = anim ? anim->GetComponent<FighterLook>() : nullptr) DressClientFigure(*look);
}

void FightingManager::ShowPopupWin() {
    SetActive(cameraResult, true);
    DressResultModel();
    SetActive(canvasUI, false);
    SetActive(popupFightWin, true);  // its marker watches the video from now on
    // Shows the single prize: the plain claim pays exactly this, the video five times as much.
    if (textReward) textReward->text = Util::Convert(static_cast<double>(Prefs::CurrentMoneyReward()));
    if (anim) anim->Play("win");
    // Taken before any button can pay, so it names the opponent just beaten and not the next rung.
    const Report r = MatchReport();
    SendEventFirebase::SendEvent_fighting_win_screen_show(r.gender, r.charLevel, r.match, r.opponent, r.champName);
}

void FightingManager::ShowPopupLose() {
    SetActive(cameraResult, true);
    DressResultModel();
    SetActive(canvasUI, false);
    SetActive(popupFightLose, true);
    if (anim) anim->Play("lose");
    const Report r = MatchReport();
    SendEventFirebase::SendEvent_fighting_fail_screen_show(r.gender, r.charLevel, r.match, r.opponent, r.champName);
}

// ---- Result buttons ----------------------------------------------------------------------

void FightingManager::OnClickBack() {
    // Both calls guard themselves, so a second click neither pays nor loads again.
    ReceiveReward(1);
    BackToGym();
}

// A rewarded video muted over the game: `onReward` when it pays, the close and failure
// handlers otherwise (none of them runs once the manager is gone).
void FightingManager::ShowVideo(void (FightingManager::*onReward)()) {
    // The mute goes on before the video is asked for, and every handler that ends a video lifts
    // it. A new reward handler must do so too, or the game stays silent.
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(true);
    eng::Ref<FightingManager> self(this);
    // Turns a member function into a callback that looks the manager up when it runs, not when it
    // is made.
    auto call = [self](void (FightingManager::*fn)()) {
        return [self, fn] {
            if (FightingManager* m = self.get()) (m->*fn)();
        };
    };
    // With no video service the failure handler runs right here, which undoes the mute just set.
    if (MobileRewardVideoAd* ads = MobileRewardVideoAd::instance.get())
        ads->ShowVideoAds(call(onReward), call(&FightingManager::OnCloseAds), call(&FightingManager::OnFailedAds));
    else
        OnFailedAds();
}

void FightingManager::OnClickWatchAds() {
    // No video once the prize is paid or the scene is being left, since its reward would come to
    // nothing.
    if (rewardPaid_ || returning_) return;
    ShowVideo(&FightingManager::OnCompliteAdsWin);
    const Report r = MatchReport();
    SendEventFirebase::SendEvent_videoads_click();
    SendEventFirebase::SendEvent_fighting_win_reward(r.gender, r.charLevel, r.match, r.opponent, r.champName);
}

// Pays five times the prize, so 100 becomes 500, unless the match has already paid; the return to
// the gym follows in either case.
void FightingManager::OnCompliteAdsWin() {
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(false);
    ReceiveReward(5);
    BackToGym();
}

void FightingManager::OnClickBackLose() { BackToGym(); }

void FightingManager::OnClickAdsLose() {
    // A loss pays no money, so only the return under way can rule the video out.
    if (returning_) return;
    ShowVideo(&FightingManager::OnCompliteAdsLose);
    const Report r = MatchReport();
    SendEventFirebase::SendEvent_videoads_click();
    SendEventFirebase::SendEvent_fighting_lose_reward(r.gender, r.charLevel, r.match, r.opponent, r.champName);
}

// The reward of a lost match is the isFightLose flag alone; money and ladder position stay. It is
// set before the return starts, as it lives outside this scene's manager.
void FightingManager::OnCompliteAdsLose() {
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(false);
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) remote->isFightLose = true;
    BackToGym();
}

// Closing the video only brings the sound back: the popup stays and the player can choose again.
void FightingManager::OnCloseAds() {
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(false);
}

void FightingManager::OnFailedAds() {
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(false);
}

void FightingManager::ReceiveReward(int multi) {
    // A win pays once, whichever of the claim, the video's reward or a late reward comes first.
    if (rewardPaid_) {
        eng::Debug::Log("FightingManager.ReceiveReward: this match's prize is paid already");
        return;
    }
    // Raised before anything is written, so a further call during the writes below is turned away
    // as well.
    rewardPaid_ = true;
    // Must remain a named local: its lifetime, up to the end of the function, is what holds the
    // writes together. An unnamed temporary would end on this line.
    const Prefs::Batch batch;  // prize, ladder step and flag: all or nothing
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) remote->isFightWin = true;
    const int idChar = Prefs::CharCurent();
    if (!dataOpponents.empty()) {
        // Steps from the corrected position, so a saved value outside the ladder is repaired here.
        // On a ladder of ten, 3 becomes 4, while 9 stays 9 and marks the whole ladder as won.
        const int id = CurrentOpponentIndex();
        const int last = static_cast<int>(dataOpponents.size()) - 1;
        if (id < last) Prefs::CurrentOpponentID(idChar, id + 1);
        else {
            Prefs::CurrentOpponentID(idChar, last);
            Prefs::IsWinAllOpponent(1);
        }
    } else {
        eng::Debug::LogError("FightingManager.ReceiveReward: no ladder, the position stays");
    }
    float prize = Prefs::CurrentMoneyReward();
    // NaN compares false with everything, so the test for a negative prize alone would let it into
    // the balance.
    if (!std::isfinite(prize) || prize < 0) {
        eng::Debug::LogError("FightingManager.ReceiveReward: the saved prize " + std::to_string(prize) +
                             " is not a payable amount, paying nothing");
        prize = 0;
    }
    // Multiplied as float and widened only for the sum: a prize of 250 with multi 5 adds 1250.
    const float paid = prize * static_cast<float>(multi);
    const Gender g = gender();
    Prefs::SetMoneyCurent(g, Prefs::GetMoneyCurent(g) + static_cast<double>(paid));
}

void FightingManager::BackToGym() {
    // The first caller wins; later ones must not restart the bar or load the scene again.
    if (returning_) return;
    returning_ = true;
    SetActive(goModelResultMale, false);
    SetActive(goModelResultFemale, false);
    SetActive(goLoading, true);
    if (fillLoading) {
        fillLoading->fillAmount = 0;
        // The bar runs for a fixed second and does not measure the load, which is requested
        // halfway through it.
        eng::DOFillAmount(fillLoading.get(), 1.f, 1.f).SetEase(eng::Ease::Linear);
    }
    StartCoroutine(CoBackToGym());
}

eng::Routine FightingManager::CoBackToGym() {
    // Gives the loading screen half a second on display before the load begins.
    co_await eng::WaitForSeconds(0.5f);
    eng::World::Get().scenes.LoadSceneAsync(kSceneGym);
}

// ---- Crowd, messages, tuning -------------------------------------------------------------

void FightingManager::AllKhanGiaNuAnim(bool isWin) {
    for (auto& member : listKhanGiaNu) {
        if (!member) continue;
        // Each member draws for itself, so the crowd mixes both clips; isWin only picks the set
        // they come from.
        const bool cheer = eng::Random::Range(0, 2) == 1;
        if (isWin) member->Play(cheer ? "cheering_win" : "clapping_win");
        else member->Play(cheer ? "cheering" : "clapping");
    }
}

void FightingManager::ShowText(const std::string& st, eng::Vector3) {
    const float now = eng::Time::time();
    // A message within half a second of the last accepted one is dropped, not queued: after one at
    // 10.0 s, 10.3 s is ignored. The starting value of -1000 lets the first through.
    if (now - tempTimeShowText < 0.5f) return;
    tempTimeShowText = now;
    // Without a prefab the message still reaches the log, and it counts for the half second.
    if (!prTxtShow) {
        eng::Debug::Log(st);
        return;
    }
    eng::GameObject* g = eng::Instantiate(prTxtShow.get(), tfText.get());
    tempText = g;
    g->SetActive(true);
    // Has to come before the rise below, whose goal is reckoned from the local position set here.
    if (imageAdNotAvailableWin) g->transform.SetPosition(imageAdNotAvailableWin->transform.position());
    eng::Text* text = g->childCount() > 0 ? g->GetChild(0)->GetComponent<eng::Text>() : nullptr;
    if (text) text->text = st;
    g->transform.localScale = {1, 1, 1};
    eng::Ref<eng::GameObject> ref(g);
    // A short pop: up to 1.1 in 0.05 s, then back to 1 in 0.2 s. The callbacks hold a Ref because
    // the message may be destroyed before they run.
    eng::DOScale(&g->transform, 1.1f, 0.05f).SetEase(eng::Ease::InCubic).OnComplete([ref] {
        if (ref) eng::DOScale(&ref->transform, 1.f, 0.2f);
    });
    // Rises 200 units in one second and is destroyed a second later, about 2 s in all. The fade
    // below ends at 0.8 + 0.5 = 1.3 s, so the object outlives it.
    eng::DOLocalMoveY(&g->transform, g->transform.localPosition.y + 200, 1.f).SetEase(eng::Ease::InCubic).OnComplete([ref] {
        if (ref) eng::Destroy(ref.get(), 1.f);
    });
    // The outline has a colour of its own and must fade along with the letters, or it would stay
    // visible.
    if (text) {
        eng::DOColor(text, eng::Color(1, 1, 1, 0), 0.5f).SetDelay(0.8f);
        DOOutlineColor(text, eng::Color(1, 1, 1, 0), 0.5f).SetDelay(0.8f);
    }
}

namespace {
std::string TwoDecimals(float v) {
    // For example 0.125 becomes 12.5, then 12, and reads "0.12", while 0.375 becomes 37.5, then
    // 38, and reads "0.38".
    const double rounded = std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;  // halves to even
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    return buf;
}
}  // namespace

void FightingManager::OnClickIncreaseSpeed() {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) {
        // Changes the live meter, and the label shows the new value: 1.0 becomes 1.1 and reads
        // "1.10".
        meter->moveDuration += 0.1f;
        if (textRotateSpeed) textRotateSpeed->text = TwoDecimals(meter->moveDuration);
    }
}

void FightingManager::OnClickDecreaseSpeed() {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) {
        meter->moveDuration -= 0.1f;
        if (textRotateSpeed) textRotateSpeed->text = TwoDecimals(meter->moveDuration);
    }
}

}  // namespace ironpulse
