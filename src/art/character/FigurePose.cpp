/*
 * Turns an animation name, a time and a set of body measurements into a complete skeleton of joint
 * positions and direction frames. PoseFor wraps the time, finds the pose function in a static
 * table and hands it a fresh PoseBuilder, whose skeleton is the one state that the steps share. A
 * pose has to go from the pelvis to the spine and then to head, arms and legs, because each step
 * reads the joints and frames left by the one before and does not update those after it. Limbs are
 * set either by angles or by solving two bones towards a target, and a posture standing on its
 * feet is then dropped onto the floor.
 */
#include "art/character/FigurePose.h"

#include "art/character/CharacterRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>


namespace ironpulse::art {

namespace {

using eng::Mathf::Clamp01;
constexpr float kPi = eng::Mathf::PI;

Vector3 Normalized(Vector3 v) { return v.normalized(); }

// Builds a skeleton joint by joint; poses read like a coach's description.
class PoseBuilder {
public:
    // Starts from a plain standing figure, so that a pose function which leaves out the arms or
    // the head still ends with every joint placed.
    explicit PoseBuilder(const BodyDims& d) : d_(d) {
        Pelvis({0, d.legLength(), 0});
        Spine(0);
        Head();
        for (int s = 0; s < 2; ++s) {
            ArmFK(s, 4, 6, 8);
            LegFK(s, 0, 2, 0);
        }
    }

    const BodyDims& dims() const { return d_; }
    Skeleton& sk() { return s_; }

