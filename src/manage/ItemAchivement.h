#pragma once
// One row of the achievement dialog: the icon, the caption with its threshold, a progress bar
// and text, and the locked, claim or finished state.
#include <any>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "manage/Achievements.h"

namespace ironpulse {

class ItemAchivement : public eng::Behaviour<ItemAchivement> {
public:
    eng::Ref<eng::Image> icon, imgFill;
    eng::Ref<eng::Text> txtName, txtMission, txtPriceLock, txtPriceRecive;
    eng::Ref<eng::GameObject> effIcon, btnLock, btnRecive, recived;
    ItemAchi itemAchi;

    void SetInfo(const ItemAchi& item);
    void LoadItemAchi();
    void btnLockClick();
    void btnReciveClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpDateAchiveHandle(const std::any& payload);
};

}  // namespace ironpulse
