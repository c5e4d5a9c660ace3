// Every picture of a client is the 3D client: the tutorial's bubbles, the welcome and the
// choice's cards show a figure view of a copy of that client (head and shoulders), the copy
// active only while some portrait of it shows; at the very first start both clients wait in
// the room behind the welcome, and the picked one cheers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/Wardrobe.h"
#include "manage/ChangeGear.h"
#include "manage/CustomerDialog.h"
#include "manage/Equipment.h"
#include "manage/ItemDatabase.h"
#include "scenes/GymCharacters.h"
#include "scenes/Scenes.h"
#include "support/GymTestSupport.h"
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
    ClientPortraitTest() = default;
    explicit ClientPortraitTest(const std::function<void()>& before) : BuiltHudTest(before) {}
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

// The HUD with the outfit pieces of both clients there before it, as in the gym scene.
class DressedPortraitTest : public ClientPortraitTest {
protected:
    DressedPortraitTest()
        : ClientPortraitTest([] {
              RegisterOutfitResources();
              auto* items = GameObject::Create("ItemDatabase")->AddComponent<ItemDatabase>();
              items->loadOnStart = false;
              items->LoadPieces(EnumGame::Gender::MaleScrawny);
              items->LoadPieces(EnumGame::Gender::Female);
          }) {}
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

    // Gone with the choice: the copies stop costing frames, but for the one the client
    // button (the boy, who trains) shows.
    const GameObject* boyCopy = Shown(boy);
    built.tutorial->panelTutWelcome->SetActive(false);
    w.Step(testing_support::kFrame);
    EXPECT_TRUE(boyCopy->activeInHierarchy());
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

// The HUD's client button shows the client in training through a still picture: drawn again
// when their body stage or their accessories change, and not otherwise; the copy holds still
// meanwhile (nothing of it moves between two pictures).
TEST_F(DressedPortraitTest, TheClientButtonIsAStillPictureOfTheClientDrawnAgainWhenTheyChange) {
    ClientPortrait* button = PortraitAt("HUD/LeftNav/btnCustomer/Portrait");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->view->cached);
    const GameObject* copy = Shown(button);
    ASSERT_NE(copy, nullptr) << "the button shows the client from the start";
    EXPECT_FALSE(IsGirlCopy(copy));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->GetComponent<eng::Animator>()->enabled()) << "a still picture: the copy holds still";
    const Wardrobe clothes(copy->GetComponent<ChangeGear>(), copy->GetComponent<Equipment>());
    EXPECT_EQ(clothes.SlugInSlot(0), std::string(Wardrobe::ClothesMould(0)) + "0");

    const std::uint64_t drawn = button->view->version;
    w.Advance(1.f);
    EXPECT_EQ(button->view->version, drawn) << "nothing changed: the picture stays";

    Prefs::CurrentLevelMuscle(2);  // the gym rebuilt the body at stage 2
    w.Step(testing_support::kFrame);
    EXPECT_GT(button->view->version, drawn);
    EXPECT_EQ(clothes.SlugInSlot(0), std::string(Wardrobe::ClothesMould(2)) + "0");
    const std::uint64_t staged = button->view->version;
    w.Advance(0.5f);
    EXPECT_EQ(button->view->version, staged);

    // Bold brows equipped in the shop: on when the shop closes.
    Prefs::EquipItemAcc(EnumGame::Gender::MaleScrawny, 1, 1);
    EventDispatcher::Instance()->PostEvent(EventID::OnReloadCloseShop, {});
    EXPECT_GT(button->view->version, staged);
    EXPECT_EQ(clothes.SlugInSlot(4), "eyesbrow_1");

    // A live portrait of the same client (a bubble) makes the copy breathe while it shows.
    built.tutorial->LoadTutorial(EnumGame::TypeTutorial::UpgradeSpeed);
    w.Advance(0.5f);
    EXPECT_TRUE(copy->GetComponent<eng::Animator>()->enabled());
    built.tutorial->panelTutorial->SetActive(false);
    w.Step(testing_support::kFrame);
    EXPECT_FALSE(copy->GetComponent<eng::Animator>()->enabled());
    EXPECT_TRUE(copy->activeInHierarchy()) << "the button still shows it";
}

