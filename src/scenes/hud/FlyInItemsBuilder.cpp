#include "scenes/hud/HudBuild.h"

#include "scenes/hud/HudKit.h"
#include "ui/ItemAds.h"
#include "ui/MouseDownItemAds.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;
using Type = EnumGame::TypeRewardVideoAd;

// The items that float across the HUD, the path they follow and the countdown panel of a
// running boost. Item 0 is the water item and item 1 the stamina item (the loop picks
// them when the bars run low); the others are chosen at random.
void BuildFlyInItems(HudBuild& b) {
    ItemAds* ads = b.ui->itemAds.get();
    // The path hangs from the top, as the button columns do, and spans the canvas whatever
    // its width: it starts just inside the left edge and ends past the right one, so an item
    // never stays parked on screen. An item's corner follows it (the item lies above and to
    // the right of each mark), and it swings between the columns' lowest buttons and the
    // upgrade panel.
    GameObject* path = Stretch("PathFlyIn", b.hudRoot);
    struct Mark { float across, x, fromTop; };
    const Mark marks[] = {{0, -120, -1140}, {0.24f, 0, -1080}, {0.5f, 0, -1130}, {0.76f, 0, -1080}, {1, 120, -1140}};
    int n = 0;
    for (const Mark& m : marks) MakeRect("Pos" + std::to_string(n++), path, {m.across, 1}, {10, 10}, {m.x, m.fromTop});

    GameObject* group = Stretch("GroupItem", b.hudRoot);
    struct Kind { const char* name; Type type; const char* icon; unsigned glow; };
    const Kind kinds[] = {{"ItemWater", Type::ItemWater, "icon_water", 0x35B6FF},
                          {"ItemStamina", Type::ItemStamina, "icon_stamina", 0xFFC531},
                          {"ItemX2Money", Type::ItemX2MoneyPlay, "icon_coin", 0xFFD23F},
                          {"ItemAutoTap", Type::ItemAutoTap, "icon_hand", 0xB45CFF},
                          {"ItemDiamond", Type::RewardDiamond, "icon_diamond", 0x7FE7FF}};
    for (const Kind& k : kinds) {
        GameObject* item = MakeRect(k.name, group, kBottomLeft, {170, 170}, {-200, 1120});
        AddImage(item, Hex(k.glow, 0.45f), "glow");
        Picture(item, "Icon", k.icon, kCenter, {120, 120}, {0, 0});
        if (k.type == Type::ItemX2MoneyPlay) Label(item, "x2", "x2", 44, kBottomRight, {80, 50}, {0, 6}, kGold);
        auto* fly = item->AddComponent<MouseDownItemAds>();
        fly->typePopupItem = k.type;
        fly->posMoveCanvas = path;
        Ref<MouseDownItemAds> self(fly);
        if (k.type == Type::RewardDiamond)
            Press(item, [self] { if (self) self->OnClickRewardDiamond(); });
        else
            Press(item, [self] { if (self) self->itemClick(); });
        Pops(item)->isScalingUpAndDown = true;
        item->SetActive(false);
    }
    ads->tfGroupItem = group;

    // The countdown of a running boost, under the bars.
    GameObject* panel = MakeRect("uiUseItem", b.hudRoot, kTop, {330, 96}, {0, -286});
    AddImage(panel, kPanel, "pill")->raycastTarget = false;
    GameObject* icon = MakeRect("iconItem", panel, {0, 0.5f}, {84, 84}, {4, 0});
    ads->iconItem = AddImage(icon, Color::white(), "icon_water");
    ads->iconItem->nativeSize = {84, 84};
    ads->iconItem->raycastTarget = false;
    // Sized by hand, not stretched: each boost sets the images to their native size.
    GameObject* trough = MakeRect("bgFill", panel, {0, 0.5f}, {220, 36}, {96, 12});
    ads->bgFill = AddImage(trough, kTrough, "pill");
    ads->bgFill->nativeSize = {220, 36};
    ads->bgFill->raycastTarget = false;
    GameObject* fill = MakeRect("imgFill", trough, kCenter, {210, 26}, {0, 0});
    ads->imgFill = AddImage(fill, kGold, "bar");
    ads->imgFill->type = ImageType::Filled;
    ads->imgFill->fillMethod = FillMethod::Horizontal;
    ads->imgFill->nativeSize = {210, 26};
    ads->imgFill->raycastTarget = false;
    // Under the bar: what is boosted, and the seconds left.
    ads->txtItemName = Label(panel, "txtItemName", "", 26, {0, 0.5f}, {120, 30}, {96, -24}, kGold, true, TextAnchor::MiddleLeft);
    ads->txtTimeItem = Label(panel, "txtTime", "0:00", 26, {0, 0.5f}, {100, 30}, {216, -24}, Color::white(), true,
                             TextAnchor::MiddleRight);
    ads->spItemX2 = "icon_coin";
    ads->spItemAutotap = "icon_hand";
    ads->spItemWater = "icon_water";
    ads->spImgFillItemX2 = ads->spImgAutotap = ads->spImgWater = "bar";
    ads->spBgFillItemX2 = ads->spBgAutotap = ads->spBgWater = "pill";
    panel->SetActive(false);
    ads->uiUseItem = panel;
}

}  // namespace ironpulse::hud
