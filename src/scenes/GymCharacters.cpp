/*
 * Builds what the gym scene starts with: the rooms, both characters with their exercises, and the
 * camera rig. Each row of an exercise table becomes an Exercise under its character, with
 * furniture, weights, tethers and effects built hidden and recorded in the exercise.
 * BuildCharacterFigure makes the body, BuildCharacter hangs the exercises on it, and
 * BuildGymCharacters joins the characters to the rooms, the item database and the camera. The
 * order matters: bones have to exist before props are hung from them, and the skinned body before
 * an exercise asks for its renderer.
 */
#include "scenes/GymCharacters.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/SkinnedBody.h"
#include "gym/BaseCharacter.h"
#include "gym/CameraFraming.h"
#include "gym/CameraManager.h"
#include "gym/Exercise.h"
#include "gym/Tether.h"
#include "gym/PlayerController.h"
#include "manage/ChangeGear.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "art/character/CharacterModel.h"
#include "art/character/ExerciseClips.h"
#include "art/character/FigurePose.h"
#include "art/character/FaceExpression.h"
#include "art/character/HandGrip.h"
#include "art/character/OutfitPieces.h"
#include "scenes/GymRooms.h"
#include "manage/RoomManager.h"
#include "art/room/PropMeshes.h"
#include "art/room/TetherMesh.h"
#include "engine/AnimationClip.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Particles.h"
#include "engine/SkinnedMeshRenderer.h"

