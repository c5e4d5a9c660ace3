#include "gym/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "art/character/FigurePose.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/CameraManager.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/Tether.h"

namespace ironpulse {

namespace {

constexpr float kDesignHeight = 1920;
constexpr int kSamples = 24;  // poses read over one loop
constexpr float kClearance = 16;  // canvas units between a piece kept clear and the head

}  // namespace

float CameraFraming::bandBottom() const {
    const float h = std::max(1.f, eng::World::Get().screenHeight);
    return std::clamp(panelTop / h, 0.f, 0.9f);
}

float CameraFraming::bandTop() const {
    const float h = std::max(1.f, eng::World::Get().screenHeight);
    float depth = topBarDepth;
    for (const auto& g : keepBelow)
        if (g && g->activeInHierarchy())
            if (const auto* rt = g->GetComponent<eng::RectTransform>()) depth = std::max(depth, h - rt->WorldRect().yMin() + kClearance);
    return std::clamp(1 - depth / h, bandBottom() + 0.1f, 1.f);
}

float CameraFraming::ReachOf(std::string_view anim) {
    if (anim == "Pull_Up" || anim == "Leg_Raise") return 2.55f;  // hanging from the bar
    if (anim == "Box_Jump" || anim == "Jump_Squat" || anim == "Burpee") return 2.2f;
    if (anim == "Kettlebell_Press" || anim == "Arm_Circle" || anim == "Dumbbell_Raise") return 2.1f;
    return 1.95f;
}

CameraFraming::Box CameraFraming::ExtentOf(std::string_view anim) {
    static std::mutex lock;
    static std::map<std::string, Box, std::less<>> made;
    std::lock_guard<std::mutex> hold(lock);
    if (auto it = made.find(anim); it != made.end()) return it->second;
    // The largest body (the fat stage) of the taller client.
    const art::BodyDims dims = art::BodyDims::Make(1.75f, false, 1, 0);
    eng::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    auto take = [&](eng::Vector3 p, float r) {
        // The client's space is the poses' turned round: facing -z, the right hand at -x.
        p = {-p.x, p.y, -p.z};
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r), std::min(lo.z, p.z - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r), std::max(hi.z, p.z + r)};
    };
    for (int i = 0; i < kSamples; ++i) {
        const art::Skeleton s = art::PoseFor(anim, static_cast<float>(i) / kSamples, dims);
        take(s.pelvis, dims.pelvisR + dims.bellyR);
        take(s.chest, dims.chestR + dims.bellyR);
        take(s.neck, dims.neckR);
        take(s.head, dims.headR * 1.6f);  // hair and the big head round the head joint
        for (int k = 0; k < 2; ++k) {
            take(s.shoulder[k], dims.upperArmR * 2);
            take(s.elbow[k], dims.upperArmR * 1.5f);
            take(s.hand[k], dims.handR * 2);
            take(s.hip[k], dims.thighR * 1.5f);
            take(s.knee[k], dims.thighR * 1.2f);
            take(s.ankle[k], dims.shinR * 1.5f);
            take(s.toe[k], dims.footR * 1.5f);
        }
    }
    lo.y = std::min(lo.y, 0.f);
    return made.emplace(std::string(anim), Box{lo, hi}).first->second;
}

eng::Vector3 CameraFraming::FramingFor(float reach) const {
    const eng::Vector3 points[2] = {{0, -0.05f, 0}, {0, reach + 0.1f, 0}};
    return FramingFor(points);
}

