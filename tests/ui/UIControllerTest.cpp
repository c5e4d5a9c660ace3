// The HUD controller itself: its instance, and the development shortcuts it takes.
#include <gtest/gtest.h>

#include "support/SmallGymHud.h"

namespace ironpulse {
namespace {

class UIControllerTest : public testing_support::SmallGymHud {};

TEST_F(UIControllerTest, InstanceIsWrittenOnCreationAndReadsNullOnceDestroyed) {
    StartGym();
    EXPECT_EQ(UIController::Instance.get(), ui);
    eng::Destroy(canvas);
    w.Step(kFrame);
    EXPECT_FALSE(UIController::Instance);
}

// The boost keys are a development run's shortcuts; even then a name being typed keeps its letters.
TEST_F(UIControllerTest, BoostShortcutsOnlyInADevelopmentRunAndNeverFromANameBeingTyped) {
    StartGym();
    auto pressN = [&] {
        w.input.QueueKey(eng::KeyCode::N, true);
        w.Step(kFrame);
        w.input.QueueKey(eng::KeyCode::N, false);
        w.Step(kFrame);
    };
    pressN();
    EXPECT_FALSE(gm->useAutotap) << "a release run took the development key";

    ui->devControls = true;
    GameObject* field = Object("inputField");
    field->AddComponent<eng::InputField>();
    w.events().SetSelected(field);
    pressN();
    EXPECT_FALSE(gm->useAutotap);

    w.events().SetSelected(nullptr);
    pressN();
    EXPECT_TRUE(gm->useAutotap);
}

}  // namespace
}  // namespace ironpulse
