// The exercise list: prices of the catalogue, the items' looks, clicks and their
// messages, the purchase through the dialog, shared type levels, the max event, and
// the income that follows what is bought. The gym is built in the test with the real
// HUD controller holding a group template and an item template.
#include "gym/ItemExercise.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/GroupExercise.h"
#include "gym/NewExerciseDialog.h"
#include "gym/PlayerController.h"
#include "gym/Util.h"
#include "services/Analytics.h"
#include "services/MobileFullVideo.h"
#include "ui/UIController.h"
#include "support/HudTestSupport.h"

#include "support/FakeAds.h"
#include "support/GymTestSupport.h"

namespace ironpulse {
namespace {

using eng::GameObject;
using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;

using testing_support::kFrame;
using testing_support::SetLevels;

// One logged analytics call, stored by value so that a test can read it after later events have
// arrived.
struct Event {
    std::string name;
    std::vector<AnalyticsParam> params;
    std::string Text(const std::string& param) const {
        for (const auto& p : params)
            if (p.name == param && p.kind() == AnalyticsParam::Kind::Text) return std::get<std::string>(p.value);
        return "<none>";
    }
};

// Stands in as the analytics sink and keeps the events in order of arrival, so the tests can count
// them by name or look at the newest.
class Recorder : public IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
        events.push_back({name, params});
    }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    // Searches from the newest event back. The result points into the events vector, so the next
    // LogEvent may move the storage and leave the pointer dangling; copy the Event when it has to
    // outlive another purchase.
    const Event* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    std::vector<Event> events;
};

// Holds a world with a clock moved by hand, the built-in tables and a recording sink. The
// constructor prepares only these; each test calls StartGym itself, so it can write saved levels,
// unlocks or an ad service first and have the gym start from them.
class ExerciseListTest : public ::testing::Test {
protected:
    eng::World w;
    eng::ManualClock* clock = nullptr;
    std::shared_ptr<Recorder> analytics = std::make_shared<Recorder>();
    RemoteFirebase* data = nullptr;
    GameManager* gm = nullptr;
    UIController* ui = nullptr;
    BaseCharacter* boyChar = nullptr;
    GameObject* content = nullptr;
    GameObject* messages = nullptr;
    NewExerciseDialog* dialog = nullptr;
    std::vector<Exercise*> exercises;

    ExerciseListTest() {
        w.log.SetEcho(false);
        Analytics::SetSink(analytics);
        auto c = std::make_unique<eng::ManualClock>(
            eng::DateTime::FromCivil(2026, 4, 10, 9, 0, 0, eng::DateTime::Kind::Utc));
        // The raw pointer is taken before the move below, which leaves c empty. The world then
        // owns the clock, and the tests move the time through this pointer.
        clock = c.get();
        w.SetClock(std::move(c));
        data = testing_support::LoadBuiltinTables(w);
        // With 2 stored the gym goes straight into training. A stored 0 makes the start wait for
        // the choice of a client, as the first-start test of the manager shows, and no list test
        // could run.
        Prefs::FirtOpen(2);
    }
    // The sink is shared through a static call, so it is taken out here; otherwise this test's
    // recorder would go on receiving events from the next one.
    ~ExerciseListTest() override { Analytics::SetSink(nullptr); }

    // Builds the character while it is inactive and switches it on last, so its components come
    // alive with the full exercise list in place.
    GameObject* MakeBoy() {
        GameObject* boy = GameObject::Create("Boy");
        boy->SetActive(false);
        boyChar = boy->AddComponent<BaseCharacter>();
        boy->AddComponent<PlayerController>();
        for (int id = 0; id < 15; ++id) {
            auto* ex = GameObject::Create("Ex" + std::to_string(id), boy)->AddComponent<Exercise>();
            ex->idEx = id;
            // The type repeats every three ids: 0 is arm, 1 is leg, 2 is body. Exercise 7 gives 7
            // % 3 = 1, a leg exercise.
            ex->typeExercise = static_cast<T>(id % 3);
            ex->_nameAnim = "Anim" + std::to_string(id);
            if (id != 4) {  // one exercise without an icon of its own
                // The two sprite names differ on purpose: the tests expect "icon_ex0" on the item,
                // so an item that showed this one instead would fail.
                ex->_spIcon = "marker";
                ex->_spIconUnlock = "icon_ex" + std::to_string(id);
            }
            boyChar->baseChar._listExercise.emplace_back(ex);
            // Pushed in id order, so exercises[id] is the exercise with that idEx. The tests rely
            // on this when they compare by index.
            exercises.push_back(ex);
        }
        boy->SetActive(true);
        return boy;
    }

