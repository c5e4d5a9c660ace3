// The fight scene: the arena under the fight camera, both fighters of the player's gender
// (the other gender's pair is built too and stays hidden), the stand crowd, the fight HUD
// (health, the tap meter, the count-down and the banner), the result popups and the
// loading overlay back to the gym. Paths a script can use:
//
//   Canvas/HUD/PlayerPanel/textHP, Canvas/HUD/OpponentPanel/textHP    hit points
//   Canvas/HUD/Meter                                                 the tap meter
//   Canvas/HUD/textTap                                               the tap hint
//   Popups/PopupFightWin/Window/btnClaim, .../btnAds                 the win popup
//   Popups/PopupFightLose/Window/btnBack, .../btnAds                 the lose popup
//   Popups/Loading                                                   the way back
#include <array>
#include <string>

#include "art/character/FightClips.h"
#include "art/fight/FightArena.h"
#include "core/GameStateManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/FigureView.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "fight/AudienceController.h"
#include "fight/ClientFightingController.h"
#include "fight/FightCounting.h"
#include "fight/FighterRagdoll.h"
#include "fight/FightingManager.h"
#include "fight/OpponentFightingController.h"
#include "fight/SlapMeterController.h"
#include "fight/UiCountDown.h"
#include "manage/ItemDatabase.h"
#include "scenes/AdScene.h"
#include "scenes/FightCrowd.h"
#include "scenes/FightFigures.h"
#include "scenes/FightHud.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "services/SoundController.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

using namespace eng;
using namespace ironpulse::ui;
using hud::Hex;
using hud::Label;

namespace {

// The ring's length runs along z: the player stands at +z (the screen's left), the opponent
// at -z, facing each other, so the knock-out pushes each away from the other; the fight
// camera looks at them from the -x side, the stand behind them (the arena turned round).
constexpr Vector3 kPlayerAt{0, art::kCanvasTop, 0.68f};
// Mirrors kPlayerAt in z, so the fighters stand 1.36 apart at the same height; shift one without
// the other and the shot is no longer centred between them.
constexpr Vector3 kOpponentAt{0, art::kCanvasTop, -0.68f};

// One gender's two fighters and the object they hang under. The pointers refer to scene objects
// and merely carry them from BuildPair to the manager, portrait and HUD wiring at the end of the
// scene build.
struct Pair {
    GameObject* group;
    ClientFightingController* player;
    OpponentFightingController* opponent;
};


// Position and angles are local to the parent. It makes the bare markers that hold camera poses as
// well as the objects that are then given a camera.
GameObject* Pose(const std::string& name, GameObject* parent, Vector3 at, Vector3 euler) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform.localPosition = at;
    g->transform.localEulerAngles = euler;
    return g;
}

// Finds the camera poses by name under camRig, so CamPosPlayer and CamPosOpponent must exist
// before this is called. Both figures start in the guard state.
Pair BuildPair(GameObject* fighters, bool girl, GameObject* camRig) {
    Pair out{};
    out.group = GameObject::Create(girl ? "Female" : "Male", fighters);
    FighterFigure player = BuildFighterFigure("Player", girl, false, out.group, art::kFightIdle);
    FighterFigure rival = BuildFighterFigure("Opponent", girl, true, out.group, art::kFightIdle);
    player.figure.root->transform.localPosition = kPlayerAt;
    rival.figure.root->transform.localPosition = kOpponentAt;
    // An unturned figure looks toward -z, which already faces the player at +z to the opponent;
    // the opponent at -z needs the half turn to look back.
    rival.figure.root->transform.localEulerAngles = {0, 180, 0};
    out.player = player.figure.root->AddComponent<ClientFightingController>();
    out.opponent = rival.figure.root->AddComponent<OpponentFightingController>();
    // Casting both controllers to their shared base gives the two pairs one type, which the braced
    // list needs, so both fighters go through identical setup.
    for (auto [f, c] : {std::pair{&player, static_cast<PlayerFightingController*>(out.player)},
                        std::pair{&rival, static_cast<PlayerFightingController*>(out.opponent)}}) {
        c->anim = f->figure.animator;
        c->look = f->look;
        f->look->outline = false;
        c->headPos = f->head;
        c->posFX_Hit = f->chest;
        c->ragdoll = f->figure.root->AddComponent<FighterRagdoll>();
        // Switched on after the animator, look, bones and ragdoll are set, but before the
        // isPlayer, opponent and camPos assignments below; anything that runs on activation can't
        // count on those.
        f->figure.root->SetActive(true);
    }
    out.player->isPlayer = true;
    // The links run both ways, so they have to wait until both controllers exist.
    out.player->opponent = out.opponent;
    out.opponent->opponent = out.player;
    out.player->camPos = camRig->Find("CamPosPlayer");
    out.opponent->camPos = camRig->Find("CamPosOpponent");
    return out;
}

