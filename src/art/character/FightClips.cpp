/*
 * Builds the fight's animation clips from poses written as numbers. Defs() derives its poses by
 * replacing the turns of a few bones in a starting pose, then strings them into timed keys with
 * events; Build() turns one definition into a clip for one rig. The definitions do not depend on
 * the rig, so the clip infos come straight from them, while the clips are built once for each
 * figure and kept. DuelClips.cpp finds these clips by name and reads the impact from their
 * "HitOpponent" events, so both matter beyond the fight.
 */
#include "art/character/FightClips.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "art/character/CharacterRig.h"

namespace ironpulse::art {

namespace {

using eng::Vector3;
using B = Bone;

// A pose: local euler angles of every bone (degrees, as the transforms take them) and the
// hips' offset from where they stand in the bind pose. The figures face -z: a positive
// x turn swings an arm or a thigh forwards and leans a spine back.
struct Pose {
    // Indexed by BoneIndex(); a bone left at zero stays as in the bind pose.
    std::array<Vector3, kBoneCount> rot{};
    Vector3 root{};
    // Returns a changed copy. A turn replaces all three angles of its bone, so a lean that is to
    // stay has to be repeated, as the chest's -4 is in the wind-up of "Punch1". The offset is
    // added to the one already there: the jab's -0.03 on the guard's -0.05 puts the hips 0.08
    // down.
    Pose With(std::initializer_list<std::pair<Bone, Vector3>> turns, Vector3 offset = {}) const {
        Pose p = *this;
        for (const auto& [bone, e] : turns) p.rot[static_cast<std::size_t>(BoneIndex(bone))] = e;
        p.root = p.root + offset;
        return p;
    }
};

// Fists up, chin down, knees soft, left foot forward.
Pose Guard() {
    // The fight idle, blows, specials and hits are derived from this pose and begin and end in it,
    // so a change here reaches them all, save for the bones they turn themselves.
    return Pose{}.With({{B::Hips, {0, 12, 0}},
                        {B::Spine, {-6, 0, 0}},
                        {B::Chest, {-4, -10, 0}},
                        {B::Neck, {6, 0, 0}},
                        {B::UpperArm_L, {62, 0, -14}},
                        {B::LowerArm_L, {112, 0, 0}},
                        {B::UpperArm_R, {52, 0, 16}},
                        {B::LowerArm_R, {118, 0, 0}},
                        {B::UpperLeg_L, {18, 0, 4}},
                        {B::LowerLeg_L, {-22, 0, 0}},
                        {B::Foot_L, {4, 0, 0}},
                        {B::UpperLeg_R, {-10, 0, -4}},
                        {B::LowerLeg_R, {-16, 0, 0}},
                        {B::Foot_R, {10, 0, 0}}},
                       {0, -0.05f, 0});
}

struct Key {
    // A fraction of the clip's length, rising from key to key; each clip has a key at 0 and one at
    // 1. Event times use the same scale.
    float t;
    Pose pose;
};

struct ClipDef {
    const char* name;
    float length;
    bool loop;
    std::vector<Key> keys;
    std::vector<eng::AnimationEvent> events;
};

// Forward, towards the other fighter.
constexpr float kLunge = -0.32f;

std::vector<ClipDef> Defs() {
    const Pose g = Guard();
    // A blow: guard, wind-up, the blow at its impact, and back to the guard.
    auto blow = [&](const char* name, float length, Pose wind, Pose hit, const char* hitName,
                    std::vector<eng::AnimationEvent> extra = {}) {
        std::vector<eng::AnimationEvent> events = std::move(extra);
        events.push_back({std::string("HitOpponent ") + hitName, 0.45f});
        // The hit pose is reached at 0.45, where the event stands, and held until 0.62. In
        // "Punch1", 0.7 seconds long, that is from 0.315 to 0.434 seconds. Move the event and this
        // key together, or the hit is reported before or after the limb arrives.
        return ClipDef{name, length, false, {{0, g}, {0.25f, wind}, {0.45f, hit}, {0.62f, hit}, {1, g}}, events};
    };
    // The chest goes from the guard's -10 to 26 while the left elbow opens from 112 to 6 degrees,
    // so the arm is nearly straight at the impact. The right arm is not listed and stays up in the
    // guard.
    const Pose jab = g.With({{B::Chest, {-6, 26, 0}}, {B::UpperArm_L, {92, 0, -4}}, {B::LowerArm_L, {6, 0, 0}}},
                            {0, -0.03f, kLunge});
    // Hips and chest turn the same way, to -14 and -30 from the guard's 12 and -10, so the
    // shoulders swing through about 46 degrees.
    const Pose cross = g.With({{B::Hips, {0, -14, 0}}, {B::Chest, {-8, -30, 0}}, {B::UpperArm_R, {92, 0, 4}},
                               {B::LowerArm_R, {4, 0, 0}}, {B::UpperLeg_R, {-20, 0, -4}}},
                              {0, -0.04f, kLunge});
    const Pose upper = g.With({{B::Spine, {4, 0, 0}}, {B::Chest, {6, -22, 0}}, {B::UpperArm_R, {118, 0, 8}},
                               {B::LowerArm_R, {70, 0, 0}}},
                              {0, 0.04f, kLunge * 0.8f});
    // The shin is nearly in line with the thigh here; the wind-up of "Kick1" folds it to -100
    // first, so the leg snaps out from the knee.
    const Pose frontKick = g.With({{B::Spine, {12, 0, 0}}, {B::UpperLeg_R, {92, 0, 0}}, {B::LowerLeg_R, {-6, 0, 0}},
                                   {B::Foot_R, {-30, 0, 0}}, {B::UpperLeg_L, {-4, 0, 0}}},
                                  {0, 0.02f, kLunge * 0.6f});
    const Pose roundKick = g.With({{B::Hips, {0, -48, 0}}, {B::Spine, {8, 0, -14}}, {B::UpperLeg_R, {64, 0, -72}},
                                   {B::LowerLeg_R, {-12, 0, 0}}, {B::UpperArm_R, {20, 0, -50}}},
                                  {0, 0.02f, kLunge * 0.6f});
    const Pose knee = g.With({{B::UpperLeg_L, {104, 0, 0}}, {B::LowerLeg_L, {-118, 0, 0}}, {B::UpperArm_L, {80, 0, 10}},
                              {B::UpperArm_R, {80, 0, -10}}, {B::LowerArm_L, {60, 0, 0}}, {B::LowerArm_R, {60, 0, 0}}},
                             {0, 0.06f, kLunge});
    // The forward turns of spine, chest and neck add up along the chain; buttWind leans spine and
    // neck back first to give the head a longer way to travel.
    const Pose butt = g.With({{B::Spine, {-24, 0, 0}}, {B::Chest, {-22, 0, 0}}, {B::Neck, {-18, 0, 0}},
                              {B::UpperArm_L, {74, 0, 10}}, {B::UpperArm_R, {74, 0, -10}}, {B::LowerArm_L, {30, 0, 0}},
                              {B::LowerArm_R, {30, 0, 0}}},
                             {0, -0.04f, kLunge * 1.1f});
    const Pose buttWind = g.With({{B::Spine, {16, 0, 0}}, {B::Neck, {20, 0, 0}}, {B::UpperArm_L, {80, 0, 6}},
                                  {B::UpperArm_R, {80, 0, -6}}});

    std::vector<ClipDef> defs;
    // The hips sink from -0.05 to -0.075 and return; the first and last keys are the same pose, so
    // the loop closes without a jump.
    defs.push_back({kFightIdle, 1.0f, true,
                    {{0, g}, {0.5f, g.With({{B::Spine, {-9, 0, 0}}}, {0, -0.025f, 0})}, {1, g}}, {}});
    defs.push_back(blow("Punch1", 0.7f, g.With({{B::Chest, {-4, -16, 0}}}), jab, "punch1"));
    defs.push_back(blow("Punch2", 0.75f, g.With({{B::Chest, {-4, 12, 0}}, {B::UpperArm_R, {40, 0, 24}}}), cross, "punch2"));
    defs.push_back(blow("Punch3", 0.8f, g.With({{B::Spine, {-14, 0, 0}}, {B::UpperArm_R, {20, 0, 20}}}, {0, -0.06f, 0}),
                        upper, "punch3"));
    defs.push_back(blow("Kick1", 0.85f, g.With({{B::UpperLeg_R, {50, 0, 0}}, {B::LowerLeg_R, {-100, 0, 0}}}), frontKick,
                        "kick1"));
    defs.push_back(blow("Kick2", 0.95f, g.With({{B::Hips, {0, -24, 0}}, {B::UpperLeg_R, {40, 0, -40}}, {B::LowerLeg_R, {-90, 0, 0}}}),
                        roundKick, "kick2"));
    defs.push_back(blow("Kick3", 0.85f, g.With({{B::UpperLeg_L, {50, 0, 0}}, {B::LowerLeg_L, {-80, 0, 0}}}), knee, "kick3"));
    defs.push_back(blow("Headbutt", 0.8f, buttWind, butt, "headbutt", {{"ShowCatchFX", 0.45f}}));
    // The specials are longer and carry their own effects.
    {
        // Jumping spin kick: the hips go round in quarter turns.
        ClipDef d{"Special1", 1.2f, false, {}, {{"ShowAttackFX", 0.5f}, {"HitOpponent special1", 0.55f}}};
        // The hips' angle only grows, from 12 to 372, in steps of at most 90 degrees; between
        // quaternions, a step past 180 could be turned the other way round. 372 is the guard's 12
        // plus a full turn, so the spin ends facing as it began.
        d.keys = {{0, g},
                  {0.2f, g.With({{B::Hips, {0, 90, 0}}, {B::UpperLeg_L, {60, 0, 0}}, {B::LowerLeg_L, {-90, 0, 0}}}, {0, 0.2f, 0})},
                  {0.35f, g.With({{B::Hips, {0, 180, 0}}, {B::UpperLeg_R, {40, 0, 0}}}, {0, 0.32f, kLunge * 0.5f})},
                  {0.55f, g.With({{B::Hips, {0, 270, 0}}, {B::UpperLeg_R, {10, 0, -88}}, {B::LowerLeg_R, {-4, 0, 0}},
                                  {B::Spine, {0, 0, 20}}},
                                 {0, 0.28f, kLunge})},
                  {0.75f, g.With({{B::Hips, {0, 350, 0}}}, {0, 0.05f, kLunge * 0.5f})},
                  {1, g.With({{B::Hips, {0, 372, 0}}})}};
        defs.push_back(d);
    }
    {
        // A flurry: left, right, left, and the heavy right that lands.
        const Pose l = jab, r = cross;
        // The second left runs straight into the heavy right, with no guard between. That right
        // carries the hips to -0.416, further than the cross's -0.32, at 0.7, where the hit event
        // stands, and eases back to the plain cross by 0.8.
        defs.push_back({"Special2", 1.3f, false,
                        {{0, g}, {0.12f, l}, {0.24f, g}, {0.36f, r}, {0.48f, g}, {0.58f, l}, {0.7f, r.With({}, {0, 0, kLunge * 0.3f})},
                         {0.8f, r}, {1, g}},
                        {{"ShowAttackFX", 0.36f}, {"HitOpponent special2", 0.7f}}});
    }
    {
        // Flying knee.
        const Pose up = g.With({{B::UpperLeg_R, {110, 0, 0}}, {B::LowerLeg_R, {-125, 0, 0}}, {B::UpperLeg_L, {-20, 0, 0}},
                                {B::LowerLeg_L, {-60, 0, 0}}, {B::UpperArm_L, {120, 0, -20}}, {B::UpperArm_R, {120, 0, 20}},
                                {B::LowerArm_L, {90, 0, 0}}, {B::LowerArm_R, {90, 0, 0}}},
                               {0, 0.36f, kLunge * 1.2f});
        // The hips dip to -0.17 for the take-off, are at 0.31 from the hit at 0.5 until 0.62, and
        // dip to -0.13 on landing.
        defs.push_back({"Special3", 1.15f, false,
                        {{0, g}, {0.25f, g.With({}, {0, -0.12f, 0})}, {0.5f, up}, {0.62f, up}, {0.85f, g.With({}, {0, -0.08f, 0})}, {1, g}},
                        {{"HitOpponent special3", 0.5f}, {"ShowCatchFX", 0.5f}}});
    }
    {
        // Overhead haymaker from a long wind-up.
        const Pose wind = g.With({{B::Hips, {0, 30, 0}}, {B::Chest, {10, 34, 0}}, {B::UpperArm_R, {-50, 0, 60}},
                                  {B::LowerArm_R, {70, 0, 0}}},
                                 {0, -0.02f, 0.08f});
        const Pose smash = g.With({{B::Hips, {0, -30, 0}}, {B::Spine, {-22, 0, 0}}, {B::Chest, {-18, -36, 0}},
                                   {B::UpperArm_R, {128, 0, 6}}, {B::LowerArm_R, {20, 0, 0}}},
                                  {0, -0.1f, kLunge * 1.2f});
        // After the held wind-up the fist comes down within 0.13 of the clip, about 0.16 seconds,
        // and the hit event stands on the key where it arrives.
        defs.push_back({"Special4", 1.25f, false,
                        {{0, g}, {0.3f, wind}, {0.42f, wind}, {0.55f, smash}, {0.72f, smash}, {1, g}},
                        {{"ShowAttackFX", 0.5f}, {"HitOpponent spceial4", 0.55f}}});
    }
    // Reactions.
    const Pose rocked = g.With({{B::Spine, {24, 0, 0}}, {B::Chest, {16, 10, 0}}, {B::Neck, {22, 0, 0}}, {B::Head, {12, 0, 0}},
                                {B::UpperArm_L, {30, 0, 40}}, {B::UpperArm_R, {30, 0, -40}}, {B::LowerArm_L, {40, 0, 0}},
                                {B::LowerArm_R, {40, 0, 0}}},
                               {0, -0.04f, 0.22f});
    // Positive z is away from the opponent: the figure is knocked back 0.22, creeps forward to
    // 0.18 while still rocked, then returns to the guard.
    defs.push_back({"Hit1", 0.8f, false, {{0, g}, {0.2f, rocked}, {0.5f, rocked.With({}, {0, 0, -0.04f})}, {1, g}}, {}});
    const Pose snapped = g.With({{B::Chest, {8, 18, 0}}, {B::Neck, {14, 24, 0}}, {B::Head, {6, 16, 0}}}, {0, 0, 0.08f});
    defs.push_back({"Hit2", 0.6f, false, {{0, g}, {0.25f, snapped}, {1, g}}, {}});
    // Taunts: come on, chest beat, double biceps.
    const Pose beckon = g.With({{B::UpperArm_R, {70, 0, 10}}, {B::LowerArm_R, {20, 0, 0}}, {B::Hand_R, {-30, 0, 0}}});
    const Pose curl = beckon.With({{B::LowerArm_R, {100, 0, 0}}, {B::Hand_R, {-60, 0, 0}}});
    defs.push_back({"Taunt1", 1.6f, true, {{0, beckon}, {0.25f, curl}, {0.5f, beckon}, {0.75f, curl}, {1, beckon}}, {}});
    const Pose beatL = g.With({{B::Chest, {10, 0, 0}}, {B::UpperArm_L, {40, 0, -40}}, {B::LowerArm_L, {120, 0, 0}},
                               {B::UpperArm_R, {10, 0, 20}}, {B::LowerArm_R, {90, 0, 0}}, {B::Neck, {14, 0, 0}}});
    const Pose beatR = beatL.With({{B::UpperArm_L, {10, 0, -20}}, {B::LowerArm_L, {90, 0, 0}}, {B::UpperArm_R, {40, 0, 40}},
                                   {B::LowerArm_R, {120, 0, 0}}});
    defs.push_back({"Taunt2", 1.2f, true, {{0, beatL}, {0.25f, beatR}, {0.5f, beatL}, {0.75f, beatR}, {1, beatL}}, {}});
    // Built on the bind pose instead of the guard, so nothing of the fighting stance is carried
    // over; the celebration and the result poses do the same.
    const Pose flex = Pose{}.With({{B::UpperArm_L, {0, 0, 84}}, {B::LowerArm_L, {0, 0, 96}}, {B::UpperArm_R, {0, 0, -84}},
                                   {B::LowerArm_R, {0, 0, -96}}, {B::Chest, {10, 0, 0}}, {B::Neck, {10, 0, 0}},
                                   {B::UpperLeg_L, {0, 0, 6}}, {B::UpperLeg_R, {0, 0, -6}}});
    const Pose squeeze = flex.With({{B::LowerArm_L, {0, 0, 118}}, {B::LowerArm_R, {0, 0, -118}}, {B::Spine, {-6, 0, 0}}},
                                   {0, -0.02f, 0});
    // The squeeze is held from 0.3 to 0.5, and the two equal keys at 0.8 and 1 give a rest before
    // the loop starts over.
    defs.push_back({"Taunt3", 1.4f, true, {{0, flex}, {0.3f, squeeze}, {0.5f, squeeze}, {0.8f, flex}, {1, flex}}, {}});
    // Celebrations and the result poses.
    const Pose armsUp = Pose{}.With({{B::UpperArm_L, {10, 0, 162}}, {B::UpperArm_R, {10, 0, -162}}, {B::LowerArm_L, {0, 0, 10}},
                                     {B::LowerArm_R, {0, 0, -10}}, {B::Neck, {-14, 0, 0}}, {B::Spine, {6, 0, 0}}});
    defs.push_back({"Celebrate", 0.9f, true,
                    {{0, armsUp}, {0.5f, armsUp.With({{B::LowerArm_L, {0, 0, 40}}, {B::LowerArm_R, {0, 0, -40}}}, {0, 0.08f, 0})},
                     {1, armsUp}},
                    {}});
    const Pose pump = Pose{}.With({{B::UpperArm_R, {20, 0, -150}}, {B::LowerArm_R, {0, 0, -30}}, {B::UpperArm_L, {40, 0, -20}},
                                   {B::LowerArm_L, {100, 0, 0}}, {B::Neck, {-8, 0, 0}}});
    defs.push_back({"win", 1.0f, true,
                    {{0, pump}, {0.5f, pump.With({{B::UpperArm_R, {30, 0, -175}}, {B::LowerArm_R, {0, 0, -5}}}, {0, 0.03f, 0})},
                     {1, pump}},
                    {}});
    const Pose slump = Pose{}.With({{B::Spine, {-22, 0, 0}}, {B::Chest, {-12, 0, 0}}, {B::Neck, {-30, 0, 0}},
                                    {B::UpperArm_L, {14, 0, -4}}, {B::UpperArm_R, {14, 0, 4}}, {B::LowerArm_L, {20, 0, 0}},
                                    {B::LowerArm_R, {20, 0, 0}}, {B::UpperLeg_L, {20, 0, 0}}, {B::LowerLeg_L, {-30, 0, 0}},
                                    {B::UpperLeg_R, {20, 0, 0}}, {B::LowerLeg_R, {-30, 0, 0}}},
                                   {0, -0.08f, 0});
    defs.push_back({"lose", 2.0f, true, {{0, slump}, {0.5f, slump.With({{B::Neck, {-36, 10, 0}}}, {0, -0.09f, 0})}, {1, slump}}, {}});
    return defs;
}

eng::ClipPtr Build(const ClipDef& d, const CharacterRig& rig) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = d.name;
    clip->length = d.length;
    clip->loop = d.loop;
    for (const BoneInfo& b : Bones()) clip->bones.emplace_back(b.name);
    const Vector3 hips = rig.At(Bone::Hips);
    for (const Key& k : d.keys) {
        clip->times.push_back(k.t);
        std::vector<eng::Quaternion> rot;
        rot.reserve(kBoneCount);
        // Rotations go in by BoneIndex() but the names above in the order of Bones(), so the two
        // orders have to agree, or turns would land on the wrong bones.
        for (const Vector3& e : k.pose.rot) rot.push_back(eng::Quaternion::Euler(e));
        clip->rotations.push_back(std::move(rot));
        // Offsets are added to the rig's own hips without scaling, so a lunge covers the same
        // distance on both rigs.
        clip->rootPositions.push_back(hips + k.pose.root);
    }
    clip->events = d.events;
    return clip;
}

}  // namespace

const std::vector<FightClipInfo>& FightClipInfos() {
    static const std::vector<FightClipInfo> infos = [] {
        std::vector<FightClipInfo> out;
        // Read from the definitions, so asking for the infos builds no clips; the order matches
        // that of FightClipsFor().
        for (const ClipDef& d : Defs()) out.push_back({d.name, d.length, d.loop});
        return out;
    }();
    return infos;
}

const std::vector<eng::ClipPtr>& FightClipsFor(bool girl) {
    static const auto make = [](const CharacterRig& rig) {
        std::vector<eng::ClipPtr> clips;
        for (const ClipDef& d : Defs()) clips.push_back(Build(d, rig));
        return clips;
    };
    // Both lists are built on the first call, whichever figure is asked for, and live until the
    // program ends, so the returned references stay valid.
    static const std::vector<eng::ClipPtr> boy = make(BoyRig()), girlClips = make(GirlRig());
    return girl ? girlClips : boy;
}

}  // namespace ironpulse::art