namespace ironpulse {

using eng::Color;
using eng::GameObject;
using eng::Vector3;
using art::PropAttach;
using art::PropKind;
using Type = EnumGame::TypeExercise;

namespace {

// ---------------------------------------------------------------- exercise table

struct Furniture {
    PropKind kind;
    Vector3 at{};
    // Applied as it stands, while `at` goes through FromPoseSpace first, so a turned piece needs
    // its angle given in the character's space.
    float yaw = 0;
    unsigned color = 0x3A78D8, accent = 0x1E2A44;
};

// None means that BuildExercise makes no effect object at all.
enum class Effect { None, Dust, Sweat, Swoosh };

// The tables fill this by position, so a new field belongs at the end or every row shifts. A row
// that needs an anchor has to spell out its effect too, as Band_Row does with Effect::None.
struct ExerciseDef {
    Type type;
    // Also goes into the exercise object's name and, behind "ex_", into both icon names, so a
    // changed spelling here has to be matched there: "Squad" asks for the icon "ex_Squad".
    const char* anim;
    float angle;
    PropKind prop;
    PropAttach attach;
    std::vector<Furniture> furniture;
    Effect effect = Effect::None;
    Vector3 anchor{};  // where bands and ropes are tied, in the poses' space
};

constexpr unsigned kMatBlue = 0x3F51B5, kMatTeal = 0x00897B, kPad = 0xC62828;

// A row's position is its exercise id, and id / 3 its group, so inserting or moving a row
// renumbers those after it. Each group of three runs Arm, Leg, Body: Tricep_Dip, Leg_Press and
// Bench_Press are ids 6, 7 and 8, all in group 2.
std::vector<ExerciseDef> BoyExercises() {
    return {
        {Type::Arm, "Bicep_Curl", -10, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Squad", 20, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Sit_Up", 65, PropKind::Plate, PropAttach::Chest, {{PropKind::Mat, {}, 0, kMatBlue, 0xFFC107}}},
        {Type::Arm, "Hammer_Curl", 15, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Lunge", 35, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Push_Up", 70, PropKind::Plate, PropAttach::Back, {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatBlue, 0xFFC107}}},
        {Type::Arm, "Tricep_Dip", 35, PropKind::Plate, PropAttach::Lap, {{PropKind::Bench, {0.14f, 0, -0.34f}, 90, kPad, 0x212121}}},
        {Type::Leg, "Leg_Press", 70, PropKind::Sled, PropAttach::FeetMid, {{PropKind::LegPressFrame, {}, 0, kPad, 0x212121}}},
        {Type::Body, "Bench_Press", 70, PropKind::Barbell, PropAttach::HandsMid, {{PropKind::Bench, {}, 0, kPad, 0x212121}}},
        {Type::Arm, "Barbell_Curl", 10, PropKind::Barbell, PropAttach::HandsMid, {}},
        {Type::Leg, "Box_Jump", 60, PropKind::AnkleWeight, PropAttach::Ankles, {{PropKind::Box, {}, 0, 0xC8915A, 0x8D5A2B}},
         Effect::Dust},
        {Type::Body, "Leg_Raise", 25, PropKind::Plate, PropAttach::FeetMid, {{PropKind::PullBar, {}, 0, 0x37474F, 0x212121}}},
        {Type::Arm, "Pull_Up", 20, PropKind::Plate, PropAttach::Belt, {{PropKind::PullBar, {}, 0, 0x37474F, 0x212121}}},
        {Type::Leg, "Barbell_Squat", 20, PropKind::Barbell, PropAttach::HandsMid, {}},
        {Type::Body, "Weighted_Crunch", 65, PropKind::GripPlate, PropAttach::HandsMid,
         {{PropKind::Mat, {}, 0, kMatBlue, 0xFFC107}}},
    };
}

// Follows the same id and group rule as the boy's table, with as many rows. Band_Row and
// Battle_Rope are the two that need an anchor, because their strands run to a post.
std::vector<ExerciseDef> GirlExercises() {
    return {
        {Type::Arm, "Arm_Circle", 0, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Squad", 20, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Crunch", 65, PropKind::Plate, PropAttach::Chest, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Dumbbell_Raise", -15, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Leg, "Lunge", 35, PropKind::Dumbbell, PropAttach::RightHand, {}},
        {Type::Body, "Plank", 70, PropKind::Plate, PropAttach::Back, {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Band_Row", 108, PropKind::Band, PropAttach::Place,
         {{PropKind::Post, {}, 0, 0x546E7A, 0xFFC107}}, Effect::None, {0.8f, 1.0f, 1.3f}},
        {Type::Leg, "Step_Up", 40, PropKind::Dumbbell, PropAttach::RightHand, {{PropKind::Step, {}, 0, 0x7E57C2, 0x212121}}},
        {Type::Body, "Mountain_Climber", 70, PropKind::AnkleWeight, PropAttach::Ankles,
         {{PropKind::Mat, {0, 0, -0.1f}, 0, kMatTeal, 0xFF80AB}}, Effect::Sweat},
        {Type::Arm, "Kettlebell_Press", 10, PropKind::Kettlebell, PropAttach::RightHand, {}},
        {Type::Leg, "Glute_Bridge", 65, PropKind::Plate, PropAttach::Hips, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Body, "Russian_Twist", 40, PropKind::GripPlate, PropAttach::HandsMid, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}}},
        {Type::Arm, "Battle_Rope", 110, PropKind::Rope, PropAttach::HandsMid, {{PropKind::Post, {}, 0, 0x546E7A, 0xFFC107}},
         Effect::Swoosh, {0.55f, 0.12f, 1.45f}},
        {Type::Leg, "Jump_Squat", 20, PropKind::AnkleWeight, PropAttach::Ankles, {}, Effect::Dust},
        {Type::Body, "Burpee", 50, PropKind::AnkleWeight, PropAttach::Ankles, {{PropKind::Mat, {}, 0, kMatTeal, 0xFF80AB}},
         Effect::Sweat},
    };
}

// Four weight props per exercise, switching at relative levels 0, 5, 10 and 15.
constexpr float kLevelSize[4] = {0.6f, 1.0f, 1.45f, 2.0f};
// Read with the same index as kLevelSize, so the three arrays stay the same length and order:
// level 2 is size 1.45 in 0xFDD835 with the accent 0xF57F17.
constexpr unsigned kLevelColor[4] = {0x90A4AE, 0x43A047, 0xFDD835, 0x1E88E5};
constexpr unsigned kLevelAccent[4] = {0x546E7A, 0x1B5E20, 0xF57F17, 0x0D47A1};

// The poses' space faces +z with the right hand at +x; the characters face -z.
Vector3 FromPoseSpace(Vector3 v) { return {-v.x, v.y, -v.z}; }

// Returns the object and not the renderer, since callers go on to place or hide it; BuildExercise
// fetches the renderer again when it changes the shadow setting.
GameObject* AddMesh(GameObject* parent, const std::string& name, eng::MeshPtr mesh) {
    GameObject* g = GameObject::Create(name, parent);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = art::CharacterMaterial();
    r->material.outlineWidth = 0.004f;
    return g;
}

// Where a held prop rides, and its place there (bone space).
struct Mount {
    const char* bone;
    Vector3 at;
    Vector3 euler;
};
// Only Ankles looks at `left`. For the hands the caller picks the side itself, by asking for
// RightHand or LeftHand.
Mount MountOf(PropAttach a, bool left) {
    switch (a) {
    case PropAttach::RightHand: return {art::kPropAnchorRight, {}, {}};
    case PropAttach::LeftHand: return {art::kPropAnchorLeft, {}, {}};
    // Hung from the right hand alone and shifted 0.24 along that anchor's x; BuildExercise then
    // adds HeldInBothHands, which is told where the other hand is.
    case PropAttach::HandsMid: return {art::kPropAnchorRight, {0.24f, 0, 0}, {}};
    case PropAttach::Shoulders: return {"Chest", {0, 0.17f, 0.12f}, {}};
    case PropAttach::Chest: return {"Chest", {0, 0.05f, -0.17f}, {}};
    case PropAttach::Back: return {"Chest", {0, 0.04f, 0.16f}, {}};
    case PropAttach::Hips: return {"Hips", {0, 0.02f, -0.16f}, {90, 0, 0}};
    case PropAttach::Lap: return {"Hips", {0, 0.05f, -0.22f}, {90, 0, 0}};
    case PropAttach::Belt: return {"Hips", {0, -art::kBeltDrop, -art::kBeltReach}, {}};
    // Like HandsMid, a middle place that rides on one side's bone: it is moved 0.1 in x from the
    // right foot.
    case PropAttach::FeetMid: return {"Foot_R", {0.1f, -0.02f, -0.05f}, {0, 0, 0}};
    case PropAttach::Ankles: return {left ? "Foot_L" : "Foot_R", {0, 0, 0.01f}, {}};
    // Falls through to the plain mount below. BuildExercise parents such a prop to the furniture
    // holder and takes only the zero offset and angles from here, not the bone.
    case PropAttach::Place: break;
    }
    return {"Hips", {}, {}};
}

// Searches the whole tree under the character, itself included, with a stack of its own in place
// of recursion. A name that isn't found gives back the character, never null, so a prop with a
// misspelt bone ends up at the character's root.
GameObject* FindBone(GameObject* character, const char* bone) {
    std::vector<GameObject*> stack{character};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->name == bone) return g;
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    return character;
}

