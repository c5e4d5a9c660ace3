// The slap duel: the fight's arena, the client against a computer fighter, slaps taken in turn
// by the tap meter, the knock-out and the result, and the way back to the gym. Paths a script
// can use:
//
//   Canvas/HUD/PlayerPanel/HPBar/textHP, Canvas/HUD/OpponentPanel/HPBar/textHP   hit points
//   Canvas/HUD/Meter                                                            the tap meter
//   Popups/PopupDuelResult/Window/txtResult, .../btnBack                        the result
#include <string>

#include "art/character/DuelClips.h"
#include "art/fight/FightArena.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SkinnedMeshRenderer.h"
#include "fight/ClientFightingController.h"
#include "fight/FighterRagdoll.h"
#include "fight/SlapDuel.h"
#include "manage/ItemDatabase.h"
#include "scenes/FightCrowd.h"
#include "scenes/FightFigures.h"
#include "scenes/FightHud.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/OfferKit.h"
#include "services/SoundController.h"

namespace ironpulse {

using namespace eng;
using namespace ironpulse::ui;
using hud::Hex;
using hud::Label;

namespace {

// As in the match: the player at -z on the screen's left, the opponent at +z, the camera on +x.
constexpr Vector3 kPlayerAt{0, art::kCanvasTop, -0.62f};
constexpr Vector3 kOpponentAt{0, art::kCanvasTop, 0.62f};
// Each turn is seen over the striker's shoulder, the one struck in the middle of the picture.
constexpr Vector3 kPlayerTurnPos{4.7f, 2.35f, -2.7f}, kPlayerTurnAngle{12, -60, 0};
constexpr Vector3 kOpponentTurnPos{4.7f, 2.35f, 2.7f}, kOpponentTurnAngle{12, -120, 0};
// The end: the winner's shot in front of the player, the loser's over the fallen client first.
constexpr Vector3 kWinPos{1.2f, 1.9f, 2.6f}, kWinAngle{9, -160, 0};
constexpr Vector3 kLosePos{3.0f, 2.2f, -0.6f}, kLoseAngle{28, -90, 0};
constexpr float kDamageDrop = 260;  // the damage label starts this far below the HP number

// The duel's blows, reactions and results beside the fight's own states.
void AddDuelStates(const FighterFigure& f, bool girl) {
    Animator& anim = *f.figure.animator;
    for (const art::FightClipInfo& c : art::DuelClipInfos()) {
        anim.AddState(c.name, c.length, c.loop, c.loop ? "" : art::kFightIdle);
        anim.transitions.push_back({"", c.name, c.name, "", true});
    }
    if (auto* player = f.figure.root->GetComponent<SkeletalAnimation>()) {
        const auto& duel = art::DuelClipsFor(girl);
        player->clips.insert(player->clips.end(), duel.begin(), duel.end());
    }
}

GameObject* Point(const std::string& name, GameObject* bone, Vector3 at) {
    GameObject* g = GameObject::Create(name, bone);
    g->transform.localPosition = at;
    return g;
}

template <class Fighter>
Fighter* MakeFighter(const FighterFigure& f, const FightPanel& panel, GameObject* fx, Vector3 at, float yaw) {
    GameObject* root = f.figure.root;
    root->transform.localPosition = at;
    root->transform.localEulerAngles = {0, yaw, 0};
    root->AddComponent<FighterRagdoll>();
    auto* c = root->AddComponent<Fighter>();
    c->anim = f.figure.animator;
    c->hpTxt = panel.hp;
    c->HPBar = panel.fill;
    c->RedHPBar = panel.fillRed;
    // The damage label rises 180 from where it starts: from under the panel, it comes to rest
    // in the panel's empty lower half, just below the bar (the panels stand at the top edge).
    GameObject* from = MakeRect("DamageFrom", panel.hp->gameObject()->parent(), kCenter, {0, 0}, {0, -kDamageDrop});
    Text* lost = Label(from, "textHPLost", "", 60, kCenter, {300, 80}, {0, 0}, Hex(0xFF3B4E));
    lost->outline = true;
    c->hpLostTxt = lost;
    c->fxLayer = fx;
    if (f.head) {
        c->headHitLeftPos = Point("HitLeft", f.head, {0.09f, 0.08f, 0});
        c->headHitRightPos = Point("HitRight", f.head, {-0.09f, 0.08f, 0});
    }
    c->critHit2Pos = f.chest;
    c->playerCamPos = kPlayerTurnPos;
    c->playerCamAngle = kPlayerTurnAngle;
    c->enemyCamPos = kOpponentTurnPos;
    c->enemyCamAngle = kOpponentTurnAngle;
    root->SetActive(true);
    return c;
}

}  // namespace

void BuildDuelScene(Scene&, const GameContext&) {
    RegisterOutfitResources();
    GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>()->loadOnStart = false;
    if (!SoundController::Instance) SoundController::Create(nullptr);
    const bool girl = PlayerPrefsSave::CharCurent() == 1;

    art::Arena arena = art::BuildFightArena(nullptr);
    AnimateCrowd(arena);
    GameObject* ring = GameObject::Create("RingBodies");
    ring->transform.localPosition = {0, art::kCanvasTop, 0};
    AddRingColliders(ring, art::kRingHalf);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = kPlayerTurnPos;
    cam->transform.localEulerAngles = kPlayerTurnAngle;
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 44;
    camera->backgroundColor = Hex(0x10121C);

    // ---- The HUD ----
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* hudRoot = MakeStretched("HUD", canvas);
    const FightPanel playerPanel = BuildFightPanel(hudRoot, "PlayerPanel", true);
    const FightPanel rivalPanel = BuildFightPanel(hudRoot, "OpponentPanel", false);
    (girl ? playerPanel.avatarMale : playerPanel.avatarFemale)->SetActive(false);
    (girl ? rivalPanel.avatarMale : rivalPanel.avatarFemale)->SetActive(false);
    playerPanel.name->text = PlayerPrefsSave::GetCurrentPlayerName(girl ? EnumGame::Gender::Female
                                                                         : EnumGame::Gender::MaleScrawny);
    if (playerPanel.name->text.empty()) playerPanel.name->text = girl ? "Luna" : "Harry";
    rivalPanel.name->text = "SLAPPER";
    for (const FightPanel* p : {&playerPanel, &rivalPanel}) p->power->gameObject()->parent()->SetActive(false);
    GameObject* title = MakeRect("Title", hudRoot, kTop, {600, 90}, {0, -300});
    Label(title, "Text", "SLAP DUEL", 64, kCenter, {600, 90}, {0, 0}, hud::kGold)->outline = true;
    BuildTapMeter(hudRoot);
    GameObject* fx = MakeStretched("Effects", canvas);
    GameObject* templates = MakeStretched("Templates", canvas);
    templates->SetActive(false);
    GameObject* countDown = MakeRect("CountDown", canvas, kCenter, {700, 300}, {0, 250});
    Text* banner = Label(countDown, "Text", "3", 200, kCenter, {700, 300}, {0, 0}, hud::kGold);
    banner->outline = true;

    // ---- The fighters ----
    GameObject* fighters = GameObject::Create("Fighters");
    const FighterFigure you = BuildFighterFigure("Player", girl, false, fighters, art::kFightIdle);
    const FighterFigure rival = BuildFighterFigure("Opponent", girl, true, fighters, art::kFightIdle);
    AddDuelStates(you, girl);
    AddDuelStates(rival, girl);
    AddFighterPortrait(girl ? playerPanel.viewFemale : playerPanel.viewMale, *you.look, girl, false, {0, -80, 0});
    AddFighterPortrait(girl ? rivalPanel.viewFemale : rivalPanel.viewMale, *rival.look, girl, true, {4, -80, 0});
    auto* player = MakeFighter<ClientFightController>(you, playerPanel, fx, kPlayerAt, 180);
    auto* opponent = MakeFighter<OpponentFightController>(rival, rivalPanel, fx, kOpponentAt, 0);
    player->target = opponent;
    opponent->target = player;
    player->fallSide = -1;
    opponent->fallSide = 1;
    player->damage = 20;
    player->winCamPos = kWinPos;
    player->winCamAngle = kWinAngle;
    player->loseCamPos = kLosePos;
    player->loseCamAngle = kLoseAngle;
    opponent->damageMin = 8;
    opponent->damageMax = 14;
    for (PlayerFightController* f : {static_cast<PlayerFightController*>(player), static_cast<PlayerFightController*>(opponent)}) {
        f->normalHitEffect = BuildHitSpark(templates, "HitNormal", Hex(0xFFF4D0));
        f->hardHitEffect = BuildHitSpark(templates, "HitHard", hud::kOrange);
        f->critHitEffect = BuildHitSpark(templates, "HitCrit", hud::kGold);
    }

    // ---- The result, and the way back ----
    GameObject* popups = MakeCanvas("Popups", 10);
    GameObject* window = hud::DialogWindow(popups, "PopupDuelResult", {820, 520});
    hud::DialogTitle(window, "SLAP DUEL");
    Text* result = Label(window, "txtResult", "", 80, kTop, {760, 120}, {0, -170}, hud::kInk);
    GameObject* back = MakeRect("btnBack", window, kBottom, {460, 140}, {0, 70});
    AddImage(back, hud::kOrange, "roundrect", 40);
    GameObject* loading = MakeStretched("Loading", popups);
    AddImage(loading, Hex(0x10121C));
    Label(loading, "Text", "LOADING...", 64, kCenter, {800, 100}, {0, 0});
    loading->SetActive(false);

    GameObject* host = GameObject::Create("SlapDuel");
    auto* duel = host->AddComponent<SlapDuel>();
    duel->player = player;
    duel->opponent = opponent;
    duel->banner = banner;
    duel->title = title;
    duel->loading = loading;
    duel->playerLook = you.look;
    duel->rivalLook = rival.look;
    duel->girl = girl;
    Ref<SlapDuel> d(duel);
    hud::Press(back, [d] { if (d) d->BackToGym(); });
    Label(back, "Text", "BACK TO GYM", 46, kCenter, {440, 120}, {0, 0});
    player->resultPanel = window->parent();
    player->resultTitle = result;
}

}  // namespace ironpulse
