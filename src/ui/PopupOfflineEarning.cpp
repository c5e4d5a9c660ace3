#include "ui/PopupOfflineEarning.h"

#include <algorithm>
#include <string>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "services/MobileRewardVideoAd.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"
#include "ui/OpenDialogSequentially.h"
#include "ui/UIController.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

namespace {
const Data_Config* Config() {
    const RemoteFirebase* remote = RemoteFirebase::Instance.get();
    return remote && remote->data_Config ? &*remote->data_Config : nullptr;
}
}  // namespace

void PopupOfflineEarning::Awake() { Instance = this; }


void PopupOfflineEarning::OnEnable() { StartCoroutine(CoCheckAds()); }

GameManager* PopupOfflineEarning::manager() const {
    return gameManager ? gameManager.get() : GameManager::Instance.get();
}

int PopupOfflineEarning::OfflineSeconds() {
    const int away = Util::OfflineV2(Prefs::DateTimeExit());
    const Data_Config* c = Config();
    // With no config the cap is 0, so no time counts and the popup stays away. A negative remote
    // value is raised to 0 because std::clamp needs its lower bound not to exceed the upper one.
    const int cap = c ? std::max(0, c->maxTimeOfflineEarning) : 0;
    return std::clamp(away, 0, cap);
}

void PopupOfflineEarning::CheckOfflineEarning() {
    // An exit time ahead of the clock (set back, or an edited save) pays nothing this time, and
    // the time away counts from now: left in the future, it would lock the earnings out until
    // that date came.
    if (const std::string saved = Prefs::DateTimeExit(); Util::OfflineV2(saved) < 0) {
        eng::Debug::Log("The saved exit time " + saved + " lies ahead of the clock; counting the time away from now");
        Prefs::DateTimeExit(eng::World::Get().clock().Now());
    }
    if (Prefs::FirtOpen() <= 0 || Prefs::isTutUpgradeSpeed() != 1) return;
    const int seconds = OfflineSeconds();
    if (seconds < kMinSecondsAway) return;
    if (const RemoteFirebase* remote = RemoteFirebase::Instance.get(); remote && remote->isIngame) return;
    auto show = [seconds] {
        if (UIController* ui = UIController::Instance.get()) ui->ShowPopupOffline(seconds);
    };
    if (OpenDialogSequentially* queue = OpenDialogSequentially::instance.get())
        queue->AddElementDialog(DialogAction::Bind(this, "ShowPopupOffline", show));
    else
        show();
}

void PopupOfflineEarning::ShowPopupOffline(int seconds) {
    gameObject()->SetActive(true);
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(true);
    SetInfo(seconds);
}

void PopupOfflineEarning::SetInfo(int seconds) {
    const Data_Config* c = Config();
    const int perReward = c ? c->timePerReward : 0;
    // Counts whole periods: with timePerReward 60, 150 seconds make 2. A period of zero or less
    // pays nothing instead of dividing by zero.
    const int periods = perReward > 0 ? seconds / perReward : 0;
    const float factor = (c ? c->balanceFactorOfflineEarning : 0.f) * static_cast<float>(periods);
    const GameManager* gm = manager();
    // Example: a balance factor of 0.5 over 2 periods gives 1.0, so moneyPlaying of 300 pays 300.
    moneyReward = (gm ? gm->moneyPlaying : 0.0) * static_cast<double>(factor);
    collected_ = false;
    if (textOfflineEarning) textOfflineEarning->text = Util::Convert(moneyReward);
    if (textOfflineTime) textOfflineTime->text = Util::ConvertTime(seconds);
}

void PopupOfflineEarning::Pay(double amount) {
    collected_ = true;
    GameManager* gm = manager();
    if (!gm) {
        eng::Debug::LogError("PopupOfflineEarning: no game manager to pay " + Util::Convert(amount));
        return;
    }
    gm->ShowCoinBlast(0.1f);
    // The coins and the time away they use up, saved together: the next absence counts from now.
    const Prefs::Batch batch;
    gm->PayReward(amount);
    Prefs::DateTimeExit(eng::World::Get().clock().Now());
    if (OpenDialogSequentially* queue = OpenDialogSequentially::instance.get()) queue->CloseDialog();
}

void PopupOfflineEarning::Hide() {
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(false);
    gameObject()->SetActive(false);
}

void PopupOfflineEarning::OnClose() {
    if (collected_) return;
    Pay(moneyReward);
    Hide();
}

void PopupOfflineEarning::OnWatchAds() {
    if (collected_) return;
    // The HUD's one way to a video: its logs, the sound muted meanwhile, one answer per show.
    // It comes back to OnVideoRewarded, or to OnClose when the video pays nothing.
    UIController* ui = UIController::Instance.get();
    if (!ui) {
        OnClose();
        return;
    }
    ui->ShowVideoAds(EnumGame::TypeRewardVideoAd::OfflineEarning);
}

void PopupOfflineEarning::OnVideoRewarded() {
    if (collected_) return;
    Pay(2 * moneyReward);
    Hide();
}

eng::Routine PopupOfflineEarning::CoCheckAds() {
    while (true) {
        const MobileRewardVideoAd* ads = MobileRewardVideoAd::instance.get();
        // Checked once a second, since a video may become ready while the popup is open.
        if (imageAdNotAvailable) imageAdNotAvailable->SetActive(!ads || !ads->IsLoaded());
        co_await eng::WaitForSeconds(kAdCheckPeriod);
    }
}

}  // namespace ironpulse
