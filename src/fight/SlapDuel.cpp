#include "fight/SlapDuel.h"

#include "data/RemoteFirebase.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "fight/ClientFightingController.h"
#include "fight/SlapMeterController.h"
#include "manage/ItemDatabase.h"

namespace ironpulse {

namespace {
constexpr int kSceneGym = 1;  // the gym's build index
}

void SlapDuel::Start() {
    // The gym comes back as after a fight: the minutes spent duelling are no time away, and the
    // calendar does not open by itself again.
    if (RemoteFirebase* remote = RemoteFirebase::Instance.get()) remote->isIngame = true;
    DressFighters();
    StartCoroutine(CoCountDown());
}

void SlapDuel::OnEnable() { DressFighters(); }

void SlapDuel::DressFighters() {
    ItemDatabase* items = ItemDatabase::instance.get();
    if (items && !items->loadOnStart) items->LoadPieces(girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny);
    if (playerLook) DressClientFigure(*playerLook);
    if (FighterLook* rival = rivalLook.get()) {
        rival->ShowBody(girl ? 1 : 3, 1);
        rival->ShowHair(1);
        rival->ShowOutfit(girl ? 1 : 3, 2);
        if (!girl) rival->ShowBeard(1);
    }
}

eng::Routine SlapDuel::CoCountDown() {
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) meter->Disappear();
    for (const char* word : {"3", "2", "1", "SLAP!"}) {
        if (banner) {
            banner->text = word;
            banner->gameObject()->SetActive(true);
        }
        co_await eng::WaitForSeconds(kCountStep);
    }
    if (banner) banner->gameObject()->SetActive(false);
    // The damage labels rise from under the panels through where the title stands.
    if (title) title->SetActive(false);
    if (player) player->isStartGameDelay = false;
    if (opponent) opponent->isStartGameDelay = false;
    if (SlapMeterController* meter = SlapMeterController::Instance.get()) {
        meter->Appear();  // shown and sweeping from the left again
    }
}

void SlapDuel::BackToGym() {
    if (loading) loading->SetActive(true);
    eng::World::Get().scenes.LoadSceneAsync(kSceneGym);
}

}  // namespace ironpulse