    // One list item: background, icon, type background and icon, info block with the
    // income and the progress bar, the two names, the lock with its animator, the price.
    static ItemExercise* MakeItemTemplate(GameObject* parent) {
        GameObject* go = GameObject::Create("ItemEx", parent);
        // Kept inactive while it is assembled, because the sprite names and child references below
        // must be set before an item starts to use them.
        go->SetActive(false);
        go->AddComponent<eng::RectTransform>();
        auto* item = go->AddComponent<ItemExercise>();
        go->AddComponent<eng::Button>();
        item->bgItem = go->AddComponent<eng::Image>();
        item->icon = GameObject::Create("Icon", go)->AddComponent<eng::Image>();
        item->bgrType = GameObject::Create("TypeBg", go)->AddComponent<eng::Image>();
        item->iconType = GameObject::Create("TypeIcon", go)->AddComponent<eng::Image>();
        GameObject* info = GameObject::Create("Info", go);
        // The income text and the fill are children of this block, so hiding goInfo hides both at
        // once; the tests check only the block.
        item->goInfo = info;
        item->textIncome = GameObject::Create("Income", info)->AddComponent<eng::Text>();
        item->fillProgress = GameObject::Create("Fill", info)->AddComponent<eng::Image>();
        item->txtName = GameObject::Create("Name", go)->AddComponent<eng::Text>();
        item->txtNameMax = GameObject::Create("NameMax", go)->AddComponent<eng::Text>();
        GameObject* lock = GameObject::Create("Lock", go);
        // The animator sits on the lock object itself, which is where the wobble test looks for
        // it.
        lock->AddComponent<eng::Animator>();
        item->iconLock = lock;
        item->txtPrice = GameObject::Create("Price", go)->AddComponent<eng::Text>();
        item->spIconArm = "type_arm";
        item->spIconLeg = "type_leg";
        item->spIconBody = "type_body";
        // Select, lock and max each have a background name of their own, so a test can tell an
        // item's state from the sprite alone.
        item->spBgSelect = "bg_select";
        item->spBgLock = "bg_lock";
        item->spBgMax = "bg_max";
        item->spTypeSelect = "type_select";
        item->spTypeLock = "type_lock";
        item->spTypeMax = "type_max";
        item->spIconDefault = "icon_default";
        return item;
    }

    // Builds the whole scene in a fixed order: the character, the HUD with its templates and
    // dialog, then the manager. Nothing is switched on until the references between them are set.
    // It may be called again in one test once the old scene is destroyed and the exercises vector
    // is cleared.
    void StartGym() {
        GameObject* boy = MakeBoy();
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* templates = GameObject::Create("Templates", canvas);
        // The templates hang under an inactive parent, so they stay out of play themselves and
        // serve only as sources for copies.
        templates->SetActive(false);

        GameObject* uiHolder = GameObject::Create("UIController", canvas);
        uiHolder->SetActive(false);
        ui = uiHolder->AddComponent<UIController>();
        testing_support::AddHudPanels(ui);
        GameObject* groupTemplate = GameObject::Create("GroupEx", templates);
        auto* group = groupTemplate->AddComponent<GroupExercise>();
        group->prItemEx = MakeItemTemplate(templates);
        ui->exerciseList->prGroupEx = group;
        content = GameObject::Create("Content", canvas);
        ui->exerciseList->tfContentGroupEx = content;
        GameObject* popup = GameObject::Create("PopupBuyEx", canvas);
        popup->SetActive(false);
        dialog = popup->AddComponent<NewExerciseDialog>();
        dialog->imgIcon = GameObject::Create("Icon", popup)->AddComponent<eng::Image>();
        dialog->txtName = GameObject::Create("Name", popup)->AddComponent<eng::Text>();
        dialog->txtPrice = GameObject::Create("Price", popup)->AddComponent<eng::Text>();
        // The panel and the dialog below are the same object seen two ways: the HUD shows or hides
        // the popup, and the component fills it and handles the button.
        ui->panelPopupBuyEx = popup;
        ui->newExerciseDialog = dialog;

        GameObject* gmHolder = GameObject::Create("GameManager");
        gmHolder->SetActive(false);
        gm = gmHolder->AddComponent<GameManager>();
        gm->charBoy = boy;
        gm->charGirl = GameObject::Create("Girl");
        gm->uIController = ui;
        gm->playerController = boy->GetComponent<PlayerController>();
        GameObject* message = GameObject::Create("TxtShow", templates);
        // The text must be the message's first child, since LastMessage reads child 0.
        GameObject::Create("Label", message)->AddComponent<eng::Text>();
        gm->prTxtShow = message;
        messages = GameObject::Create("TextAnchor", canvas);
        messages->transform.localPosition = {540, 900, 0};
        gm->tfText = messages;
        // The HUD and the manager point at each other, so both have to exist before either one is
        // activated.
        ui->gameManager = gm;

        // Both are switched on before the first frame, so each finds the other ready when its
        // start runs.
        uiHolder->SetActive(true);
        gmHolder->SetActive(true);
        w.Step(kFrame);
        w.Advance(0.1f);  // the delayed start builds the list
    }

