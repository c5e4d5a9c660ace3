#include "scenes/GymCharacters.h"

#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/SkinnedBody.h"
#include "gym/BaseCharacter.h"
#include "gym/CameraManager.h"
#include "gym/Exercise.h"
#include "gym/PlayerController.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "scenes/art/CharacterFigureArt.h"
#include "art/character/ExerciseClips.h"
#include "art/character/FigurePose.h"
#include "scenes/art/GymRoomArt.h"
#include "scenes/art/OutfitLooks.h"
#include "scenes/art/PropArt.h"

namespace ironpulse {

using eng::Color;
using eng::GameObject;
using eng::Vector3;
using art::PropArt;
using art::PropAttach;
using art::PropKind;
using Type = EnumGame::TypeExercise;

namespace {

// ---------------------------------------------------------------- exercise table

struct Furniture {
    PropKind kind;
    Vector3 at{};
    float yaw = 0;
    unsigned color = 0x3A78D8, accent = 0x1E2A44;
};

struct ExerciseDef {
    Type type;
    const char* anim;
    float angle;
    PropKind prop;
    PropAttach attach;
    std::vector<Furniture> furniture;
    PropKind effect = PropKind::Mat;  // Mat: no effect
    Vector3 anchor{};
    bool hammer = false;
};

constexpr unsigned kMatBlue = 0x3F51B5, kMatTeal = 0x00897B, kPad = 0xC62828;

std::vector<ExerciseDef> BoyExercises() {
    return {
        {Type::Arm, "Bicep_Curl", -10, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Squad", 20, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Sit_Up", 65, PropKind::Plate, PropAttach::Chest, {{PropKind::Mat, {}, 0, kMatBlue, 0xFFC107}}},
        {Type::Arm, "Hammer_Curl", 15, PropKind::Dumbbell, PropAttach::RightHand, {}, PropKind::Mat, {}, true},
        {Type::Leg, "Lunge", 35, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Push_Up", 70, PropKind::Plate, PropAttach::Back, {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatBlue, 0xFFC107}}},
        {Type::Arm, "Tricep_Dip", 35, PropKind::Plate, PropAttach::Lap, {{PropKind::Bench, {0.14f, 0, -0.34f}, 90, kPad, 0x212121}}},
        {Type::Leg, "Leg_Press", 70, PropKind::Sled, PropAttach::FeetMid, {{PropKind::LegPressFrame, {}, 0, kPad, 0x212121}}},
        {Type::Body, "Bench_Press", 70, PropKind::Barbell, PropAttach::HandsMid, {{PropKind::Bench, {}, 0, kPad, 0x212121}}},
        {Type::Arm, "Barbell_Curl", 10, PropKind::Barbell, PropAttach::HandsMid, {}},
        {Type::Leg, "Box_Jump", 60, PropKind::AnkleWeight, PropAttach::Ankles, {{PropKind::Box, {}, 0, 0xC8915A, 0x8D5A2B}},
         PropKind::Dust},
        {Type::Body, "Leg_Raise", 25, PropKind::Plate, PropAttach::FeetMid, {{PropKind::PullBar, {}, 0, 0x37474F, 0x212121}}},
        {Type::Arm, "Pull_Up", 20, PropKind::Plate, PropAttach::Belt, {{PropKind::PullBar, {}, 0, 0x37474F, 0x212121}}},
        {Type::Leg, "Barbell_Squat", 20, PropKind::Barbell, PropAttach::Shoulders, {}},
        {Type::Body, "Weighted_Crunch", 65, PropKind::Plate, PropAttach::HandsMid,
         {{PropKind::Mat, {}, 0, kMatBlue, 0xFFC107}}},
    };
}

std::vector<ExerciseDef> GirlExercises() {
    return {
        {Type::Arm, "Arm_Circle", 0, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Squad", 20, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Crunch", 65, PropKind::Plate, PropAttach::Chest, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Dumbbell_Raise", -15, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Lunge", 35, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Plank", 70, PropKind::Plate, PropAttach::Back, {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Band_Row", 60, PropKind::Band, PropAttach::HandsMid,
         {{PropKind::Post, {}, 0, 0x546E7A, 0xFFC107}}, PropKind::Mat, {0, 1.0f, 1.35f}},
        {Type::Leg, "Step_Up", 40, PropKind::Dumbbell, PropAttach::RightHand, {{PropKind::Step, {}, 0, 0x7E57C2, 0x212121}}},
        {Type::Body, "Mountain_Climber", 70, PropKind::AnkleWeight, PropAttach::Ankles,
         {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatTeal, 0xFF80AB}}, PropKind::Sweat},
        {Type::Arm, "Kettlebell_Press", 10, PropKind::Kettlebell, PropAttach::RightHand, {}},
        {Type::Leg, "Glute_Bridge", 65, PropKind::Plate, PropAttach::Hips, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Body, "Russian_Twist", 40, PropKind::Plate, PropAttach::HandsMid, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Battle_Rope", 55, PropKind::Rope, PropAttach::HandsMid, {{PropKind::Post, {}, 0, 0x546E7A, 0xFFC107}},
         PropKind::Swoosh, {0, 0.12f, 2.4f}},
        {Type::Leg, "Jump_Squat", 20, PropKind::AnkleWeight, PropAttach::Ankles, {}, PropKind::Dust},
        {Type::Body, "Burpee", 50, PropKind::AnkleWeight, PropAttach::Ankles, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}},
         PropKind::Sweat},
    };
}