    // Pelvis position and its turn: yaw about up, pitch forward (+) / back (-), roll.
    void Pelvis(Vector3 p, float pitch = 0, float yaw = 0, float roll = 0) {
        // Moves just the pelvis and the hips. Chest, arms, knees and feet stay where they were, so
        // Spine and the leg calls have to follow whenever the pelvis changes.
        s_.pelvis = p;
        s_.pelvisFrame = Frame{}.Yawed(yaw).Pitched(pitch).Rolled(roll);
        for (int s = 0; s < 2; ++s)
            s_.hip[s] = p + s_.pelvisFrame.right * (kSide[s] * d_.hipHalf) - s_.pelvisFrame.up * 0.03f;
    }
    // Chest over the pelvis: bend forward (+), twist about the spine, lean sideways.
    void Spine(float bend, float twist = 0, float lean = 0) {
        // The angles add to the pelvis's own: a pelvis pitched 28 with a bend of 6 leaves the
        // torso 34 forward. Elbows and hands do not follow, so the arms are posed after the spine.
        SetTorso(s_.pelvisFrame.Pitched(bend).Yawed(twist).Rolled(lean));
    }
    // Torso pointing from the pelvis along `dir`, keeping the pelvis's sideways axis.
    void SpineAlong(Vector3 dir) {
        Frame f;
        f.up = Normalized(dir);
        // Sideways cross up gives forward. The sideways axis is then rebuilt from the other two,
        // so the frame stays square even when `dir` leans sideways. `dir` must not run along the
        // pelvis's sideways axis, where the cross product vanishes.
        f.fwd = Normalized(Vector3::Cross(s_.pelvisFrame.right, f.up));
        f.right = Normalized(Vector3::Cross(f.up, f.fwd));
        SetTorso(f);
    }
    void Head(float nod = 0, float turn = 0) {
        // Turn and nod are relative to the torso, so a head that should stay level while the body
        // leans needs a nod the other way.
        s_.headFrame = s_.torsoFrame.Yawed(turn).Pitched(nod);
        s_.neck = s_.chest + s_.torsoFrame.up * 0.03f;
        s_.head = s_.neck + s_.headFrame.up * (d_.neck + d_.headR);
    }
    // Arm: raise forward, raise sideways (out), bend the elbow forward; the forearm may
    // swing sideways on its own (forearmOut, default: with the upper arm).
    void ArmFK(int side, float forward, float out, float elbow, float forearmOut = 1e9f) {
        const float sx = kSide[side];
        // A heavy or broad body holds its arms away from the sides.
        const float clear = 14 * d_.fat + 7 * d_.muscle;
        // The extra clearance fades out as the arm is raised sideways. With fat 0.5 and muscle 0
        // it is 7 degrees: an arm at 30 gets half of it and ends at 33.5, one at 60 or more gets
        // none.
        out += clear * (1 - std::min(1.f, std::fabs(out) / 60.f));
        forward += 8 * d_.fat;
        // The arm starts straight down in torso space, is raised forward and then swung out about
        // the forward axis. An arm raised a full 90 forward lies on that axis, so `out` hardly
        // moves it there.
        const Vector3 upper = RotZ(RotX({0, -1, 0}, -forward), sx * out);
        // The huge default stands for "not given": the forearm then takes the upper arm's widened
        // angle. A given angle gets half the clearance, without the fade.
        const float fo = forearmOut > 1e8f ? out : forearmOut + clear * 0.5f;
        // Both forearm angles are measured from straight down, not from the upper arm: forward 14
        // with elbow 136 points the forearm 150 degrees round, most of the way up.
        const Vector3 lower = RotZ(RotX({0, -1, 0}, -(forward + elbow)), sx * fo);
        s_.elbow[side] = s_.shoulder[side] + s_.torsoFrame.Apply(upper) * d_.upperArm;
        s_.hand[side] = s_.elbow[side] + s_.torsoFrame.Apply(lower) * d_.forearm;
        HandFrame(side);
    }
    // Both hands turn about their forearms to hold what they hold (Skeleton::palmTurn).
    void TurnPalms(float degrees) { s_.palmTurn[0] = s_.palmTurn[1] = degrees; }
    // Both fists round one bar running side to side (the figure's x).
    void HoldBar() { s_.fistAlong[0] = s_.fistAlong[1] = {1, 0, 0}; }
    // One fist round a bar through `bar` running along `along` (side to side unless told), the
    // palm towards `palm`:
    // the arm reaches so that the fist's axis, not the wrist, lies on the bar. The fist lies
    // past the wrist along the forearm (bent at the wrist to be square to the bar) and out on
    // the palm's side.
    void FistOnBar(int side, Vector3 bar, Vector3 pole, Vector3 palm, Vector3 along = {1, 0, 0}) {
        s_.fistAlong[side] = along;
        s_.fistPalm[side] = palm;
        // First guess: the wrist straight below the bar and back from it on the side away from the
        // palm, as in a hang. The passes below correct it for other arm directions.
        Vector3 wrist = bar - palm * kFistPalm + Vector3{0, -kFistDrop, 0};
        // The wrist's offset from the bar depends on the forearm's direction, and that direction
        // depends on the wrist. Solving the arm and measuring the fist again, five times over,
        // closes in on a position that fits both.
        for (int i = 0; i < 5; ++i) {
            ArmIK(side, wrist, pole);
            const Frame f = FistFrame(s_.hand[side] - s_.elbow[side], along, palm);
            wrist = bar + f.up * kFistDrop - f.right * kFistPalm;
        }
        // The last pass moved the wrist target after solving, so the arm is solved once more to
        // use it.
        ArmIK(side, wrist, pole);
    }
    // A plate held at its rim, its middle at `centre` and its face towards `face`: each fist
    // closes round the rim bar at its own side (the torso's), the palms facing each other, the
    // elbows out towards `pole` on their sides.
    void PlateAtRim(Vector3 centre, Vector3 face, Vector3 pole) {
        // Works from the torso as it stands now, so the spine has to be posed first. For a plate
        // facing forward from an upright chest the gripped rim runs straight up, since forward
        // cross sideways is up.
        const Vector3 across = s_.torsoFrame.right;
        const Vector3 rim = Normalized(Vector3::Cross(face, across));
        for (int s = 0; s < 2; ++s)
            FistOnBar(s, centre + across * (kSide[s] * kPlateGripHalf), across * kSide[s] + pole, across * -kSide[s], rim);
    }
    void ArmIK(int side, Vector3 target, Vector3 pole) {
        // `pole` is a direction the elbow bends towards, not a point. A target out of reach leaves
        // the hand short of it on the same line, so the hand may end elsewhere than asked.
        TwoBone(s_.shoulder[side], target, d_.upperArm, d_.forearm, pole, s_.elbow[side], s_.hand[side]);
        HandFrame(side);
    }
    // Leg: flex the hip forward, open it sideways, bend the knee back. Feet flat on the
    // floor unless `footAlongShin` (lying, hanging, on tiptoe).
    void LegFK(int side, float flex, float out, float knee, bool footAlongShin = false, float footPitch = 0) {
        const float sx = kSide[side];
        const Vector3 thigh = RotZ(RotX({0, -1, 0}, -flex), sx * out);
        // The knee angle is taken off the flex, so flex 2 with knee 4 puts the thigh 2 degrees
        // ahead of the hip line and the shin 2 behind it.
        const Vector3 shin = RotZ(RotX({0, -1, 0}, -(flex - knee)), sx * out);
        s_.knee[side] = s_.hip[side] + s_.pelvisFrame.Apply(thigh) * d_.thigh;
        s_.ankle[side] = s_.knee[side] + s_.pelvisFrame.Apply(shin) * d_.shin;
        Foot(side, footAlongShin, footPitch);
    }
    void LegIK(int side, Vector3 ankle, Vector3 pole, bool footAlongShin = false, float footPitch = 0) {
        TwoBone(s_.hip[side], ankle, d_.thigh, d_.shin, pole, s_.knee[side], s_.ankle[side]);
        Foot(side, footAlongShin, footPitch);
    }
    // Moves the whole figure so the lowest foot touches y = floor.
    void Ground(float floor = 0) {
        // Looks at soles and toes alone; hands, knees and back do not count. Poses resting on a
        // bench, a mat or the hands therefore set their own height.
        float low = 1e9f;
        for (int s = 0; s < 2; ++s) {
            low = std::min(low, s_.ankle[s].y - d_.ankleH);
            low = std::min(low, s_.toe[s].y - d_.footR * 0.5f);
        }
        Shift({0, floor - low, 0});
    }
    // Frames are directions and need no shift. Hands or feet already solved to a fixed target move
    // off it, so shift before calling ArmIK or LegIK.
    void Shift(Vector3 o) {
        for (Vector3* p : Points()) *p += o;
    }
    // Has to list every joint position in the skeleton: one left out would stay behind when the
    // figure is shifted. The pointers lead into this builder and are good only while it lives.
    std::vector<Vector3*> Points() {
        std::vector<Vector3*> v{&s_.pelvis, &s_.chest, &s_.neck, &s_.head};
        for (int s = 0; s < 2; ++s)
            for (Vector3* p : {&s_.shoulder[s], &s_.elbow[s], &s_.hand[s], &s_.hip[s], &s_.knee[s], &s_.ankle[s],
                               &s_.toe[s]})
                v.push_back(p);
        return v;
    }

private:
    void SetTorso(const Frame& f) {
        s_.torsoFrame = f;
        s_.chest = s_.pelvis + f.up * d_.torso;
        for (int s = 0; s < 2; ++s)
            s_.shoulder[s] = s_.chest + f.right * (kSide[s] * d_.shoulderHalf) - f.up * kShoulderBelowChest;
        // Carries neck and head along with the chest, but with nod and turn back at zero. A pose
        // that wants a nod calls Head after its last Spine.
        Head();
    }
    void HandFrame(int side) {
        // The frame's up runs from elbow to hand. Its right is the torso's right with the part
        // along the forearm taken out; for an arm stretched straight out sideways nothing is left
        // of that, so the torso's forward stands in.
        Frame f;
        f.up = Normalized(s_.hand[side] - s_.elbow[side]);
        Vector3 r = s_.torsoFrame.right - f.up * Vector3::Dot(s_.torsoFrame.right, f.up);
        if (r.magnitude() < 1e-3f) r = s_.torsoFrame.fwd;
        f.right = Normalized(r);
        f.fwd = Normalized(Vector3::Cross(f.right, f.up));
        s_.handFrame[side] = f;
    }
    void Foot(int side, bool alongShin, float pitch) {
        Vector3 dir;
        if (alongShin) {
            const Vector3 shin = Normalized(s_.ankle[side] - s_.knee[side]);
            Vector3 f = s_.pelvisFrame.fwd - shin * Vector3::Dot(s_.pelvisFrame.fwd, shin);
            if (f.magnitude() < 1e-3f) f = s_.pelvisFrame.up * -1.f;
            dir = Normalized(f);
            // Pitch swings the toes from square to the shin towards its line. At 70, as in the
            // face-down poses, the foot is 0.34 across the shin and 0.94 along it, almost pointed.
            if (pitch != 0) dir = Normalized(dir * std::cos(pitch * kDeg) + shin * std::sin(pitch * kDeg));
        } else {
            Vector3 f{s_.pelvisFrame.fwd.x, 0, s_.pelvisFrame.fwd.z};
            if (f.magnitude() < 1e-3f) f = {s_.pelvisFrame.up.x, 0, s_.pelvisFrame.up.z};
            dir = Normalized(f);
            if (pitch != 0) dir = Normalized(dir * std::cos(pitch * kDeg) + Vector3{0, -1, 0} * std::sin(pitch * kDeg));
        }
        // A flat foot drops its toe by 0.6 of the ankle height. With the ankle at 0.07 the toe is
        // at 0.028, and after Ground takes off half of a 0.042 foot radius it is still 0.007 up,
        // so the sole decides the contact.
        s_.toe[side] = s_.ankle[side] + dir * d_.foot + Vector3{0, -d_.ankleH * 0.6f, 0} * (alongShin ? 0.f : 1.f);
    }
    // Places the middle and end joints of a two-bone limb rooted at `a`. Both bones keep their
    // lengths whatever the target, and the middle joint bends to the side `pole` points to.
    static void TwoBone(Vector3 a, Vector3 target, float l1, float l2, Vector3 pole, Vector3& mid, Vector3& end) {
        Vector3 dt = target - a;
        float dist = dt.magnitude();
        // A target right on the root gives no direction, so the limb is taken to point down.
        const Vector3 dir = dist > 1e-5f ? dt / dist : Vector3{0, -1, 0};
        // Keeps the distance within what the bones can span, short of fully straight or fully
        // folded. Arm bones of 0.29 and 0.26 allow 0.031 to 0.549; the margin keeps the division
        // below away from zero.
        dist = std::clamp(dist, std::fabs(l1 - l2) + 1e-3f, l1 + l2 - 1e-3f);
        // Law of cosines: how far along the line to the target the middle joint lies, and then how
        // far off it. Bones 0.29 and 0.26 with a distance of 0.4 give about 0.22 along and 0.19
        // out.
        const float along = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
        const float h = std::sqrt(std::max(0.f, l1 * l1 - along * along));
        // Only the part of the pole square to the limb's line matters, so poles need not be exact
        // or unit length. A pole along the line gives no side, and a fixed axis is used to pick
        // one.
        Vector3 p = pole - dir * Vector3::Dot(pole, dir);
        if (p.magnitude() < 1e-4f) p = Vector3::Cross(dir, {1, 0, 0});
        p = Normalized(p);
        mid = a + dir * along + p * h;
        end = a + dir * dist;
    }