    // Group and index count from zero. With three exercises to a group, Item(1, 0) is exercise 3.
    // An index past the end of the row throws from at().
    ItemExercise* Item(int group, int index) const {
        auto* row = content->GetChild(group)->GetComponent<GroupExercise>();
        return row->items().at(static_cast<std::size_t>(index)).get();
    }
    std::string LastMessage() const {
        if (messages->childCount() == 0) return "<none>";
        return messages->GetChild(messages->childCount() - 1)->GetChild(0)->GetComponent<eng::Text>()->text;
    }
    double Money() const { return Prefs::GetMoneyCurent(G::MaleScrawny); }
    // Writes the saved balance directly. A test that needs the items to react to the new amount
    // posts OnUpdateMoney itself.
    void SetMoney(double m) { Prefs::SetMoneyCurent(G::MaleScrawny, m); }
};

// A price is the exercise's costEx times the summed income of arm, leg and body at the first level
// of its group, so a change in the income tables moves the prices too.
TEST_F(ExerciseListTest, CatalogueFillsPricesAndNamesFromTheGroupTables) {
    StartGym();
    // The first, a middle and the last group, which read table rows 0, 40 and 80.
    for (int g : {0, 2, 4}) {
        const GroupEx& rowData = data->listGroupExerciseBoy.at(static_cast<std::size_t>(g));
        // A group spans twenty levels, so group 2 begins at row 2 * 20 = 40.
        const auto r = static_cast<std::size_t>(g * 20);
        // The incomes as the table writes them (6.4, not the float 6.4000000953...).
        auto written = [](float v) { return std::stod(std::to_string(v)); };
        // Printing with six decimals and parsing again turns the float nearest 6.4 into "6.400000"
        // and then into the double 6.4. Summing the raw floats would carry their error into every
        // price.
        const double base = written(data->dataIdlesArm[r].Final_Income) + written(data->dataIdlesLeg[r].Final_Income) +
                            written(data->dataIdlesBody[r].Final_Income);
        const std::vector<Exercise*> list = gm->GetGroupEx(g);
        // Must stop here on a mismatch, because the loop indexes both lists with the same i.
        ASSERT_EQ(list.size(), rowData.listGroup.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->idEx, rowData.listGroup[i].idEx);
            EXPECT_EQ(list[i]->_nameExercise, rowData.listGroup[i].nameEx);
            EXPECT_DOUBLE_EQ(list[i]->_priceEx, rowData.listGroup[i].costEx * base) << "group " << g;
        }
    }
    // A price shown as "1K" is 1000 to the coin: a player with exactly 1000 coins can buy it.
    EXPECT_EQ(gm->GetGroupEx(0).at(1)->_priceEx, 1000.0);
    // Groups run from 0 to 4. Asking for one more gives an empty list and a single log line, not
    // an exception.
    EXPECT_EQ(gm->GetGroupEx(5).size(), 0u);
    EXPECT_EQ(w.log.Count("listGroupExercise has no row 5"), 1);
}

