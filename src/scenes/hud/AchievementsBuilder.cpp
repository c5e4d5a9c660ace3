#include "scenes/hud/HudBuild.h"

#include <algorithm>

#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/ScrollList.h"
#include "manage/AchivementManager.h"
#include "manage/GymManagement.h"
#include "manage/ItemAchivement.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

constexpr Vector2 kRowSize{860, 190};
constexpr float kRowStep = 210;
constexpr float kRowTop = 10;  // the first row's rounded top stays inside the list's clip
constexpr int kMostRows = 6;  // shown at once; a longer table scrolls

// A claim or locked button: a diamond and the reward.
GameObject* RewardButton(GameObject* row, const std::string& name, Color face, Text*& price) {
    GameObject* button = MakeRect(name, row, {1, 0.5f}, {210, 110}, {-24, 0});
    AddImage(button, face, "roundrect", 34);
    Picture(button, "Icon", "icon_diamond", {0, 0.5f}, {64, 64}, {20, 0});
    price = Label(button, "Text", "0", 44, kCenter, {120, 80}, {34, 0});
    return button;
}

// The row template: icon with its glow, caption, progress bar and text, the three states.
GameObject* BuildRow(GameObject* templates) {
    GameObject* row = MakeRect("ItemAchi", templates, kTop, kRowSize, {0, 0});
    AddImage(row, Hex(0xEEF1F8), "roundrect", 34)->raycastTarget = false;
    auto* item = row->AddComponent<ItemAchivement>();
    Ref<ItemAchivement> self(item);

    GameObject* holder = MakeRect("IconHolder", row, {0, 0.5f}, {150, 150}, {20, 0});
    GameObject* glow = MakeRect("effIcon", holder, kCenter, {200, 200}, {0, 0});
    AddImage(glow, Hex(0xFFD23F, 0.5f), "glow")->raycastTarget = false;
    item->effIcon = glow;
    item->icon = Picture(holder, "icon", "icon_trophy", kCenter, {120, 120}, {0, 0});

    item->txtName = Label(row, "txtName", "", 36, {0, 0.5f}, {420, 70}, {185, 40}, kInk, true, TextAnchor::MiddleLeft,
                          false);
    item->imgFill = FillBar(row, "Progress", {0, 0.5f}, {420, 52}, {185, -38}, kGreen, 0);
    item->txtMission = Label(row, "txtMission", "", 30, {0, 0.5f}, {420, 52}, {185, -38});

    Text* price = nullptr;
    GameObject* lock = RewardButton(row, "btnLock", Hex(0xA7ADC2), price);
    Press(lock, [self] { if (self) self->btnLockClick(); });
    item->btnLock = lock;
    item->txtPriceLock = price;
    GameObject* claim = RewardButton(row, "btnRecive", kGreen, price);
    Press(claim, [self] { if (self) self->btnReciveClick(); });
    item->btnRecive = claim;
    item->txtPriceRecive = price;

    GameObject* done = MakeRect("recived", row, {1, 0.5f}, {210, 110}, {-24, 0});
    Picture(done, "Icon", "icon_check", {0, 0.5f}, {80, 80}, {10, 0});
    Label(done, "Text", "DONE", 40, kCenter, {130, 80}, {40, 0}, kGreen, true, TextAnchor::MiddleCenter, false);
    item->recived = done;
    row->SetActive(false);
    return row;
}

}  // namespace

// The achievement dialog, its rows (made when the gym starts, one per table row) and the badge
// on the goals button; the counting manager lives beside the dialog.
void BuildAchievements(HudBuild& b) {
    const RemoteFirebase* remote = RemoteFirebase::Instance.get();
    const int rows = std::clamp(remote ? static_cast<int>(remote->dataItemAchivements.size()) : 2, 1, kMostRows);
    const float height = 180 + kRowStep * static_cast<float>(rows);  // the header, the rows, a margin
    GameObject* window = DialogWindow(b.popups, "PopupAchivement", {940, height});
    GameObject* root = window->parent();
    Label(window, "Title", "ACHIEVEMENTS", 54, kTop, {760, 90}, {0, 40});
    // The rows hang in a clipped list that a vertical drag scrolls when there are more than fit.
    GameObject* list = MakeRect("List", window, kTop, {kRowSize.x + 40, kRowStep * rows + 10}, {0, -140});
    list->AddComponent<RectMask2D>();
    auto* scroll = list->AddComponent<VerticalScrollList>();
    scroll->bottomPadding = kRowTop;
    GameObject* content = MakeRect("Content", list, kTop, {0, 0}, {0, 0});
    scroll->content = content;

    GameObject* managerObject = GameObject::Create("GymManagement");
    auto* gym = managerObject->AddComponent<GymManagement>();
    managerObject->AddComponent<AchivementManager>();
    Ref<GymManagement> self(gym);
    CloseButton(window, [self, root] { if (self) self->btnCloseClick(root); });
    gym->PopupAchivement = root;
    gym->tfContenAchi = content;
    gym->prAchi = BuildRow(b.templates);
    gym->rowStep = kRowStep;
    gym->rowTop = kRowTop;
    // Icons by kind: money, champion, auto-tap, stamina and water videos.
    gym->iconItems = {"icon_coin", "icon_trophy", "icon_hand", "icon_stamina", "icon_water"};

    GameObject* button = b.achievementButton;
    gym->iconNoti = NewBadge(button);
    gym->animNoti = button->AddComponent<Animator>();
    gym->animNoti->SetEnabled(false);
    button->AddComponent<AnimatorWobble>();
    b.gymManagement = gym;
}

}  // namespace ironpulse::hud