// Four weight props per exercise, switching at relative levels 0, 5, 10 and 15.
constexpr float kLevelSize[4] = {0.6f, 1.0f, 1.45f, 2.0f};
constexpr unsigned kLevelColor[4] = {0x90A4AE, 0x43A047, 0xFDD835, 0x1E88E5};
constexpr unsigned kLevelAccent[4] = {0x546E7A, 0x1B5E20, 0xF57F17, 0x0D47A1};

PropArt* AddProp(GameObject* g, PropKind kind, PropAttach attach, float size, unsigned color, unsigned accent) {
    auto* p = g->AddComponent<PropArt>();
    p->kind = kind;
    p->attach = attach;
    p->size = size;
    p->color = Color::Hex(color);
    p->accent = Color::Hex(accent);
    return p;
}

Exercise* BuildExercise(GameObject* character, int id, const ExerciseDef& def) {
    GameObject* g = GameObject::Create("Ex" + std::to_string(id) + "_" + def.anim, character);
    auto* ex = g->AddComponent<Exercise>();
    ex->idEx = id;
    ex->idGroup = id / 3;
    ex->typeExercise = def.type;
    ex->_nameAnim = def.anim;
    ex->_normalizedTimeIdle = 0;
    ex->angleDefault = def.angle;
    ex->_spIcon = std::string("ex_") + def.anim;
    ex->_spIconUnlock = std::string("ex_") + def.anim;

    // Everything the exercise shows hangs under one holder, hidden with the exercise.
    GameObject* tools = GameObject::Create("Tools", g);
    tools->SetActive(false);
    ex->_listTools.emplace_back(tools);
    for (const Furniture& f : def.furniture) {
        GameObject* fg = GameObject::Create("Furniture", tools);
        fg->transform.localPosition = f.at;
        fg->transform.localEulerAngles = {0, f.yaw, 0};
        PropArt* p = AddProp(fg, f.kind, PropAttach::Place, 1, f.color, f.accent);
        p->anchor = def.anchor;
    }
    const bool pair = def.prop == PropKind::Dumbbell || def.prop == PropKind::Kettlebell;
    for (int lv = 0; lv < 4; ++lv) {
        for (int hand = 0; hand < (pair ? 2 : 1); ++hand) {
            GameObject* pg = GameObject::Create("Weight" + std::to_string(lv) + (pair ? (hand ? "L" : "R") : ""), tools);
            pg->SetActive(false);
            const PropAttach at = pair ? (hand ? PropAttach::LeftHand : PropAttach::RightHand) : def.attach;
            PropArt* p = AddProp(pg, def.prop, at, kLevelSize[lv], kLevelColor[lv], kLevelAccent[lv]);
            p->anchor = def.anchor;
            p->hammer = def.hammer;
            (hand ? ex->_listLevel1 : ex->_listLevel).emplace_back(pg);
        }
    }
    if (def.effect != PropKind::Mat) {
        GameObject* eg = GameObject::Create("Effect", tools);
        eg->SetActive(false);
        AddProp(eg, def.effect, PropAttach::Place, 1, 0xFFFFFF, 0xFFFFFF);
        ex->_Effect = eg;
    }
    return ex;
}

