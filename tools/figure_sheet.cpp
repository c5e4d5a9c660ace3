// Pictures of the clients for the art review, drawn headless by the game's own renderer:
//   figure_sheet stages boy|girl OUT.png   both rows of body stages 0..4, front and side,
//                                          each figure dressed as the gym dresses it
//   figure_sheet hands OUT.png             the boy's hands on the curl's dumbbells, close up
//   figure_sheet hammer OUT.png            the same on the hammer curl's (the fist facing in)
//   figure_sheet plate OUT.png             both fists on the rim of the weighted crunch's plate
//   figure_sheet faces OUT.png             both faces at rest, straining and blinking
//   figure_sheet hair OUT.png              every hair cut of both clients
//   figure_sheet ragdoll OUT.png           the boy knocked out, side on, at moments of his fall
// Every figure is the game's own (its skeleton, meshes, clips, outfit slots and, for the
// hands, the gym's exercise with its props), seen through a figure view of its own.
#include <cstdio>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Camera.h"
#include "engine/FigureView.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "art/character/FaceExpression.h"
#include "engine/SkinnedMeshRenderer.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "platform/sdl/FrontEnd.h"
#include "scenes/GymCharacters.h"
#include "fight/FighterRagdoll.h"
#include "platform/physics/BulletPhysics.h"

using namespace eng;
using namespace ironpulse;
using eng::sdl::FrontEnd;

namespace {

void AddSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.localEulerAngles = {50, 25, 0};
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xFFF4E0);
    light->ambientSky = Color::Hex(0xC8CCDA);
    light->ambientGround = Color::Hex(0x8A6E58);
}

GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    auto* bg = canvas->AddComponent<Image>();
    bg->color = Color::Hex(0xDDE6F5);
    return canvas;
}

// A view over the canvas fraction [x0, x1] x [y0, y1] (0 is the bottom) of what `cam` sees.
void View(GameObject* canvas, Camera* cam, Vector2 min, Vector2 max, const std::string& caption) {
    GameObject* g = GameObject::Create("View", canvas);
    g->AddComponent<RectTransform>()->Set(min, max, {0.5f, 0.5f}, {-12, -12}, {0, 0});
    g->AddComponent<RectMask2D>();
    g->AddComponent<FigureView>()->camera = cam;
    if (caption.empty()) return;
    GameObject* t = GameObject::Create("Caption", g);
    t->AddComponent<RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 70}, {0, -6});
    auto* text = t->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 40;
    text->bold = true;
    text->color = Color::Hex(0x1E2A44);
}

Camera* LookAt(GameObject* root, Vector3 at, float yaw, float distance, float fov, float pitch = 0) {
    GameObject* eye = GameObject::Create("Camera", root);
    // Yaw 0 looks at the figure's face (it faces -z); pitch looks down from above.
    const float r = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
    eye->transform.localPosition =
        at + Vector3{std::sin(r) * std::cos(p), std::sin(p), -std::cos(r) * std::cos(p)} * distance;
    eye->transform.localEulerAngles = {pitch, -yaw, 0};
    auto* cam = eye->AddComponent<Camera>();
    cam->fieldOfView = fov;
    cam->backgroundColor = Color::Hex(0xDDE6F5);
    cam->root = root;
    return cam;
}

// The canvas takes the picture's shape before anything is laid out on it.
void Shape(World& world, int w, int h) {
    const CanvasSize c = CanvasForWindow(w, h);
    world.screenWidth = c.width;
    world.screenHeight = c.height;
}

