// The play camera frames the whole client, floor to the top of the exercise's reach and
// everything the figure covers over its loop (a push-up along the floor, arms swung out),
// between the top bar and the upgrade panel and inside the screen's width, on a phone, a
// tall phone and a tablet.
#include <gtest/gtest.h>

#include "art/character/FigurePose.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gym/CameraFraming.h"
#include "gym/CameraManager.h"

namespace {

using namespace ironpulse;
using eng::Vector3;

struct Rig {
    eng::World world;
    eng::GameObject* client = nullptr;
    eng::GameObject* camObject = nullptr;
    eng::Camera* cam = nullptr;
    CameraFraming* framing = nullptr;

    Rig(int winW, int winH) {
        const eng::CanvasSize canvas = eng::CanvasForWindow(winW, winH);
        world.screenWidth = canvas.width;
        world.screenHeight = canvas.height;
        eng::GameObject* rigObject = eng::GameObject::Create("CameraRig");
        auto* rig = rigObject->AddComponent<CameraManager>();
        eng::GameObject* play = eng::GameObject::Create("PosCamPlay", rigObject);
        play->transform.localPosition = {0, 1.35f, -3.9f};
        play->transform.localEulerAngles = {12, 0, 0};
        camObject = eng::GameObject::Create("Main Camera", rigObject);
        camObject->transform.localEulerAngles = {12, 0, 0};
        cam = camObject->AddComponent<eng::Camera>();
        rig->posCamPlay = play;
        framing = rigObject->AddComponent<CameraFraming>();
        framing->rig = rig;
        framing->camera = cam;
        client = eng::GameObject::Create("Client");
    }
    // Screen point as fractions of the screen, from the bottom left.
    Vector3 Screen(Vector3 world) const {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return {p.x / this->world.screenWidth, p.y / this->world.screenHeight, p.z};
    }
};

constexpr std::pair<int, int> kShapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};

TEST(CameraFraming, EveryExerciseFitsBetweenTheBars) {
    for (auto [w, h] : kShapes) {
        Rig r(w, h);
        float nearest = 1e9f, farthest = 0;
        for (const std::string& anim : ironpulse::art::KnownAnimations()) {
            const float reach = CameraFraming::ReachOf(anim);
            r.camObject->transform.localPosition = r.framing->FramingFor(reach);
            const float feet = r.Screen({0, 0, 0}).y, top = r.Screen({0, reach, 0}).y;
            EXPECT_GE(feet, r.framing->bandBottom()) << anim;
            EXPECT_LE(top, r.framing->bandTop()) << anim;
            EXPECT_GT(top - feet, 0.8f * (r.framing->bandTop() - r.framing->bandBottom())) << anim << ": framed too small";
            nearest = std::min(nearest, -r.camObject->transform.localPosition.z);
            farthest = std::max(farthest, -r.camObject->transform.localPosition.z);
        }
        EXPECT_GT(farthest, nearest * 1.2f);  // the bar exercises step back
    }
}

// The figure itself, posed at times the framing never sampled and turned as the exercises
// turn it: every joint (the head's top too) stays in the band and on the screen. The floor
// exercises keep the standing distance: they are not blown up to fill the band.
TEST(CameraFraming, TheWholeFigureStaysInViewAboveThePanelAtEveryShape) {
    const art::BodyDims dims = art::BodyDims::Make(1.75f, true, 0.5f, 0.5f);
    for (auto [w, h] : kShapes) {
        Rig r(w, h);
        const float standing = -r.framing->FramingFor(CameraFraming::ReachOf("Bicep_Curl")).z;
        for (const std::string& anim : ironpulse::art::KnownAnimations())
            for (float yaw : {0.f, 65.f, -15.f}) {
                SCOPED_TRACE(anim + " at " + std::to_string(w) + "x" + std::to_string(h) + ", turned " + std::to_string(yaw));
                r.client->transform.localEulerAngles = {0, yaw, 0};
                std::vector<Vector3> points;
                const CameraFraming::Box b = CameraFraming::ExtentOf(anim);
                for (int k = 0; k < 8; ++k)
                    points.push_back(r.client->transform.TransformPoint(
                        {k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z}));
                points.push_back({0, CameraFraming::ReachOf(anim) + 0.1f, 0});
                r.camObject->transform.localPosition = r.framing->FramingFor(points);
                EXPECT_GE(-r.camObject->transform.localPosition.z, standing * 0.999f) << "closer than a standing client";
                float lowest = 1, highest = 0;
                for (int i = 0; i < 37; ++i) {
                    const art::Skeleton s = art::PoseFor(anim, (static_cast<float>(i) + 0.31f) / 37, dims);
                    std::vector<Vector3> joints = {s.pelvis, s.chest, s.neck, s.head + Vector3{0, dims.headR * 1.4f, 0}};
                    for (int k = 0; k < 2; ++k)
                        for (Vector3 j : {s.shoulder[k], s.elbow[k], s.hand[k], s.hip[k], s.knee[k], s.ankle[k], s.toe[k]})
                            joints.push_back(j);
                    for (const Vector3& j : joints) {
                        const Vector3 p = r.Screen(r.client->transform.TransformPoint({-j.x, j.y, -j.z}));
                        lowest = std::min(lowest, p.y);
                        highest = std::max(highest, p.y);
                        EXPECT_GT(p.x, 0.01f);
                        EXPECT_LT(p.x, 0.99f);
                    }
                }
                EXPECT_GE(lowest, r.framing->bandBottom()) << "under the upgrade panel";
                EXPECT_LE(highest, r.framing->bandTop()) << "under the top bar";
            }
    }
}

}  // namespace
