// The baked exercise clips: one for every animation name on both clients, keyed on the
// skeleton's bones, loops that close, events where the fight and the effects expect
// them, and the motion carried over (a squat goes down).
#include <gtest/gtest.h>

#include <cmath>

#include "art/character/CharacterRig.h"
#include "art/character/ExerciseClips.h"
#include "art/character/FigurePose.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace ironpulse::art;

TEST(ExerciseClips, EveryAnimationOnBothClientsLoopsOnTheSkeleton) {
    for (bool girl : {false, true}) {
        const auto& clips = ClipsFor(girl);
        // Equal counts cover the whole list of names, while the five names below are looked up one
        // by one.
        ASSERT_EQ(clips.size(), KnownAnimations().size());
        for (const char* name : {"Squad_fat", "Running_Idle", "Bicep_Curl", "Battle_Rope", "Burpee"}) {
            bool found = false;
            for (const auto& c : clips) found = found || c->name == name;
            EXPECT_TRUE(found) << name;
        }
        for (const auto& c : clips) {
            ASSERT_EQ(static_cast<int>(c->bones.size()), kBoneCount) << c->name;
            // Clip bones must stand in the order of Bones(), so that index b means the same bone
            // in a clip and in the skeleton table.
            for (int b = 0; b < kBoneCount; ++b) EXPECT_EQ(c->bones[static_cast<std::size_t>(b)], Bones()[static_cast<std::size_t>(b)].name);
            EXPECT_FLOAT_EQ(c->length, LoopLength(c->name));
            // Key times run from 0 to 1 whatever the length of the clip, which is held apart in
            // length.
            ASSERT_EQ(c->times.front(), 0.f);
            ASSERT_EQ(c->times.back(), 1.f);
            // Each key time has its own row of bone rotations. The first and last rows are
            // compared by the absolute dot because q and -q are the same rotation, and 0.9999
            // leaves room for about 1.6 degrees.
            ASSERT_EQ(c->rotations.size(), c->times.size());
            // The last key is the first again: no jump when the loop starts over.
            for (std::size_t b = 0; b < c->bones.size(); ++b)
                EXPECT_GT(std::fabs(eng::Quaternion::Dot(c->rotations.front()[b], c->rotations.back()[b])), 0.9999f)
                    << c->name << " " << c->bones[b];
            EXPECT_LT(eng::Vector3::Distance(c->rootPositions.front(), c->rootPositions.back()), 1e-3f) << c->name;
            ASSERT_FALSE(c->events.empty()) << c->name;
            // Events must lie strictly inside the loop, away from the seam where the last key
            // repeats the first.
            for (const auto& e : c->events) {
                EXPECT_GT(e.time, 0.f);
                EXPECT_LT(e.time, 1.f);
                EXPECT_EQ(e.name, c->name == "Running_Idle" ? "Step" : "Rep");
            }
        }
    }
}

// Played on the skeleton, every clip puts the limbs where its exercise pose has them.
TEST(ExerciseClips, LimbsFollowThePoses) {
    // Compares two routes to the same pose: the baked clip played through the bones, and PoseFor
    // evaluated directly at the same time with the dimensions of the same rig.
    for (bool girl : {false, true}) {
        const CharacterRig& rig = girl ? GirlRig() : BoyRig();
        eng::World w;
        eng::GameObject* root = eng::GameObject::Create("Character");
        BuildSkeleton(root, rig);
        auto* anim = root->AddComponent<eng::Animator>();
        auto* player = root->AddComponent<eng::SkeletalAnimation>();
        player->animator = anim;
        player->clips = ClipsFor(girl);
        // Searches the tree under root by name and gives the bone's current position, or the
        // origin when no object has that name.
        auto find = [&](const char* bone) {
            std::vector<eng::GameObject*> stack{root};
            while (!stack.empty()) {
                eng::GameObject* g = stack.back();
                stack.pop_back();
                if (g->name == bone) return g->transform.position();
                for (const auto& ch : g->children()) stack.push_back(ch.get());
            }
            return eng::Vector3{};
        };
        const BodyDims dims = PoseDims(rig);
        // Poses and skeleton face opposite ways, so the pose direction gets a half turn about y:
        // (1, 0, 0) becomes (-1, 0, 0). Normalizing leaves limb length out of the comparison.
        auto model = [](eng::Vector3 v) { return eng::Vector3{-v.x, v.y, -v.z}.normalized(); };
        for (const auto& clip : ClipsFor(girl))
            for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
                anim->Play(clip->name, -1, t);
                // Apply must come after Play and before find, which reads the bone transforms.
                player->Apply();
                const Skeleton s = PoseFor(clip->name, t, dims);
                struct Limb {
                    const char *from, *to;
                    eng::Vector3 posed;
                };
                // In the pose arrays index 0 goes with the _R bones and index 1 with the _L bones.
                const Limb limbs[] = {
                    {"UpperArm_R", "LowerArm_R", s.elbow[0] - s.shoulder[0]}, {"LowerArm_R", "Hand_R", s.hand[0] - s.elbow[0]},
                    {"UpperArm_L", "LowerArm_L", s.elbow[1] - s.shoulder[1]}, {"LowerArm_L", "Hand_L", s.hand[1] - s.elbow[1]},
                    {"UpperLeg_R", "LowerLeg_R", s.knee[0] - s.hip[0]},       {"LowerLeg_R", "Foot_R", s.ankle[0] - s.knee[0]},
                    {"UpperLeg_L", "LowerLeg_L", s.knee[1] - s.hip[1]},       {"LowerLeg_L", "Foot_L", s.ankle[1] - s.knee[1]},
                };
                // The dot of two unit vectors is the cosine of the angle between them, so a limb
                // may stray less than 4 degrees, a dot above about 0.9976.
                for (const Limb& l : limbs) {
                    const eng::Vector3 drawn = (find(l.to) - find(l.from)).normalized();
                    EXPECT_GT(eng::Vector3::Dot(drawn, model(l.posed)), std::cos(4 * eng::Mathf::Deg2Rad))
                        << clip->name << " at " << t << ": " << l.from;
                }
            }
    }
}

TEST(ExerciseClips, ASquatLowersTheHipsAndComesBackUp) {
    for (const auto& c : ClipsFor(false)) {
        if (c->name != "Squad") continue;
        eng::AnimationClip::Pose top, bottom;
        c->Sample(0, top);
        c->Sample(0.5f, bottom);
        // With hips at 0.90 in the rig, the top may lie between 0.84 and 0.96. The bottom, half
        // way through the loop, must then be more than 0.15 below that top.
        EXPECT_NEAR(top.root.y, BoyRig().At(Bone::Hips).y, 0.06f);
        EXPECT_LT(bottom.root.y, top.root.y - 0.15f);
        // Leaving here means the failure after the loop is reached only when no clip has the name.
        return;
    }
    FAIL() << "no Squad clip";
}

}  // namespace