// World particles for the exercise effects and the drink.
GameObject* AddEffect(GameObject* parent, const std::string& name, Effect kind, Vector3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform.localPosition = at;
    // Stays hidden until something activates this object; an exercise's effect also needs its
    // furniture holder shown, because it is a child of it.
    g->SetActive(false);
    auto* p = g->AddComponent<eng::ParticleSystem>();
    p->ui = false;
    p->loop = true;
    p->playOnAwake = true;
    p->burstCount = 4;
    p->emissionRate = 10;
    p->gravity = {0, -1.5f, 0};
    p->speedMin = 0.3f;
    p->speedMax = 0.8f;
    p->lifetimeMin = 0.4f;
    p->lifetimeMax = 0.8f;
    p->sizeMin = 0.025f;
    p->sizeMax = 0.05f;
    p->spawnRadius = 0.15f;
    // The values above are shared defaults, and each case overrides only what sets it apart. Dust
    // falls at 0.3 in place of 1.5 and ends larger, Swoosh flies in all directions without
    // gravity, and the drops keep the default fall.
    switch (kind) {
    case Effect::Dust:
        p->startColor = Color::Hex(0xD8CBB5, 0.8f);
        p->endColor = Color::Hex(0xD8CBB5, 0);
        p->angleMin = 20, p->angleMax = 160;
        p->gravity = {0, -0.3f, 0};
        p->endSizeFactor = 2.2f;
        break;
    case Effect::Swoosh:
        p->startColor = Color(1, 1, 1, 0.8f);
        p->endColor = Color(1, 1, 1, 0);
        p->angleMin = 0, p->angleMax = 360;
        p->gravity = {};
        break;
    // None shares the look of the drops so that the switch covers every value, though
    // BuildExercise doesn't call this for None.
    case Effect::Sweat:
    case Effect::None:
        p->startColor = Color::Hex(0x81D4FA, 0.95f);
        p->endColor = Color::Hex(0xFFFFFF, 0);
        p->angleMin = 45, p->angleMax = 135;
        break;
    }
    return g;
}

