/*
 * Turns rows of the achievement table into items, works out from the saved numbers what a row
 * shows, and pays claims. Nothing is kept between calls: the counter, the level and the finished
 * mark live in PlayerPrefsSave and are read afresh by both checks. AddProgress only raises or
 * lowers the counter, while Claim decides through ViewOf, pays through the GameManager and then
 * posts the event that makes the dialog and the badge look again.
 */
#include "manage/Achievements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "gym/GameManager.h"
#include "gym/Util.h"

namespace ironpulse {

using Prefs = PlayerPrefsSave;

std::vector<ItemAchi> Achievements::Build(const std::vector<DataItemAchivement>& rows,
                                          const std::vector<std::string>& icons) {
    std::vector<ItemAchi> items;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DataItemAchivement& row = rows[i];
        EnumGame::TypeAchivement type{};
        const bool known = Parse(row.typeAchivement, type);
        // Thresholds may outnumber rewards, so 3 rewards with 4 thresholds pass; the number of
        // rewards sets the number of levels and the fourth threshold goes unused.
        if (row.reward.empty() || row.mission.size() < row.reward.size() || !known) {
            eng::Debug::LogError(std::string("Achievements: Data_Achivement row ") + std::to_string(i) +
                                 " is left out (it needs a kind, rewards and as many thresholds)");
            continue;
        }
        ItemAchi a;
        a.idChi = row.idAchi;
        a.name = row.name;
        a.typeAchivement = type;
        const auto icon = static_cast<std::size_t>(type);
        a.spIcon = icon < icons.size() ? icons[icon] : std::string();
        a.reward = row.reward;
        a.mission = row.mission;
        items.push_back(std::move(a));
    }
    return items;
}

AchievementView Achievements::ViewOf(const ItemAchi& item) {
    AchievementView v;
    if (item.reward.empty() || item.mission.size() < item.reward.size()) return v;
    const int last = static_cast<int>(item.reward.size()) - 1;
    // The guard above makes `last` at least 0, which the clamp and the two lookups below rely on.
    v.level = std::clamp(Prefs::GetLevelAchi(item.idChi), 0, last);
    // At least 1, because the fill below divides by it.
    v.threshold = std::max(1, item.mission[static_cast<std::size_t>(v.level)]);
    v.reward = item.reward[static_cast<std::size_t>(v.level)];
    v.progress = Prefs::GetMissionAchi(item.idChi);
    v.finished = Prefs::CheckCompliteMission(item.idChi);
    const std::string target = Util::Convert(v.threshold);
    v.name = item.name;
    // The search goes on behind the inserted text, so a name with several marks gets them all
    // replaced and the inserted text is not scanned again.
    for (std::size_t at = v.name.find('#'); at != std::string::npos; at = v.name.find('#', at + target.size()))
        v.name.replace(at, 1, target);
    const double shown = v.progress < 0 || v.progress >= v.threshold ? v.threshold : v.progress;
    v.mission = Util::Convert(shown) + "/" + target;
    if (v.finished) {
        v.fill = 1;
        v.mission = target + "/" + target;
    } else {
        // Not capped at 1: a counter of 250 against a threshold of 100 gives 2.5, while the text
        // above stops at the threshold.
        v.fill = static_cast<float>(v.progress) / static_cast<float>(v.threshold);
    }
    v.claimable = !v.finished && v.fill >= 1;
    return v;
}

bool Achievements::IsClaimable(const ItemAchi& item) {
    if (item.reward.empty() || item.mission.size() < item.reward.size()) return false;
    if (Prefs::CheckCompliteMission(item.idChi)) return false;
    const int last = static_cast<int>(item.reward.size()) - 1;
    const int level = std::clamp(Prefs::GetLevelAchi(item.idChi), 0, last);
    const int threshold = std::max(1, item.mission[static_cast<std::size_t>(level)]);
    // The same float division as in ViewOf, so that the badge and the claim itself agree at the
    // threshold.
    return static_cast<float>(Prefs::GetMissionAchi(item.idChi)) / static_cast<float>(threshold) >= 1;
}

void Achievements::AddProgress(int id, int values) {
    // Summed as a double, so two large 32-bit values cannot overflow before the clamp. A fraction
    // in the saved counter is dropped first: 12.7 plus 3 becomes 15.
    const double counted = std::trunc(Prefs::GetMissionAchi(id)) + values;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    Prefs::SetMissionAchi(id, std::clamp(counted, lo, hi));
}

bool Achievements::Claim(const ItemAchi& item) {
    const AchievementView v = ViewOf(item);
    if (!v.claimable) return false;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) {
        eng::Debug::LogError("Achievements: no game manager to pay achievement " + std::to_string(item.idChi));
        return false;
    }
    {
        const Prefs::Batch batch;  // the diamonds and the next level, saved whole
        gm->AddDiamond(v.reward);
        // With three rewards, claims at levels 0 and 1 move up and the claim at level 2 marks the
        // end. The counter is not reset, so 250 against thresholds of 100 and 200 allows two
        // claims in a row.
        if (v.level < static_cast<int>(item.reward.size()) - 1) Prefs::UpdateLevelAchi(item.idChi);
        else Prefs::SetCompliteMission(item.idChi);
    }
    // Posted after the batch has closed. The amount 0 makes AchivementManager skip the counting
    // and only refresh.
    EventDispatcher::Instance()->PostEvent(EventID::OnUpDateAchive, MessagerAchivement{item.idChi, 0});
    return true;
}

}  // namespace ironpulse
