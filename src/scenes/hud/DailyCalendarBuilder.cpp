/*
 * Lays out the daily reward window and hands its parts to the code that runs it.
 * BuildDailyCalendar makes the window, calls BuildSlot once per day, and stores the popup root,
 * the slot group and the two bottom plates in GymManagement; BuildSlot stores the parts of a slot
 * in that slot's ItemDay. Reward texts stay empty here. b.popups and b.gymManagement must be set
 * before the call, as both are used at once.
 */
#include "scenes/hud/HudBuild.h"

#include "manage/DailyCalendar.h"
#include "manage/GymManagement.h"
#include "manage/ItemDay.h"
#include "scenes/hud/HudKit.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

constexpr Vector2 kSlotSize{250, 330};

// One day: its background, "DAY n", the reward's icon and amount (or the amount with bonus
// diamonds), today's glow and the claimed mark over it all.
void BuildSlot(GameObject* days, int i, Vector2 pos) {
    GameObject* slot = MakeRect(std::string("Day") + std::to_string(i + 1), days, kCenter, kSlotSize, pos);
    auto* day = slot->AddComponent<ItemDay>();
    // Reaches 30 units past the slot on every side, as much as the gap to the next slot (dx is
    // 280, a slot 250). Made first, so that the background and the texts come after it in child
    // order.
    GameObject* glow = MakeRect("eff", slot, kCenter, {kSlotSize.x + 60, kSlotSize.y + 60}, {0, 0});
    AddImage(glow, Hex(0xFFD23F, 0.55f), "glow")->raycastTarget = false;
    day->eff = glow;
    day->bgrDay = AddImage(MakeStretched("bgrDay", slot), day->colorDefault, "roundrect", 30);
    day->bgrDay->raycastTarget = false;
    day->txtDay = Label(slot, "txtDay", "DAY", 38, kTop, {230, 60}, {0, -14}, kInk, true, TextAnchor::MiddleCenter, false);

    GameObject* plain = MakeStretched("rewardObject", slot);
    day->icon = Picture(plain, "icon", "icon_coin", kCenter, {130, 130}, {0, 10});
    day->txtReward = Label(plain, "txtReward", "", 40, kBottom, {230, 60}, {0, 24}, kOrange);
    day->markX2 = Label(plain, "x2", "x2", 44, kCenter, {80, 50}, {55, -30}, kGold)->gameObject();
    day->rewardObject = plain;

    GameObject* bonus = MakeStretched("rewardBonusObject", slot);
    day->imageRewardBonusItem = Picture(bonus, "icon", "icon_coin", kCenter, {100, 100}, {-45, 30});
    Picture(bonus, "iconDiamond", "icon_diamond", kCenter, {80, 80}, {55, 30});
    day->textRewardBonusItem = Label(bonus, "textRewardBonusItem", "", 34, kBottom, {230, 50}, {0, 62}, kOrange);
    day->textRewardBonusDiamond = Label(bonus, "textRewardBonusDiamond", "", 34, kBottom, {230, 50}, {0, 16},
                                        Hex(0x3FA7F5));
    day->rewardBonusObject = bonus;
    // Both reward layouts fill the same slot, so only one may be active; the plain one is the
    // starting choice.
    bonus->SetActive(false);

    GameObject* claimed = MakeStretched("recived", slot);
    AddImage(claimed, Hex(0x1E2233, 0.55f), "roundrect", 30)->raycastTarget = false;
    Picture(claimed, "icon", "icon_check", kCenter, {140, 140}, {0, 0});
    day->recived = claimed;
    claimed->SetActive(false);
    glow->SetActive(false);
}

}  // namespace

void BuildDailyCalendar(HudBuild& b) {
    GymManagement* gym = b.gymManagement;
    GameObject* window = DialogWindow(b.popups, "PopupDaily", {940, 1180});
    // The popup as a whole is the window's parent, so it is this object, not the window, that is
    // stored and passed to the close handler.
    GameObject* root = window->parent();
    Label(window, "Title", "DAILY REWARD", 54, kTop, {760, 90}, {0, 40});
    Label(window, "Subtitle", "Come back every day for a new reward", 34, kTop, {860, 60}, {0, -130}, kInk, true,
          TextAnchor::MiddleCenter, false);
    GameObject* days = MakeRect("Days", window, kCenter, {880, 720}, {0, 10});
    // Days 1-3 on the first line, 4 and 5 under them.
    const float dx = kSlotSize.x + 30, top = 185, bottom = -175;
    // With dx at 280 the first line's centres are -280, 0 and 280, and the second line's -140 and
    // 140. The half step centres exactly two slots, so a kSlots above 5 would need another layout.
    for (int i = 0; i < 3; ++i) BuildSlot(days, i, {dx * static_cast<float>(i - 1), top});
    for (int i = 3; i < DailyCalendar::kSlots; ++i) BuildSlot(days, i, {dx * (static_cast<float>(i - 3) - 0.5f), bottom});

    // The handlers test this Ref at each press and do nothing when it is empty.
    Ref<GymManagement> self(gym);
    GameObject* claim = MakeRect("btnReceive", window, kBottom, {440, 130}, {0, 60});
    AddImage(claim, kGreen, "roundrect", 40);
    Press(claim, [self] { if (self) self->btnLaimDayClick(); });
    Label(claim, "Text", "CLAIM", 56, kCenter, {420, 110}, {0, 0});
    // Same place and size as the claim button, so the two must swap; the button starts visible and
    // this plate hidden.
    GameObject* received = MakeRect("objReceived", window, kBottom, {440, 130}, {0, 60});
    AddImage(received, Hex(0xA7ADC2), "roundrect", 40)->raycastTarget = false;
    gym->txtReciveDay = Label(received, "txtReciveDay", "RECEIVED", 50, kCenter, {420, 110}, {0, 0});
    received->SetActive(false);
    CloseButton(window, [self, root] { if (self) self->btnCloseClick(root); });

    gym->PopupDaily = root;
    gym->tfGroupDay = days;
    gym->btnReceive = claim;
    gym->objReceived = received;
    // One icon per slot, as the built-in calendar pays: coins, water, double coins, auto-tap, diamonds.
    gym->iconItemsDaily = {"icon_coin", "icon_water", "icon_coin", "icon_hand", "icon_diamond"};
}

}  // namespace ironpulse::hud