// A battle rope or band: a strand from each hand to the tie point on the post (`anchor`),
// shown and hidden with the exercise's furniture.
void AddTether(GameObject* tools, GameObject* character, const ExerciseDef& def) {
    const bool rope = def.prop == PropKind::Rope;
    GameObject* g = GameObject::Create("Tether", tools);
    auto* tether = g->AddComponent<Tether>();
    // Set before the loops below, which count bones by it, and passed to the mesh as well, so that
    // bones and mesh agree.
    tether->segments = rope ? 16 : 8;
    if (!rope) {  // an elastic band pulls straight
        tether->swing = 0;
        tether->sag = 0;
    }
    // Turned into the character's space like the post itself: the rope's anchor {0.55, 0.12, 1.45}
    // becomes {-0.55, 0.12, -1.45}.
    const Vector3 tie = FromPoseSpace(def.anchor);
    const char* hands[2] = {art::kPropAnchorRight, art::kPropAnchorLeft};
    // Strand 0 belongs to the right hand and strand 1 to the left. Their ends sit 0.035 to either
    // side of the tie point, so 0.07 apart.
    for (int k = 0; k < 2; ++k) {
        // Round the post: the two strands meet on it a little apart.
        tether->strands.push_back({FindBone(character, hands[k]), tie + Vector3{k ? -0.035f : 0.035f, 0, 0}});
        // One bone more than there are segments, as both ends need one: 17 per strand for a rope,
        // 9 for a band. They are stored strand after strand, so bone i of strand k is at k *
        // (segments + 1) + i.
        for (int i = 0; i <= tether->segments; ++i)
            tether->bones.emplace_back(GameObject::Create(art::TetherBoneName(k, i), g));
    }
    auto* r = GameObject::Create("Strands", g)->AddComponent<eng::SkinnedMeshRenderer>();
    // The 2 is the number of strands and has to match the loop over the hands above.
    r->SetMesh(art::TetherMesh(2, tether->segments, rope ? 0.022f : 0.009f, Color::Hex(rope ? 0x22304A : 0x43A047)));
    // Comes after the loops because the bones it is to bind are the children of g made there.
    r->BindBones(g);
    r->rootBone = nullptr;  // no blob of its own on the floor
    r->material = art::CharacterMaterial();
    r->material.outlineWidth = 0.004f;
}

// The hands close on a weight, a bar, a rope or a band (and hold no gloves meanwhile).
bool HandsHold(const ExerciseDef& def) {
    // A band is tested by its prop, since its row is attached to Place; a rope already counts
    // through HandsMid.
    const bool inHands = def.attach == PropAttach::RightHand || def.attach == PropAttach::LeftHand ||
                         def.attach == PropAttach::HandsMid || def.prop == PropKind::Band;
    // In Leg_Raise and Pull_Up the plate hangs from the feet or the belt, so the attachment alone
    // would leave the hands open on the bar.
    const bool onBar = std::any_of(def.furniture.begin(), def.furniture.end(),
                                   [](const Furniture& f) { return f.kind == PropKind::PullBar; });
    return inHands || onBar;
}

