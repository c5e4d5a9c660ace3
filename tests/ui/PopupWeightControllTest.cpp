// The weight progress on the real gym scene: the page a character level shows (bar, marks,
// gifts, the gallery's figures), the milestone reward paid exactly once whatever the ads
// do, the bonus of every reward id, and short tables that are logged, never read past.
#include "ui/PopupWeightControll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/World.h"
#include "gym/BaseCharacter.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "scenes/Scenes.h"
#include "services/Analytics.h"
#include "services/MobileRewardVideoAd.h"
#include "support/FakeAds.h"
#include "support/GymTestSupport.h"
#include "ui/ItemAds.h"
#include "ui/ItemWeightChar.h"
#include "ui/UIController.h"

namespace ironpulse {
namespace {

using Prefs = PlayerPrefsSave;
using G = EnumGame::Gender;
using T = EnumGame::TypeExercise;
using testing_support::FakeAd;
using testing_support::FakeAdService;
using testing_support::kFrame;

constexpr const char* kDialog = "Canvas/Popups/WeightProgress/popupWeight";

// Analytics sink for the tests: it keeps event names in arrival order and, apart from them, the
// value of each parameter called "weight". A weight has to be sent as text, because std::get asks
// the value for a std::string.
class Events final : public IAnalytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
        names.push_back(name);
        for (const AnalyticsParam& p : params)
            if (p.name == "weight") weights.push_back(std::get<std::string>(p.value));
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names, weights;
};

// Arm, leg and body get the same level, so the character level the tests speak of is that one
// number.
void SetCharLevel(G g, int level) {
    for (T t : {T::Arm, T::Leg, T::Body}) testing_support::SetLevels(g, t, level, level);
}

// The gym of a client at a character level, the popup's tables loaded (1 s after start).
struct WeightGym {
    eng::World w;
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    RemoteFirebase* data = nullptr;
    G gender;

