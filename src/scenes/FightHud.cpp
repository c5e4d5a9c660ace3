#include "scenes/FightHud.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/character/ExerciseClips.h"
#include "art/character/FightClips.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "fight/FighterLook.h"
#include "scenes/FightFigures.h"
#include "scenes/UiBuilder.h"
#include "ui/ClientPortrait.h"
#include "scenes/hud/HudKit.h"
#include "widgets/UIAnimations.h"

namespace ironpulse {

using namespace eng;
using namespace ironpulse::ui;
using hud::Hex;
using hud::Label;

// A portrait: a round plate, and over it the fighter's figure in a still picture.
namespace {
GameObject* Avatar(GameObject* parent, const std::string& name, Vector2 pos, FigureView** view) {
    GameObject* g = MakeRect(name, parent, kCenter, {150, 150}, pos);
    AddImage(g, Hex(0x2E3770), "circle")->raycastTarget = false;
    GameObject* picture = MakeRect("Figure", g, kCenter, {130, 130}, {0, 0});
    *view = picture->AddComponent<FigureView>();
    (*view)->cached = true;
    return g;
}

}  // namespace

void AddFighterPortrait(FigureView* view, FighterLook& fighter, bool girl, bool opponent, Vector3 at) {
    if (!view) return;
    GameObject* stand = GameObject::Create("Portrait" + fighter.gameObject()->name);
    stand->transform.localPosition = at;
    FighterFigure f = BuildFighterFigure(fighter.gameObject()->name, girl, opponent, stand, art::kFightIdle);
    // Standing at ease, not on guard: the fists would crowd the head out of the plate.
    f.figure.animator->AddState("idle", art::LoopLength("idle"));
    f.figure.animator->defaultState = "idle";
    f.figure.root->SetActive(true);
    GameObject* eye = GameObject::Create("Eye", f.figure.root);
    auto* camera = eye->AddComponent<Camera>();
    FrameHeadAndShoulders(*camera, f.figure.root);
    // In the gym's daylight rather than the arena's dim spots, as the gym's portraits are.
    auto* light = GameObject::Create("PortraitLight", stand)->AddComponent<Light>();
    light->transform().localEulerAngles = {50, 25, 0};
    light->color = Color::Hex(0xFFF4E0);
    light->ambientSky = Color::Hex(0xC8CCDA);
    light->ambientGround = Color::Hex(0x8A6E58);
    light->SetEnabled(false);
    camera->light = light;
    view->camera = camera;
    fighter.SetPortrait(f.look, view);
    // Up when the view first shows.
    stand->SetActive(false);
    auto* shown = view->gameObject()->AddComponent<FighterPortrait>();
    shown->figure = stand;
    shown->fighter = Ref<FighterLook>(&fighter);
}

// One fighter's health panel at the top: portrait, name, HP bar over its trailing red bar,
// the hit points and the power.
FightPanel BuildFightPanel(GameObject* hudRoot, const std::string& name, bool left) {
    FightPanel p{};
    const float side = left ? 1.f : -1.f;
    p.root = MakeRect(name, hudRoot, left ? kTopLeft : kTopRight, {520, 240}, {side * 20, -40});
    AddImage(p.root, Hex(0x0C1027, 0.72f), "roundrect", 40)->raycastTarget = false;
    const Vector2 avatarAt{side * -170, 10};
    p.avatarMale = Avatar(p.root, "AvatarMale", avatarAt, &p.viewMale);
    p.avatarFemale = Avatar(p.root, "AvatarFemale", avatarAt, &p.viewFemale);
    p.name = Label(p.root, "textName", left ? "YOU" : "RIVAL", 38, kCenter, {320, 50}, {side * 70, 70});
    p.name->alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    GameObject* bar = MakeRect("HPBar", p.root, kCenter, {330, 52}, {side * 70, 14});
    AddImage(bar, Hex(0x0C1027), "pill")->raycastTarget = false;
    auto fill = [&](const char* n, Color c) {
        GameObject* g = MakeStretched(n, bar, 6);
        Image* img = AddImage(g, c, "pill");
        img->type = ImageType::Filled;
        img->fillMethod = FillMethod::Horizontal;
        img->fillOrigin = left ? 0 : 1;
        img->raycastTarget = false;
        return img;
    };
    p.fillRed = fill("fillHPRed", Hex(0xE8344E));
    p.fill = fill("fillHP", Hex(0x3DBE55));
    p.hp = Label(bar, "textHP", "0", 34, kCenter, {320, 52}, {0, 0});
    p.root->SetAsLastSibling();
    GameObject* power = MakeRect("Power", p.root, kCenter, {330, 50}, {side * 70, -50});
    hud::Picture(power, "Icon", "icon_fight", left ? Vector2{0, 0.5f} : Vector2{1, 0.5f}, {44, 44}, {side * 24, 0});
    p.power = Label(power, "textPower", "0", 34, kCenter, {240, 50}, {side * 20, 0}, hud::kGold);
    p.power->alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight;
    return p;
}

// The tap meter: five coloured boxes on an arc over the needle's pivot (the best, green,
// in the middle), the needle swinging over them.
SlapMeterController* BuildTapMeter(GameObject* hudRoot) {
    GameObject* meter = MakeRect("Meter", hudRoot, kBottom, {900, 520}, {0, 180});
    AddImage(meter, Hex(0x0C1027, 0.78f), "roundrect", 60)->raycastTarget = false;
    auto* c = meter->AddComponent<SlapMeterController>();
    c->slapMeterBoardLayer = 1 << kMeterBoardLayer;
    GameObject* pivot = MakeRect("Board", meter, kBottom, {10, 10}, {0, 60});
    // Sections from the left end to the right: red, orange, yellow, light green, green and back.
    struct Cut {
        ColorSection section;
        float from, to;  // degrees, 0 straight up, positive to the left
        unsigned color;
    };
    const std::array<Cut, 9> cuts{{{ColorSection::Red, 58, 80, 0xE8344E},
                                   {ColorSection::Orange, 38, 58, 0xFF8A1F},
                                   {ColorSection::Yellow, 20, 38, 0xFFD23F},
                                   {ColorSection::LightGreen, 7, 20, 0x9BE15D},
                                   {ColorSection::Green, -7, 7, 0x1FAF4B},
                                   {ColorSection::LightGreen, -20, -7, 0x9BE15D},
                                   {ColorSection::Yellow, -38, -20, 0xFFD23F},
                                   {ColorSection::Orange, -58, -38, 0xFF8A1F},
                                   {ColorSection::Red, -80, -58, 0xE8344E}}};
    constexpr float kRadius = 330, kDepth = 90;
    int i = 0;
    for (const Cut& cut : cuts) {
        // Each cut is drawn as a fan of slim boxes, and is one box of its colour to the ray.
        const float lo = std::min(cut.from, cut.to), span = std::abs(cut.to - cut.from);
        const float mid = lo + span * 0.5f;
        const int slices = std::max(1, static_cast<int>(span / 3));
        for (int s = 0; s < slices; ++s) {
            const float a = lo + span * (static_cast<float>(s) + 0.5f) / static_cast<float>(slices);
            GameObject* g = MakeRect("Slice", pivot, kCenter, {kRadius * 2 * 3.14159f * span / 360 / slices + 3, kDepth}, {0, 0});
            g->transform.localEulerAngles = {0, 0, a};
            g->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
            g->transform.localPosition = {-std::sin(a * Mathf::Deg2Rad) * kRadius, std::cos(a * Mathf::Deg2Rad) * kRadius, 0};
            AddImage(g, Hex(cut.color))->raycastTarget = false;
        }
        GameObject* box = GameObject::Create(std::string(TagOf(cut.section)) + std::to_string(i++), pivot);
        box->tag = TagOf(cut.section);
        box->layer = kMeterBoardLayer;
        box->transform.localEulerAngles = {0, 0, mid};
        box->transform.localPosition = {-std::sin(mid * Mathf::Deg2Rad) * kRadius, std::cos(mid * Mathf::Deg2Rad) * kRadius, 0};
        // A slab across the canvas plane, deep enough that the ray in that plane runs inside it.
        box->AddComponent<BoxCollider>()->size = {2 * kRadius * std::sin(span * 0.5f * Mathf::Deg2Rad) + 0.5f, kDepth, 20};
    }
    GameObject* holder = MakeRect("PointerHolder", meter, kBottom, {10, 10}, {0, 60});
    GameObject* needle = MakeRect("Needle", holder, kCenter, {22, 400}, {0, 200});
    AddImage(needle, Color::white(), "pill")->raycastTarget = false;
    // The needle's tip: the ray starts just beyond it and runs back down the needle.
    GameObject* tip = MakeRect("Pointer", holder, kCenter, {10, 10}, {0, kRadius + kDepth * 0.5f + 6});
    GameObject* hub = MakeRect("Hub", meter, kBottom, {70, 70}, {0, 25});
    AddImage(hub, Hex(0xF7F8FA), "circle")->raycastTarget = false;
    c->pointerHolder = holder;
    c->pointer = tip;
    c->moveDuration = 0.9f;
    c->easeType = Ease::InOutSine;
    return c;
}

// A spark of a hit, drawn over the figure it lands on: a burst of stars and a flash.
GameObject* BuildHitSpark(GameObject* parent, const std::string& name, Color color) {
    GameObject* g = MakeRect(name, parent, kBottomLeft, {10, 10}, {0, 0});
    GameObject* flash = MakeRect("Flash", g, kCenter, {200, 200}, {0, 0});
    AddImage(flash, Color(color.r, color.g, color.b, 0.55f), "circle")->raycastTarget = false;
    auto* pops = hud::Pops(flash);
    pops->isScalingUpAndDown = true;
    ParticleSystem* p = hud::Sparkle(g, "Burst", kCenter, {0, 0}, color, 22, 620);
    p->playOnAwake = true;
    p->sizeMin = 26;
    p->sizeMax = 48;
    g->SetActive(false);
    return g;
}

}  // namespace ironpulse
