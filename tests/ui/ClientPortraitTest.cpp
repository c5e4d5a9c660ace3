// Every picture of a client is the 3D client: the tutorial's bubbles, the welcome and the
// choice's cards show a figure view of a copy of that client (head and shoulders), the copy
// active only while some portrait of it shows; at the very first start both clients wait in
// the room behind the welcome, and the picked one cheers.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "manage/CustomerDialog.h"
#include "scenes/hud/GymHud.h"
#include "ui/ClientPortrait.h"
#include "ui/TutorialManager.h"

#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;

class ClientPortraitTest : public testing_support::BuiltHudTest {
protected:
    ClientPortrait* PortraitAt(const std::string& path) const {
        GameObject* g = built.canvas->Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g ? g->GetComponent<ClientPortrait>() : nullptr;
    }
    // The copy a portrait's view shows (null when it shows nothing).
    static const GameObject* Shown(const ClientPortrait* p) {
        return p && p->view && p->view->camera ? p->view->camera->root.get() : nullptr;
    }
    static bool IsGirlCopy(const GameObject* g) { return g && g->name == "PortraitGirl"; }
};

TEST_F(ClientPortraitTest, TheChoiceCardsAndTheWelcomeShowTheClientsThemselvesOnlyWhileShown) {
    const std::string select = "Tutorial/TutWelcome/goTutSelectGender/Dialog/";
    ClientPortrait* boy = PortraitAt(select + "btnBoy/Portrait");
    ClientPortrait* girl = PortraitAt(select + "btnGirl/Portrait");
    ClientPortrait* welcome = PortraitAt("Tutorial/TutWelcome/goTutWelcome/Portrait");
    ASSERT_TRUE(boy && girl && welcome);
    EXPECT_EQ(Shown(boy), nullptr) << "nothing is made before it shows";

    Prefs::CharCurent(1);  // the girl speaks the welcome
    built.tutorial->ShowTutWelcome();
    w.Advance(0.6f);
    const GameObject* speaker = Shown(welcome);
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(IsGirlCopy(speaker));
    EXPECT_TRUE(speaker->activeInHierarchy());
    // Head and shoulders: the camera looks at the copy's face height, from in front.
    const eng::Camera* cam = welcome->view->camera.get();
    const eng::Vector3 eye = cam->transform().position() - speaker->transform.position();
    EXPECT_GT(eye.y, 1.2f);
    EXPECT_LT(eye.z, -1.f);

    built.tutorial->OnClickTutWelcome();
    w.Advance(1.f);  // the welcome slides away, the choice comes in
    ASSERT_NE(Shown(boy), nullptr);
    ASSERT_NE(Shown(girl), nullptr);
    EXPECT_FALSE(IsGirlCopy(Shown(boy)));
    EXPECT_TRUE(IsGirlCopy(Shown(girl)));
    EXPECT_EQ(Shown(girl), speaker) << "one copy of a client serves every portrait of them";

    // Gone with the choice: the copies stop costing frames.
    const GameObject* boyCopy = Shown(boy);
    built.tutorial->panelTutWelcome->SetActive(false);
    w.Step(testing_support::kFrame);
    EXPECT_FALSE(boyCopy->activeInHierarchy());
    EXPECT_FALSE(speaker->activeInHierarchy());
}

TEST_F(ClientPortraitTest, ABubbleShowsTheClientBeingTrained) {
    Prefs::CharCurent(0);
    built.tutorial->LoadTutorial(EnumGame::TypeTutorial::UpgradeSpeed);
    w.Advance(0.5f);
    const ClientPortrait* shown = nullptr;
    for (ClientPortrait* p : built.tutorial->panelTutorial->GetComponentsInChildren<ClientPortrait>())
        if (p->gameObject()->activeInHierarchy()) shown = p;
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(Shown(shown), nullptr);
    EXPECT_FALSE(IsGirlCopy(Shown(shown)));
}

TEST_F(ClientPortraitTest, BothClientsWaitInTheRoomAtTheFirstStartAndThePickedOneCheers) {
    WelcomeClients* waiting = built.tutorial->panelTutWelcome->GetComponent<WelcomeClients>();
    ASSERT_NE(waiting, nullptr);
    // A client already trains: the choice opened from the HUD brings nobody else in.
    built.tutorial->panelTutWelcome->SetActive(true);
    w.Step(testing_support::kFrame);
    EXPECT_EQ(waiting->figure(0), nullptr);
    built.tutorial->panelTutWelcome->SetActive(false);

    Prefs::FirtOpen(0);
    built.tutorial->ShowTutWelcome();
    w.Advance(0.6f);
    const GameObject* boy = waiting->figure(0);
    const GameObject* girl = waiting->figure(1);
    ASSERT_TRUE(boy && girl);
    EXPECT_TRUE(boy->activeInHierarchy() && girl->activeInHierarchy());
    EXPECT_EQ(boy->GetComponentInChildren<eng::Camera>(true), nullptr) << "seen by the room's camera";
    EXPECT_LT(boy->transform.position().x, girl->transform.position().x) << "the boy on the left, as on the cards";

    built.tutorial->OnClickTutWelcome();
    w.Advance(1.f);
    auto playing = [](const GameObject* g) { return g->GetComponent<eng::Animator>()->currentState(); };
    built.customerDialog->btnChooseCharClick(1);
    w.Step(testing_support::kFrame);
    EXPECT_EQ(playing(girl), "choose");
    EXPECT_EQ(playing(boy), "idle");
    built.customerDialog->btnChooseCharClick(0);
    w.Step(testing_support::kFrame);
    EXPECT_EQ(playing(boy), "choose");
    EXPECT_EQ(playing(girl), "idle");

    built.tutorial->panelTutWelcome->SetActive(false);
    w.Step(testing_support::kFrame);
    EXPECT_EQ(waiting->figure(0), nullptr);
}

}  // namespace
}  // namespace ironpulse