    // Tables and saves are prepared here, before any scene exists. A test that needs a damaged
    // table changes it between this constructor and Start, because the popup takes its tables in
    // while the gym starts.
    explicit WeightGym(int level, G g = G::MaleScrawny) : gender(g) {
        w.log.SetEcho(false);
        data = testing_support::LoadBuiltinTables(w);
        Prefs::FirtOpen(2);
        Prefs::isTutUpgradeSpeed(1);
        Prefs::CharCurent(g == G::Female ? 1 : 0);
        Prefs::SetMoneyCurent(g, 0);
        SetCharLevel(g, level);
    }
    // The sink belongs to Analytics as a whole, not to this world. Without the reset it would stay
    // in place after the test, and the next gym would report its start into this one's events.
    ~WeightGym() { Analytics::SetSink(nullptr); }
    // Scenes are registered before the load by name. The 1.2 s carry the run past the popup's own
    // one-second delay, and the sink is set only afterwards, so event counts in the tests begin
    // after the start of the gym.
    void Start() {
        GameContext context;
        context.ads = ads;
        RegisterScenes(w.scenes, context);
        w.scenes.LoadScene(kSceneGym);
        w.Advance(1.2f, kFrame);
        Analytics::SetSink(events);
    }
    PopupWeightControll* P() const { return PopupWeightControll::Instance.get(); }
    eng::GameObject* Find(const std::string& path) const { return w.FindByPath(std::string(kDialog) + "/" + path); }
    bool Shown() const { return P()->popupWeight->activeInHierarchy(); }
    // Inactive children are asked for too, since the tests also count the figures while the
    // gallery is closed.
    std::vector<ItemWeightChar*> Figures() const { return P()->tfContent->GetComponentsInChildren<ItemWeightChar>(true); }
    // A level change the HUD sees, as after an upgrade.
    void Reach(int level) {
        // The order matters: the levels are saved, the game manager works out the character level
        // from them, then the HUD reacts to it. No time is advanced here; a milestone popup is
        // expected to be open as soon as this returns.
        SetCharLevel(gender, level);
        GameManager::Instance->CalculateLevel();
        UIController::Instance->UpdateWeight();
    }
    double Money() const { return Prefs::GetMoneyCurent(gender); }
    double Income() const { return GameManager::Instance->moneyPlaying; }
    // The row index is the character level itself, counted from 0, in the table of this client's
    // gender. The index is not checked, so a caller must stay inside the table.
    float Row(int r) const {
        return gender == G::Female ? data->bodyScoreLoseWeights[static_cast<std::size_t>(r)].Body_Weight
                                   : data->bodyScoreMusclegains[static_cast<std::size_t>(r)].Body_Weight;
    }
};

TEST(PopupWeightControll, EachCharacterLevelShowsItsPageOfTwentyFiveLevels) {
    struct Case {
        int level;
        int page;
        float fill;
        int savedReward;
        int unlockedFigures;  // the starting figure included
        int passedMarks;      // marks the bar has reached
        int openGifts;
    };
    // Levels count from 0, so level L has n = L % 25 + 1 steps on page L / 25. The bar is n / 25
    // full, a mark is passed per 2.5 steps, and every second mark has a gift. Level 9: 10 / 25,
    // four marks, two gifts. The saved reward is (L + 1) / 5 and the unlocked figures 1 + (L + 1)
    // / 10, both rounded down and counted over all pages: level 25 starts a fresh bar but keeps 5
    // rewards and 3 figures.
    const std::vector<Case> cases = {
        {0, 0, 1.f / 25, 0, 1, 0, 0},     {3, 0, 4.f / 25, 0, 1, 1, 0},  {9, 0, 10.f / 25, 2, 2, 4, 2},
        {24, 0, 1.f, 5, 3, 10, 5},        {25, 1, 1.f / 25, 5, 3, 0, 0}, {99, 3, 1.f, 20, 11, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("character level " + std::to_string(c.level));
        WeightGym gym(c.level);
        gym.Start();
        PopupWeightControll* p = gym.P();
        ASSERT_TRUE(p);
        ASSERT_EQ(p->dataWeights.size(), 20u);
        // Nothing saved this index beforehand: the start of the gym brings it up to the level, so
        // milestones already behind the client do not open the popup.
        EXPECT_EQ(Prefs::CurrentWeightRewardID(), c.savedReward);
        EXPECT_EQ(p->numLine, 5 * c.page);
        ASSERT_EQ(p->listWeights.size(), 5u);
        // A milestone is the last of five levels, hence the + 4. Page 1 shows rows 29, 34, 39, 44
        // and 49.
        for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(p->listWeights[k], gym.Row(25 * c.page + 5 * k + 4));
        EXPECT_FLOAT_EQ(p->imgFillWeightTemp->fillAmount, c.fill);
        // The bar is 940 wide and centred on 0, so the arrow runs from -470 to 470. At level 9 it
        // stands at 0.4 * 940 - 470 = -94, exactly on the fourth mark, which already counts as
        // passed.
        EXPECT_NEAR(p->goArrow->GetComponent<eng::RectTransform>()->anchoredPosition().x, c.fill * 940 - 470, 1e-3);

        // Eleven figures: the first two at body step 1, the ones ahead black.
        const std::vector<ItemWeightChar*> figures = gym.Figures();
        ASSERT_EQ(figures.size(), 11u);
        // Eleven figures share ten body steps: the starting figure and the first one to unlock
        // both use step 1, and from there the last reaches step 10.
        EXPECT_EQ(figures[0]->levelCurrent, 1);
        EXPECT_EQ(figures[1]->levelCurrent, 1);
        EXPECT_EQ(figures[10]->levelCurrent, 10);
        int unlocked = 0;
        for (ItemWeightChar* f : figures) {
            unlocked += f->isUnlock;
            EXPECT_NE(f->isUnlock, f->isBlack);
        }
        EXPECT_EQ(unlocked, c.unlockedFigures);
        // The index is a count, one past the last unlocked figure: with 3 unlocked it is 3, while
        // that figure sits at position 2.
        EXPECT_EQ(p->tempIndexChar, c.unlockedFigures);

        // Ten marks after the bar and the arrow; the big ones show the page's weights.
        ASSERT_EQ(p->tfUiWeight->childCount(), 12);
        int passed = 0, open = 0;
        // Children 0 and 1 are the bar and the arrow, so mark lv is child lv + 2. Marks lie 94
        // apart, a tenth of the bar, from -376 to 470, which puts the last one at the bar's end.
        for (int lv = 0; lv < 10; ++lv) {
            eng::GameObject* mark = p->tfUiWeight->GetChild(lv + 2);
            EXPECT_NEAR(mark->GetComponent<eng::RectTransform>()->anchoredPosition().x, -376 + 94 * lv, 1e-3);
            const auto* dot = mark->GetChild(0)->GetComponent<eng::Image>();
            passed += dot->sprite == "mark_on";
            // Odd marks are the milestones, and lv / 2 is the milestone's place on the page: mark
            // 3 on page 0 is milestone 1 and shows row 9. The weight is the mark's second child,
            // and the gift hangs below its dot.
            if (lv % 2 == 1) {
                EXPECT_EQ(mark->GetChild(1)->GetComponent<eng::Text>()->text,
                          Util::FloatText(gym.Row(25 * c.page + 5 * (lv / 2) + 4)) + "\nlbs");
                open += mark->GetChild(0)->GetChild(0)->GetComponent<eng::Image>()->sprite == "icon_gift_open";
            }
        }
        EXPECT_EQ(passed, c.passedMarks);
        EXPECT_EQ(open, c.openGifts);
    }
}

TEST(PopupWeightControll, FiguresAreShapedAndDressedOnlyWhileTheGalleryIsShown) {
    // Both genders run, because their bodies use different blend shapes and a different default
    // outfit. Level 24 leaves figures 0 to 2 unlocked and the rest black.
    for (G g : {G::MaleScrawny, G::Female}) {
        SCOPED_TRACE(g == G::Female ? "girl" : "boy");
        WeightGym gym(24, g);
        gym.Start();
        std::vector<ItemWeightChar*> figures = gym.Figures();
        ASSERT_EQ(figures.size(), 11u);
        for (ItemWeightChar* f : figures) EXPECT_FALSE(f->figure) << "a closed gallery builds no figure";

        UIController::Instance->OnClickButtonWeightProgress();
        gym.w.Advance(0.5f, kFrame);
        ASSERT_TRUE(gym.Shown());
        figures = gym.Figures();
        ASSERT_EQ(figures.size(), 11u);
        // The gallery pages to the last unlocked figure.
        EXPECT_EQ(gym.P()->horizontalScrollSnap->CurrentPage(), 2);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            ItemWeightChar* f = figures[i];
            ASSERT_TRUE(f->figure);
            // Only the figure in view poses; the pages beside it are faded out.
            EXPECT_EQ(f->figure->activeInHierarchy(), i == 2) << i;
            ASSERT_TRUE(f->camera);
            // Body step times ten is the stage value, 10 at step 1 and 100 at step 10. The shape
            // checked as 100 - s therefore falls from 90 to 0 along the gallery, while the boy's
            // shape 2 rises from 10 to 100.
            const float s = static_cast<float>(f->levelCurrent * 10);
            if (g == G::Female) {
                EXPECT_FLOAT_EQ(f->BlendShape(0), 0);
                EXPECT_FLOAT_EQ(f->BlendShape(1), 100 - s);
            } else {
                EXPECT_FLOAT_EQ(f->BlendShape(0), 100 - s);
                EXPECT_FLOAT_EQ(f->BlendShape(2), s);
            }
            // Clothes of the stage; a figure ahead is black all over, outfit included.
            EXPECT_EQ(f->moldClothesDefault, s >= 80 ? "muscle_" : s >= 60 ? "fat00_" : s >= 40 ? "fat03_" : s >= 20 ? "fat07_" : "fat10_");
            EXPECT_EQ(f->idClothesDefault, g == G::Female ? 4 : 0);
            const auto meshes = f->figure->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true);
            // The loop below would also pass with the body alone, so the count first makes sure
            // that outfit pieces are there to be compared.
            ASSERT_GT(meshes.size(), 1u) << "body and outfit pieces";
            for (const eng::SkinnedMeshRenderer* m : meshes)
                EXPECT_EQ(m->material.name == "Silhouette", f->isBlack) << m->gameObject()->name;
        }
        // The figure the gallery settles on shows off, the others stand at ease; a locked
        // figure never shows off.
        auto states = [&] {
            // One letter per figure, in gallery order: C while its animator is in the "choose"
            // state, i for any other state. The position of the C is the index of the figure that
            // shows off.
            std::string out;
            for (ItemWeightChar* f : gym.Figures()) out += f->anim->currentState() == "choose" ? 'C' : 'i';
            return out;
        };
        EXPECT_EQ(states(), "iiCiiiiiiii");
        gym.P()->horizontalScrollSnap->GoToScreen(0);
        gym.w.Advance(0.5f, kFrame);
        EXPECT_EQ(states(), "Ciiiiiiiiii");
        // Figure 10 is still locked at level 24, so settling on it leaves no C at all, and figure
        // 0 has to drop its pose as well.
        gym.P()->horizontalScrollSnap->GoToScreen(10);
        gym.w.Advance(0.5f, kFrame);
        EXPECT_EQ(states(), "iiiiiiiiiii");

        // The pointer is taken before the close and read after it, so the figure must be switched
        // off by closing, not destroyed.
        eng::GameObject* first = figures[0]->figure.get();
        gym.P()->OnClose();
        gym.w.Advance(0.5f, kFrame);
        EXPECT_FALSE(gym.Shown());
        EXPECT_FALSE(first->activeInHierarchy()) << "a closed gallery's figures cost the gym nothing";
    }
}