eng::Vector3 CameraFraming::FramingFor(std::span<const eng::Vector3> points) const {
    const eng::Camera* cam = camera.get();
    const CameraManager* r = rig.get();
    if (!cam || !r || !r->posCamPlay || points.empty()) return {};
    const eng::Vector3 anchor = r->posCamPlay->transform.localPosition;
    const float pitch = r->posCamPlay->transform.localEulerAngles.x * eng::Mathf::Deg2Rad;
    const float t = std::tan(cam->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
    const float aspect = std::max(0.1f, cam->aspect());
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float bottom = bandBottom(), top = bandTop(), want = top - bottom;
    const float wantWide = 1 - 2 * sideMargin;
    // Where a point lands on the screen (fractions from the bottom left) for a camera at
    // height h, distance d in front of the client.
    struct Spread {
        float lo = 1e9f, hi = -1e9f, wide = 0;
    };
    auto spread = [&](float h, float d) {
        Spread s;
        for (const eng::Vector3& p : points) {
            const float dy = p.y - h, dz = p.z + d, dx = p.x - anchor.x;
            const float camY = dy * cp + dz * sp;
            const float camZ = std::max(0.05f, dz * cp - dy * sp);
            const float y = 0.5f + 0.5f * camY / (camZ * t);
            s.lo = std::min(s.lo, y);
            s.hi = std::max(s.hi, y);
            s.wide = std::max(s.wide, std::fabs(dx) / (camZ * t * aspect));
        }
        return s;
    };
    // The standing framing (floor to the usual reach) is the nearest the camera comes, so a
    // client lying on a mat is not blown up to fill the band; the lowest point sits on the
    // band's bottom.
    float h = std::max(anchor.y, 0.5f), d = std::max(-anchor.z, 1.f), nearest = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool standing = pass == 0;
        for (int i = 0; i < 80; ++i) {
            Spread s = spread(h, d);
            if (standing) {
                // The usual client: floor to 2.05 m on its axis, filling the band.
                const eng::Vector3 axis[2] = {{anchor.x, -0.05f, 0}, {anchor.x, 2.05f, 0}};
                s = {};
                for (const eng::Vector3& p : axis) {
                    const float dy = p.y - h, dz = p.z + d;
                    const float y = 0.5f + 0.5f * (dy * cp + dz * sp) / (std::max(0.05f, dz * cp - dy * sp) * t);
                    s.lo = std::min(s.lo, y);
                    s.hi = std::max(s.hi, y);
                }
            }
            const float need = std::max((s.hi - s.lo) / want, standing ? 0.f : s.wide / wantWide);
            const float nd = std::max(nearest, d * std::clamp(need, 0.8f, 1.25f));
            const float nh = h + (s.lo - bottom) * nd * 2 * t;
            const bool settled = std::fabs(nd - d) <= 1e-5f * d && std::fabs(nh - h) <= 1e-5f * std::max(1.f, std::fabs(h));
            d = nd;
            h = nh;
            if (settled) break;
        }
        if (standing) nearest = d;
    }
    return {anchor.x, h, -d};
}

std::vector<eng::Vector3> CameraFraming::ClientPoints() const {
    std::vector<eng::Vector3> out;
    const CameraManager* r = rig.get();
    const GameManager* gm = GameManager::Instance.get();
    const BaseCharacter* c = gm ? gm->baseCharacter.get() : nullptr;
    if (!r || !c) return out;
    const std::string anim = c->GetNameAnim();
    const Box b = ExtentOf(anim);
    const eng::Transform& client = c->transform();
    const eng::Transform& space = r->transform();
    for (int k = 0; k < 8; ++k) {
        const eng::Vector3 p{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
        out.push_back(space.InverseTransformPoint(client.TransformPoint(p)));
    }
    // Where a rope or band is tied: the post stays in view with the client.
    if (const Exercise* ex = c->exerciseCurent.get())
        for (const auto& tool : ex->_listTools)
            if (tool && tool->activeInHierarchy())
                for (const Tether* t : tool->GetComponentsInChildren<Tether>())
                    for (const Tether::Strand& s : t->strands) {
                        const eng::Vector3 tie = t->transform().TransformPoint(s.tie);
                        out.push_back(space.InverseTransformPoint(tie));
                        out.push_back(space.InverseTransformPoint({tie.x, 0, tie.z}));
                    }
    // What the exercise reaches above the figure (the bar it hangs from).
    const eng::Vector3 base = space.InverseTransformPoint(client.position());
    out.push_back({base.x, ReachOf(anim) + 0.1f, base.z});
    out.push_back({base.x, -0.05f, base.z});
    return out;
}

void CameraFraming::Update() {
    CameraManager* r = rig.get();
    if (!r || !r->posCamPlay) return;
    const std::vector<eng::Vector3> points = ClientPoints();
    if (points.empty()) return;
    const eng::Vector3 target = FramingFor(points);
    eng::Transform& anchor = r->posCamPlay->transform;
    const float k = 1 - std::exp(-followSpeed * eng::Time::unscaledDeltaTime());
    anchor.localPosition = eng::Vector3::Lerp(anchor.localPosition, target, k);
    // The camera rides along while it is at the play anchor (not zoomed in or on its way).
    if (eng::Camera* cam = camera.get(); cam && !r->isZoom && r->isZoomComplete)
        cam->transform().localPosition = anchor.localPosition;
}

}  // namespace ironpulse