    const BodyDims& d_;
    Skeleton s_;
};

// Blends joint positions in straight lines, so bones can come out a little short midway between
// two very different poses. Keys should lie close enough together for that not to show.
Skeleton Lerp(const Skeleton& a, const Skeleton& b, float t) {
    Skeleton r = a;
    auto L = [t](Vector3 x, Vector3 y) { return Vector3::Lerp(x, y, t); };
    auto LF = [&](const Frame& x, const Frame& y) {
        Frame f;
        f.up = Normalized(L(x.up, y.up));
        f.fwd = Normalized(L(x.fwd, y.fwd));
        // Rebuilt from the blended up and forward rather than blended itself, so it is square to
        // both.
        f.right = Normalized(Vector3::Cross(f.up, f.fwd));
        return f;
    };
    r.pelvis = L(a.pelvis, b.pelvis);
    r.chest = L(a.chest, b.chest);
    r.neck = L(a.neck, b.neck);
    r.head = L(a.head, b.head);
    for (int s = 0; s < 2; ++s) {
        r.shoulder[s] = L(a.shoulder[s], b.shoulder[s]);
        r.elbow[s] = L(a.elbow[s], b.elbow[s]);
        r.hand[s] = L(a.hand[s], b.hand[s]);
        r.hip[s] = L(a.hip[s], b.hip[s]);
        r.knee[s] = L(a.knee[s], b.knee[s]);
        r.ankle[s] = L(a.ankle[s], b.ankle[s]);
        r.toe[s] = L(a.toe[s], b.toe[s]);
        r.handFrame[s] = LF(a.handFrame[s], b.handFrame[s]);
        r.palmTurn[s] = a.palmTurn[s] + (b.palmTurn[s] - a.palmTurn[s]) * t;
        // Grip directions switch over whole at the halfway point, since a mix of two opposite
        // directions would point nowhere.
        r.fistAlong[s] = t < 0.5f ? a.fistAlong[s] : b.fistAlong[s];
        r.fistPalm[s] = t < 0.5f ? a.fistPalm[s] : b.fistPalm[s];
    }
    r.pelvisFrame = LF(a.pelvisFrame, b.pelvisFrame);
    r.torsoFrame = LF(a.torsoFrame, b.torsoFrame);
    r.headFrame = LF(a.headFrame, b.headFrame);
    return r;
}

// ---------------------------------------------------------------- shared postures

void Stand(PoseBuilder& b, float knee = 4, float stance = 3) {
    const BodyDims& d = b.dims();
    b.Pelvis({0, d.legLength(), 0});
    b.Spine(2);
    // Half the knee angle goes into the hip, so thigh and shin lean equally far either way and the
    // ankle stays nearly under the hip.
    for (int s = 0; s < 2; ++s) b.LegFK(s, knee * 0.5f, stance, knee);
    b.Ground();
}

// Squat of depth 0..1 (1: thighs level with the floor).
void Squat(PoseBuilder& b, float depth, float stance = 10, float lean = 1) {
    const BodyDims& d = b.dims();
    // Pelvis and spine lean together: depth 1 with lean 1 gives 28 + 6 = 34 degrees. The hip
    // height is left at standing, as the legs fold first and Ground then lowers the whole figure
    // by what they gave up.
    b.Pelvis({0, d.legLength(), 0}, 28 * depth * lean);
    b.Spine(6 * depth * lean);
    for (int s = 0; s < 2; ++s) b.LegFK(s, 100 * depth - 28 * depth * lean + 3, stance + 6 * depth, 118 * depth + 4);
    b.Ground();
}

// Straight body face down, shoulders `shoulderH` above the floor, toes at z = toeZ.
void FaceDownLine(PoseBuilder& b, float shoulderH, float toeZ = -0.95f, float hips = 0) {
    const BodyDims& d = b.dims();
    const float len = d.legLength() + d.torso - 0.03f;
    // Height over length is the sine of the body's slope, limited so that asin stays in range.
    // With a length of 1.4, shoulders at 0.56 and ankles at 0.07 it is 0.35, a slope of about 20
    // degrees, hence a pitch near 70.
    const float rise = std::clamp((shoulderH - d.ankleH) / len, -0.9f, 0.9f);
    const float pitch = 90 - std::asin(rise) / kDeg;
    b.Pelvis({0, 0, 0}, pitch);
    b.Spine(-hips);
    for (int s = 0; s < 2; ++s) b.LegFK(s, hips, 3, 0, true, 70);
    Skeleton& k = b.sk();
    const float lowToe = std::min(k.toe[0].y, k.toe[1].y);
    // Built round the origin first and then moved so that the toes land on the floor at `toeZ`.
    // The arms are moved along but not posed, so callers place the hands afterwards from the
    // shifted shoulders.
    b.Shift({0, d.footR * 0.4f - lowToe, toeZ - k.toe[0].z});
}

// ---------------------------------------------------------------- the animations

using PoseFn = std::function<void(PoseBuilder&, float)>;

void RunningIdle(PoseBuilder& b, float p) {
    const float w = Wave(p * 2);
    Stand(b, 6);
    const BodyDims& d = b.dims();
    for (int s = 0; s < 2; ++s) {
        // The wave's sign picks the leg: one side lifts while it is positive, the other while it
        // is negative, so both feet are never lifted at once.
        const float lift = std::max(0.f, s == 0 ? w : -w);
        b.LegFK(s, 8 + 38 * lift, 3, 10 + 70 * lift, false, 20 * lift);
    }
    b.Ground();
    // The bounce has to come after Ground, which would cancel it. The arms below swing against the
    // leg on their own side.
    b.Shift({0, 0.03f * std::fabs(w), 0});
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 10 + 28 * (s == 0 ? -w : w), 10, 80);
    (void)d;
}

// The fallback of PoseFor for a name that is not in the table; it has no entry there itself.
void StandIdle(PoseBuilder& b, float p) {
    Stand(b);
    b.Shift({0, 0.008f * Wave(p), 0});
}

// The weight gallery's figures: standing at ease, and showing off when picked.
void GalleryIdle(PoseBuilder& b, float p) {
    Stand(b);
    b.Shift({0, 0.01f * Wave(p), 0});
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 6 + 8 * Wave(p), 8, 12 + 10 * Wave(p));
}