GameObject* BuildCharacter(const std::string& name, bool girl, GameObject* parent, PlayerController* tap) {
    GameObject* c = GameObject::Create(name, parent);
    c->SetActive(false);
    auto* anim = c->AddComponent<eng::Animator>();
    for (const std::string& a : art::KnownAnimations()) anim->AddState(a, art::LoopLength(a));
    anim->defaultState = "Running_Idle";

    auto* body = c->AddComponent<eng::SkinnedBody>();
    art::FigureLook look;
    if (girl) {
        look.female = true;
        look.height = 1.66f;
        look.skin = {Color::Hex(0xF7D0B5), Color::Hex(0xEDB994), Color::Hex(0xD99A6C)};
        look.eyes = Color::Hex(0x2E7D5B);
        look.lips = Color::Hex(0xE0526B);
        look.fatShape = 1;
        look.muscleShape = 0;
        body->blendWeights = {0, 100, 0};
    } else {
        look.height = 1.76f;
        look.skin = {Color::Hex(0xE3A878), Color::Hex(0xE3A878), Color::Hex(0xE3A878)};
        look.eyes = Color::Hex(0x4B3621);
        look.lips = Color::Hex(0xA4493F);
        look.fatShape = 0;
        look.muscleShape = 2;
        body->blendWeights = {100, 0, 0};
    }
    auto* figure = c->AddComponent<art::CharacterFigureArt>();
    figure->look = look;
    figure->animator = anim;
    figure->body = body;

    auto* eq = c->AddComponent<Equipment>();
    eq->avatar = c;
    auto* gear = c->AddComponent<ChangeGear>();
    gear->equipmentScript = eq;

    auto* bc = c->AddComponent<BaseCharacter>();
    bc->playerController = tap;
    bc->anim = anim;
    bc->skin = body;
    bc->changeGear = gear;
    bc->equipment = eq;
    bc->baseChar._nameChar = girl ? "Girl" : "Boy";

    const std::vector<ExerciseDef> defs = girl ? GirlExercises() : BoyExercises();
    for (std::size_t i = 0; i < defs.size(); ++i)
        bc->baseChar._listExercise.emplace_back(BuildExercise(c, static_cast<int>(i), defs[i]));

    GameObject* water = GameObject::Create("WaterEffect", c);
    water->SetActive(false);
    AddProp(water, PropKind::Sweat, PropAttach::Place, 1, 0x81D4FA, 0xFFFFFF);
    bc->particleWarter = water;
    return c;
}

}  // namespace

void RegisterOutfitResources() {
    for (auto g : {EnumGame::Gender::MaleScrawny, EnumGame::Gender::Female, EnumGame::Gender::MaleFat})
        for (const OutfitPiece& piece : ItemDatabase::PiecesOf(g)) {
            if (eng::Resources::IsRegistered(piece.path)) continue;
            const std::string path = piece.path;
            eng::Resources::Register(path, [path](GameObject* root) { art::DescribeOutfitPiece(path, root); });
        }
}

GymCharacters BuildGymCharacters(eng::Scene&) {
    RegisterOutfitResources();
    GymCharacters out;

    out.room = GameObject::Create("GymRoom");
    out.room->AddComponent<art::GymRoomArt>();

    out.itemDatabaseObject = GameObject::Create("ItemDatabase");
    out.itemDatabase = out.itemDatabaseObject->AddComponent<ItemDatabase>();

    out.player = GameObject::Create("Player");
    out.playerController = out.player->AddComponent<PlayerController>();
    out.charBoy = BuildCharacter("CharBoy", false, out.player, out.playerController);
    out.charGirl = BuildCharacter("CharGirl", true, out.player, out.playerController);
    out.boy = out.charBoy->GetComponent<BaseCharacter>();
    out.girl = out.charGirl->GetComponent<BaseCharacter>();

    out.cameraRig = GameObject::Create("CameraRig");
    out.cameraManager = out.cameraRig->AddComponent<CameraManager>();
    const Vector3 playPos{0, 1.35f, -3.9f}, playRot{12, 0, 0};
    GameObject* play = GameObject::Create("PosCamPlay", out.cameraRig);
    play->transform.localPosition = playPos;
    play->transform.localEulerAngles = playRot;
    GameObject* shop = GameObject::Create("PosCamShop", out.cameraRig);
    shop->transform.localPosition = {0, 1.3f, -2.4f};
    shop->transform.localEulerAngles = {15, 0, 0};
    out.mainCamera = GameObject::Create("Main Camera", out.cameraRig);
    out.mainCamera->tag = "MainCamera";
    out.mainCamera->transform.localPosition = playPos;
    out.mainCamera->transform.localEulerAngles = playRot;
    out.camera = out.mainCamera->AddComponent<eng::Camera>();
    out.camera->fieldOfView = 60;
    out.camera->backgroundColor = Color::Hex(0x2C3E66);
    out.tfRotateCam = GameObject::Create("TfRotateCam", out.mainCamera);
    out.cameraManager->camMain = out.camera;
    out.cameraManager->posCamPlay = play;
    out.cameraManager->posCamShop = shop;
    return out;
}

}  // namespace ironpulse
