/*
 * Builds the panel at the bottom of the HUD that pages through groups of exercises.
 * BuildExerciseList makes the header (title, lock, arrows, dots) and the masked viewport, then
 * joins them through one HorizontalScrollSnap, which the pager, the arrows and the ExerciseList
 * share. No exercise is placed here: the row and card templates go to b.templates, and
 * ExerciseList gets the row, which in turn holds the card from BuildItemTemplate. b.hudRoot,
 * b.templates and b.ui must be set first.
 */
#include "scenes/hud/HudBuild.h"

#include "engine/Animator.h"
#include "engine/ScrollSnap.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/ExerciseList.h"
#include "ui/UIController.h"
#include "widgets/ButtonController.h"
#include "scenes/hud/HudKit.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// The exercise card the list copies for every exercise.
ItemExercise* BuildItemTemplate(GameObject* parent) {
    GameObject* item = MakeRect("ItemEx", parent, kCenter, {318, 318}, {0, 0});
    auto* ex = item->AddComponent<ItemExercise>();
    ex->bgItem = Skinned(item, look::kItemLock);
    item->AddComponent<Button>();  // wired by the item itself, so every copy calls its own
    item->AddComponent<ButtonController>();

    GameObject* icon = MakeRect("icon", item, kTop, {150, 150}, {0, -20});
    Image* iconImg = Skinned(icon, look::kExDefault, true);
    // Lets a tap on the icon through to the Button on the card.
    iconImg->raycastTarget = false;
    iconImg->nativeSize = {150, 150};
    ex->icon = iconImg;

    GameObject* type = MakeRect("bgrType", item, kTopLeft, {104, 42}, {10, -10});
    ex->bgrType = Skinned(type, look::kTypeLock);
    ex->bgrType->raycastTarget = false;
    GameObject* typeIcon = MakeRect("iconType", type, kCenter, {96, 38}, {0, 0});
    ex->iconType = Skinned(typeIcon, look::kTypeArm);
    ex->iconType->raycastTarget = false;

    ex->txtName = Label(item, "txtName", "Exercise", 30, kTop, {300, 44}, {0, -178}, kInk, true, TextAnchor::MiddleCenter, false);
    // Lies exactly over txtName in another colour, so one of the two must be hidden at a time; the
    // card starts with the plain one.
    ex->txtNameMax = Label(item, "txtNameMax", "Exercise", 30, kTop, {300, 44}, {0, -178}, Hex(0x8A4B00), true,
                           TextAnchor::MiddleCenter, false);
    ex->txtNameMax->gameObject()->SetActive(false);

    GameObject* info = MakeRect("goInfo", item, kBottom, {290, 86}, {0, 12});
    Picture(info, "Coin", "icon_coin", {0, 1}, {40, 40}, {24, -2});
    ex->textIncome = Label(info, "textIncome", "0/s", 30, {0, 1}, {200, 40}, {70, -2}, Hex(0x2D8A3E), true,
                           TextAnchor::MiddleLeft, false);
    ex->fillProgress = FillBar(info, "fillProgress", kBottom, {270, 26}, {0, 6}, kOrange, 0);
    ex->goInfo = info;

    GameObject* lock = MakeRect("iconLock", item, kCenter, {110, 110}, {0, 40});
    AddImage(lock, Color::white(), "icon_lock")->raycastTarget = false;
    lock->AddComponent<Animator>()->SetEnabled(false);
    lock->AddComponent<AnimatorWobble>();
    ex->iconLock = lock;

    // The price pill carries the label itself, so hiding the price hides the pill and its coin.
    GameObject* price = MakeRect("txtPrice", item, kBottom, {280, 70}, {0, 22});
    AddImage(price, Hex(0x1A1F3D, 0.9f), "pill")->raycastTarget = false;
    Text* priceText = AddText(price, "0", 40, kGold, true);
    priceText->outline = true;
    Picture(price, "Coin", "icon_coin", {0, 0.5f}, {52, 52}, {12, 0});
    ex->txtPrice = priceText;

    // The looks a card can change between. The background and type plate were given the lock looks
    // above, so an untouched copy appears locked.
    ex->spIconArm = look::kTypeArm;
    ex->spIconLeg = look::kTypeLeg;
    ex->spIconBody = look::kTypeBody;
    ex->spBgSelect = look::kItemSelect;
    ex->spBgLock = look::kItemLock;
    ex->spBgMax = look::kItemMax;
    ex->spTypeSelect = look::kTypeSelect;
    ex->spTypeLock = look::kTypeLock;
    ex->spTypeMax = look::kTypeMax;
    ex->spIconDefault = look::kExDefault;
    return ex;
}

}  // namespace