// Turns one table row into an Exercise with all its objects. The character needs its skeleton and
// SkinnedBody by now, because props are parented to bones found by name and the grip reads the
// body's renderer. Whatever is to appear with the exercise goes into _listTools, while the weights
// go into the level lists, so that one level can be picked.
Exercise* BuildExercise(GameObject* character, int id, const ExerciseDef& def) {
    GameObject* g = GameObject::Create("Ex" + std::to_string(id) + "_" + def.anim, character);
    auto* ex = g->AddComponent<Exercise>();
    ex->idEx = id;
    // Whole-number division: ids 0 to 2 give group 0, and id 14 gives group 4.
    ex->idGroup = id / 3;
    ex->typeExercise = def.type;
    ex->_nameAnim = def.anim;
    ex->_normalizedTimeIdle = 0;
    ex->angleDefault = def.angle;
    ex->_spIcon = std::string("ex_") + def.anim;
    ex->_spIconUnlock = std::string("ex_") + def.anim;

    // Furniture stands under one holder, shown and hidden with the exercise.
    GameObject* tools = GameObject::Create("Tools", g);
    // Hidden before anything is put under it, so furniture, tether and effect need no switch of
    // their own to stay out of sight at the start.
    tools->SetActive(false);
    ex->_listTools.emplace_back(tools);
    for (const Furniture& f : def.furniture) {
        GameObject* fg = AddMesh(tools, "Furniture", art::PropMesh(f.kind, 1, Color::Hex(f.color), Color::Hex(f.accent)));
        fg->transform.localPosition = FromPoseSpace(f.at);
        fg->transform.localEulerAngles = {0, f.yaw, 0};
        // A post ignores its row's place and stands on the floor below the tie point. For Band_Row
        // the anchor {0.8, 1.0, 1.3} puts it at {-0.8, 0, -1.3}, with the band tied at height 1.0.
        if (f.kind == PropKind::Post) fg->transform.localPosition = FromPoseSpace({def.anchor.x, 0, def.anchor.z});
        // The client's shadow falls on the mat, bench or step under them, not only on the floor.
        fg->GetComponent<eng::MeshRenderer>()->material.receiveShadows = f.kind != PropKind::Post;
    }
    const bool tethered = def.prop == PropKind::Rope || def.prop == PropKind::Band;
    if (tethered) AddTether(tools, character, def);
    if (def.attach == PropAttach::Belt) {  // the belt and chain the plate hangs from
        // Lives under the hips to move with the body, so hiding `tools` doesn't hide it; that is
        // why it is made inactive and listed separately. The id in the name tells apart the
        // objects that several exercises hang from the same bone.
        GameObject* belt = GameObject::Create("Ex" + std::to_string(id) + "_Belt", FindBone(character, "Hips"));
        AddMesh(belt, "Belt", art::PropMesh(PropKind::Belt, 1, Color::Hex(0x3E2723), Color::Hex(0x3E2723)));
        belt->SetActive(false);
        ex->_listTools.emplace_back(belt);
    }
    // Held props hang from the bones under a holder of their own per bone, also
    // shown with the exercise; each weight level is one prop (or pair) under it.
    // A rope or band has a handle in each hand; its strands are the tether's.
    const bool pair = def.prop == PropKind::Dumbbell || def.prop == PropKind::Kettlebell || def.attach == PropAttach::Ankles || tethered;
    // The second entry stays null for a single prop, so every use of it has to be limited by
    // `pair`.
    GameObject* holders[2] = {nullptr, nullptr};
    for (int hand = 0; hand < (pair ? 2 : 1); ++hand) {
        // A pair held in the hands replaces the row's attachment with one hand each. Battle_Rope
        // says HandsMid and Band_Row says Place, yet both end up with a handle in the right and
        // the left hand; only ankle weights keep their own attachment and let MountOf choose the
        // side.
        const PropAttach at = pair && def.attach != PropAttach::Ankles ? (hand ? PropAttach::LeftHand : PropAttach::RightHand) : def.attach;
        const Mount m = MountOf(at, hand == 1);
        GameObject* parent = at == PropAttach::Place ? tools : FindBone(character, m.bone);
        holders[hand] = GameObject::Create("Ex" + std::to_string(id) + "_Held" + (hand ? "L" : "R"), parent);
        // A kettlebell's handle (its top, a little above the bell's own origin) runs through the fist.
        holders[hand]->transform.localPosition = m.at + (def.prop == PropKind::Kettlebell ? Vector3{0, -0.03f, 0} : Vector3{});
        holders[hand]->transform.localEulerAngles = m.euler;
        // The holder and the weights under it are hidden separately: showing the holder brings up
        // nothing until one of its levels is active too.
        holders[hand]->SetActive(false);
        ex->_listTools.emplace_back(holders[hand]);
    }
    // Levels are added in rising order, so an index into either list is the level itself. A pair
    // makes eight props, the first hand's four in _listLevel and the second's in _listLevel1; a
    // single prop leaves _listLevel1 empty.
    for (int lv = 0; lv < 4; ++lv)
        for (int hand = 0; hand < (pair ? 2 : 1); ++hand) {
            // The name carries the level and, for pairs, the side: "Weight2L" is the third size on
            // the left, "Weight2" the same size of a single prop.
            GameObject* pg = AddMesh(holders[hand], "Weight" + std::to_string(lv) + (pair ? (hand ? "L" : "R") : ""),
                                     art::PropMesh(def.prop, kLevelSize[lv], Color::Hex(kLevelColor[lv]),
                                                   Color::Hex(kLevelAccent[lv])));
            pg->SetActive(false);
            (hand ? ex->_listLevel1 : ex->_listLevel).emplace_back(pg);
        }
    // Placed under the furniture holder a little above the floor. Without an effect _Effect isn't
    // assigned here.
    if (def.effect != Effect::None) ex->_Effect = AddEffect(tools, "Effect", def.effect, {0, 0.1f, 0});
    // Covers the barbells and grip plates, which have one holder on the right hand and need to
    // know the left. The rope is left out because, as a pair, it already has a holder in each
    // hand.
    if (def.attach == PropAttach::HandsMid && def.prop != PropKind::Rope) {
        auto* held = holders[0]->AddComponent<art::HeldInBothHands>();
        held->otherHand = FindBone(character, art::kPropAnchorLeft);
        held->rimInFists = def.prop == PropKind::GripPlate;
    }
    if (HandsHold(def)) {
        auto* grip = tools->AddComponent<art::HandGrip>();
        // Reads the SkinnedBody without a check, so the body has to be on the character before its
        // exercises are built.
        grip->body = character->GetComponent<eng::SkinnedBody>()->renderer;
        grip->avatar = character;
    }
    return ex;
}