void GalleryChoose(PoseBuilder& b, float p) {
    Stand(b, 4, 8);
    const float pump = Wave(p * 2);
    // The upper arms are held out almost level at 82, while the forearms go their own way at 150
    // from straight down, so the fists stand up beside the head and pump by 18.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 5, 82, 5, 150 + 18 * pump);
    b.Shift({0, 0.015f * pump, 0});
}

void BicepCurl(PoseBuilder& b, float p) {
    Stand(b);
    b.TurnPalms(90);  // underhand: the palms come up with the weights
    b.Spine(2, 4 * Wave(p));
    // The elbow comes a little forward as the weight rises, so it ends in front of the shoulder.
    for (int s = 0; s < 2; ++s) {
        // The second arm runs half a cycle behind the first, so the two curls alternate.
        const float a = Pulse(p + 0.5f * static_cast<float>(s));
        b.ArmFK(s, 8 + 16 * a, 15, 10 + 112 * a);
    }
    b.Head(-4 * Pulse(p));
}

void HammerCurl(PoseBuilder& b, float p) {
    Stand(b);
    const float a = Pulse(p);
    b.Spine(3 + 3 * a);
    // The forearm's sideways angle goes from 6 out to 28 inward, which brings the weights across
    // the front of the body while the upper arms keep still.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 6, 6, 12 + 112 * a, 6 - 34 * a);
    b.Head(5 * a);
}

void BarbellCurl(PoseBuilder& b, float p) {
    const float a = Pulse(p);
    Stand(b, 8, 6);
    b.TurnPalms(90);  // underhand
    // Records the direction of the grip and nothing more. The hands stay level on one bar because
    // both arms get the same angles and the torso has no twist or sideways lean.
    b.HoldBar();
    b.Spine(-6 * a);
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 6 + 8 * a, 13, 8 + 128 * a);
}

void ArmCircle(PoseBuilder& b, float p) {
    Stand(b, 4, 8);
    const float ang = p * 2 * kPi;
    // Raise follows the sine and spread the cosine, so each hand draws one round per cycle. The
    // spread stays between 66 and 98, beyond the 60 where body clearance ends.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 18 * std::sin(ang), 82 + 16 * std::cos(ang), 6);
    b.Shift({0, 0.01f * std::sin(ang * 2), 0});
}

void DumbbellRaise(PoseBuilder& b, float p) {
    const float a = Pulse(p);
    Stand(b, 8, 6);
    b.Spine(4);
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 12, 10 + 80 * a, 18);
    b.Head(-3 * a);
}

void KettlebellPress(PoseBuilder& b, float p) {
    b.TurnPalms(90);  // the palms face the front at the top
    const float a = Pulse(p);
    Stand(b, 10 - 6 * a, 8);
    // The forearm stays close to upright, 168 to 176, while the upper arm climbs from 38 to 170.
    // That moves the weight up without tipping it.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 12 * (1 - a), 38 + 132 * a, 0, 168 + 8 * a);
    b.Head(-8 * a);
}

void SquadPose(PoseBuilder& b, float p) {
    b.TurnPalms(90);  // arms out in front, the fists face each other
    const float a = Smooth01(Pulse(p) * 1.08f);
    Squat(b, a, 12);
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 84 - 34 * a, 12, 8);
    b.Head(-10 * a);
}

void SquadFat(PoseBuilder& b, float p) {
    b.TurnPalms(60);  // the fists face each other
    const float a = Pulse(p);
    Squat(b, 0.5f * a, 14, 0.7f);
    // A wobbly, effortful half squat.
    b.Pelvis(b.sk().pelvis, 20 * a * 0.5f, 0, 4 * Wave(p * 2) * a);
    // The new pelvis turn moved the hips, so spine, legs and floor contact are all set again over
    // the values from Squat. Squat is still needed for the pelvis position that the turn starts
    // from.
    b.Spine(4 * a, 0, -3 * Wave(p * 2) * a);
    for (int s = 0; s < 2; ++s) b.LegFK(s, 50 * a - 10 * a + 3, 16, 62 * a + 4);
    b.Ground();
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 52 + 8 * Wave(p * 2 + static_cast<float>(s) * 0.5f), 22, 20);
    b.Head(6 * a);
}

void BarbellSquat(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    // With lean 1.25 the bottom of the squat, depth 0.95, tips the torso about 40 degrees: 33 from
    // the pelvis and 7 from the spine.
    Squat(b, 0.95f * a, 14, 1.25f);
    Skeleton& k = b.sk();
    const Frame& t = k.torsoFrame;
    // The bar lies across the upper back behind the neck, the fists round it wide, overhand.
    const Vector3 bar = k.chest + t.up * 0.06f - t.fwd * 0.13f;
    // The bar is worked out from the leaning torso, so it travels with the back. This has to
    // follow Squat, whose Ground still moves the chest.
    for (int s = 0; s < 2; ++s)
        b.FistOnBar(s, bar + t.right * (kSide[s] * 0.42f), Vector3{kSide[s] * 0.3f, -1, -0.4f}, t.fwd);
    b.Head(-12 * a);
}

