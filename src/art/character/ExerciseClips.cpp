#include "art/character/ExerciseClips.h"

#include <array>
#include <cmath>

#include "art/character/CharacterRig.h"
#include "art/character/FigurePose.h"

namespace ironpulse::art {

namespace {

// Number of intervals, not of keys: the loop in Bake includes both ends, so a clip has 49 keys,
// from t = 0 to t = 1.
constexpr int kKeys = 48;

// Row-major 3x3 rotation.
struct Mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float at(int r, int c) const { return m[static_cast<std::size_t>(r * 3 + c)]; }
    Vector3 operator*(Vector3 v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
    }
    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float s = 0;
                for (int k = 0; k < 3; ++k) s += at(i, k) * o.at(k, j);
                r.m[static_cast<std::size_t>(i * 3 + j)] = s;
            }
        return r;
    }
    Mat3 T() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[static_cast<std::size_t>(i * 3 + j)] = at(j, i);
        return r;
    }
    static Mat3 Columns(Vector3 a, Vector3 b, Vector3 c) { return {{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}}; }
    // A turn of `deg` degrees about the unit `axis`.
    static Mat3 About(Vector3 k, float deg) {
        const float s = std::sin(deg * eng::Mathf::Deg2Rad), c = std::cos(deg * eng::Mathf::Deg2Rad), v = 1 - c;
        return {{c + k.x * k.x * v, k.x * k.y * v - k.z * s, k.x * k.z * v + k.y * s,
                 k.y * k.x * v + k.z * s, c + k.y * k.y * v, k.y * k.z * v - k.x * s,
                 k.z * k.x * v - k.y * s, k.z * k.y * v + k.x * s, c + k.z * k.z * v}};
    }
    // The shortest turn taking direction `from` onto `to`.
    static Mat3 Swing(Vector3 from, Vector3 to) {
        from = from.normalized();
        to = to.normalized();
        const Vector3 axis = Vector3::Cross(from, to);
        const float s = axis.magnitude(), c = Vector3::Dot(from, to);
        if (s < 1e-6f) return c > 0 ? Mat3{} : Mat3{{-1, 0, 0, 0, 1, 0, 0, 0, -1}};
        return About(axis / s, std::atan2(s, c) * eng::Mathf::Rad2Deg);
    }
    // Euler angles in the engine's order (the matrix is RotY * RotX * RotZ), degrees.
    Vector3 Euler() const {
        const float x = std::asin(std::clamp(-at(1, 2), -1.f, 1.f));
        const float y = std::atan2(at(0, 2), at(2, 2));
        const float z = std::atan2(at(1, 0), at(1, 1));
        return Vector3{x, y, z} * eng::Mathf::Rad2Deg;
    }
};

// Half of a local turn, taken through its euler angles: spines and necks share a bend.
Vector3 Half(const Mat3& local) { return local.Euler() * 0.5f; }
Mat3 FromEuler(Vector3 e) {
    const eng::Matrix4 m = eng::Matrix4::TRS({}, e, {1, 1, 1});
    return {{m.m[0], m.m[4], m.m[8], m.m[1], m.m[5], m.m[9], m.m[2], m.m[6], m.m[10]}};
}