// The gallery's figure of the client's own body stage wears what the client wears in the gym:
// the same outfit, hair and legs in the same colours, piece for piece.
TEST(PopupWeightControll, TheGalleryDressesTheClientAsTheGymDoes) {
    auto worn = [](const eng::GameObject* root) {
        // Mesh ids are compared rather than names. A multiset ignores the order of the pieces but
        // counts repeated ones, so an extra or absent piece makes the two sides differ.
        std::multiset<std::uint64_t> ids;
        for (const eng::SkinnedMeshRenderer* m : root->GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
            // Not the body, nor the strands of a rope or band (props on a skeleton of their own).
            if (m->gameObject()->name != "Body" && m->gameObject()->name != "Strands") ids.insert(m->mesh()->id());
        return ids;
    };
    // The same limits as the clothes stages above. Body step 4 gives 40 and so stage 2; steps 8 to
    // 10 give stage 4.
    auto stageOf = [](int s) { return s >= 80 ? 4 : s >= 60 ? 3 : s >= 40 ? 2 : s >= 20 ? 1 : 0; };
    for (G g : {G::MaleScrawny, G::Female})
        for (int level : {45, 99}) {
            SCOPED_TRACE(std::string(g == G::Female ? "girl" : "boy") + " at level " + std::to_string(level));
            WeightGym gym(level, g);
            gym.Start();
            UIController::Instance->OnClickButtonWeightProgress();
            gym.w.Advance(0.5f, kFrame);
            const std::vector<BaseCharacter*> clients = eng::FindObjectsOfType<BaseCharacter>();
            // The gallery is open at this point, so this also shows that its figures are not
            // characters of the gym: the client stays the single BaseCharacter.
            ASSERT_EQ(clients.size(), 1u);
            const BaseCharacter* client = clients.front();
            int compared = 0;
            for (ItemWeightChar* f : gym.Figures()) {
                // Locked figures are black and figures of other stages wear other clothes, so
                // neither can be compared with the client.
                if (!f->isUnlock || !f->figure || stageOf(f->levelCurrent * 10) != client->lvMuscle) continue;
                EXPECT_EQ(worn(f->figure.get()), worn(client->gameObject())) << "figure of body step " << f->levelCurrent;
                ++compared;
            }
            // If the filter above skipped all figures, the test would pass without comparing
            // anything.
            EXPECT_GT(compared, 0);
        }
}

// The level 3 -> 4 step reaches the first milestone: the popup opens by itself with the
// reward of entry 1 (a stamina refill) and the coins of 120 s of income.
TEST(PopupWeightControll, AMilestoneRewardIsPaidExactlyOnce) {
    // The steps are words carried out in order by the loop below, 0.1 s apart. They mix the
    // player's presses with what the ad service reports, so that rewards told twice, late or
    // without being asked for can be lined up.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        double paid;  // in rewards
    };
    const std::vector<Case> cases = {
        {"collect pressed twice", {"collect", "collect"}, 1},
        {"collect after an interstitial", {"load interstitial", "collect", "close interstitial", "collect"}, 1},
        {"video watched, its reward told twice", {"load", "watch", "reward", "reward", "close", "collect"}, 2},
        {"video closed, the reward told late", {"load", "watch", "close", "reward", "collect"}, 2},
        {"video closed early, then collect", {"load", "watch", "close", "collect"}, 1},
        {"no video, then collect", {"watch", "collect"}, 1},
        {"collect, then a stray video reward", {"load", "collect", "reward"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeightGym gym(3);
        gym.Start();
        // Stamina starts low so that the refill can be seen at the end; the diamond count is kept
        // to show that this bonus leaves it alone.
        Prefs::_SetStamina(G::MaleScrawny, 10);
        const int diamonds = Prefs::GetDiamondCurent(G::MaleScrawny);
        gym.Reach(4);
        PopupWeightControll* p = gym.P();
        ASSERT_TRUE(gym.Shown());
        ASSERT_TRUE(p->rewardOpen());
        EXPECT_EQ(p->textTitle->text, "PRACTICE MAKES PERFECT");
        EXPECT_EQ(p->textRewardBonus->text, "REFILL 100%");
        EXPECT_EQ(p->imageRewardBonus->sprite, "icon_stamina");
        EXPECT_FALSE(p->buttonClose->activeSelf()) << "a waiting reward cannot be closed away";
        EXPECT_EQ(gym.events->Count("progress_weight_milestone_show"), 1);
        // Both values are read before the first step, since the money changes as soon as a payment
        // lands.
        const double reward = p->rewardCoin, start = gym.Money();
        ASSERT_DOUBLE_EQ(reward, gym.Income() * 120);
        const std::string plain = Util::Convert(reward), doubled = Util::Convert(2 * reward);
        EXPECT_EQ(p->textRewardCoin->text, std::string("+").append(plain));
        EXPECT_EQ(p->textRewardCoinAds->text, std::string("+").append(doubled));

        for (const std::string& step : c.steps) {
            // Looked up again for each step, so that a step acts on whichever ad is the latest of
            // its format at that moment.
            FakeAd* video = gym.ads->Last(AdFormat::Rewarded);
            FakeAd* full = gym.ads->Last(AdFormat::Interstitial);
            if (step == "load") video->Load();
            if (step == "load interstitial") full->Load();
            if (step == "watch") p->OnClickWatchAds();
            if (step == "reward") video->Reward();
            if (step == "close") video->Close();
            if (step == "close interstitial") full->Close();
            if (step == "collect") p->OnClickCollect();
            gym.w.Advance(0.1f, kFrame);
        }
        // A closed video may still report its reward for a while. The wait outlasts that grace
        // period, so a second payment would have happened by the time the money is read.
        gym.w.Advance(MobileRewardVideoAd::kLateRewardGrace + 1.5f, kFrame);
        EXPECT_FALSE(gym.Shown());
        EXPECT_FALSE(p->rewardOpen());
        EXPECT_TRUE(p->buttonYes->activeSelf());
        // The income keeps ticking meanwhile. Three ticks of tolerance stay far below one reward,
        // which is worth 120, so one and two rewards cannot be mistaken for each other.
        EXPECT_NEAR(gym.Money(), start + c.paid * reward, 3 * gym.Income());
        EXPECT_FLOAT_EQ(Prefs::_GetStamina(G::MaleScrawny), GameManager::Instance->timeFullStamina);
        EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny), diamonds);
        EXPECT_EQ(Prefs::CurrentWeightRewardID(), 1);
        EXPECT_EQ(gym.w.log.Count("CurrentWeightRewardID 1 5"), 1) << "the bonus is granted once";
        EXPECT_EQ(gym.events->Count(c.paid == 2 ? "progress_weight_milestone_video_ad" : "progress_weight_milestone_collect"), 1);

        // The same level seen again, or the next level short of the next milestone: no popup.
        gym.Reach(4);
        // The saved index is already 1, and level 5 still gives (5 + 1) / 5 = 1 rounded down. The
        // next milestone comes at level 9.
        gym.Reach(5);
        EXPECT_FALSE(gym.Shown());
    }
}

