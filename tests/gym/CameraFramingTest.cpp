// The play camera frames the whole client, floor to the top of the exercise's reach,
// between the top bar and the upgrade panel, on a phone, a tablet and a tall phone.
#include <gtest/gtest.h>

#include "art/character/FigurePose.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "gym/CameraFraming.h"
#include "gym/CameraManager.h"

namespace {

using namespace ironpulse;
using eng::Vector3;

// Sets up a small camera rig at three portrait sizes, places the camera where CameraFraming asks
// for each known animation's reach, and projects the floor point and the reach point back to the
// screen. Dividing by the screen height turns pixels into the fractions that bandBottom and
// bandTop use, with y growing upwards. No frame is stepped, so the position holds only because the
// test writes it itself.
TEST(CameraFraming, EveryExerciseFitsBetweenTheBars) {
    for (auto [w, h] : {std::pair{1080.f, 1920.f}, std::pair{1440.f, 1920.f}, std::pair{1080.f, 2400.f}}) {
        eng::World world;
        world.screenWidth = w;
        world.screenHeight = h;
        eng::GameObject* rigObject = eng::GameObject::Create("CameraRig");
        auto* rig = rigObject->AddComponent<CameraManager>();
        eng::GameObject* play = eng::GameObject::Create("PosCamPlay", rigObject);
        play->transform.localPosition = {0, 1.35f, -3.9f};
        play->transform.localEulerAngles = {12, 0, 0};
        eng::GameObject* camObject = eng::GameObject::Create("Main Camera", rigObject);
        camObject->transform.localEulerAngles = {12, 0, 0};
        auto* cam = camObject->AddComponent<eng::Camera>();
        rig->posCamPlay = play;
        auto* framing = rigObject->AddComponent<CameraFraming>();
        framing->rig = rig;
        framing->camera = cam;

        float nearest = 1e9f, farthest = 0;
        for (const std::string& anim : ironpulse::art::KnownAnimations()) {
            const float reach = CameraFraming::ReachOf(anim);
            camObject->transform.localPosition = framing->FramingFor(reach);
            const float feet = cam->WorldToScreenPoint({0, 0, 0}).y / h, top = cam->WorldToScreenPoint({0, reach, 0}).y / h;
            EXPECT_GE(feet, framing->bandBottom) << anim;
            EXPECT_LE(top, framing->bandTop) << anim;
            // Staying inside the band would also pass with the camera far away, so the figure must
            // fill more than 80 percent of the band as well.
            EXPECT_GT(top - feet, 0.8f * (framing->bandTop - framing->bandBottom)) << anim << ": framed too small";
            // The camera stands at negative z, so the sign is flipped to get a distance.
            nearest = std::min(nearest, -camObject->transform.localPosition.z);
            farthest = std::max(farthest, -camObject->transform.localPosition.z);
        }
        EXPECT_GT(farthest, nearest * 1.2f);  // the bar exercises step back
    }
}

}  // namespace