TEST_F(ExerciseListTest, StartListsEveryExerciseAndTrainsTheFirstOne) {
    StartGym();
    // Fifteen exercises in groups of three make five rows.
    ASSERT_EQ(content->childCount(), 5);
    EXPECT_EQ(ui->exerciseList->listExerciseID.size(), 15u);
    // Start itself unlocks the first exercise, so the count begins at one.
    EXPECT_EQ(ui->exerciseList->totalExUnlock, 1);
    ItemExercise* first = Item(0, 0);
    EXPECT_EQ(ExerciseSelection::itemExerciseSelect.get(), first);
    EXPECT_EQ(first->bgItem->sprite, "bg_select");
    EXPECT_EQ(first->icon->sprite, "icon_ex0");
    EXPECT_TRUE(first->goInfo->activeSelf());
    // The first exercise is put on the character at start, not only on a later switch.
    EXPECT_EQ(boyChar->exerciseCurent.get(), exercises[0]);
    EXPECT_EQ(boyChar->anim ? boyChar->anim->currentState() : exercises[0]->_nameAnim, exercises[0]->_nameAnim);

    ItemExercise* locked = Item(0, 1);
    // A locked item shows its lock and price where an unlocked one shows the income block and the
    // name.
    EXPECT_FALSE(locked->goInfo->activeSelf());
    EXPECT_TRUE(locked->iconLock->activeSelf());
    EXPECT_EQ(locked->txtPrice->text, Util::Convert(exercises[1]->_priceEx));
    EXPECT_FALSE(locked->txtName->gameObject()->activeSelf());
    EXPECT_EQ(Item(1, 1)->icon->sprite, "icon_default");  // exercise 4 has no icon of its own
    EXPECT_EQ(Item(0, 2)->iconType->sprite, "type_body");
}

// Two refusals with different reasons: too few coins in an open group, and a closed group even
// with plenty of coins. In both cases the popup stays shut and no offer is left pending.
TEST_F(ExerciseListTest, ClickingALockedExerciseExplainsWhyNothingOpens) {
    StartGym();
    struct Row {
        int group, index;
        double money;
        const char* message;
    };
    const Row rows[] = {
        {0, 1, 0, "Not enough money"},
        {1, 0, 1e30, "Please upgrade previous exercises to the maximum"},
    };
    for (const Row& r : rows) {
        ItemExercise* item = Item(r.group, r.index);
        // A zero in the row stands for one coin less than the price, which is known only once the
        // gym has filled the catalogue.
        SetMoney(r.money > 0 ? r.money : item->exercise->_priceEx - 1);
        item->OnClick();
        EXPECT_EQ(LastMessage(), r.message);
        EXPECT_FALSE(ui->panelPopupBuyEx->activeSelf());
        EXPECT_FALSE(ExerciseSelection::itemExerciseBuy);
        // Without the wait the second message would be dropped and LastMessage would still return
        // the first row's text.
        w.Advance(0.6f);  // past the message throttle
    }
}