TEST(PopupWeightControll, EachRewardIdShowsAndGrantsItsBonus) {
    struct Case {
        int rewardID;
        const char* icon;
        const char* text;
        int diamonds;
        const char* grant;  // "water", "stamina", "water boost", "x2", "autotap", ""
    };
    const std::vector<Case> cases = {
        {1, "icon_water", "REFILL 100%", 0, "water"},       {2, "icon_stamina", "REFILL 100%", 0, "stamina"},
        {3, "icon_water", "FULL for 180 sec", 0, "water boost"}, {4, "icon_coin", "+100K", 0, ""},
        {5, "icon_coin", "30 sec", 0, "x2"},                {6, "icon_hand", "30 sec", 0, "autotap"},
        {7, "icon_diamond", "+5", 5, ""},                   {8, "icon_diamond", "+7", 7, ""},
        {9, "icon_diamond", "+10", 10, ""},
    };
    // The way out decides how many coins are paid, not the bonus: the diamonds and boosts expected
    // are the same with and without the video.
    for (bool video : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.rewardID) + (video ? " through the video" : ""));
            WeightGym gym(3);
            gym.Start();
            PopupWeightControll* p = gym.P();
            // Reaching level 4 pays entry 1, so the reward id under test is written there after
            // the popup has its tables and before the level changes.
            p->dataWeights[1].rewardID = c.rewardID;
            // Both meters start low, so a refill shows and a bonus that fills the wrong one is
            // noticed. They are written straight to the save, hence the call that makes the HUD
            // read the water again.
            Prefs::_SetStamina(G::MaleScrawny, 10);
            Prefs::_SetWater(G::MaleScrawny, 5);
            UIController::Instance->UpdateFillWater();
            const int diamonds = Prefs::GetDiamondCurent(G::MaleScrawny);
            gym.Reach(4);
            EXPECT_EQ(p->imageRewardBonus->sprite, c.icon);
            EXPECT_EQ(p->textRewardBonus->text, c.text);
            gym.w.Step(kFrame);  // the label sizes itself to its plate
            // Short texts such as "30 sec", with exactly six characters, keep the coin label's
            // size; "REFILL 100%" with eleven has to shrink. The sizes are valid only after the
            // frame stepped above.
            if (std::string(c.text).size() <= 6)
                EXPECT_EQ(p->textRewardBonus->fontSize, p->textRewardCoin->fontSize) << "as large as the coins beside it";
            else
                EXPECT_LT(p->textRewardBonus->fontSize, p->textRewardCoin->fontSize) << "smaller, to fit its plate";
            if (video) {
                FakeAd* ad = gym.ads->Last(AdFormat::Rewarded);
                ad->Load();
                gym.w.Step(kFrame);
                p->OnClickWatchAds();
                ad->Reward();
                ad->Close();
            } else {
                p->OnClickCollect();
            }
            gym.w.Advance(0.5f, kFrame);
            const std::string grant = c.grant;
            GameManager* gm = GameManager::Instance.get();
            EXPECT_EQ(Prefs::GetDiamondCurent(G::MaleScrawny) - diamonds, c.diamonds);
            // Both sides are truth values, so the check works in two directions: the right bonus
            // must fill the water, and any other must leave it low. The checks below follow the
            // same pattern.
            EXPECT_EQ(Prefs::_GetWater(G::MaleScrawny) >= static_cast<float>(gm->timeFullWater) - 1,
                      grant == "water" || grant == "water boost" || grant == "autotap");  // auto-tap tops the water up too
            EXPECT_EQ(Prefs::_GetStamina(G::MaleScrawny) == gm->timeFullStamina, grant == "stamina");
            EXPECT_EQ(gm->useX2Money, grant == "x2");
            EXPECT_EQ(gm->useAutotap, grant == "autotap");
            // The countdown belongs to the three boosts that run for a time; refills, coins and
            // diamonds must not start it.
            EXPECT_EQ(UIController::Instance->itemAds->boostCountdownShowing(),
                      grant == "water boost" || grant == "x2" || grant == "autotap");
        }
    }
}