// Levels belong to each client: the choice shows the client not in training at the body
// stage their own levels give them, not as they began.
TEST_F(DressedPortraitTest, TheOtherClientShowsTheBodyStageOfTheirOwnLevels) {
    // Both dressed on the choice's cards: the button lets the boy's copy go first.
    PortraitAt("HUD/LeftNav/btnCustomer/Portrait")->gameObject()->SetActive(false);
    Prefs::CharCurent(0);
    Prefs::CurrentLevelMuscle(0);
    for (auto t : {EnumGame::TypeExercise::Arm, EnumGame::TypeExercise::Leg, EnumGame::TypeExercise::Body}) {
        for (int i = 0; i < 45; ++i) {
            Prefs::UpLevelSpeedExcercise(EnumGame::Gender::Female, t);
            Prefs::UpLevelWeightExcercise(EnumGame::Gender::Female, t);
        }
    }
    EXPECT_EQ(PortraitStudio::StageOf(1), 2);
    EXPECT_EQ(PortraitStudio::StageOf(0), 0);
    built.tutorial->ShowTutSelectGender();
    w.Advance(1.f);
    const GameObject* girl = Shown(PortraitAt("Tutorial/TutWelcome/goTutSelectGender/Dialog/btnGirl/Portrait"));
    const GameObject* boy = Shown(PortraitAt("Tutorial/TutWelcome/goTutSelectGender/Dialog/btnBoy/Portrait"));
    ASSERT_TRUE(girl && boy);
    const Wardrobe hers(girl->GetComponent<ChangeGear>(), girl->GetComponent<Equipment>());
    const Wardrobe his(boy->GetComponent<ChangeGear>(), boy->GetComponent<Equipment>());
    EXPECT_EQ(hers.SlugInSlot(0), std::string(Wardrobe::ClothesMould(2)) + "4");
    EXPECT_EQ(his.SlugInSlot(0), std::string(Wardrobe::ClothesMould(0)) + "0");
}

// Through the loading screen into the gym, whose catalogue gets the client's pieces a frame
// after the scene starts, after the HUD is up: the client button's picture is of the client
// dressed all the same.
TEST(ClientButtonInTheGym, ShowsTheClientDressedFromTheSceneStart) {
    eng::World w;
    w.log.SetEcho(false);
    Prefs::FirtOpen(2);
    Prefs::CharCurent(1);
    for (auto t : {EnumGame::TypeExercise::Arm, EnumGame::TypeExercise::Leg, EnumGame::TypeExercise::Body})
        testing_support::SetLevels(EnumGame::Gender::Female, t, 85, 85);
    Prefs::CurrentLevelMuscle(4);  // as the last run left it: the stage does not change at the start
    Prefs::EquipItemAcc(EnumGame::Gender::Female, 0, 1);  // sneakers
    GameContext context;
    context.testConfig = true;
    RegisterScenes(w.scenes, context);
    w.scenes.LoadScene(kSceneLoading);
    auto inGym = [&] { return w.scenes.GetActiveScene() && w.scenes.GetActiveScene()->buildIndex == kSceneGym; };
    for (int i = 0; i < 60 * 12 && !inGym(); ++i) w.Step(testing_support::kFrame);
    ASSERT_TRUE(inGym());
    w.Advance(1.f, testing_support::kFrame);
    GameObject* g = w.FindByPath("Canvas/HUD/LeftNav/btnCustomer/Portrait");
    ASSERT_NE(g, nullptr);
    const ClientPortrait* button = g->GetComponent<ClientPortrait>();
    const GameObject* copy = button && button->view->camera ? button->view->camera->root.get() : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "PortraitGirl");
    const Wardrobe clothes(copy->GetComponent<ChangeGear>(), copy->GetComponent<Equipment>());
    EXPECT_EQ(clothes.SlugInSlot(0), std::string(Wardrobe::ClothesMould(4)) + "4") << "stage 4's outfit";
    EXPECT_EQ(clothes.SlugInSlot(6), "shoes_0") << "her sneakers";
    EXPECT_NE(clothes.SlugInSlot(2), "bald_head");
    // Dressed once the pieces came, and then left alone.
    const std::uint64_t drawn = button->view->version;
    w.Advance(0.5f, testing_support::kFrame);
    EXPECT_EQ(button->view->version, drawn);
}

}  // namespace
}  // namespace ironpulse
