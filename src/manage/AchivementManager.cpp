/*
 * Listens for OnUpDateAchive while enabled, passes the amount to Achievements and then has
 * GymManagement refresh what it shows.
 */
#include "manage/AchivementManager.h"

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "manage/Achievements.h"
#include "manage/GymManagement.h"

namespace ironpulse {

void AchivementManager::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(EventID::OnUpDateAchive,
                                                  MakeCallback(this, &AchivementManager::OnUpDateAchiveHandle));
}

void AchivementManager::OnDisable() {
    // Without a dispatcher there is no registration left to remove.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnUpDateAchive,
                                                    MakeCallback(this, &AchivementManager::OnUpDateAchiveHandle));
}

void AchivementManager::OnUpDateAchiveHandle(const std::any& payload) {
    const MessagerAchivement& msg = PayloadAs<MessagerAchivement>(payload);
    // Counted before the refresh below, which reads the saved counter. An amount of 0 asks for the
    // refresh alone.
    if (msg.values != 0) Achievements::AddProgress(msg.idAchivement, msg.values);
    if (GymManagement* gym = GymManagement::Instance.get()) gym->ReLoadAchivement();
}

}  // namespace ironpulse
