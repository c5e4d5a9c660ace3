/*
 * Builds the fight popup, with its match window and its full screen intro, and the two stages of
 * 3D figures shown in them. The figures stand outside the canvas on stages of their own; a camera
 * on each stage feeds a FigureView in the popup. Texts, markers and models are stored in
 * PopupFighting for it to fill and switch, while b.ui receives the popup and the first stage.
 * Popup and stages start inactive, and the buttons reach the popup through its static instance.
 */
#include "scenes/hud/HudBuild.h"

#include <string>

#include "art/character/FightClips.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/FigureView.h"
#include "fight/IntroControllers.h"
#include "fight/PopupFighting.h"
#include "scenes/FightFigures.h"
#include "scenes/hud/HudKit.h"
#include "ui/UIController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// Looked up at each press instead of captured, so the handlers below do nothing when there is no
// popup.
PopupFighting* Popup() { return PopupFighting::Instance.get(); }

// A stage of figures out of the room's sight, with the camera a figure view shows it by.
GameObject* Stage(const std::string& name, float y, Vector3 eye, float fov, Camera*& camera) {
    // Made without a parent, so neither the canvas nor the popup switches a stage. The heights
    // passed below, -200 and -300, keep the two stages 100 units apart.
    GameObject* stage = GameObject::Create(name);
    stage->transform.localPosition = {0, y, 0};
    GameObject* e = GameObject::Create("Camera", stage);
    e->transform.localPosition = eye;
    camera = e->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->backgroundColor = Hex(0x1A1F3D);
    camera->root = stage;
    stage->SetActive(false);
    return stage;
}

// Adds a client under parent, turned by yaw degrees about the vertical axis. The root is activated
// last, when look and anim are set, so that whatever starts with it finds both.
GameObject* ClientModel(GameObject* parent, bool girl, Vector3 at, float yaw) {
    FighterFigure f = BuildFighterFigure(girl ? "ClientGirl" : "ClientBoy", girl, false, parent, "Taunt2");
    f.figure.root->transform.localPosition = at;
    f.figure.root->transform.localEulerAngles = {0, yaw, 0};
    auto* c = f.figure.root->AddComponent<ClientIntroController>();
    c->look = f.look;
    c->anim = f.figure.animator;
    f.figure.root->SetActive(true);
    return f.figure.root;
}

// Same steps in the same order as ClientModel, with the other flag, clip and controller; a change
// to one usually belongs in both.
GameObject* OpponentModel(GameObject* parent, bool girl, Vector3 at, float yaw) {
    FighterFigure f = BuildFighterFigure(girl ? "OpponentGirl" : "OpponentBoy", girl, true, parent, "Taunt1");
    f.figure.root->transform.localPosition = at;
    f.figure.root->transform.localEulerAngles = {0, yaw, 0};
    auto* c = f.figure.root->AddComponent<OpponentIntroController>();
    c->look = f.look;
    c->anim = f.figure.animator;
    f.figure.root->SetActive(true);
    return f.figure.root;
}

// A stat line: an icon and a number.
Text* Stat(GameObject* parent, const std::string& name, const std::string& icon, Vector2 pos, Color color,
           Vector2 anchor = kCenter) {
    GameObject* g = MakeRect(name, parent, anchor, {300, 64}, pos);
    Picture(g, "Icon", icon, {0, 0.5f}, {54, 54}, {30, 0});
    return Label(g, "Text", "0", 44, kCenter, {220, 64}, {40, 0}, color);
}

}  // namespace

