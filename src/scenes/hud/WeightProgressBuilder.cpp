#include "scenes/hud/HudBuild.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "ui/ClientPortrait.h"
#include "engine/FigureView.h"
#include "engine/ScrollSnap.h"
#include "scenes/GymCharacters.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/HudWidgets.h"
#include "scenes/hud/OfferKit.h"
#include "ui/ItemWeightChar.h"
#include "ui/PopupWeightControll.h"
#include "ui/UIController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

constexpr Vector2 kWindow{1020, 1640};
constexpr Vector2 kPage{560, 680};
// Where the gallery's figures stand: far from the room, each seen by its own camera only.
constexpr Vector3 kFigurePlace{200, 0, 0};

PopupWeightControll* Popup() { return PopupWeightControll::Instance.get(); }

// The client's body for the gallery, with the camera that frames it whole.
GameObject* FigureTemplate(const std::string& name, bool girl, GameObject* holder) {
    const CharacterFigure f = BuildCharacterFigure(name, girl, holder, {"idle", "choose"});
    GameObject* eye = GameObject::Create("Camera", f.root);
    eye->transform.localPosition = {0, 0.98f, -4.0f};
    eye->transform.localEulerAngles = {0, 0, 0};
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 30;
    camera->backgroundColor = Hex(0xDDE6F5);
    camera->root = f.root;
    f.root->SetActive(true);  // the holder keeps it out of the scene
    return f.root;
}

// A page of the gallery: the figure drawn in its rect; a locked one wears a lock.
ItemWeightChar* PageTemplate(HudBuild& b, const std::string& name, GameObject* figure, bool locked) {
    GameObject* page = MakeRect(name, b.templates, kCenter, kPage, {0, 0});
    GameObject* view = Stretch("View", page, 10);
    auto* item = page->AddComponent<ItemWeightChar>();
    item->view = view->AddComponent<FigureView>();
    item->figureTemplate = figure;
    item->figurePosition = kFigurePlace;
    item->isUnlock = !locked;
    if (locked) {
        GameObject* badge = MakeRect("Lock", page, kTopRight, {96, 96}, {-24, -24});
        AddImage(badge, kNavy, "circle")->raycastTarget = false;
        Picture(badge, "Icon", "icon_lock", kCenter, {62, 62}, {0, 0});
    }
    return item;
}

// A mark of the bar: a dot on the bar (child 0) and its label (child 1); the big mark's dot
// carries the milestone's gift.
GameObject* MarkTemplate(HudBuild& b, const std::string& name, bool big) {
    GameObject* mark = MakeRect(name, b.templates, kCenter, {90, 90}, {0, 0});
    const float dot = big ? 46.f : 30.f;
    GameObject* image = MakeRect("Image", mark, kCenter, {dot, dot}, {0, 0});
    AddImage(image, Color::white(), big ? "mark_off" : "mark_off")->raycastTarget = false;
    if (big) {
        Picture(image, "Gift", "icon_gift", kCenter, {78, 78}, {0, 126});
        Label(mark, "Text", "", 28, kCenter, {130, 70}, {0, -78});
    } else {
        Label(mark, "Text", "|", 30, kCenter, {60, 40}, {0, -44}, Color::white(), true, TextAnchor::MiddleCenter, false);
    }
    return mark;
}

GameObject* WideButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Color face,
                       const std::string& caption, std::function<void()> onClick) {
    GameObject* g = MakeRect(name, parent, anchor, {360, 130}, pos);
    AddImage(g, face, "roundrect", 36);
    Press(g, std::move(onClick));
    if (!caption.empty()) Label(g, "Text", caption, 46, kCenter, {340, 110}, {0, 0});
    return g;
}

}  // namespace

