/*
 * Tells the script driver which section the tap needle is over. The lambda captures nothing and
 * looks the controllers up at every call, so one probe stays usable while fights come and go.
 */
#include "app/FightMeterProbe.h"

#include "fight/ClientFightController.h"
#include "fight/ClientFightingController.h"
#include "fight/FightTypes.h"
#include "fight/SlapMeterController.h"

namespace ironpulse {

ScriptDriver::MeterProbe FightMeterProbe() {
    return []() -> std::optional<std::string> {
        const SlapMeterController* meter = SlapMeterController::Instance.get();
        const ClientFightingController* player = ClientFightingController::Instance.get();
        const ClientFightController* slapper = ClientFightController::instance.get();
        const bool turnOpen = (player && player->canAttack) ||
                              (slapper && slapper->canAttack && !slapper->isStartGameDelay && !slapper->isDead);
        // An empty answer is no failure: WaitMeter runs another frame and asks again.
        if (!meter || !meter->gameObject()->activeInHierarchy() || meter->stoppingRotating || !turnOpen)
            return std::nullopt;
        return std::string(TagOf(meter->SectionUnderNeedle()));
    };
}

}  // namespace ironpulse