void BuildExerciseList(HudBuild& b) {
    GameObject* list = MakeRect("ExerciseList", b.hudRoot, kBottom, {1064, 428}, {0, 12});
    auto* exercises = list->AddComponent<ExerciseList>();
    b.ui->exerciseList = exercises;
    AddImage(list, kPanel, "roundrect", 40);

    GameObject* header = MakeRect("Header", list, kTop, {1040, 70}, {0, -6});
    auto* pager = header->AddComponent<GroupPager>();
    pager->title = Label(header, "Title", "GROUP 1", 40, kCenter, {400, 60}, {0, 0});
    GameObject* lockIcon = MakeRect("Lock", header, kCenter, {44, 44}, {-140, 0});
    AddImage(lockIcon, Color::white(), "icon_lock")->raycastTarget = false;
    pager->lockIcon = lockIcon;
    auto* arrows = header->AddComponent<PageArrows>();
    // Called with a negative side for the previous arrow. Side -1 gives anchor x 0, offset +14 and
    // a turn of 90; side 1 gives anchor x 1, offset -14 and a turn of -90, so both sit 14 units
    // inside the header. The lambda refers to the local header and must not outlive this function.
    MakePageArrows(*arrows, [&](int side) {
        GameObject* g = MakeRect(side < 0 ? "btnPrevious" : "btnNext", header, {side < 0 ? 0.f : 1.f, 0.5f}, {80, 64},
                                 {side * -14.f, 0});
        AddImage(g, Hex(0x2E3770), "roundrect", 20);
        Picture(g, "Arrow", "icon_arrow", kCenter, {44, 44}, {0, 0})->transform().localEulerAngles = {0, 0, side < 0 ? 90.f : -90.f};
        return g;
    });
    // Centres at 204, 232, 260, 288 and 316, to the right of the title. The number is fixed here
    // and not taken from the count of groups.
    for (int i = 0; i < 5; ++i) {
        GameObject* dot = MakeRect("Dot" + std::to_string(i), header, kCenter, {16, 16},
                                   {260.f + 28.f * static_cast<float>(i - 2), 0});
        Image* img = AddImage(dot, Color::white(), "circle");
        img->raycastTarget = false;
        pager->dots.emplace_back(img);
    }

    // The panel's 428 units hold 6 + 70 of header and 340 + 8 of viewport, which leaves 4 between
    // them; a taller card row needs a taller list.
    GameObject* viewport = MakeRect("Viewport", list, kBottom, {1040, 340}, {0, 8});
    auto* scroll = viewport->AddComponent<HorizontalScrollSnap>();
    // The pages beside the one shown lie outside the panel: on a wide canvas they would show
    // (and take taps) beside it.
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport);
    content->AddComponent<RectTransform>();
    scroll->content = content;
    pager->scroll = scroll;
    arrows->scroll = scroll;
    exercises->horizontalScrollSnap = scroll;
    exercises->tfContentGroupEx = content;

    // Templates of a group row and of an item.
    GameObject* group = MakeRect("GroupEx", b.templates, kCenter, {1040, 340}, {0, 0});
    // The row is as large as the viewport, one group to a page. Three cards take 3 * 318 + 2 * 20
    // = 994 of the 1040 units; a fourth wouldn't fit at that size.
    group->AddComponent<RowLayout>()->spacing = 20;
    auto* groupEx = group->AddComponent<GroupExercise>();
    // The card hangs under b.templates, not under the row, so the row template itself holds no
    // cards.
    groupEx->prItemEx = BuildItemTemplate(b.templates);
    exercises->prGroupEx = groupEx;
}

}  // namespace ironpulse::hud
