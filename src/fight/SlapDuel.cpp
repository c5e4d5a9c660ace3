#include "fight/SlapDuel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

namespace {
constexpr int kSceneGym = 1;  // the gym's build index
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