// Adds the gym's part to a plain figure: the tap input, the exercises and the drink effect. The
// figure comes back inactive and nothing here activates it.
GameObject* BuildCharacter(const std::string& name, bool girl, GameObject* parent, PlayerController* tap) {
    const CharacterFigure figure = BuildCharacterFigure(name, girl, parent, art::KnownAnimations());
    GameObject* c = figure.root;
    auto* anim = figure.animator;
    auto* body = figure.body;
    auto* gear = figure.changeGear;
    auto* eq = figure.equipment;
    // Replaces the default that BuildCharacterFigure took from the first known animation.
    anim->defaultState = "Running_Idle";
    auto* bc = c->AddComponent<BaseCharacter>();
    bc->playerController = tap;
    bc->anim = anim;
    bc->skin = body;
    bc->changeGear = gear;
    bc->equipment = eq;
    bc->baseChar._nameChar = girl ? "Girl" : "Boy";
    bc->idClothesCurent = TrainingOutfit(girl);

    const std::vector<ExerciseDef> defs = girl ? GirlExercises() : BoyExercises();
    // The position in the table becomes the id, so _listExercise can be indexed by idEx.
    for (std::size_t i = 0; i < defs.size(); ++i)
        bc->baseChar._listExercise.emplace_back(BuildExercise(c, static_cast<int>(i), defs[i]));

    // Reuses the look of the sweat drops, but under the character and not an exercise's furniture,
    // so it doesn't depend on which exercise is shown.
    bc->particleWarter = AddEffect(c, "WaterEffect", Effect::Sweat, {0, 1.6f, -0.1f});
    return c;
}

}  // namespace

// Gives the bare figure, without exercises or BaseCharacter, so other scenes can use it with just
// the states they need. Animator, skeleton, meshes and outfit slots are made in that order, since
// the later parts hold pointers to the earlier ones.
CharacterFigure BuildCharacterFigure(const std::string& name, bool girl, GameObject* parent,
                                     const std::vector<std::string>& states) {
    CharacterFigure out;
    GameObject* c = GameObject::Create(name, parent);
    c->SetActive(false);
    out.root = c;
    out.animator = c->AddComponent<eng::Animator>();
    for (const std::string& a : states) out.animator->AddState(a, art::LoopLength(a));
    // An empty list leaves the animator without states and its default untouched.
    if (!states.empty()) out.animator->defaultState = states.front();

    // Skeleton, skinned body and the clips that move it.
    const art::CharacterModel& model = art::ModelFor(girl);
    // Has to run before both BindBones calls below, which bind the body and the face to this one
    // skeleton so that they move together.
    art::BuildSkeleton(c, model.rig());
    auto* mesh = GameObject::Create("Body", c)->AddComponent<eng::SkinnedMeshRenderer>();
    mesh->SetMesh(model.body());
    mesh->material = art::CharacterMaterial();
    mesh->BindBones(c);
    auto* player = c->AddComponent<eng::SkeletalAnimation>();
    // The animator holds the states and this component the clips; linking the two lets the state
    // drive the bones.
    player->animator = out.animator;
    player->skeletonRoot = c;
    player->clips = art::ClipsFor(girl);

    out.body = c->AddComponent<eng::SkinnedBody>();
    out.body->renderer = mesh;
    // The face: its own small mesh (no outline: its lines are drawn in), alive.
    auto* face = GameObject::Create("Face", c)->AddComponent<eng::SkinnedMeshRenderer>();
    face->SetMesh(model.face());
    face->material = art::CharacterMaterial();
    face->material.outline = false;
    face->BindBones(c);
    auto* expression = c->AddComponent<art::FaceExpression>();
    expression->body = mesh;
    expression->face = face;
    expression->anim = out.animator;
    // The first stage until the game sets the real one.
    out.body->SetBlendShapeWeight(girl ? 1 : 0, 100);

    out.equipment = c->AddComponent<Equipment>();
    out.equipment->avatar = c;
    out.changeGear = c->AddComponent<ChangeGear>();
    // Equipment is made first because ChangeGear keeps a pointer to it.
    out.changeGear->equipmentScript = out.equipment;
    return out;
}