// Tables shorter than the page reads are data errors: logged, the operation left alone,
// nothing read past their ends.
TEST(PopupWeightControll, ShortTablesAreLoggedNeverReadPast) {
    {
        SCOPED_TRACE("twelve milestones");
        WeightGym gym(99);
        // Cut before Start, while the table is still to be read. Level 99 is on page 3, whose
        // milestones begin at entry 5 * 3 = 15, beyond the twelve that are left.
        gym.data->dataCharacterWeights[0].dataWeights.resize(12);
        gym.Start();
        EXPECT_TRUE(gym.w.log.Contains("dataWeights has 12 entries"));
        EXPECT_EQ(Prefs::CurrentWeightRewardID(), 0) << "an abandoned page saves no reward index";
        EXPECT_TRUE(gym.Figures().empty());
        // Opening the gallery by hand is a second way to the same page, and it must not build
        // figures from the short table either.
        UIController::Instance->OnClickButtonWeightProgress();
        gym.w.Advance(0.5f, kFrame);
        EXPECT_TRUE(gym.Figures().empty());
    }
    {
        SCOPED_TRACE("a body table of 25 rows at level 30");
        WeightGym gym(30);
        // This is a copy, not a reference, so it keeps all the rows when the table is cut on the
        // next line.
        const auto full = gym.data->bodyScoreMusclegains;
        // Rows 0 to 24 remain. At level 30 the HUD asks for row 30 and page 1 for its first
        // milestone, row 25 + 4 = 29, so each reader logs its own message.
        gym.data->bodyScoreMusclegains.resize(25);
        gym.Start();
        EXPECT_TRUE(gym.w.log.Contains("UIController.UpdateWeight: the body table bodyScoreMusclegains has no row 30"));
        EXPECT_TRUE(gym.w.log.Contains("PopupWeightControll.InstanceItemChar: the body table bodyScoreMusclegains has no row 29"));
        EXPECT_TRUE(gym.Figures().empty());
        // The table whole again: the next level's readout and page come as usual.
        gym.data->bodyScoreMusclegains = full;
        gym.Reach(31);
        EXPECT_EQ(UIController::Instance->textCurrentWeight->text, Util::FloatText(gym.Row(31)));
        EXPECT_TRUE(gym.Shown()) << "the milestone the short table held back";
        EXPECT_EQ(gym.Figures().size(), 11u);
    }
    {
        SCOPED_TRACE("a saved reward index past the milestones");
        WeightGym gym(3);
        gym.Start();
        // Written after Start, because the start saves an index of its own for the level. The
        // table has 20 entries, 0 to 19, so index 20 is the first one past the end.
        Prefs::CurrentWeightRewardID(20);  // the highest index a save holds (level 99)
        gym.Reach(4);
        EXPECT_FALSE(gym.Shown());
        // Called directly, since the level change above opened nothing. The call must log and
        // return with no reward open or pending, or the popup would be left waiting for a payment
        // that cannot come.
        gym.P()->ShowReward();
        EXPECT_TRUE(gym.w.log.Contains("dataWeights has no entry 20"));
        EXPECT_FALSE(gym.P()->rewardOpen());
        EXPECT_FALSE(gym.P()->rewardPending());
    }
}

TEST(PopupWeightControll, TheHudReadoutShowsTheWeightOfTheLevel) {
    for (G g : {G::MaleScrawny, G::Female}) {
        WeightGym gym(30, g);
        gym.Start();
        EXPECT_FLOAT_EQ(UIController::Instance->currentWeight, gym.Row(30));
        EXPECT_EQ(UIController::Instance->textCurrentWeight->text, Util::FloatText(gym.Row(30)));
        // Levels 30 and 31 lie between the same two milestones, so no popup opens and the click
        // below gives the single show event counted here.
        gym.Reach(31);
        EXPECT_EQ(UIController::Instance->textCurrentWeight->text, Util::FloatText(gym.Row(31)));
        UIController::Instance->OnClickButtonWeightProgress();
        ASSERT_EQ(gym.events->Count("progress_weight_show"), 1);
        ASSERT_EQ(gym.events->weights.size(), 1u);
        char expected[32];
        // The event carries the weight as text with one decimal, formatted separately from the HUD
        // label, which goes through Util::FloatText.
        std::snprintf(expected, sizeof expected, "%.1f", static_cast<double>(gym.Row(31)));
        EXPECT_EQ(gym.events->weights[0], expected);
    }
}

}  // namespace
}  // namespace ironpulse
