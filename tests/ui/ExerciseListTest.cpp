// The exercise list on a small gym: its rows, progress readout and paging.
#include <gtest/gtest.h>

#include "engine/ScrollSnap.h"
#include "scenes/hud/HudWidgets.h"
#include "support/SmallGymHud.h"

namespace ironpulse {
namespace {

class ExerciseListTest : public testing_support::SmallGymHud {};

TEST_F(ExerciseListTest, ExerciseProgressCountsBothLevelsWithinTheGroup) {
    struct Row { int idEx, speed, weight, progress; };
    const Row rows[] = {{6, 35, 47, 8}, {6, 40, 40, 2}, {6, 59, 70, 40}, {0, 0, 0, 2}, {0, 19, 5, 26}};
    StartGym();
    for (const Row& r : rows) {
        const G g = gender();
        const T type = exercises[static_cast<std::size_t>(r.idEx)]->typeExercise;
        // Fresh levels per row: the saved ones only go up.
        w.prefs().DeleteAll();
        Prefs::FirtOpen(2);
        SetLevels(g, type, r.speed, r.weight);
        EXPECT_EQ(ui->GetLevelEx(exercises[static_cast<std::size_t>(r.idEx)]), r.progress)
            << r.speed << "/" << r.weight;
        EXPECT_EQ(up->lvSpeed, r.speed);
        EXPECT_EQ(up->lvWeight, r.weight);
    }
}

TEST_F(ExerciseListTest, ListHasFiveNamedRowsAndSelectsTheFirstExercise) {
    StartGym();
    ASSERT_EQ(list->tfContentGroupEx->childCount(), 5);
    for (int g = 0; g < 5; ++g) {
        GameObject* row = list->tfContentGroupEx->GetChild(g);
        EXPECT_EQ(row->name, "GroupEx" + std::to_string(g));
        EXPECT_TRUE(row->activeSelf());
        ASSERT_EQ(row->GetComponent<GroupExercise>()->items().size(), 3u);
        EXPECT_NE(list->tfContentGroupEx->Find("GroupEx" + std::to_string(g) + "/Item2"), nullptr);
    }
    EXPECT_EQ(list->listExerciseID, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[0]);
    EXPECT_EQ(list->totalExUnlock, 1);  // the first exercise is always owned
    EXPECT_TRUE(ui->CheckUnlockEx(gender(), 0));
    EXPECT_FALSE(ui->CheckUnlockEx(gender(), 1));
    EXPECT_FALSE(ui->CheckUnlockEx(gender(), 7));  // no such item in row 0
}

// The list pages one group per screen: the congratulations page to the group just opened,
// and a drag pages without buying or selecting the item it started on.
TEST_F(ExerciseListTest, ListPagesByGroupAndADragNeverClicksTheItemUnderTheFinger) {
    MakeBoy();
    BuildHud();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>()->Stretch();
    GameObject* view = GameObject::Create("Viewport", canvas);
    view->AddComponent<eng::RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {1000, 340}, {0, 0});
    auto* scroll = view->AddComponent<eng::HorizontalScrollSnap>();
    list->tfContentGroupEx->SetParent(view);
    list->tfContentGroupEx->AddComponent<eng::RectTransform>();
    scroll->content = list->tfContentGroupEx;
    list->horizontalScrollSnap = scroll;
    // Items big enough to press.
    GameObject* itemTemplate = list->prGroupEx->prItemEx->gameObject();
    itemTemplate->AddComponent<eng::RectTransform>()->sizeDelta = {300, 300};
    itemTemplate->AddComponent<eng::Image>();
    list->prGroupEx->gameObject()->AddComponent<eng::RectTransform>();
    list->prGroupEx->gameObject()->AddComponent<hud::RowLayout>();  // the gym's row lays its items out side by side

    GameObject* holder = GameObject::Create("GameManager");
    holder->SetActive(false);
    gm = holder->AddComponent<GameManager>();
    gm->charBoy = boy->gameObject();
    gm->charGirl = GameObject::Create("Girl");
    gm->uIController = ui;
    ui->gameManager = gm;
    ui->gameObject()->SetActive(true);
    holder->SetActive(true);
    w.Step(kFrame);
    gm->timeAutoTakeMoney = 1e6f;
    w.Advance(0.2f);
    ASSERT_EQ(scroll->PageCount(), 5);
    EXPECT_EQ(scroll->CurrentPage(), 0);

    gm->ShowExercise(exercises[3]);  // group 1 was just completed
    ui->btnOkCongratulationsClick();
    w.Advance(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(list->tfContentGroupEx->GetComponent<eng::RectTransform>()->anchoredPosition().x, -2000);

    // A drag to the right that starts on an item of group 2 goes back to group 1.
    Prefs::SetMoneyCurent(gender(), 1e9);
    Prefs::UnlockGroup(gender(), 2);  // so a click on its item would offer it
    GameObject* item = list->tfContentGroupEx->Find("GroupEx2/Item0");
    ASSERT_NE(item, nullptr);
    const eng::Vector2 start = item->GetComponent<eng::RectTransform>()->WorldRect().center();
    w.input.QueuePointerDown(start);
    w.Step(kFrame);
    for (int i = 1; i <= 10; ++i) {
        w.input.QueuePointerMove({start.x + 20.f * static_cast<float>(i), start.y});
        w.Step(kFrame);
    }
    w.input.QueuePointerUp({start.x + 200, start.y});
    w.Step(kFrame);
    w.Advance(0.5f);
    EXPECT_EQ(scroll->CurrentPage(), 1);
    EXPECT_FALSE(ExerciseSelection::itemExerciseBuy) << "the drag offered the item it started on";
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[3]);

    // A plain press on an item still clicks it.
    Prefs::UnlockGroup(gender(), 1);
    Prefs::UnlockEx(gender(), 4);
    GameObject* other = list->tfContentGroupEx->Find("GroupEx1/Item1");
    const eng::Vector2 at = other->GetComponent<eng::RectTransform>()->WorldRect().center();
    w.input.QueuePointerDown(at);
    w.Step(kFrame);
    w.input.QueuePointerUp(at);
    w.Step(kFrame);
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[4]);
}

}  // namespace
}  // namespace ironpulse