void JumpSquat(PoseBuilder& b, float p) {
    // Down, explode up with the arms overhead, land soft.
    float depth = 0, air = 0, arms = 0;
    // Sinks until 0.4, drives up until 0.5, flies until 0.78 and then lands with a smaller dip.
    // Depth is 0 at take-off and at the end of the cycle, so flight and the next repetition begin
    // from standing.
    if (p < 0.4f) {
        depth = std::sin(p / 0.4f * kPi * 0.5f);
        arms = -depth;
    } else if (p < 0.5f) {
        depth = 1 - (p - 0.4f) / 0.1f;
        arms = -1 + 2.5f * (p - 0.4f) / 0.1f;
    } else if (p < 0.78f) {
        air = std::sin((p - 0.5f) / 0.28f * kPi);
        arms = 1.5f;
    } else {
        const float u = (p - 0.78f) / 0.22f;
        depth = 0.7f * std::sin(u * kPi);
        arms = 1.5f * (1 - u);
    }
    Squat(b, 0.85f * depth, 12);
    if (air > 0) {
        // Squat has already grounded the figure with flat feet. Legs with pointed toes reach
        // lower, so it is grounded again before the flight height is added.
        for (int s = 0; s < 2; ++s) b.LegFK(s, 6 * air, 6, 14 * air, true, 50);
        b.Ground();
        b.Shift({0, 0.38f * air, 0});
    }
    // Negative `arms` swings back and positive swings up: -1 gives -20 degrees behind the body,
    // 1.5 gives 185, straight overhead.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 20 + 110 * std::max(0.f, arms) - 40 * std::max(0.f, -arms), 14, 14);
}

void LungePose(PoseBuilder& b, float p) {
    const int lead = p < 0.5f ? 0 : 1;
    // Falls back to 0 at the middle and the end of the cycle, so the leading leg changes while the
    // figure is standing.
    const float a = std::sin(kPi * Frac(p * 2));
    const BodyDims& d = b.dims();
    b.Pelvis({0, d.legLength() - 0.36f * a, 0.12f * a});
    b.Spine(2);
    // The feet are solved to set places while the hips sink between them, so no Ground is needed.
    // At the bottom the leading ankle is at z 0.6, the trailing one at -0.4, and the hips have
    // dropped by 0.36.
    for (int s = 0; s < 2; ++s) {
        const float x = kSide[s] * (d.hipHalf + 0.02f);
        if (s == lead)
            b.LegIK(s, {x, d.ankleH, 0.1f + 0.5f * a}, {0, 0, 1});
        else
            b.LegIK(s, {x, d.ankleH + 0.06f * a, 0.02f - 0.42f * a}, {0, -0.3f, 1}, true, 65 * a);
    }
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 4, 7, 6);
    b.Head(-3 * a);
}

void StepUp(PoseBuilder& b, float p) {
    const int lead = p < 0.5f ? 0 : 1;
    const float a = std::sin(kPi * Frac(p * 2));
    const BodyDims& d = b.dims();
    b.Pelvis({0, d.legLength() - 0.12f + (kStepTop + 0.1f) * a, 0.08f + 0.22f * a}, 10 * (1 - a));
    b.Spine(4 * (1 - a));
    // The leading foot stays on the step for its whole half cycle. The other rises with the square
    // of `a`: at 0.5 it has made half its way forward but only a quarter of its climb.
    for (int s = 0; s < 2; ++s) {
        const float x = kSide[s] * (d.hipHalf + 0.02f);
        if (s == lead)
            b.LegIK(s, {x, kStepTop + d.ankleH, 0.36f}, {0, 0, 1});
        else
            b.LegIK(s, {x, d.ankleH + (kStepTop + 0.08f) * a * a, -0.08f + 0.42f * a}, {0, 0, 1}, a < 0.6f, 30 * a);
    }
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 6 + 14 * Wave(p * 2) * kSide[s], 8, 10);
}

void BoxJump(PoseBuilder& b, float p) {
    // Crouch, leap onto the box, stand tall, step back down.
    float crouch = 0, onBox = 0, hop = 0, arms = 0;
    // Crouches until 0.25, leaps until 0.45, settles on the box until 0.62, stands until 0.8 and
    // hops back down. `onBox` carries the figure both up and forward, so it has to return to 0 by
    // the end.
    if (p < 0.25f) {
        crouch = std::sin(p / 0.25f * kPi * 0.5f);
        arms = -crouch;
    } else if (p < 0.45f) {
        const float u = (p - 0.25f) / 0.2f;
        onBox = Smooth01(u);
        hop = std::sin(u * kPi);
        crouch = 1 - u;
        arms = 1.4f;
    } else if (p < 0.62f) {
        const float u = (p - 0.45f) / 0.17f;
        onBox = 1;
        crouch = 0.8f * std::sin(u * kPi);
        arms = 1.4f * (1 - u);
    } else if (p < 0.8f) {
        onBox = 1;
    } else {
        const float u = (p - 0.8f) / 0.2f;
        onBox = 1 - Smooth01(u);
        hop = 0.35f * std::sin(u * kPi);
    }
    Squat(b, 0.75f * crouch, 10);
    // Tucks the legs only in the higher part of a hop. The hop down peaks at 0.35, so its tuck is
    // slight, 14 degrees at the hip against 40 in the leap.
    if (hop > 0.2f)
        for (int s = 0; s < 2; ++s) b.LegFK(s, 40 * hop, 6, 80 * hop, true, 40);
    b.Ground();
    // Comes after Ground, which would otherwise put the feet back on the floor instead of the box.
    b.Shift({0, onBox * kBoxTop + 0.3f * hop, onBox * 0.62f});
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 15 + 100 * std::max(0.f, arms) - 45 * std::max(0.f, -arms), 10, 20);
}

// The chest's height when the figure hangs from the bar overhand (palms to the front) at its
// lowest, the hands `handX` out from the middle and the arms all but straight: the wrists hang
// under the bar and behind it by the fist's size.
float HangingChestY(const BodyDims& d, float handX) {
    const float reach = 0.985f * (d.upperArm + d.forearm), out = handX - d.shoulderHalf;
    // The arm is the long side of a right triangle whose other sides are the sideways spread and
    // the palm's offset; what remains is the vertical drop. An arm reach of 0.542 with hands 0.162
    // wider than the shoulders hangs about 0.52 before the palm's share. The limit at 0 covers
    // hands set wider than the arm reaches.
    return kPullBarHeight - kFistDrop - std::sqrt(std::max(0.f, reach * reach - out * out - kFistPalm * kFistPalm)) +
           kShoulderBelowChest;
}

void PullUp(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.1f);
    const BodyDims& d = b.dims();
    // The body is what moves: the chest is lifted by up to 0.42 while the fists stay solved to the
    // bar, so the elbows bend by themselves.
    const float chestY = HangingChestY(d, 0.34f) + 0.42f * a;
    b.Pelvis({0, chestY - d.torso, 0.02f}, -4);
    b.Spine(0);
    for (int s = 0; s < 2; ++s) {
        b.FistOnBar(s, {kSide[s] * 0.34f, kPullBarHeight, 0}, {kSide[s], -0.6f, 0.2f}, {0, 0, 1});
        b.LegFK(s, 18, 3, 62, true, 30);
    }
    b.Head(-10 * a);
}