void RegisterOutfitResources() {
    for (auto g : {EnumGame::Gender::MaleScrawny, EnumGame::Gender::Female, EnumGame::Gender::MaleFat})
        for (const OutfitPiece& piece : ItemDatabase::PiecesOf(g)) {
            // Makes repeated calls harmless and also skips a path that turns up twice in the
            // lists.
            if (eng::Resources::IsRegistered(piece.path)) continue;
            // The builder runs later, when the loop's `piece` is gone, so it captures a string of
            // its own by value.
            const std::string path = piece.path;
            eng::Resources::Register(path, [path](GameObject* root) { art::DescribeOutfitPiece(path, root); });
        }
}

GymCharacters BuildGymCharacters(eng::Scene&) {
    RegisterOutfitResources();
    GymCharacters out;

    // The five rooms, each with its own light; the room manager shows the selected one.
    out.roomManager = BuildGymRooms();
    out.room = out.roomManager->gameObject();

    out.itemDatabaseObject = GameObject::Create("ItemDatabase");
    out.itemDatabase = out.itemDatabaseObject->AddComponent<ItemDatabase>();

    out.player = GameObject::Create("Player");
    out.playerController = out.player->AddComponent<PlayerController>();
    // Both characters share the one PlayerController, which therefore has to exist before either
    // is built.
    out.charBoy = BuildCharacter("CharBoy", false, out.player, out.playerController);
    out.charGirl = BuildCharacter("CharGirl", true, out.player, out.playerController);
    out.boy = out.charBoy->GetComponent<BaseCharacter>();
    out.girl = out.charGirl->GetComponent<BaseCharacter>();

    out.cameraRig = GameObject::Create("CameraRig");
    out.cameraManager = out.cameraRig->AddComponent<CameraManager>();
    // Shared by the play marker and the main camera, so the camera starts exactly at the play
    // view; changing one place moves both.
    const Vector3 playPos{0, 1.35f, -3.9f}, playRot{12, 0, 0};
    GameObject* play = GameObject::Create("PosCamPlay", out.cameraRig);
    play->transform.localPosition = playPos;
    play->transform.localEulerAngles = playRot;
    GameObject* shop = GameObject::Create("PosCamShop", out.cameraRig);
    shop->transform.localPosition = {0, 1.3f, -2.4f};
    shop->transform.localEulerAngles = {15, 0, 0};
    // Low and near, at the play pitch: the feet above the shop's panel, the legs to the hips.
    GameObject* shopFeet = GameObject::Create("PosCamShopFeet", out.cameraRig);
    shopFeet->transform.localPosition = {0, 0.3f, -2.3f};
    shopFeet->transform.localEulerAngles = playRot;
    out.mainCamera = GameObject::Create("Main Camera", out.cameraRig);
    out.mainCamera->tag = "MainCamera";
    out.mainCamera->transform.localPosition = playPos;
    out.mainCamera->transform.localEulerAngles = playRot;
    out.camera = out.mainCamera->AddComponent<eng::Camera>();
    out.camera->fieldOfView = 60;
    out.camera->backgroundColor = Color::Hex(0x2C3E66);
    out.tfRotateCam = GameObject::Create("TfRotateCam", out.mainCamera);
    // The manager's pointers are filled in once the camera and the markers exist. CameraFraming
    // gets the manager and the same camera, so both act on one view.
    out.cameraManager->camMain = out.camera;
    auto* framing = out.cameraRig->AddComponent<CameraFraming>();
    framing->rig = out.cameraManager;
    framing->camera = out.camera;
    out.cameraManager->posCamPlay = play;
    out.cameraManager->posCamShop = shop;
    out.cameraManager->posCamShopFeet = shopFeet;
    return out;
}

}  // namespace ironpulse