// Follows one purchase from the click, through the offer and the confirmation, to every place that
// has to change, then confirms again to see that nothing is charged twice.
TEST_F(ExerciseListTest, BuyingThroughTheDialogChargesOnceAndTrainsTheNewExercise) {
    StartGym();
    int achievements = 0;
    EventDispatcher::Instance()->RegisterListener(
        EventID::OnUpDateAchive, MakeCallback(gm, "achieve", [&](const std::any& p) {
            const auto& m = PayloadAs<MessagerAchivement>(p);
            // Counts only achievement 0 raised by exactly one; other achievement messages pass
            // through unnoticed.
            if (m.idAchivement == 0 && m.values == 1) ++achievements;
        }));
    ItemExercise* leg = Item(0, 1);
    const double price = leg->exercise->_priceEx;
    // Five coins over the price, so a balance of 5 afterwards proves the price was taken exactly
    // once.
    SetMoney(price + 5);

    leg->OnClick();
    EXPECT_EQ(ExerciseSelection::itemExerciseBuy.get(), leg);
    ASSERT_TRUE(ui->panelPopupBuyEx->activeSelf());
    EXPECT_EQ(dialog->imgIcon->sprite, "icon_ex1");
    EXPECT_EQ(dialog->txtName->text, leg->exercise->_nameExercise);  // the player sees what and for how much
    EXPECT_EQ(dialog->txtPrice->text, Util::Convert(price));

    dialog->btnOkNewExClick();
    EXPECT_NEAR(Money(), 5, 1e-6);
    EXPECT_TRUE(Prefs::CheckUnlockEx(G::MaleScrawny, 1));
    // Exercise 1 is the first leg exercise, so buying it also opens the leg type, which is what
    // lets the leg count towards the income.
    EXPECT_TRUE(Prefs::CheckUnlockType(G::MaleScrawny, T::Leg));
    EXPECT_EQ(ui->exerciseList->totalExUnlock, 2);
    EXPECT_EQ(ExerciseSelection::itemExerciseSelect.get(), leg);
    // The first exercise stays unlocked but is no longer selected, so it goes back to the plain
    // background.
    EXPECT_EQ(Item(0, 0)->bgItem->sprite, "bg_lock");
    EXPECT_EQ(gm->exerciseCurrent.get(), exercises[1]);
    EXPECT_EQ(boyChar->exerciseCurent.get(), exercises[1]);
    EXPECT_FALSE(ui->panelPopupBuyEx->activeSelf());
    EXPECT_EQ(achievements, 1);
    EXPECT_EQ(analytics->Count("unlock_exercise"), 1);
    ASSERT_TRUE(analytics->Last("unlock_exercise_time"));

    // A second confirmation of the same offer charges nothing.
    SetMoney(price * 3);
    // The popup is opened by hand, without a click on an item, so no new offer is made. The coins
    // would cover three purchases, so the refusal cannot come from the balance.
    ui->panelPopupBuyEx->SetActive(true);
    dialog->btnOkNewExClick();
    EXPECT_NEAR(Money(), price * 3, 1e-6);
    EXPECT_EQ(ui->exerciseList->totalExUnlock, 2);
    EXPECT_EQ(achievements, 1);
}

// With an interstitial ready, confirming starts the ad and the purchase waits until it closes.
// Pressing the button again in between must neither buy early nor charge twice.
TEST_F(ExerciseListTest, AnInterstitialPlaysBeforeThePurchaseCompletes) {
    auto ads = std::make_shared<testing_support::FakeAdService>();
    // The ad service has to exist, and its ad be loaded, before the purchase; in the other tests
    // the dialog buys at once.
    MobileFullVideo::Create(GameObject::Create("Ads"), ads, "unit", "unit-ios");
    StartGym();
    ads->Last(AdFormat::Interstitial)->Load();
    w.Step(kFrame);
    ItemExercise* leg = Item(0, 1);
    SetMoney(leg->exercise->_priceEx);
    leg->OnClick();
    // Fetched before confirming, so the pointer names the ad about to play even if another is
    // requested later.
    testing_support::FakeAd* ad = ads->Last(AdFormat::Interstitial);
    dialog->btnOkNewExClick();
    EXPECT_TRUE(ad->shown);
    EXPECT_FALSE(Prefs::CheckUnlockEx(G::MaleScrawny, 1)) << "bought before the ad closed";
    dialog->btnOkNewExClick();  // pressed again while the ad plays
    EXPECT_FALSE(Prefs::CheckUnlockEx(G::MaleScrawny, 1));
    ad->Close();
    // The purchase is checked one frame after the ad closes, not at the moment of closing.
    w.Step(kFrame);
    EXPECT_TRUE(Prefs::CheckUnlockEx(G::MaleScrawny, 1));
    // The balance was exactly the price, so zero means one charge despite two presses.
    EXPECT_NEAR(Money(), 0, 1e-6);
    EXPECT_FALSE(ui->panelPopupBuyEx->activeSelf());
}

