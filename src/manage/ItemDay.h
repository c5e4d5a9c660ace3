#pragma once
// One slot of the daily calendar: its day, its reward (with bonus diamonds where the row has
// some), today's highlight and the claimed mark.
#include <string>

#include "data/EnumGame.h"
#include "data/records/DataItemDaily.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace ironpulse {

class ItemDay : public eng::Behaviour<ItemDay> {
public:
    eng::Ref<eng::Image> bgrDay, icon;
    eng::Ref<eng::Text> txtReward, txtDay;
    // The slot's background for today and for the other days (sprite and colour).
    std::string bgShow = "roundrect", bgDefault = "roundrect";
    eng::Color colorShow = eng::Color::Hex(0xFFD23F), colorDefault = eng::Color::Hex(0xEEF1F8);
    eng::Ref<eng::GameObject> recived, eff, rewardObject, rewardBonusObject;
    eng::Ref<eng::Text> textRewardBonusItem, textRewardBonusDiamond;
    eng::Ref<eng::Image> imageRewardBonusItem;
    eng::Ref<eng::GameObject> markX2;  // "x2" on the icon of a double-money slot
    DataItemDaily dataItemDaily;
    EnumGame::TypeRewardDay typeReward = EnumGame::TypeRewardDay::money;

    void SetInfo(const DataItemDaily& data, int day, const std::string& sprite);
    void ShowDay(bool isToday);
    void LoadRecivedDay();
    // Posts OnUseItemDay with this slot's row.
    void ReciveDay();
    std::string GetStringRewardDay() const;
};

}  // namespace ironpulse