// The match popup over the gym and its intro; the fight button in the HUD opens it.
void BuildFightPopup(HudBuild& b) {
    GameObject* root = Stretch("PopupFight", b.popups);
    AddImage(root, Hex(0x05081A, 0.78f));
    auto* popup = root->AddComponent<PopupFighting>();
    popup->anim = root->AddComponent<Animator>();
    // Hidden before its content is built, so nothing made under it becomes active until the popup
    // opens.
    root->SetActive(false);

    // ---- The match ----
    GameObject* window = MakeRect("Window", root, kCenter, {920, 1600}, {0, 0});
    AddImage(window, Hex(0xFFFFFF), "roundrect", 48);
    Pops(window);
    GameObject* head = MakeRect("Header", window, kTop, {860, 200}, {0, 40});
    AddImage(head, kRed, "roundrect", 40)->raycastTarget = false;
    GameObject* emblem = MakeRect("imageLeagueIcon", head, {0, 0.5f}, {150, 150}, {30, 0});
    AddImage(emblem, kGold, "circle")->raycastTarget = false;
    Picture(emblem, "Icon", "icon_trophy", kCenter, {100, 100}, {0, 0}, Color::white());
    // The popup gets the disc, not the trophy on it. listLeagueIcon holds three colours and no
    // pictures, so its valid entries are 0 to 2.
    popup->imageLeagueIcon = emblem->GetComponent<Image>();
    popup->listLeagueIcon = {Hex(0xC98B55), Hex(0xB9C2CC), Hex(0xFFD23F)};
    popup->textLeagueName = Label(head, "textLeagueName", "", 56, kCenter, {640, 80}, {80, 40});
    popup->textMatchName = Label(head, "textMatchName", "", 40, kCenter, {640, 60}, {80, -36}, kGold);
    CloseButton(window, [] {
        if (PopupFighting* p = Popup()) p->OnClose();
    });

    Camera* popupCamera = nullptr;
    GameObject* popupStage = Stage("FightPopupStage", -200, {0, 1.05f, -3.9f}, 34, popupCamera);
    // Both stand on the same spot, so only one of them should be left active when the stage is
    // shown.
    popup->goMale = ClientModel(popupStage, false, {0, 0, 0}, 0);
    popup->goFemale = ClientModel(popupStage, true, {0, 0, 0}, 0);
    GameObject* view = MakeRect("PlayerView", window, kTopLeft, {400, 620}, {30, -270});
    AddImage(view, Hex(0xDDE6F5), "roundrect", 36)->raycastTarget = false;
    MakeStretched("Figure", view, 8)->AddComponent<FigureView>()->camera = popupCamera;
    Label(window, "You", "YOU", 44, kTopLeft, {400, 60}, {30, -900}, kInk, true, TextAnchor::MiddleCenter, false);
    // The card spans 30 to 430 from the left of a 920 wide window; its middle, 230, lies 230 left
    // of the centre, so the numbers line up under it. The rival's side mirrors this.
    popup->textPlayerHealth = Stat(window, "PlayerHealth", "icon_stamina", {-230, -975}, kGreen, kTop);
    popup->textPlayerPower = Stat(window, "PlayerPower", "icon_fight", {-230, -1045}, kOrange, kTop);

    // A question mark takes the rival's place: no opponent is put on the popup stage, only on the
    // intro's.
    GameObject* rival = MakeRect("OpponentCard", window, kTopRight, {400, 620}, {-30, -270});
    AddImage(rival, Hex(0x2E3770), "roundrect", 36)->raycastTarget = false;
    Picture(rival, "Icon", "icon_fight", kCenter, {220, 220}, {0, 40}, Hex(0xFFFFFF, 0.85f));
    Label(rival, "Mark", "?", 120, kCenter, {200, 160}, {0, -170}, kGold);
    Label(window, "Rival", "OPPONENT", 44, kTopRight, {400, 60}, {-30, -900}, kInk, true, TextAnchor::MiddleCenter, false);
    popup->textOppHealth = Stat(window, "OppHealth", "icon_stamina", {230, -975}, kGreen, kTop);
    popup->textOppPower = Stat(window, "OppPower", "icon_fight", {230, -1045}, kOrange, kTop);

    // The league's five matches: a bar with a marker per match won and the one to play.
    // Pivoted on its middle: the popup puts each marker at (x, 0), which is then the bar's line
    // and the slots' centres.
    GameObject* progress = MakeRect("LeagueProgress", window, kTop, {960, 120}, {0, -1180});
    progress->GetComponent<RectTransform>()->pivot = kCenter;
    // At 0.86 the end slots with the largest marker (100) span (910 + 100) * 0.86 = 869 units,
    // inside the window's 920.
    progress->transform.localScale = {0.86f, 0.86f, 1};  // the five slots span 910 units
    Image* bar = FillBar(progress, "fillLeagueProgress", kCenter, {910, 30}, {0, 0}, kGold, 0);
    for (int k = 0; k < 5; ++k) {
        // Five slots make four gaps of 910 / 4 = 227.5, so the centres run -455, -227.5, 0, 227.5,
        // 455 and slot k lies at k / 4 of the bar: slot 2 at half. Another number of matches needs
        // another step.
        GameObject* slot = MakeRect("Slot" + std::to_string(k), progress, kCenter, {64, 64}, {-455 + 227.5f * static_cast<float>(k), 0});
        AddImage(slot, Hex(0xC9CFDD), "circle")->raycastTarget = false;
    }
    popup->fillLeagueProgress = bar;
    popup->tfLeagueProgress = progress;
    // The markers (84 and 100) are larger than the 64 unit slots, so each covers the slot it is
    // put on.
    GameObject* done = MakeRect("prefabMatchDone", b.templates, kCenter, {84, 84}, {0, 0});
    AddImage(done, kGreen, "circle")->raycastTarget = false;
    Picture(done, "Check", "icon_check", kCenter, {54, 54}, {0, 0});
    GameObject* doing = MakeRect("prefabMatchDoing", b.templates, kCenter, {100, 100}, {0, 0});
    AddImage(doing, kRed, "circle")->raycastTarget = false;
    Picture(doing, "Fight", "icon_fight", kCenter, {64, 64}, {0, 0});
    Pops(doing)->isScalingUpAndDown = true;
    popup->prefabMatchDone = done;
    popup->prefabMatchDoing = doing;

    // The fight button; the row under it keeps room for a second way to fight.
    GameObject* fight = MakeRect("btnFighting", window, kBottom, {520, 150}, {0, 200});
    AddImage(fight, kRed, "roundrect", 44);
    Press(fight, [] {
        if (PopupFighting* p = Popup()) p->OnClickFighting();
    });
    Label(fight, "Text", "FIGHT!", 64, kCenter, {500, 130}, {0, 0});
    Pops(fight)->isScalingUpAndDown = true;
    GameObject* more = MakeRect("MoreModes", window, kBottom, {820, 130}, {0, 50});
    GameObject* duel = MakeRect("btnSlapDuel", more, kCenter, {420, 110}, {0, 0});
    AddImage(duel, kNavy, "roundrect", 36);
    Press(duel, [] {
        if (PopupFighting* p = Popup()) p->OnClickSlapDuel();
    });
    Label(duel, "Text", "SLAP DUEL", 46, kCenter, {400, 100}, {0, 0});

    // ---- The intro ----
    GameObject* intro = Stretch("Intro", root);
    AddImage(intro, Hex(0x10121C));
    popup->popupFightIntro = intro;
    Camera* introCamera = nullptr;
    GameObject* introStage = Stage("FightIntroStage", -300, {0, 1.05f, -5.2f}, 34, introCamera);
    introCamera->backgroundColor = Hex(0x2A1630);
    popup->introModel = introStage;
    // Each group pairs a client with an opponent built with the same girl flag, and both groups
    // use the same places. Switching one on and the other off picks the pair.
    GameObject* boys = GameObject::Create("Male", introStage);
    GameObject* girls = GameObject::Create("Female", introStage);
    // The client on the left under its own stats, the opponent on the right.
    ClientModel(boys, false, {-0.62f, 0, 0}, 18);
    OpponentModel(boys, false, {0.62f, 0, 0}, -18);
    ClientModel(girls, true, {-0.62f, 0, 0}, 18);
    OpponentModel(girls, true, {0.62f, 0, 0}, -18);
    popup->goMaleIntro = boys;
    popup->goFemaleIntro = girls;
    GameObject* stageView = MakeRect("Stage", intro, kCenter, {1080, 1300}, {0, 80});
    stageView->AddComponent<FigureView>()->camera = introCamera;
    Label(intro, "Title", "GET READY!", 90, kTop, {1000, 130}, {0, -120}, kGold);
    Label(intro, "VS", "VS", 140, kCenter, {300, 200}, {0, 0}, kRed);
    // Writes the three labels through references to locals, which are copied to the popup below.
    // At x of -270 and 270 the 500 wide panels leave a gap of 40 in the middle.
    auto side = [&](const std::string& prefix, float x, Text*& name, Text*& health, Text*& power) {
        GameObject* g = MakeRect(prefix + "Info", intro, kBottom, {500, 300}, {x, 110});
        AddImage(g, Hex(0x0C1027, 0.8f), "roundrect", 36)->raycastTarget = false;
        name = Label(g, "textName", "", 48, kTop, {480, 80}, {0, -20});
        health = Stat(g, "Health", "icon_stamina", {0, -20}, kGreen);
        power = Stat(g, "Power", "icon_fight", {0, -95}, kOrange);
    };
    Text *pn = nullptr, *ph = nullptr, *pp = nullptr, *on = nullptr, *oh = nullptr, *op = nullptr;
    side("Player", -270, pn, ph, pp);
    side("Opponent", 270, on, oh, op);
    popup->textPlayerNameIntro = pn;
    popup->textPlayerHealthIntro = ph;
    popup->textPlayerPowerIntro = pp;
    popup->textOppNameIntro = on;
    popup->textOppHealthIntro = oh;
    popup->textOppPowerIntro = op;
    intro->SetActive(false);

    // The stage isn't a child of the popup, so the UI gets both and has to switch them together.
    // cameraFight is the whole stage, figures included, not just the camera.
    b.ui->popupFight = root;
    b.ui->cameraFight = popupStage;
}

}  // namespace ironpulse::hud