void LegRaise(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    const BodyDims& d = b.dims();
    const float chestY = HangingChestY(d, 0.3f);
    // The back stays straight, hanging from the hands: the hips tilt the whole body.
    b.Pelvis({0, chestY - d.torso + 0.04f * a, 0.06f * a}, -2 * a);
    b.Spine(0);
    for (int s = 0; s < 2; ++s) {
        b.FistOnBar(s, {kSide[s] * 0.3f, kPullBarHeight, 0}, {kSide[s], 0, 0.3f}, {0, 0, 1});
        // At the top the thighs are 97 degrees forward and the shins 83, so the legs come up
        // nearly straight and level.
        b.LegFK(s, 95 * a + 2, 2, 8 + 6 * a, true, 20);
    }
}

void PushUp(PoseBuilder& b, float p) {
    const float a = Pulse(p);
    const BodyDims& d = b.dims();
    // Shoulder height over straight arms, less a little so that the elbows keep some bend. For a
    // height of 1.75 and a lean build it is about 0.55, and the push-up lowers that to 0.2.
    const float top = d.upperArm + d.forearm + d.handR * 0.5f - 0.02f;
    FaceDownLine(b, top - (top - 0.2f) * a);
    Skeleton& k = b.sk();
    for (int s = 0; s < 2; ++s) {
        const Vector3 sh = k.shoulder[s];
        b.ArmIK(s, {sh.x + kSide[s] * 0.08f, d.handR * 0.6f, sh.z + 0.02f}, {kSide[s] * 0.9f, 0.5f, -0.5f});
    }
    b.Head(-18);
}

void Plank(PoseBuilder& b, float p) {
    const BodyDims& d = b.dims();
    // Six whole tremors fit into a cycle, so the shake meets itself when the clip loops.
    const float shake = 0.004f * std::sin(p * 2 * kPi * 6);
    FaceDownLine(b, d.upperArm + 0.04f + shake, -1.0f, 6 * Pulse(p));
    Skeleton& k = b.sk();
    for (int s = 0; s < 2; ++s) {
        // Elbows and hands are put down directly, without the arm solver. The shoulder height
        // passed above, one upper arm plus 0.04, is what keeps the bone near its true length, and
        // the hand frame has to be written by hand too.
        k.elbow[s] = {k.shoulder[s].x * 0.9f, 0.05f, k.shoulder[s].z + 0.02f};
        k.hand[s] = k.elbow[s] + Vector3{-kSide[s] * 0.06f, 0, d.forearm * 0.95f};
        k.handFrame[s] = Frame{{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    }
    b.Head(-22);
}

void MountainClimber(PoseBuilder& b, float p) {
    const BodyDims& d = b.dims();
    const float top = d.upperArm + d.forearm + d.handR * 0.5f - 0.03f;
    FaceDownLine(b, top);
    Skeleton& k = b.sk();
    const float w = Wave(p);
    for (int s = 0; s < 2; ++s) {
        const float drive = std::max(0.f, s == 0 ? w : -w);
        // Replaces the straight legs of the line. No Ground follows, as the resting toes already
        // touch the floor and the driven foot must not shift the figure.
        b.LegFK(s, 95 * drive, 4, 115 * drive, true, 70 - 50 * drive);
        const Vector3 sh = k.shoulder[s];
        b.ArmIK(s, {sh.x + kSide[s] * 0.05f, d.handR * 0.6f, sh.z + 0.03f}, {kSide[s], 0.2f, -0.6f});
    }
    b.Head(-15);
}

void BenchPress(PoseBuilder& b, float p) {
    b.HoldBar();
    const float a = Smooth01(Pulse(p) * 1.05f);  // 0 arms locked out, 1 bar at the chest
    const BodyDims& d = b.dims();
    b.Pelvis({0, kBenchTop + d.pelvisR * 0.85f, 0.28f}, -90);
    b.Spine(0);
    b.Head(4);
    Skeleton& k = b.sk();
    const float chestTop = k.chest.y + d.chestR;
    // From 0.05 above the chest when lowered to nearly arm's length when locked out: bones adding
    // up to 0.55 give 0.48 above it. Measuring from the chest's surface keeps the bar clear of a
    // thick body.
    const float barY = chestTop + 0.05f + (d.upperArm + d.forearm - 0.12f) * (1 - a);
    for (int s = 0; s < 2; ++s) {
        b.ArmIK(s, {kSide[s] * 0.4f, barY, k.chest.z + 0.07f}, {kSide[s], -1, 0});
        b.LegIK(s, {kSide[s] * 0.32f, d.ankleH, 0.62f}, {kSide[s] * 0.4f, 1, 0.2f});
    }
}

void TricepDip(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    const BodyDims& d = b.dims();
    // The hips sink by 0.26 in front of the bench while hands and feet keep their targets, so
    // elbows and knees take up the movement.
    b.Pelvis({0, kBenchTop + 0.06f - 0.26f * a, 0.06f}, 4);
    b.Spine(-2);
    b.Head(4);
    for (int s = 0; s < 2; ++s) {
        b.ArmIK(s, {kSide[s] * 0.2f, kBenchTop + d.handR * 0.5f, -0.2f}, {0, 0.2f, -1});
        b.LegIK(s, {kSide[s] * 0.13f, d.ankleH, 0.78f}, {0, 1, 0.4f}, true, 30);
    }
}

void LegPress(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);  // 1: knees to the chest
    const BodyDims& d = b.dims();
    const Vector3 pelvis{0, 0.55f, 0};
    b.Pelvis(pelvis, -58);
    b.Spine(0);
    b.Head(30);
    const Vector3 sled = Vector3{0, 0.55f, 0.83f}.normalized();
    // The feet slide along one fixed line from the hips, from 0.97 of the leg's length down to
    // 0.55. Staying below 1 keeps the knees from locking straight.
    const float reach = (d.thigh + d.shin) * (0.97f - 0.42f * a);
    for (int s = 0; s < 2; ++s) {
        b.LegIK(s, pelvis + sled * reach + Vector3{kSide[s] * 0.14f, 0.08f, 0}, {0, 1, -0.3f}, true, 0);
        b.ArmIK(s, {kSide[s] * 0.3f, 0.5f, -0.08f}, {kSide[s], 0, -0.5f});
    }
}

// Lying on the back along the figure's z (head at -z), knees bent, feet flat.
void LieBack(PoseBuilder& b, float torsoUp, float kneeFeetZ = 0.42f) {
    const BodyDims& d = b.dims();
    b.Pelvis({0, kMatTop + d.pelvisR * 0.8f, 0}, -90);
    // The lift bends the spine alone. The pelvis stays flat on the mat, so the planted feet need
    // no correction as the torso rises.
    b.Spine(torsoUp);
    for (int s = 0; s < 2; ++s)
        b.LegIK(s, {kSide[s] * 0.13f, kMatTop + d.ankleH, kneeFeetZ}, {0, 1, 0.2f});
}

void SitUp(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    LieBack(b, 78 * a);
    Skeleton& k = b.sk();
    for (int s = 0; s < 2; ++s) {
        const Vector3 temple = k.head + k.headFrame.right * (kSide[s] * (b.dims().headR + 0.03f));
        // The pole is taken from the torso, so the elbows keep pointing out to the sides however
        // far the body has sat up.
        b.ArmIK(s, temple, k.torsoFrame.right * kSide[s] + k.torsoFrame.up * 0.2f);
    }
    b.Head(10 * a);
}

void Crunch(PoseBuilder& b, float p) {
    const float a = Pulse(p);
    LieBack(b, 32 * a, 0.38f);
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 30 + 25 * a, 6, 2);
    b.Head(14 * a);
}