int Shoot(World& world, const std::string& out, int w, int h, int settleFrames = 30) {
    for (int i = 0; i < settleFrames; ++i) world.Advance(1.f / 60.f);
    FrontEnd::Options o;
    o.headless = true;
    o.windowWidth = w;
    o.windowHeight = h;
    o.probeAudio = false;
    std::string why;
    auto fe = eng::sdl::FrontEnd::Create(o, &why);
    if (!fe || !fe->Screenshot(world, out, &why, static_cast<float>(w) / world.screenWidth)) {
        std::fprintf(stderr, "figure_sheet: %s\n", why.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}



BaseCharacter* Client(const std::string& name, bool girl, Vector3 at, const std::vector<std::string>& states) {
    const CharacterFigure f = BuildCharacterFigure(name, girl, nullptr, states);
    f.root->transform.localPosition = at;
    auto* c = f.root->AddComponent<BaseCharacter>();
    c->gender = girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny;
    c->anim = f.animator;
    c->skin = f.body;
    c->changeGear = f.changeGear;
    c->equipment = f.equipment;
    c->idClothesCurent = TrainingOutfit(girl);
    return c;
}

// The picture's world: the canvas in the picture's shape, the outfit pieces known, the sun up.
GameObject* SetUp(World& world, int w, int h) {
    world.log.SetEcho(false);
    Shape(world, w, h);
    RegisterOutfitResources();
    AddSun();
    return MakeCanvas();
}

// `each` (girl) for the boy, then the girl, each dressing from its own catalogue (the two
// share their slugs).
template <class Each>
void ForBothClients(Each each) {
    auto* db = GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>();
    const std::size_t bare = db->itemList.size();
    for (bool girl : {false, true}) {
        db->itemList.resize(bare);
        db->LoadPieces(girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny);
        each(girl);
    }
}

int Stages(bool girl, const std::string& out) {
    World world;
    GameObject* canvas = SetUp(world, 1600, 1440);
    auto* db = GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>();
    db->LoadPieces(girl ? EnumGame::Gender::Female : EnumGame::Gender::MaleScrawny);
    for (int stage = 0; stage < 5; ++stage)
        for (int row = 0; row < 2; ++row) {
            const Vector3 at{static_cast<float>(stage) * 10.f, 0, static_cast<float>(row) * 10.f + 100};
            BaseCharacter* c = Client("Stage" + std::to_string(stage), girl, at, {"idle"});
            c->gameObject()->SetActive(true);
            c->LoadMuscle(stage);
            c->anim->speed = 0;
            const float x0 = static_cast<float>(stage) / 5.f, y0 = row ? 0.f : 0.5f;
            View(canvas, LookAt(c->gameObject(), {0, 0.86f, 0}, row ? 90.f : 0.f, 5.8f, 24),
                 {x0, y0}, {x0 + 0.2f, y0 + 0.5f}, row ? "" : "Stage " + std::to_string(stage));
        }
    return Shoot(world, out, 1600, 1440);
}

// Both clients' faces up close: at rest, straining on a rep, blinking.
int Faces(const std::string& out) {
    World world;
    GameObject* canvas = SetUp(world, 1500, 1000);
    const char* captions[] = {"At rest", "Effort", "Blink"};
    ForBothClients([&](bool girl) {
        for (int look = 0; look < 3; ++look) {
            const Vector3 at{static_cast<float>(look) * 10.f, 0, girl ? 110.f : 100.f};
            BaseCharacter* c = Client("Face", girl, at, {"idle"});
            c->gameObject()->SetActive(true);
            c->LoadMuscle(2);
            c->anim->speed = 0;
            c->GetComponent<art::FaceExpression>()->SetEnabled(false);
            SkinnedMeshRenderer* face = nullptr;
            for (const auto& child : c->gameObject()->children())
                if (child->name == "Face") face = child->GetComponent<SkinnedMeshRenderer>();
            face->SetBlendShapeWeight("fat", 50);
            face->SetBlendShapeWeight(look == 1 ? "effort" : "blink", look == 0 ? 0.f : 100.f);
            const float x0 = static_cast<float>(look) / 3.f, y0 = girl ? 0.f : 0.5f;
            View(canvas, LookAt(c->gameObject(), {0, 1.6f - (girl ? 0.06f : 0.f), 0}, 0, 1.6f, 20), {x0, y0},
                 {x0 + 1 / 3.f, y0 + 0.5f}, girl ? "" : captions[look]);
        }
    });
    return Shoot(world, out, 1500, 1000);
}

// Every hair cut of both clients, three-quarter view: the boy's row over the girl's.
int Hair(const std::string& out) {
    World world;
    GameObject* canvas = SetUp(world, 2000, 900);
    ForBothClients([&](bool girl) {
        for (int cut = 0; cut < 5; ++cut) {
            BaseCharacter* c = Client("Hair", girl, {static_cast<float>(cut) * 10.f, 0, girl ? 110.f : 100.f}, {"idle"});
            c->gameObject()->SetActive(true);
            c->LoadClosthing(2, cut);
            c->anim->speed = 0;
            const float x0 = static_cast<float>(cut) / 5.f, y0 = girl ? 0.f : 0.5f;
            View(canvas, LookAt(c->gameObject(), {0, 1.5f, 0}, 35, 2.6f, 24), {x0, y0}, {x0 + 0.2f, y0 + 0.5f},
                 "hair_" + std::to_string(cut));
        }
    });
    return Shoot(world, out, 2000, 900);
}

// The boy knocked out backwards (the game's knock-out impulse) in a ring, seen from his side:
// standing, then 0.2, 0.4, 0.7 and 2.5 s after the blow.
int Ragdoll(const std::string& out) {
    World world;
    world.log.SetEcho(false);
    world.physics().SetPort(MakeBulletPhysics());
    Shape(world, 2500, 700);
    RegisterOutfitResources();
    GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>()->LoadPieces(EnumGame::Gender::MaleScrawny);
    AddSun();
    GameObject* canvas = MakeCanvas();
    const float after[] = {0, 0.2f, 0.4f, 0.7f, 2.5f};
    const char* captions[] = {"Standing", "0.2 s", "0.4 s", "0.7 s", "2.5 s"};
    std::vector<FighterRagdoll*> fighters;
    for (int i = 0; i < 5; ++i) {
        const Vector3 at{static_cast<float>(i) * 10.f, 0, 100};
        GameObject* ring = GameObject::Create("Ring");
        ring->transform.localPosition = at;
        AddRingColliders(ring, 2.5f);
        BaseCharacter* c = Client("Fighter", false, at, {"idle"});
        c->gameObject()->SetActive(true);
        c->LoadMuscle(2);
        fighters.push_back(c->gameObject()->AddComponent<FighterRagdoll>());
        View(canvas, LookAt(c->gameObject(), {0, 0.7f, 1.f}, 90, 7, 32), {i / 5.f, 0}, {(i + 1) / 5.f, 1}, captions[i]);
    }
    // Each blow lands so that the picture, taken at the end, shows its fall that far on.
    const int frames = 3 * 60;
    for (int f = 0; f < frames; ++f) {
        for (int i = 1; i < 5; ++i)
            if (f == frames - static_cast<int>(std::lround(after[i] * 60))) fighters[static_cast<std::size_t>(i)]->KnockOut(1);
        world.Step(1.f / 60.f);
    }
    return Shoot(world, out, 2500, 700, 0);
}

// The boy's right hand on one exercise's dumbbell at `time` of its loop, close up from the
// front and `yaw` degrees to the hand's side.
int Hands(const std::string& out, int exercise, float time, float yaw, float pitch = 0) {
    World world;
    world.log.SetEcho(false);
    Shape(world, 1000, 1000);
    Scene scene;
    const GymCharacters gym = BuildGymCharacters(scene);
    gym.itemDatabase->LoadPieces(EnumGame::Gender::MaleScrawny);
    gym.room->SetActive(false);
    BaseCharacter* boy = gym.boy;
    boy->gender = EnumGame::Gender::MaleScrawny;
    gym.charBoy->SetActive(true);
    boy->LoadMuscle(2);
    boy->ShowExercise(exercise);
    boy->LoadChangeLevelWeight(10);
    boy->anim->Play(boy->GetNameAnim(), -1, time);
    boy->anim->speed = 0;
    for (int i = 0; i < 10; ++i) world.Advance(1.f / 60.f);
    // Framed on the right hand (or between both, when they hold one thing), from the front and
    // a little to its side.
    std::vector<GameObject*> stack{gym.charBoy};
    Vector3 hands[2] = {{0, 1.2f, 0}, {0, 1.2f, 0}};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (int s = 0; s < 2; ++s)
            if (g->name == (s ? "Hand_L" : "Hand_R"))
                hands[s] = gym.charBoy->transform.InverseTransformPoint(g->transform.TransformPoint({0, -0.06f, 0}));
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    const Vector3 hand = pitch != 0 ? (hands[0] + hands[1]) * 0.5f : hands[0];
    GameObject* canvas = MakeCanvas();
    auto* cam = LookAt(gym.charBoy, hand, yaw, 1.0f, 30, pitch);
    View(canvas, cam, {0, 0}, {1, 1}, "");
    return Shoot(world, out, 1000, 1000);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 3 && a[0] == "stages" && (a[1] == "boy" || a[1] == "girl")) return Stages(a[1] == "girl", a[2]);
    if (a.size() == 2 && a[0] == "hands") return Hands(a[1], 0, 0.5f, 50);
    if (a.size() == 2 && a[0] == "hammer") return Hands(a[1], 3, 0.25f, 20);
    if (a.size() == 2 && a[0] == "plate") return Hands(a[1], 14, 0.5f, 25, 65);
    if (a.size() == 2 && a[0] == "faces") return Faces(a[1]);
    if (a.size() == 2 && a[0] == "hair") return Hair(a[1]);
    if (a.size() == 2 && a[0] == "ragdoll") return Ragdoll(a[1]);
    std::fprintf(stderr, "usage: figure_sheet stages boy|girl OUT.png | figure_sheet hands|hammer|plate|faces|hair|ragdoll OUT.png\n");
    return 2;
}
