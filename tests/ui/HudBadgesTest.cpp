// The shop's "new" mark on a small gym.
#include <gtest/gtest.h>

#include "support/SmallGymHud.h"

namespace ironpulse {
namespace {

class HudBadgesTest : public testing_support::SmallGymHud {};

TEST_F(HudBadgesTest, ShopBadgeAnnouncesOnceItsExerciseIsBoughtAndTheStoreSkipsIndexTwo) {
    StartGym();
    const G g = gender();
    ui->dataItemAccs = {{0, "a", "Diamond", 1, 0}, {1, "b", "Diamond", 1, 2}, {2, "c", "Diamond", 1, 3},
                        {3, "d", "Diamond", 1, 3}};
    ui->CheckShopNoti();
    EXPECT_FALSE(badges->iconShopNew->activeSelf());  // accessory 1 waits for the exercise at list position 1
    Prefs::UnlockEx(g, list->listExerciseID[1]);
    ui->CheckShopNoti();
    EXPECT_TRUE(badges->iconShopNew->activeSelf());
    EXPECT_TRUE(badges->animButtonShop->enabled());

    ui->btnStoreClick();
    EXPECT_FALSE(badges->iconShopNew->activeSelf());
    EXPECT_FALSE(badges->animButtonShop->enabled());
    EXPECT_EQ(Prefs::CurrentShopNotiID(g), 3);
}

}  // namespace
}  // namespace ironpulse