// Runs for the male and the female pair with the same two panels, so two controllers point at each
// set of widgets. That works as long as one pair at a time is in play.
void Wire(PlayerFightingController* f, const FightPanel& p) {
    f->textHP = p.hp;
    f->textPower = p.power;
    f->fillHP = p.fill;
    f->fillHPRed = p.fillRed;
}

// A result popup: a title, the result figure in its view, a message and two buttons.
GameObject* ResultPopup(GameObject* popups, const std::string& name, const std::string& title, Camera* resultCamera) {
    // The returned object is the inner Window; callers that need the whole popup, to show or hide
    // it, take its parent().
    GameObject* window = hud::DialogWindow(popups, name, {880, 1180});
    hud::DialogTitle(window, title);
    GameObject* view = MakeRect("View", window, kTop, {600, 560}, {0, -130});
    AddImage(view, Hex(0xDDE6F5), "roundrect", 40)->raycastTarget = false;
    GameObject* figure = MakeStretched("Figure", view, 8);
    // Both popups are given the same camera, so one result stage serves victory and defeat alike.
    figure->AddComponent<FigureView>()->camera = resultCamera;
    return window;
}

}  // namespace

// Builds in order of need: the camera poses come before the pairs that look them up, the HUD and
// popups before the manager whose fields point at them, and the portraits last, since they take
// both the fighters' looks and the panels' views.
void BuildFightScene(Scene&, const GameContext& context) {
    RegisterOutfitResources();
    GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>()->loadOnStart = false;
    // An existing controller is kept; a second one is not made on top of it.
    if (!SoundController::Instance) SoundController::Create(nullptr);
    EnsureAdManagers(context);
    GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();

    art::Arena arena = art::BuildFightArena(nullptr);
    // The half turn negates x and z for whatever is parented to the arena, so positions given
    // under arena.root read reversed in the world, while the fighters and cameras stand outside it
    // and are placed directly.
    arena.root->transform.localEulerAngles = {0, 180, 0};
    GameObject* ringColliders = GameObject::Create("RingColliders", arena.root);
    // Lifted to the canvas top, the height at which the fighters are placed, so the colliders are
    // laid out from the surface they stand on.
    ringColliders->transform.localPosition = {0, art::kCanvasTop, 0};
    AddRingColliders(ringColliders, art::kRingHalf);

    // Cameras: the fight camera and its poses, the victory shot.
    GameObject* camRig = GameObject::Create("CameraRig");
    // The two fight poses mirror each other: yaw 92 at z 0.25 and yaw 88 at z -0.25. Each is two
    // degrees off straight across the ring, turned back toward the middle, so a change to one
    // belongs in the other too.
    GameObject* camPlayer = Pose("CamPosPlayer", camRig, {-4.7f, 2.75f, 0.25f}, {19, 92, 0});
    Pose("CamPosOpponent", camRig, {-4.7f, 2.75f, -0.25f}, {19, 88, 0});
    GameObject* victory = Pose("PosVictory", camRig, {-1.45f, 2.05f, -2.05f}, {8, 28, 0});
    // Starts exactly on the player's pose. Sharing the rig as parent is what lets the local
    // position and angles be copied unchanged.
    GameObject* mainCamera = Pose("Main Camera", camRig, camPlayer->transform.localPosition, camPlayer->transform.localEulerAngles);
    mainCamera->tag = "MainCamera";
    auto* camera = mainCamera->AddComponent<Camera>();
    camera->fieldOfView = 44;
    camera->backgroundColor = Hex(0x10121C);

    GameObject* fighters = GameObject::Create("Fighters");
    // Neither group is switched off here; both are handed to the manager as goModelMale and
    // goModelFemale.
    const Pair male = BuildPair(fighters, false, camRig);
    const Pair female = BuildPair(fighters, true, camRig);

    // Two fans' signs at the front of the stand, each its own audience (the arena is turned:
    // its stand at -x is here at +x).
    for (int k = 0; k < 2; ++k) {
        // For k = 0 the local (-3.7, 0.4, 2.0) lands at x 3.7, z -2.0 once the arena's turn is
        // applied; for k = 1, z -2.4 becomes 2.4.
        GameObject* sign = art::BuildCrowdSign(arena.root, k ? "AudienceRight" : "AudienceLeft",
                                               {-3.7f, 0.4f, k ? -2.4f : 2.0f});
        auto* a = sign->AddComponent<Animator>();
        a->AddState("Idle", 1, true);
        // Each name is both a state and the trigger that starts it. The reaction lasts 1.6,
        // doesn't loop and falls back to Idle, so nobody has to reset the sign.
        for (const char* t : {"Cheer", "Applause", "Victory", "Defeat"}) {
            a->AddState(t, 1.6f, false, "Idle");
            a->transitions.push_back({"", t, t, "", true});
        }
        a->defaultState = "Idle";
        sign->AddComponent<AudienceController>()->anim = a;
    }
    // The crowd: every member's animator picks its moves.
    AnimateCrowd(arena);

    // The result figures, seen through the popups' views.
    GameObject* resultStage = GameObject::Create("ResultStage");
    // Sixty units under the ring, and twenty above the row of portrait figures at -80, so the
    // three sets of figures keep out of each other's shots.
    resultStage->transform.localPosition = {0, -60, 0};
    GameObject* resultEye = Pose("ResultCamera", resultStage, {0, 1.0f, -3.6f}, {4, 0, 0});
    auto* resultCamera = resultEye->AddComponent<Camera>();
    resultCamera->fieldOfView = 34;
    // The same colour as the plate behind the view in ResultPopup. The picture is inset by 8, so a
    // different colour here would show as a frame around it.
    resultCamera->backgroundColor = Hex(0xDDE6F5);
    resultCamera->root = resultStage;
    resultStage->SetActive(false);
    std::array<GameObject*, 2> resultModels{};
    for (int g = 0; g < 2; ++g) {
        // Built as a client's figure, not an opponent's, so it gets the plain skin tints and no
        // beards. Its own switch is turned on below, yet it stays unseen while the stage above it
        // is inactive.
        FighterFigure f = BuildFighterFigure(g ? "ResultFemale" : "ResultMale", g == 1, false, resultStage, "win");
        f.figure.root->SetActive(true);
        resultModels[static_cast<std::size_t>(g)] = f.figure.root;
    }

    // ---- The fight HUD ----
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // Panels, meter and tap hint live under HUD, while the damage labels, count-down and banner
    // hang from the canvas itself; hiding HUD alone would leave those showing.
    GameObject* hudRoot = MakeStretched("HUD", canvas);
    const FightPanel playerPanel = BuildFightPanel(hudRoot, "PlayerPanel", true);
    const FightPanel rivalPanel = BuildFightPanel(hudRoot, "OpponentPanel", false);
    // Under the panels, between the fighters: on a phone the panels meet in the middle.
    GameObject* vs = MakeRect("VS", hudRoot, kTop, {120, 100}, {0, -300});
    Label(vs, "Text", "VS", 64, kCenter, {120, 100}, {0, 0}, hud::kGold);
    SlapMeterController* meter = BuildTapMeter(hudRoot);
    GameObject* circle = MakeRect("goCircle", hudRoot, kBottom, {520, 520}, {0, 180});
    AddImage(circle, Hex(0xFFD23F, 0.14f), "circle")->raycastTarget = false;
    // Made after the panels and the meter, it would be drawn over them; moving it to the front of
    // the child list puts the tint behind.
    circle->SetAsFirstSibling();
    GameObject* tapHint = MakeRect("textTap", hudRoot, kBottom, {900, 90}, {0, 730});
    Label(tapHint, "Text", "TAP TO STRIKE!", 60, kCenter, {900, 90}, {0, 0}, Color::white());
    hud::Pops(tapHint)->isScalingUpAndDown = true;
    std::array<Text*, 2> damage{};
    for (int k = 0; k < 2; ++k) {
        // A layer for the label, which the hit places, jumps and hides.
        GameObject* g = MakeStretched(k ? "textHPLostOpponent" : "textHPLostPlayer", canvas);
        Text* label = Label(g, "Text", "", 96, kCenter, {320, 120}, {0, 0}, Hex(0xFF3B4E));
        label->outlineColor = Color::white();
        // The label is what starts hidden; its layer stays active, so switching on the label is
        // enough to show a hit.
        label->gameObject()->SetActive(false);
        damage[static_cast<std::size_t>(k)] = label;
    }

    // Count-down, then the banner.
    GameObject* countDown = MakeRect("CountDown", canvas, kCenter, {420, 420}, {0, 200});
    // Children: a glow, the backdrop (child 1, which the count-down fades) and the digit.
    GameObject* glow = MakeRect("Glow", countDown, kCenter, {560, 560}, {0, 0});
    AddImage(glow, Hex(0xFFD23F, 0.25f), "circle")->raycastTarget = false;
    // Children are indexed in the order they are made: glow 0, backdrop 1, digit 2. Anything added
    // under CountDown belongs after these, or the fade lands on the wrong child.
    GameObject* back = MakeRect("Backdrop", countDown, kCenter, {420, 420}, {0, 0});
    AddImage(back, Hex(0xE8344E), "circle")->raycastTarget = false;
    GameObject* digit = MakeRect("Digit", countDown, kCenter, {300, 300}, {0, 0});
    Text* digitText = AddText(digit, "3", 220, Color::white(), true);
    digitText->outline = true;
    digitText->outlineColor = Color(0, 0, 0, 128.f / 255.f);
    countDown->AddComponent<UiCountDown>()->timeCountDown = digit;
    GameObject* bannerParent = MakeStretched("FightBanner", canvas);
    GameObject* banner = MakeRect("Banner", bannerParent, kCenter, {1000, 300}, {0, 200});
    AddImage(banner, Hex(0xE8344E), "roundrect", 60)->raycastTarget = false;
    Label(banner, "Text", "FIGHT!", 180, kCenter, {1000, 300}, {0, 0}, hud::kGold);
    banner->AddComponent<FightCounting>();
    // Equal to the digit the count-down starts on; a longer count needs a longer delay, or the
    // banner overlaps it.
    banner->AddComponent<FightBanner>()->delay = 3;

    // Effects over the fighters; the knock-out call.
    GameObject* templates = MakeStretched("Templates", canvas);
    // The inactive parent keeps the templates from showing or playing. Copies have to be placed
    // under another, active layer to be seen.
    templates->SetActive(false);
    // Later children are drawn over earlier ones, so hits placed here cover the HUD, and the
    // knock-out call, made next, covers the hits.
    GameObject* fxLayer = MakeStretched("Effects", canvas);
    GameObject* ko = MakeRect("fx_KO", canvas, kCenter, {800, 300}, {0, 420});
    Label(ko, "Text", "K.O.!", 200, kCenter, {800, 300}, {0, 0}, hud::kGold);
    hud::Pops(ko)->isScalingUpAndDown = true;
    ko->SetActive(false);

    // Tuning of the meter's speed, for development runs.
    GameObject* tuning = MakeRect("SpeedTuning", hudRoot, {1, 0.5f}, {130, 330}, {-20, -60});
    // The text agrees with the moveDuration of 0.9 that BuildTapMeter sets; change both together.
    Text* speedLabel = Label(tuning, "textRotateSpeed", "0.90", 34, kCenter, {130, 60}, {0, 0});
    // Hidden rather than left out in ordinary runs, so the manager's textRotateSpeed has a label
    // either way.
    tuning->SetActive(context.devControls);

    // ---- Popups over everything ----
    GameObject* popupCanvas = MakeCanvas("Popups", 10);
    GameObject* win = ResultPopup(popupCanvas, "PopupFightWin", "VICTORY!", resultCamera);
    GameObject* lose = ResultPopup(popupCanvas, "PopupFightLose", "DEFEAT", resultCamera);
    GameObject* prize = MakeRect("Prize", win, kTop, {560, 130}, {0, -730});
    AddImage(prize, hud::kNavy, "pill")->raycastTarget = false;
    hud::Picture(prize, "Coin", "icon_coin", {0, 0.5f}, {100, 100}, {70, 0});
    Text* reward = Label(prize, "textReward", "0", 70, kCenter, {380, 110}, {40, 0}, hud::kGold);
    Label(lose, "Info", "Watch a video: full water and auto-tap in the gym!", 36, kTop, {780, 110}, {0, -720}, hud::kInk,
          true, TextAnchor::MiddleCenter, false)
        ->wrap = true;
    // Looks the manager up at the moment of the press, because it is created further down, after
    // these buttons. Each handler checks for null, so a press with no manager does nothing.
    auto manager = [] { return FightingManager::Instance.get(); };
    hud::OfferButton winVideo = hud::VideoButton(win, win->parent(), kBottom, {-190, 60}, "x5", [manager] {
        if (FightingManager* m = manager()) m->OnClickWatchAds();
    });
    // Centred at 190 and 340 wide, it spans 20 to 360 right of the middle, inside the window's
    // half width of 440; the video button takes the mirrored place at -190.
    GameObject* claim = MakeRect("btnClaim", win, kBottom, {340, 130}, {190, 60});
    AddImage(claim, hud::kOrange, "roundrect", 36);
    hud::Press(claim, [manager] {
        if (FightingManager* m = manager()) m->OnClickBack();
    });
    Label(claim, "Text", "CLAIM", 50, kCenter, {320, 110}, {0, 0});
    hud::OfferButton loseVideo = hud::VideoButton(lose, lose->parent(), kBottom, {-190, 60}, "REFILL", [manager] {
        if (FightingManager* m = manager()) m->OnClickAdsLose();
    });
    GameObject* backButton = MakeRect("btnBack", lose, kBottom, {340, 130}, {190, 60});
    AddImage(backButton, hud::kNavy, "roundrect", 36);
    // The lose popup has exits of its own, OnClickBackLose and OnClickAdsLose, separate from the
    // win popup's OnClickBack and OnClickWatchAds.
    hud::Press(backButton, [manager] {
        if (FightingManager* m = manager()) m->OnClickBackLose();
    });
    Label(backButton, "Text", "BACK", 50, kCenter, {320, 110}, {0, 0});
    ParticleSystem* confetti = hud::Sparkle(popupCanvas, "fx_confetti", kTop, {0, -200}, hud::kGold, 60, 900);
    confetti->playOnAwake = true;
    confetti->sprite = "icon_star";
    // With playOnAwake set, activating the object is what sets off the burst, so it must start
    // inactive.
    confetti->gameObject()->SetActive(false);

    // Sits after the popups and before Loading, so text placed in it shows over a popup but is
    // covered by the loading screen.
    GameObject* textLayer = MakeStretched("TextLayer", popupCanvas);
    // Unlike the hit sparks, it isn't switched off itself; being under Templates is all that hides
    // it.
    GameObject* message = MakeRect("prTxtShow", templates, kCenter, {900, 100}, {0, 0});
    Label(message, "Text", "", 50, kCenter, {900, 100}, {0, 0});

    // The last child made on the topmost canvas, so it covers the popups, confetti and messages.
    // Add new popup pieces before it.
    GameObject* loading = MakeStretched("Loading", popupCanvas);
    AddImage(loading, Hex(0x10121C));
    Label(loading, "Text", "LOADING...", 64, kCenter, {800, 100}, {0, 60});
    Image* loadingFill = hud::FillBar(loading, "Bar", kCenter, {700, 50}, {0, -40}, hud::kGold, 0);
    loading->SetActive(false);

    // ---- The manager ----
    GameObject* managerObject = GameObject::Create("FightingManager");
    auto* m = managerObject->AddComponent<FightingManager>();
    m->mainCamera = mainCamera;
    m->cameraResult = resultStage;
    m->canvasUI = canvas;
    // The parent is the popup as a whole; passing the window itself would leave the rest of the
    // popup out of the manager's control.
    m->popupFightWin = win->parent();
    m->popupFightLose = lose->parent();
    m->goCircle = circle;
    m->textTap = tapHint;
    m->posVictory = victory;
    m->fx_KO = ko;
    m->fxLayer = fxLayer;
    // The sparks are made under Templates and serve as originals to copy; fxLayer, set above, is
    // the live layer over the fighters.
    m->listPrefabFXPlayer = {BuildHitSpark(templates, "HitGold", hud::kGold), BuildHitSpark(templates, "HitWhite", Hex(0xFFF4D0))};
    m->listPrefabFXOpponent = {BuildHitSpark(templates, "HitRed", Hex(0xFF4B5E)), BuildHitSpark(templates, "HitOrange", hud::kOrange)};
    m->fx_confetti = confetti->gameObject();
    m->textReward = reward;
    // In each panel the male and female plates lie at the same spot, so one of the two has to be
    // hidden for the other to be seen properly.
    m->goAvatarPlayerMale = playerPanel.avatarMale;
    m->goAvatarPlayerFemale = playerPanel.avatarFemale;
    m->goAvatarOpponentMale = rivalPanel.avatarMale;
    m->goAvatarOpponentFemale = rivalPanel.avatarFemale;
    m->goModelMale = male.group;
    m->goModelFemale = female.group;
    m->goModelResultMale = resultModels[0];
    m->goModelResultFemale = resultModels[1];
    m->goLoading = loading;
    m->fillLoading = loadingFill;
    // Picks up the animators that AnimateCrowd added, so that call must come first.
    for (const art::CrowdMember& c : arena.crowd) m->listKhanGiaNu.emplace_back(c.member->GetComponent<Animator>());
    m->prTxtShow = message;
    m->tfText = textLayer;
    m->imageAdNotAvailableWin = winVideo.overlay;
    m->imageAdNotAvailableLose = loseVideo.overlay;
    m->textRotateSpeed = speedLabel;
    m->slapMeter = meter;
    m->textPlayerName = playerPanel.name;
    m->textOpponentName = rivalPanel.name;
    hud::RoundButton("btnSpeedUp", tuning, kTop, {110, 100}, {0, 0}, hud::kNavy, "", "+", [manager] {
        if (FightingManager* f = manager()) f->OnClickIncreaseSpeed();
    });
    hud::RoundButton("btnSpeedDown", tuning, kBottom, {110, 100}, {0, 0}, hud::kNavy, "", "-", [manager] {
        if (FightingManager* f = manager()) f->OnClickDecreaseSpeed();
    });

    // The portraits' figures stand in a row far below the ring, each seen by its own camera.
    for (int g = 0; g < 2; ++g) {
        const Pair& p = g ? female : male;
        const bool girl = g == 1;
        // Puts the male player and rival at x 0 and 4, the female ones at 8 and 12: an even
        // spacing of 4 that keeps neighbours apart in the portrait cameras.
        const float x = 8.f * static_cast<float>(g);
        // The girl and opponent flags must match those BuildPair used for this fighter, or the
        // portrait would be built with other skins, hair or beards than the figure in the ring.
        AddFighterPortrait(girl ? playerPanel.viewFemale : playerPanel.viewMale, *p.player->look, girl, false, {x, -80, 0});
        AddFighterPortrait(girl ? rivalPanel.viewFemale : rivalPanel.viewMale, *p.opponent->look, girl, true, {x + 4, -80, 0});
        Wire(p.player, playerPanel);
        Wire(p.opponent, rivalPanel);
        // Index 0 is the player's label and 1 the opponent's, shared by both genders just as the
        // panels are.
        p.player->textHPLost = damage[0];
        p.opponent->textHPLost = damage[1];
    }
    // The meter waits for the player's first turn.
    meter->gameObject()->SetActive(true);
}

}  // namespace ironpulse