void WeightedCrunch(PoseBuilder& b, float p) {
    const float a = Pulse(p);
    const BodyDims& d = b.dims();
    b.Pelvis({0, kMatTop + d.pelvisR * 0.8f, 0}, -90);
    b.Spine(26 * a);
    // With the pelvis on its back, flex 90 points the thighs straight up and knee 90 lays the
    // shins level, clear of the mat.
    for (int s = 0; s < 2; ++s) b.LegFK(s, 90, 3, 90, true, 10);
    b.Head(12 * a);
    // The plate pressed up over the chest on straight arms, flat to the torso.
    const Skeleton& k = b.sk();
    // Uses 0.88 of the arm's length so that the elbows stay soft, and adds the fist's size because
    // the rim lies past the wrist.
    const float reach = 0.88f * (d.upperArm + d.forearm) + kFistDrop;
    b.PlateAtRim(k.chest + k.torsoFrame.fwd * reach - k.torsoFrame.up * (0.06f - 0.05f * a), k.torsoFrame.fwd,
                 k.torsoFrame.up * -0.3f);
}

void GluteBridge(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    const BodyDims& d = b.dims();
    const Vector3 pelvis{0, kMatTop + d.pelvisR * 0.8f + 0.3f * a, 0};
    b.Pelvis(pelvis, -90 + 12 * a);
    const Vector3 upperBack{0, kMatTop + d.chestR * 0.7f, -d.torso * 0.97f};
    // The upper back is a fixed spot near the mat. Aiming the spine from the rising pelvis at that
    // spot keeps the shoulders down while the hips go up by 0.3.
    b.SpineAlong(upperBack - pelvis);
    b.Head(16 * a);
    Skeleton& k = b.sk();
    for (int s = 0; s < 2; ++s) {
        b.LegIK(s, {kSide[s] * 0.14f, kMatTop + d.ankleH, 0.44f}, {0, 1, 0.3f});
        b.ArmIK(s, {kSide[s] * 0.27f, kMatTop + d.handR * 0.5f, k.pelvis.z - 0.1f}, {kSide[s], 1, 0});
    }
}

void RussianTwist(PoseBuilder& b, float p) {
    const float w = Wave(p);
    const BodyDims& d = b.dims();
    b.Pelvis({0, kMatTop + d.pelvisR * 0.9f, 0}, -42);
    b.Spine(8, 38 * w);
    // Turns back 8 of the torso's 38 degrees, so the face follows the twist by 30.
    b.Head(10, -8 * w);
    Skeleton& k = b.sk();
    // Leaning back 42 puts the thighs 40 degrees above level and the shins hanging down from
    // there, which holds the feet off the mat at about hip height.
    for (int s = 0; s < 2; ++s) b.LegFK(s, 88, 5, 78, true, 10);
    // The plate held out in front of the stomach, its face to the body.
    b.PlateAtRim(k.chest + k.torsoFrame.fwd * 0.34f - k.torsoFrame.up * 0.16f, k.torsoFrame.fwd, k.torsoFrame.up * -1.f);
}

void BattleRope(PoseBuilder& b, float p) {
    b.TurnPalms(45);  // the ends held thumbs up, the fists facing each other
    Squat(b, 0.3f, 16);
    b.Spine(10);
    // Half a cycle between the arms sends one rope up as the other goes down.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 38 + 30 * Wave(p * 2 + 0.5f * static_cast<float>(s)), 14, 26);
    b.Shift({0, 0.012f * Wave(p * 4), 0});
}

void BandRow(PoseBuilder& b, float p) {
    const float a = Smooth01(Pulse(p) * 1.05f);
    Stand(b, 14, 8);
    b.Spine(8 - 10 * a);
    // What the upper arm loses the elbow gains, so the two add up to 90 throughout and the forearm
    // stays level while the elbow travels back past the ribs.
    for (int s = 0; s < 2; ++s) b.ArmFK(s, 84 - 92 * a, 8 + 10 * a, 6 + 92 * a);
    b.Head(-4 * a);
}