// The poses face +z with their right hand at +x; the characters face -z.
Vector3 ToModel(Vector3 v) { return {-v.x, v.y, -v.z}; }
Mat3 FrameToModel(const Frame& f) {
    // `posed` holds where the pose's axes end up in model space, `rest` where they are for an
    // upright figure. Multiplying by the transpose, the inverse of a rotation, leaves only the
    // turn away from the bind pose: an untilted frame gives the identity.
    const Mat3 posed = Mat3::Columns(ToModel(f.right), ToModel(f.up), ToModel(f.fwd));
    const Mat3 rest = Mat3::Columns({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return posed * rest.T();
}

struct Event {
    const char* name;
    float time;
};

eng::ClipPtr Bake(const std::string& name, const CharacterRig& rig) {
    const float hipY = rig.At(Bone::Hips).y;
    const BodyDims dims = PoseDims(rig);
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = name;
    clip->length = LoopLength(name);
    for (const BoneInfo& b : Bones()) clip->bones.emplace_back(b.name);
    auto dir = [&](Bone a, Bone b) { return rig.At(b) - rig.At(a); };
    for (int key = 0; key <= kKeys; ++key) {
        const float t = static_cast<float>(key) / kKeys;
        const Skeleton s = PoseFor(name, t, dims);
        std::vector<Vector3> local(static_cast<std::size_t>(kBoneCount));
        std::array<Mat3, kBoneCount> global;
        auto set = [&](Bone b, const Mat3& parent, const Mat3& g) {
            global[static_cast<std::size_t>(BoneIndex(b))] = g;
            local[static_cast<std::size_t>(BoneIndex(b))] = (parent.T() * g).Euler();
        };
        const Mat3 hips = FrameToModel(s.pelvisFrame), torso = FrameToModel(s.torsoFrame), head = FrameToModel(s.headFrame);
        set(Bone::Hips, Mat3{}, hips);
        const Vector3 spineHalf = Half(hips.T() * torso);
        set(Bone::Spine, hips, hips * FromEuler(spineHalf));
        const Mat3& spine = global[static_cast<std::size_t>(BoneIndex(Bone::Spine))];
        set(Bone::Chest, spine, torso);
        const Vector3 neckHalf = Half(torso.T() * head);
        set(Bone::Neck, torso, torso * FromEuler(neckHalf));
        set(Bone::Head, global[static_cast<std::size_t>(BoneIndex(Bone::Neck))], head);
        // Limbs: each bone swung from where its parent carries it onto the posed direction.
        // A bone turns from its bind direction by way of a pivot direction it never points
        // opposite to (the plain shortest turn flips its axis as a limb passes through the
        // far side): arms and thighs pivot outwards (never across the body), forearms and
        // feet forwards, shins backwards (knees do not bend the other way).
        auto swing = [](const Mat3& parent, Vector3 bind, Vector3 posed, Vector3 pivot) {
            const Vector3 local = parent.T() * posed;
            return parent * (Mat3::Swing(pivot, local) * Mat3::Swing(bind, pivot));
        };
        auto limb = [&](Bone bone, Bone child, const Mat3& parent, Vector3 posed, Vector3 pivot) {
            const Mat3 g = swing(parent, dir(bone, child), posed, pivot);
            set(bone, parent, g);
            return g;
        };
        const Vector3 front{0, 0, -1}, back{0, 0, 1};
        for (int side = 0; side < 2; ++side) {
            const bool right = side == 0;
            const Bone ua = right ? Bone::UpperArm_R : Bone::UpperArm_L, la = right ? Bone::LowerArm_R : Bone::LowerArm_L,
                       hand = right ? Bone::Hand_R : Bone::Hand_L;
            const Bone ul = right ? Bone::UpperLeg_R : Bone::UpperLeg_L, ll = right ? Bone::LowerLeg_R : Bone::LowerLeg_L,
                       foot = right ? Bone::Foot_R : Bone::Foot_L;
            const Vector3 out{right ? -1.f : 1.f, 0, 0};
            const Mat3 gu = limb(ua, la, torso, ToModel(s.elbow[side] - s.shoulder[side]), out);
            // The hand turns about the forearm's own axis, half of the turn rolling the forearm
            // (as a real one does) and half at the wrist, so neither joint wrings the skin; the
            // two sides turn opposite ways about their forearms, mirror images of each other.
            const Vector3 twistAxis = dir(la, hand).normalized() * (right ? -1.f : 1.f);
            const Mat3 halfTurn = Mat3::About(twistAxis, s.palmTurn[side] * 0.5f);
            const Mat3 gl = swing(gu, dir(la, hand), ToModel(s.hand[side] - s.elbow[side]), front) * halfTurn;
            set(la, gu, gl);
            Mat3 gh = gl * halfTurn;
            if (const Vector3 bar = s.fistAlong[side]; bar.magnitude() > 0.5f) {
                // The fist bent at the wrist onto the bar: its axis along it, its palm on the side
                // the pose puts it (or the turned hand has it). A hand's own x is towards the palm
                // on the right, away from it on the left; its y runs back up the forearm.
                const Vector3 palmX{right ? 1.f : -1.f, 0, 0};
                const Vector3 palm = s.fistPalm[side].magnitude() > 0.5f ? ToModel(s.fistPalm[side]) : gh * palmX;
                const Frame f = FistFrame(ToModel(s.hand[side] - s.elbow[side]), ToModel(bar), palm);
                const Vector3 x = f.right * palmX.x;
                gh = Mat3::Columns(x, f.up, Vector3::Cross(x, f.up));
            }
            set(hand, gl, gh);
            const Mat3 gt = limb(ul, ll, hips, ToModel(s.knee[side] - s.hip[side]), out);
            const Mat3 gs = limb(ll, foot, gt, ToModel(s.ankle[side] - s.knee[side]), back);
            const Mat3 gf = swing(gs, Vector3{0, -0.25f, -1}, ToModel(s.toe[side] - s.ankle[side]), front);
            set(foot, gs, gf);
        }
        clip->times.push_back(t);
        std::vector<eng::Quaternion> keys;
        for (const Vector3& e : local) keys.push_back(eng::Quaternion::Euler(e));
        clip->rotations.push_back(std::move(keys));
        clip->rootPositions.push_back(ToModel(s.pelvis) * (hipY / dims.legLength()));
    }
    if (name == "Running_Idle") {
        clip->events = {{"Step", 0.25f}, {"Step", 0.75f}};
    } else {
        clip->events = {{"Rep", 0.5f}};
    }
    return clip;
}

}  // namespace

BodyDims PoseDims(const CharacterRig& rig) {
    // Legs as long as the rig's, and a body between the stages (arms clear of a round belly);
    // shoulders and arms where the rig has them, so that hands put on a bar in a pose close on
    // it on the skeleton too.
    BodyDims d = BodyDims::Make(1.75f * rig.At(Bone::Hips).y / 0.93f, rig.girl, 0.6f, 0.4f);
    const Vector3 shoulder = rig.At(Bone::UpperArm_L), elbow = rig.At(Bone::LowerArm_L), wrist = rig.At(Bone::Hand_L);
    d.upperArm = Vector3::Distance(shoulder, elbow);
    d.forearm = Vector3::Distance(elbow, wrist);
    d.shoulderHalf = shoulder.x;
    d.torso = shoulder.y - rig.At(Bone::Hips).y + kShoulderBelowChest;
    return d;
}

float LoopLength(std::string_view anim) {
    if (anim == "Running_Idle") return 0.7f;
    if (anim == "Mountain_Climber" || anim == "Battle_Rope") return 0.9f;
    if (anim == "Burpee") return 2.6f;
    if (anim == "Box_Jump") return 2.4f;
    if (anim == "Plank") return 2.2f;
    if (anim == "Squad_fat") return 2.0f;
    if (anim == "Arm_Circle" || anim == "Jump_Squat") return 1.4f;
    return 1.7f;
}

const std::vector<eng::ClipPtr>& ClipsFor(bool girl) {
    static const auto make = [](const CharacterRig& rig) {
        std::vector<eng::ClipPtr> clips;
        for (const std::string& name : KnownAnimations()) clips.push_back(Bake(name, rig));
        return clips;
    };
    // The first call bakes both clients, whichever one is asked for. Clips stand in the order of
    // KnownAnimations.
    static const std::vector<eng::ClipPtr> boy = make(BoyRig()), girlClips = make(GirlRig());
    return girl ? girlClips : boy;
}

}  // namespace ironpulse::art
