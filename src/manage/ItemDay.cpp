/*
 * Fills one calendar slot from its data row and announces the slot's use as an event. SetInfo has
 * to come first, because the reward text and the event's payload are read from the row it stores.
 * It leaves the slot unclaimed and without highlight, so ShowDay and LoadRecivedDay must come
 * after it.
 */
#include "manage/ItemDay.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "engine/Log.h"
#include "gym/Util.h"
#include "ui/HudHelpers.h"

namespace ironpulse {

using hudcalls::SetActive;

void ItemDay::SetInfo(const DataItemDaily& data, int day, const std::string& sprite) {
    dataItemDaily = data;
    if (icon) icon->sprite = sprite;
    SetActive(recived, false);
    if (txtDay) txtDay->text = std::string("DAY ") + std::to_string(day);
    // An unknown kind is logged and then treated as plain money, so the slot still shows a reward.
    // The log counts rows from 0: day 3 is reported as row 2.
    if (!Parse(data.typeDay, typeReward)) {
        eng::Debug::LogError(std::string("ItemDay: Data_Daily row ") + std::to_string(day - 1) +
                             " has the unknown typeDay \"" + data.typeDay + "\"");
        typeReward = EnumGame::TypeRewardDay::money;
    }
    SetActive(markX2, typeReward == EnumGame::TypeRewardDay::x2money);
    const std::string reward = GetStringRewardDay();
    if (txtReward) txtReward->text = reward;
    const bool bonus = data.rewardDiamond != 0;
    SetActive(rewardObject, !bonus);
    SetActive(rewardBonusObject, bonus);
    if (bonus) {
        if (textRewardBonusItem) textRewardBonusItem->text = reward;
        if (textRewardBonusDiamond) textRewardBonusDiamond->text = std::string("+") + std::to_string(data.rewardDiamond);
        if (imageRewardBonusItem) imageRewardBonusItem->sprite = sprite;
    }
    ShowDay(false);
}

void ItemDay::ShowDay(bool isToday) {
    if (bgrDay) {
        bgrDay->sprite = isToday ? bgShow : bgDefault;
        bgrDay->color = isToday ? colorShow : colorDefault;
    }
    SetActive(eff, isToday);
}

void ItemDay::LoadRecivedDay() { SetActive(recived, true); }

void ItemDay::ReciveDay() { EventDispatcher::Instance()->PostEvent(EventID::OnUseItemDay, dataItemDaily); }

std::string ItemDay::GetStringRewardDay() const {
    switch (typeReward) {
        case EnumGame::TypeRewardDay::autotap:
        case EnumGame::TypeRewardDay::x2money: {
            // Timed rewards are in seconds, cut to whole ones: 90.7 becomes 90. The clamp comes
            // before the cast because converting a double outside int's range is undefined.
            const double seconds = std::clamp(std::trunc(dataItemDaily.reward), 0.0, 2147483647.0);
            return Util::ConvertTime(static_cast<int>(seconds));
        }
        default: return std::string("+") + Util::Convert(dataItemDaily.reward);
    }
}

}  // namespace ironpulse