void Burpee(PoseBuilder& b, float p) {
    const BodyDims& d = b.dims();
    auto stand = [&] {
        PoseBuilder k(d);
        Stand(k);
        for (int s = 0; s < 2; ++s) k.ArmFK(s, 6, 8, 8);
        // The lambda returns a copy of the skeleton, which it needs to do because its builder ends
        // here. The other key poses work the same way.
        return k.sk();
    };
    auto crouch = [&] {
        PoseBuilder k(d);
        Squat(k, 0.95f, 12, 1.6f);
        Skeleton& sk = k.sk();
        for (int s = 0; s < 2; ++s)
            k.ArmIK(s, {kSide[s] * 0.2f, d.handR * 0.6f, sk.knee[s].z + 0.12f}, {kSide[s], 0, -1});
        return k.sk();
    };
    // `down` 0 holds the shoulders over nearly straight arms, 1 lowers them to 0.25. The toes stay
    // at the same z in both, so the push-up does not slide.
    auto plank = [&](float down) {
        PoseBuilder k(d);
        const float top = d.upperArm + d.forearm + d.handR * 0.5f - 0.03f;
        FaceDownLine(k, top - (top - 0.25f) * down, -0.75f);
        Skeleton& sk = k.sk();
        for (int s = 0; s < 2; ++s)
            k.ArmIK(s, {sk.shoulder[s].x + kSide[s] * 0.06f, d.handR * 0.6f, sk.shoulder[s].z},
                    {kSide[s], 0.4f, -0.5f});
        return k.sk();
    };
    auto air = [&] {
        PoseBuilder k(d);
        Stand(k);
        for (int s = 0; s < 2; ++s) {
            k.LegFK(s, 4, 5, 10, true, 50);
            k.ArmFK(s, 170, 18, 6);
        }
        k.Ground();
        k.Shift({0, 0.3f, 0});
        return k.sk();
    };
    struct Key { float t; Skeleton s; };
    const Skeleton st = stand(), cr = crouch(), pl = plank(0), pd = plank(1), ai = air();
    // Times must rise, because the search below takes the first span that holds `p`. The last key
    // repeats the first pose so that the clip loops, and the stand from 0.9 on is a short rest.
    const Key keys[] = {{0, st}, {0.14f, cr}, {0.28f, pl}, {0.38f, pd}, {0.48f, pl}, {0.62f, cr},
                        {0.78f, ai}, {0.9f, st}, {1.f, st}};
    for (std::size_t i = 0; i + 1 < std::size(keys); ++i) {
        if (p >= keys[i].t && p <= keys[i + 1].t) {
            // Position within the span: p = 0.21 between 0.14 and 0.28 gives 0.5. The lower limit
            // prevents a division by zero should two keys share a time.
            const float u = (p - keys[i].t) / std::max(keys[i + 1].t - keys[i].t, 1e-4f);
            b.sk() = Lerp(keys[i].s, keys[i + 1].s, Smooth01(u));
            return;
        }
    }
    b.sk() = st;
}

// Built on first use and shared from then on. The transparent comparison lets a string_view be
// looked up without making a string. An entry here is all a new pose needs to be listed,
// recognised and played.
const std::map<std::string, PoseFn, std::less<>>& Table() {
    static const std::map<std::string, PoseFn, std::less<>> t{
        {"Running_Idle", RunningIdle},
        {"idle", GalleryIdle},
        {"choose", GalleryChoose},
        {"Bicep_Curl", BicepCurl},
        {"Squad", SquadPose},
        {"Squad_fat", SquadFat},
        {"Sit_Up", SitUp},
        {"Hammer_Curl", HammerCurl},
        {"Lunge", LungePose},
        {"Push_Up", PushUp},
        {"Tricep_Dip", TricepDip},
        {"Leg_Press", LegPress},
        {"Bench_Press", BenchPress},
        {"Barbell_Curl", BarbellCurl},
        {"Box_Jump", BoxJump},
        {"Leg_Raise", LegRaise},
        {"Pull_Up", PullUp},
        {"Barbell_Squat", BarbellSquat},
        {"Weighted_Crunch", WeightedCrunch},
        {"Arm_Circle", ArmCircle},
        {"Crunch", Crunch},
        {"Dumbbell_Raise", DumbbellRaise},
        {"Plank", Plank},
        {"Band_Row", BandRow},
        {"Step_Up", StepUp},
        {"Mountain_Climber", MountainClimber},
        {"Kettlebell_Press", KettlebellPress},
        {"Glute_Bridge", GluteBridge},
        {"Russian_Twist", RussianTwist},
        {"Battle_Rope", BattleRope},
        {"Jump_Squat", JumpSquat},
        {"Burpee", Burpee},
    };
    return t;
}

}  // namespace

BodyDims BodyDims::Make(float height, bool female, float fat, float muscle) {
    BodyDims d;
    d.height = height;
    d.female = female;
    // Build values outside 0 to 1 are pulled back into range; the height is taken as given.
    d.fat = Clamp01(fat);
    d.muscle = Clamp01(muscle);
    // Every length scales with height, 1.75 being the size the numbers are written for: a height
    // of 1.4 gives 0.8 and a thigh of 0.352. Fat and muscle change widths and radii but no bone
    // length, so poses reach alike for all builds of one height.
    const float k = height / 1.75f;
    const float f = d.fat, m = d.muscle;
    d.thigh = 0.44f * k;
    d.shin = 0.42f * k;
    d.ankleH = 0.07f * k;
    d.foot = 0.2f * k;
    d.torso = 0.5f * k;
    d.neck = 0.05f * k;
    d.headR = (female ? 0.142f : 0.146f) * k;
    d.upperArm = 0.29f * k;
    d.forearm = 0.26f * k;
    d.shoulderHalf = ((female ? 0.145f : 0.178f) + 0.05f * m + 0.03f * f) * k;
    d.hipHalf = ((female ? 0.118f : 0.09f) + 0.035f * f) * k;
    d.chestR = ((female ? 0.125f : 0.135f) + 0.045f * m + 0.05f * f) * k;
    // Muscle trims the belly slightly while fat widens it: a man of 1.75 with fat 0.5 and no
    // muscle gets 0.115 + 0.06 = 0.175.
    d.bellyR = ((female ? 0.095f : 0.115f) + 0.12f * f - 0.01f * m) * k;
    d.waistR = ((female ? 0.088f : 0.105f) + 0.09f * f + 0.01f * m) * k;
    d.pelvisR = ((female ? 0.122f : 0.112f) + 0.045f * f) * k;
    d.upperArmR = ((female ? 0.038f : 0.04f) + 0.03f * f + 0.032f * m) * k;
    d.forearmR = ((female ? 0.032f : 0.034f) + 0.018f * f + 0.018f * m) * k;
    d.thighR = ((female ? 0.068f : 0.064f) + 0.045f * f + 0.03f * m) * k;
    d.shinR = ((female ? 0.046f : 0.045f) + 0.025f * f + 0.018f * m) * k;
    d.neckR = (0.042f + 0.03f * f + 0.025f * m) * k;
    d.handR = (0.042f + 0.006f * f + 0.006f * m) * k;
    d.footR = 0.042f * k;
    return d;
}

const std::vector<std::string>& KnownAnimations() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // The names come out in the map's sorted order, not in the order the table is written.
        for (const auto& [name, fn] : Table()) v.push_back(name);
        return v;
    }();
    return names;
}

// False for a name that PoseFor would still accept and show as the standing idle, so ask here
// first when the difference matters.
bool IsKnownAnimation(std::string_view name) { return Table().count(name) > 0; }

Skeleton PoseFor(std::string_view anim, float normalizedTime, const BodyDims& dims) {
    // A new builder for each call, so nothing carries over from an earlier pose and frames can be
    // asked for in any order.
    PoseBuilder b(dims);
    const float p = Frac(normalizedTime);
    const auto& t = Table();
    if (auto it = t.find(anim); it != t.end())
        it->second(b, p);
    else
        StandIdle(b, p);
    // Copied out of the builder, so the result does not depend on `dims` living on.
    return b.sk();
}

}  // namespace ironpulse::art