// The balance is checked again on confirmation. The offer opens with one coin to spare, then the
// balance drops to one coin short, and the purchase is refused with the coins left untouched.
TEST_F(ExerciseListTest, TheDialogRefusesWhenTheCoinsWereSpentMeanwhile) {
    StartGym();
    ItemExercise* leg = Item(0, 1);
    SetMoney(leg->exercise->_priceEx + 1);
    leg->OnClick();
    SetMoney(leg->exercise->_priceEx - 1);
    dialog->btnOkNewExClick();
    EXPECT_FALSE(Prefs::CheckUnlockEx(G::MaleScrawny, 1));
    EXPECT_NEAR(Money(), leg->exercise->_priceEx - 1, 1e-6);
    EXPECT_EQ(LastMessage(), "Not enough money");
}

TEST_F(ExerciseListTest, UnlockTimeIsZeroForTheFirstPurchaseThenTheTimeBetween) {
    StartGym();
    // Goes through the click and the dialog like a player, with one coin more than the price so
    // that money never decides the outcome.
    auto buy = [&](ItemExercise* item) {
        SetMoney(item->exercise->_priceEx + 1);
        item->OnClick();
        dialog->btnOkNewExClick();
    };
    buy(Item(0, 1));
    ASSERT_TRUE(analytics->Last("unlock_exercise_time"));
    // Copied, not kept as a pointer, because the next purchase adds events and may move the
    // recorder's storage.
    const Event first = *analytics->Last("unlock_exercise_time");
    clock->Advance(90);
    buy(Item(0, 2));
    const Event second = *analytics->Last("unlock_exercise_time");
    EXPECT_EQ(first.Text("unlock_time"), "0s");
    // The 90 seconds the clock was advanced between the two purchases.
    EXPECT_EQ(second.Text("unlock_time"), "1m 30s");
    EXPECT_EQ(second.Text("exercise_name"), exercises[2]->_nameExercise);

    // The clock set back two hours before the next purchase: never a negative time.
    clock->Advance(-7200);
    SetMoney(Item(1, 0)->exercise->_priceEx + 1);
    // Group 1 is still closed, so a click would be refused; the unlock is called directly to reach
    // the time calculation.
    Item(1, 0)->UnlockEx();
    EXPECT_EQ(analytics->Last("unlock_exercise_time")->Text("unlock_time"), "0s");
    EXPECT_TRUE(w.log.Contains("The clock was set back 7200 s since the previous unlock; the time between is sent as 0s"));
}

// The leg already has level 10 when the gym starts, but its type is locked, so only the arm pays.
// Buying the first leg exercise adds it, while the body stays out of the sum.
TEST_F(ExerciseListTest, IncomeCountsTheLegOnceItsExerciseIsBought) {
    SetLevels(G::MaleScrawny, T::Arm, 6, 6);
    SetLevels(G::MaleScrawny, T::Leg, 10, 10);
    StartGym();
    const double arm = data->dataIdlesArm[6].Final_Income;
    const double leg = data->dataIdlesLeg[10].Final_Income;
    const int pass = data->data_Config->numPassMoney;
    // Speed and weight are both 6, so the arm's level is 6 and row 6 of its table applies.
    EXPECT_DOUBLE_EQ(gm->moneyPlaying, arm * pass);

    ItemExercise* legItem = Item(0, 1);
    SetMoney(legItem->exercise->_priceEx + 1);
    legItem->OnClick();
    dialog->btnOkNewExClick();
    EXPECT_DOUBLE_EQ(gm->moneyPlaying, (arm + leg) * pass);
}

