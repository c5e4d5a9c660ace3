// Floating texts over the gym HUD as built for the game: quick coin labels never cover
// each other, and a notice raised at the screen's edge stays on screen on a plate.
#include "ui/FloatingTexts.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerPrefsSave.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/GameManager.h"
#include "scenes/hud/GymHud.h"
#include "ui/UIController.h"

#include "support/HudTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;

class FloatingTextsTest : public testing_support::BuiltHudTest {
protected:
    GameManager* gm = nullptr;

    FloatingTextsTest() {
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->uIController = built.uiController;
        gm->prMoney = built.prMoney;
        gm->tfEffMoney = built.tfEffMoney;
        gm->tfTargetMoney = built.tfTargetMoney;
        gm->prTxtShow = built.prTxtShow;
        gm->tfText = built.tfText;
        w.Step(testing_support::kFrame);
    }

    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
};

TEST_F(FloatingTextsTest, QuickCoinLabelsFlyApartAndALaterOneStartsAtTheFirstPlaceAgain) {
    for (int i = 0; i < 5; ++i) {
        gm->ShowTextMoney(4);
        w.Advance(0.1f);
    }
    std::vector<GameObject*> labels;
    for (auto& c : built.tfEffMoney->children())
        if (c->activeSelf()) labels.push_back(c.get());
    ASSERT_EQ(labels.size(), 5u);
    for (int step = 0; step < 4; ++step) {  // over the first part of their flight
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(labels[i]), RectOf(labels[j]))) << i << " and " << j << " at step " << step;
        w.Advance(0.1f);
    }

    w.Advance(1.f);
    EXPECT_EQ(built.uiController->NextMoneyLabelStart(), eng::Vector3::zero());
}

TEST_F(FloatingTextsTest, ANoticeAtTheEdgeStaysOnScreenOnAPlateThatFitsIt) {
    const float width = w.screenWidth;
    gm->ShowText("Not enough money", width - 10, 300, 0);
    w.Step(testing_support::kFrame);
    GameObject* notice = built.tfText->GetChild(built.tfText->childCount() - 1);
    const eng::Rect plate = RectOf(notice);
    EXPECT_GE(plate.xMin(), 0);
    EXPECT_LE(plate.xMax(), width);
    EXPECT_GE(plate.width, 16 * 50 * 0.6f) << "the plate is narrower than its text";
    EXPECT_GT(notice->GetComponent<eng::Image>()->color.a, 0.5f);

    w.Advance(1.8f);  // faded out with its text, just before it goes
    EXPECT_LT(notice->GetComponent<eng::Image>()->color.a, 0.05f);
}

}  // namespace
}  // namespace ironpulse