// The HUD's weight readout: the client's weight in pounds; a press opens the progress popup.
void BuildWeightButton(HudBuild& b) {
    GameObject* column = b.canvas->Find("HUD/RightNav");
    GameObject* button = MakeRect("btnWeightProgress", column, kTop, {180, 150}, {0, -460});
    AddImage(button, Hex(0x2E3770, 0.95f), "roundrect", 30);
    Press(button, [] { if (Ui()) Ui()->OnClickButtonWeightProgress(); });
    Picture(button, "Icon", "icon_scale", kTop, {70, 70}, {0, -8});
    b.ui->textCurrentWeight = Label(button, "textCurrentWeight", "0", 38, kBottom, {170, 46}, {0, 34}, kGold);
    Label(button, "Unit", "lbs", 24, kBottom, {170, 30}, {0, 8});
}

// The weight progress: the gallery of bodies, the page's bar and the milestone reward.
void BuildWeightProgress(HudBuild& b) {
    GameObject* holder = Stretch("WeightProgress", b.popups);
    auto* popup = holder->AddComponent<PopupWeightControll>();
    GameObject* window = DialogWindow(holder, "popupWeight", kWindow);
    GameObject* root = window->parent();
    popup->popupWeight = root;
    b.ui->popupWeight = root;
    b.ui->popupWeightControll = popup;
    popup->textTitle = Label(window, "Title", "PROGRESS", 54, kTop, {880, 90}, {0, 40});
    popup->buttonClose = CloseButton(window, [] { if (Popup()) Popup()->OnClose(); });

    // The gallery: one figure a page, paged by dragging or by the arrows.
    GameObject* gallery = MakeRect("Gallery", window, kTop, {940, 700}, {0, -90});
    AddImage(gallery, Hex(0xDDE6F5), "roundrect", 36)->raycastTarget = false;
    GameObject* frame = MakeRect("Frame", gallery, kCenter, {kPage.x, kPage.y}, {0, 0});
    frame->AddComponent<RectMask2D>();  // the pages beside the one shown slide in and out of it
    GameObject* viewport = MakeRect("Viewport", frame, kCenter, kPage, {0, 0});
    auto* scroll = viewport->AddComponent<HorizontalScrollSnap>();
    GameObject* content = GameObject::Create("Content", viewport);
    content->AddComponent<RectTransform>();
    scroll->content = content;
    popup->tfContent = content;
    popup->horizontalScrollSnap = scroll;
    auto* arrows = gallery->AddComponent<PageArrows>();
    arrows->scroll = scroll;
    MakePageArrows(*arrows, [&](int side) {
        GameObject* arrow = MakeRect(side < 0 ? "btnPrevious" : "btnNext", gallery, kCenter, {110, 110}, {side * 395.f, 0});
        AddImage(arrow, kOrange, "circle");
        Picture(arrow, "Arrow", "icon_arrow", kCenter, {56, 56}, {0, 0})->transform().localEulerAngles = {0, 0, side * -90.f};
        return arrow;
    });

    // The figures: a template body per client, kept inactive out of the scene's way.
    GameObject* bodies = GameObject::Create("WeightFigures");
    bodies->SetActive(false);
    GameObject* boy = FigureTemplate("FigureBoy", false, bodies);
    GameObject* girl = FigureTemplate("FigureGirl", true, bodies);
    // The clients' portraits elsewhere in the HUD are copies of the same bodies.
    b.portraits = holder->AddComponent<PortraitStudio>();
    b.portraits->figureTemplates = {eng::Ref<GameObject>(boy), eng::Ref<GameObject>(girl)};
    popup->itemCharBoy = PageTemplate(b, "ItemCharBoy", boy, false);
    popup->itemCharBoyLock = PageTemplate(b, "ItemCharBoyLock", boy, true);
    popup->itemCharGirl = PageTemplate(b, "ItemCharGirl", girl, false);
    popup->itemCharGirlLock = PageTemplate(b, "ItemCharGirlLock", girl, true);

    // The bar of the page's 25 levels with its marks and the arrow under it.
    GameObject* barPlate = MakeRect("WeightBar", window, kTop, {980, 330}, {0, -810});
    AddImage(barPlate, kNavy, "roundrect", 36)->raycastTarget = false;
    GameObject* marks = MakeRect("tfUiWeight", barPlate, kCenter, {940, 36}, {0, -20});
    popup->tfUiWeight = marks;
    marks->transform.localScale = {0.9f, 0.9f, 1};  // the last mark's label stays on the plate
    popup->imgFillWeightTemp = FillBar(marks, "Bar", kCenter, {940, 36}, {0, 0}, kOrange, 0);
    GameObject* arrow = MakeRect("goArrow", marks, kCenter, {60, 60}, {-470, 46});
    GameObject* glow = MakeRect("Highlight", arrow, kCenter, {120, 120}, {0, 0});
    AddImage(glow, Hex(0xFFD23F, 0.9f), "glow")->raycastTarget = false;
    glow->SetActive(false);
    Picture(arrow, "Icon", "icon_arrow", kCenter, {56, 56}, {0, 0})->transform().localEulerAngles = {0, 0, 180};
    popup->goArrow = arrow;
    popup->lineSmall = MarkTemplate(b, "lineSmall", false);
    popup->lineBig = MarkTemplate(b, "lineBig", true);
    popup->sprLinebig = {"mark_on", "mark_off"};
    popup->sprLinesmall = {"mark_on", "mark_off"};
    popup->listSpriteGift = {"icon_gift", "icon_gift_open"};
    popup->colorWhite = Color::white();
    popup->colorOrange = kOrange;

    // Below the bar: the plain way out, or the milestone's reward sliding up over it.
    Label(window, "Hint", "A gift waits at every fifth level!", 36, kTop, {900, 60}, {0, -1170}, kInk, true,
          TextAnchor::MiddleCenter, false);
    popup->buttonYes = WideButton(window, "buttonYes", kBottom, {0, 80}, kGreen, "OK",
                                  [] { if (Popup()) Popup()->OnClose(); });

    GameObject* panel = MakeRect("RewardPanel", window, kBottom, {960, 440}, {0, 30 - PopupWeightControll::kRewardLift});
    GameObject* bg = Stretch("bgGetReward", panel);
    AddImage(bg, Hex(0xFFF3D6), "roundrect", 36)->raycastTarget = false;
    popup->bgGetReward = bg;
    GameObject* content2 = Stretch("goGetReward", panel);
    popup->goGetReward = content2;
    Label(content2, "Caption", "MILESTONE REWARD", 38, kTop, {900, 60}, {0, -20}, kNavy, true, TextAnchor::MiddleCenter,
          false);
    GameObject* coins = MakeRect("Coins", content2, kTop, {420, 130}, {-220, -95});
    AddImage(coins, kNavy, "pill")->raycastTarget = false;
    Picture(coins, "Icon", "icon_coin", {0, 0.5f}, {100, 100}, {60, 0});
    popup->textRewardCoin = Label(coins, "textRewardCoin", "+0", 54, kCenter, {280, 110}, {50, 0}, kGold);
    GameObject* bonus = MakeRect("Bonus", content2, kTop, {420, 130}, {220, -95});
    AddImage(bonus, kNavy, "pill")->raycastTarget = false;
    popup->imageRewardBonus = Picture(bonus, "imageRewardBonus", "icon_water", {0, 0.5f}, {90, 90}, {50, 0});
    // As large as the coins beside it when short ("+5"), smaller for the long ones ("FULL for 180 sec").
    popup->textRewardBonus = Label(bonus, "textRewardBonus", "", 54, kCenter, {290, 110}, {55, 0});
    auto* fit = popup->textRewardBonus->gameObject()->AddComponent<FitWidth>();
    fit->maxFont = 54;
    fit->minFont = 26;
    popup->listRewardIcon = {"icon_water", "icon_stamina", "icon_coin", "icon_coin", "icon_hand", "icon_diamond"};

    GameObject* collect = WideButton(content2, "buttonCollect", kBottom, {-205, 40}, Hex(0x3FA7F5), "COLLECT",
                                     [] { if (Popup()) Popup()->OnClickCollect(); });
    popup->buttonCollect = collect;
    const OfferButton video = VideoButton(content2, root, kBottom, {205, 40}, "+0",
                                          [] { if (Popup()) Popup()->OnClickWatchAds(); });
    popup->textRewardCoinAds = video.label;
    popup->imageAdNotAvailable = video.overlay;
}

}  // namespace ironpulse::hud