TEST_F(ExerciseListTest, ExercisesOfOneTypeShareLevelsAndLaterGroupsStartEmpty) {
    // Saved before the start, so this item is built as an unlocked one and shows its income block
    // although its group is not reached yet.
    Prefs::UnlockEx(G::MaleScrawny, 3);  // the arm exercise of group 1
    // The mean of 10 and 12 is level 11, hence row 11 for the income text below.
    SetLevels(G::MaleScrawny, T::Arm, 10, 12);
    StartGym();
    ItemExercise* arm0 = Item(0, 0);
    ItemExercise* arm1 = Item(1, 0);
    ASSERT_EQ(arm1->exercise->idEx, 3);
    w.Advance(0.2f);
    // Each value counts from one within its group: (10 + 1) + (12 + 1) = 24 of the 40 steps in
    // group 0.
    EXPECT_FLOAT_EQ(arm0->fillProgress->fillAmount, 24.f / 40.f);
    EXPECT_FLOAT_EQ(arm1->fillProgress->fillAmount, 0.f);  // both levels below 20
    const std::string income = Util::Convert(data->dataIdlesArm[11].Income_per_sec) + "/s";
    EXPECT_EQ(arm0->textIncome->text, income);
    EXPECT_EQ(arm1->textIncome->text, income);

    // Raising the arm moves both items; group 0's arm is at its top and shows maxed.
    SetLevels(G::MaleScrawny, T::Arm, 25, 20);
    // The items hold what they last loaded, so each is told to read the new levels.
    arm0->LoadEx();
    arm1->LoadEx();
    w.Advance(0.2f);
    // Group 1 starts at level 20: speed 25 gives 6 steps and weight 20 gives 1, together 7 of 40.
    EXPECT_FLOAT_EQ(arm1->fillProgress->fillAmount, 7.f / 40.f);
    // For group 0 both values are past the top, so the bar stops at full.
    EXPECT_FLOAT_EQ(arm0->fillProgress->fillAmount, 1.f);
    EXPECT_EQ(arm0->bgItem->sprite, "bg_max");
    EXPECT_TRUE(arm0->txtNameMax->gameObject()->activeSelf());
    EXPECT_FALSE(arm0->goInfo->activeSelf());
    // The level is now 22, while the top of group 1 is 39.
    EXPECT_FALSE(arm1->CheckMax());
}

TEST_F(ExerciseListTest, TheMaxEventIsSentOncePerClientAndExerciseAcrossRestarts) {
    // Nineteen is the top level of group 0, so the arm exercise is maxed from the start.
    SetLevels(G::MaleScrawny, T::Arm, 19, 19);
    StartGym();
    ItemExercise* arm0 = Item(0, 0);
    EXPECT_TRUE(arm0->CheckMax());
    // The answer stays true on repeated calls; only the event and the log line are limited to one.
    EXPECT_TRUE(arm0->CheckMax());
    EXPECT_EQ(analytics->Count("exercise_max"), 1);
    EXPECT_EQ(w.log.Count("Max level 0"), 1);
    EXPECT_TRUE(Prefs::CheckSendEventMaxEx(G::MaleScrawny, 0));
    // The sent mark is saved per client, so another client can still send the event for the same
    // exercise.
    EXPECT_FALSE(Prefs::CheckSendEventMaxEx(G::Female, 0));

    // The gym scene built again over the same saved state sends nothing more.
    for (GameObject* root : {gm->gameObject(), ui->gameObject()->parent(), boyChar->gameObject()})
        eng::Destroy(root);
    w.Step(kFrame);
    // MakeBoy appends, so without clearing, the first fifteen entries would still point at the
    // destroyed exercises.
    exercises.clear();
    StartGym();
    EXPECT_TRUE(Item(0, 0)->CheckMax());
    EXPECT_EQ(analytics->Count("exercise_max"), 1);
}

// An enabled lock animator invites the player to buy. It needs both an open group and enough
// coins, and the choice is made again whenever OnUpdateMoney is posted.
TEST_F(ExerciseListTest, TheLockWobblesOnlyWhenAffordableInAnOpenGroup) {
    StartGym();
    ItemExercise* open = Item(0, 1);
    ItemExercise* closed = Item(1, 0);
    auto* openAnim = open->iconLock->GetComponent<eng::Animator>();
    auto* closedAnim = closed->iconLock->GetComponent<eng::Animator>();
    EXPECT_FALSE(openAnim->enabled());

    SetMoney(open->exercise->_priceEx + 1);
    EventDispatcher::Instance()->PostEvent(EventID::OnUpdateMoney);
    EXPECT_TRUE(openAnim->enabled());
    EXPECT_FALSE(closedAnim->enabled());  // its group is closed, whatever the coins

    // Imitates a wobble caught halfway, so the check at the end sees that the lock is set upright
    // again and not left tilted.
    open->iconLock->transform.localEulerAngles = {0, 0, 12};
    SetMoney(open->exercise->_priceEx - 1);
    EventDispatcher::Instance()->PostEvent(EventID::OnUpdateMoney);
    EXPECT_FALSE(openAnim->enabled());
    EXPECT_FLOAT_EQ(open->iconLock->transform.localEulerAngles.z, 0.f);
}

}  // namespace
}  // namespace ironpulse
