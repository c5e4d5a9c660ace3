/*
 * Runs the weight progress popup: a page of body figures and weight marks for the current
 * character level, and the milestone reward laid over it. The milestones load a moment after
 * Start; until then CheckMilestone does nothing. CheckMilestone and OpenByHand both rebuild the
 * page through InstanceItemChar, then play the opening. A reward is tracked twice: the saved
 * pending index survives a restart, while rewardPending_ lets one offer be answered once.
 * Collecting or watching a video leads to CollectReward, which pays the coins, grants the bonus
 * and clears the saved index. Callers set isShow before Show or Hide, because the delayed hide
 * checks it.
 */
#include "ui/PopupWeightControll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/PlayerPrefsSave.h"
#include "data/RemoteFirebase.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "services/SoundController.h"
#include "ui/ExerciseList.h"
#include "ui/ItemWeightChar.h"
#include "ui/UIController.h"
#include "ui/VideoAds.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;

namespace {

// Time left for the hide animation before the popup is switched off; CoHideReward waits just as
// long, so the reward panel is not taken away while the popup is still visible.
constexpr float kHideDuration = 0.3f;
// Used both as the pause between the gallery's layout steps and as the interval at which its
// current page is polled.
constexpr float kGalleryStep = 0.1f;

// Each Mute(true) needs a matching Mute(false) on every way a video can end, or the game stays
// silent.
void Mute(bool on) {
    if (SoundController* s = SoundController::Instance.get()) s->SetSoundAds(on);
}

// "0.0": one decimal.
std::string OneDecimal(float v) {
    // snprintf cuts a longer number off at the buffer's size instead of writing past it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", Util::AsWritten(v));
    return buf;
}

// "0,0": a whole number, thousands grouped.
std::string Grouped(float v) {
    // The sign is taken off before grouping, so that -123 does not become "-,123".
    const long long n = std::llround(Util::AsWritten(v));
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The i > 0 test keeps a
        // comma from leading the number.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Compares whole numbers, cross-multiplied, so no rounding can decide a mark that is reached
// exactly. At level 4 on page 0, filled is 5 and 5 * 10 = 50, which passes marks 0 (25) and 1 (50)
// but not mark 2 (75).
bool MarkPassed(int charLevel, int page, int mark) {
    const int filled = charLevel - PopupWeightControll::kLevelsPerPage * page + 1;  // of 25
    return filled * PopupWeightControll::kMarks >= PopupWeightControll::kLevelsPerPage * (mark + 1);
}

// What the reward panel displays for a bonus: an index into listRewardIcon and the caption. What
// is really granted is decided in ReceiveRewardBonus, so the two must be changed together.
struct Bonus {
    int icon;
    const char* text;
};
// The bonus of a milestone by its reward id; id 4 announces "+100K" and grants nothing.
const Bonus* BonusOf(int rewardID) {
    static const Bonus table[] = {{0, "REFILL 100%"},      {1, "REFILL 100%"}, {0, "FULL for 180 sec"},
                                  {2, "+100K"},            {3, "30 sec"},      {4, "30 sec"},
                                  {5, "+5"},               {5, "+7"},          {5, "+10"}};
    // Reward ids count from 1, so id 1 is table entry 0; an id outside the table yields null and
    // the caller leaves the icon and caption as they are.
    if (rewardID < 1 || rewardID > static_cast<int>(std::size(table))) return nullptr;
    return &table[rewardID - 1];
}

// UI objects are moved by their anchored position, others by their local position with z kept.
// PlaceOf reads the same coordinate, so a value read there can be shifted and written back here.
void Place(eng::GameObject* g, eng::Vector2 at) {
    if (auto* rect = g->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(at);
    else g->transform.localPosition = {at.x, at.y, g->transform.localPosition.z};
}

eng::Vector2 PlaceOf(eng::GameObject* g) {
    if (auto* rect = g->GetComponent<eng::RectTransform>()) return rect->anchoredPosition();
    return {g->transform.localPosition.x, g->transform.localPosition.y};
}

}  // namespace

// ---- Set-up ----------------------------------------------------------------------------------

void PopupWeightControll::Awake() { Instance = this; }

void PopupWeightControll::OnDestroy() {
    // Cleared only if it still points here: another popup may have registered itself before this
    // one is destroyed.
    if (Instance.get() == this) Instance = nullptr;
}

// Puts the reward parts into their hidden state, then leaves the loading of the page to a delayed
// coroutine.
void PopupWeightControll::Start() {
    Instance = this;
    if (bgGetReward) bgGetReward->SetActive(false);
    if (goGetReward) goGetReward->SetActive(false);
    if (buttonYes) buttonYes->SetActive(true);
    StartCoroutine(CoLoadUIDialog());
}

eng::Routine PopupWeightControll::CoLoadUIDialog() {
    co_await eng::WaitForSeconds(kLoadDelay);
    LoadUIDialog();
    // A reward offered in an earlier run and never collected is offered again now that the
    // milestones are known (the HUD's check at the start came before them).
    if (Prefs::WeightRewardPending() >= 0) {
        const UIController* ui = UIController::Instance.get();
        CheckMilestone(CharLevel(), ui ? ui->currentWeight : 0.f);
    }
}

// A manager assigned to this popup takes precedence over the global one; the result may be null,
// and callers check for that.
GameManager* PopupWeightControll::manager() const {
    return gameManager ? gameManager.get() : GameManager::Instance.get();
}

// Without a manager the saved character decides: 1 is female, any other value counts as
// MaleScrawny.
PopupWeightControll::Gender PopupWeightControll::ActiveGender() const {
    if (const GameManager* gm = manager()) return gm->gender();
    return Prefs::CharCurent() == 1 ? Gender::Female : Gender::MaleScrawny;
}

// The average of the three muscle levels, rounded down: 10, 9 and 9 give 28 / 3 = 9. It counts
// from 0, which is why comparisons with milestone levels use level + 1.
int PopupWeightControll::CharLevel() const {
    const GameManager* gm = manager();
    return gm ? (gm->lvLeg + gm->lvBody + gm->lvArm) / 3 : 0;
}

// Looks up one row of the body table for the gender. Missing remote data gives nothing silently, a
// row outside the table gives nothing and logs an error; `caller` serves only that message.
std::optional<float> PopupWeightControll::BodyWeight(Gender gender, int row, const char* caller) {
    const RemoteFirebase* data = RemoteFirebase::Instance.get();
    if (!data) return std::nullopt;
    const std::size_t n = gender == Gender::Female ? data->bodyScoreLoseWeights.size() : data->bodyScoreMusclegains.size();
    // The negative test comes first, because a negative row cast to size_t would turn into a huge
    // number.
    if (row < 0 || static_cast<std::size_t>(row) >= n) {
        Debug::LogError(std::string(caller) + ": the body table " +
                        (gender == Gender::Female ? "bodyScoreLoseWeights" : "bodyScoreMusclegains") + " has no row " +
                        std::to_string(row) + " (" + std::to_string(n) + " rows)");
        return std::nullopt;
    }
    const auto r = static_cast<std::size_t>(row);
    return gender == Gender::Female ? data->bodyScoreLoseWeights[r].Body_Weight : data->bodyScoreMusclegains[r].Body_Weight;
}

void PopupWeightControll::LoadUIDialog() {
    Debug::Log("LoadUIDialog CharLevel" + std::to_string(CharLevel()));
    // Emptied first, so that missing data or a missing entry leaves no milestones of an earlier
    // character behind; InstanceItemChar then refuses to build the page.
    dataWeights.clear();
    if (const RemoteFirebase* data = RemoteFirebase::Instance.get()) {
        const std::size_t entry = ActiveGender() == Gender::Female ? 1 : 0;
        if (entry < data->dataCharacterWeights.size()) dataWeights = data->dataCharacterWeights[entry].dataWeights;
        else Debug::LogError("PopupWeightControll.LoadUIDialog: dataCharacterWeights has no entry " + std::to_string(entry));
    }
    InstanceItemChar();
}

// ---- The page --------------------------------------------------------------------------------

bool PopupWeightControll::InstanceItemChar() {
    // Rebuilds the whole page for the current level: figures, marks, gallery and bar. Returns
    // false, with the old page and the saved reward index untouched, when a table is too short.
    const Gender gender = ActiveGender();
    const int level = CharLevel();
    // Levels 0 to 24 are page 0 and 25 to 49 page 1; from 75 on it stays on page 3.
    const int page = std::clamp(level / kLevelsPerPage, 0, 3);
    // Everything the page reads is looked up first: a short table changes nothing.
    if (dataWeights.size() < static_cast<std::size_t>(kMilestonesRead)) {
        Debug::LogError("PopupWeightControll.InstanceItemChar: dataWeights has " + std::to_string(dataWeights.size()) +
                        " entries, the page reads " + std::to_string(kMilestonesRead));
        return false;
    }
    std::vector<float> weights;
    for (int k = 0; k < 5; ++k) {
        // The five labelled weights are the last row of each group of five levels: rows 4, 9, 14,
        // 19 and 24 on page 0, rows 29 to 49 on page 1.
        const std::optional<float> w = BodyWeight(gender, kLevelsPerPage * page + 5 * k + 4, "PopupWeightControll.InstanceItemChar");
        if (!w) return false;
        weights.push_back(*w);
    }

    if (textTitle) textTitle->text = "PROGRESS";
    // Moves the saved index to the milestone reached so far, for example level 9 gives 10 / 5 = 2.
    // Code that needs the earlier index must read it before calling this method, as CheckMilestone
    // does.
    Prefs::CurrentWeightRewardID((level + 1) / 5);
    listWeights = std::move(weights);
    // Index of the page's first milestone, five to a page; the labelled marks add their own 0 to 4
    // to it.
    numLine = 5 * page;

    if (tfContent)
        for (ItemWeightChar* old : tfContent->GetComponentsInChildren<ItemWeightChar>(true)) {
            // Hidden and detached as well as destroyed, so the old figures no longer count as
            // children of tfContent when the gallery lays out and lists its figures.
            old->gameObject()->SetActive(false);
            old->gameObject()->SetParent(nullptr);
            eng::Destroy(old->gameObject());
        }
    // The first two children are kept and only those from index 2 on are removed. Going backwards
    // keeps the remaining indices valid even if a child disappears at once.
    if (tfUiWeight)
        for (int i = tfUiWeight->childCount() - 1; i >= 2; --i) eng::Destroy(tfUiWeight->GetChild(i));

    distanceLine = 94;
    // Counts the unlocked figures; CoShowGallery scrolls to the last of them, at tempIndexChar -
    // 1.
    tempIndexChar = 0;
    float x = -376;
    const bool girl = gender == Gender::Female;
    ItemWeightChar* unlocked = (girl ? itemCharGirl : itemCharBoy).get();
    ItemWeightChar* locked = (girl ? itemCharGirlLock : itemCharBoyLock).get();
    int figureIndex = 0;
    // Clones a template into the gallery, giving it a running name and a figure position 4 units
    // further along x than the previous index. Returns null when the template or the container is
    // not set, so each use checks the result.
    auto figure = [&](ItemWeightChar* from) -> ItemWeightChar* {
        if (!from || !tfContent) return nullptr;
        ItemWeightChar* item = eng::Instantiate(from, tfContent.get());
        item->gameObject()->name = "Figure" + std::to_string(figureIndex);
        item->gender = gender;
        item->figurePosition = from->figurePosition + eng::Vector3{4.f * static_cast<float>(figureIndex), 0, 0};
        ++figureIndex;
        objTemp = item->gameObject();
        return item;
    };
    for (int lv = 0; lv < kMarks; ++lv) {
        // The gallery opens with one extra figure that is unlocked at any level; the ten marks
        // then add one figure each, eleven in all.
        if (lv == 0)
            if (ItemWeightChar* first = figure(unlocked)) {
                first->SetInfo(0, 10, true);
                tempIndexChar += 1;
            }
        // Figures use every second milestone: mark 0 reads entry 1, mark 1 entry 3, and mark 9
        // entry 19.
        const DataWeight& e = dataWeights[static_cast<std::size_t>(2 * lv + 1)];
        // The same as level + 1 < e.level: a milestone at level 10 unlocks its figure once
        // CharLevel is 9.
        if (level < e.level - 1) {
            if (ItemWeightChar* item = figure(locked)) {
                item->isBlack = true;
                item->SetInfo(lv, static_cast<int>(dataWeights.size()), false);
            }
        } else if (ItemWeightChar* item = figure(unlocked)) {
            tempIndexChar += 1;
            item->SetInfo(lv, 10, true);
        }

        // Odd marks are the big ones with a weight label and a gift, so marks 1, 3, 5, 7 and 9
        // take listWeights 0 to 4.
        const bool major = lv % 2 == 1;
        // A mark counts as passed once the bar reaches it: mark lv stands at fill (lv + 1) / 10.
        const bool passed = MarkPassed(level, page, lv);
        eng::GameObject* mark = major ? lineBig.get() : lineSmall.get();
        if (mark && tfUiWeight) {
            eng::GameObject* m = eng::Instantiate(mark, tfUiWeight.get());
            m->name = (major ? "LineBig" : "LineSmall") + std::to_string(lv);
            m->SetActive(true);
            Place(m, {x, 0});
            objTemp = m;
            auto* image = m->childCount() > 0 ? m->GetChild(0)->GetComponent<eng::Image>() : nullptr;
            auto* label = m->childCount() > 1 ? m->GetChild(1)->GetComponent<eng::Text>() : nullptr;
            if (major) {
                // On page 1, mark 3 is milestone 3 / 2 + 5 = 6, while its label comes from
                // listWeights[1], which holds this page's weights only.
                const int milestone = lv / 2 + numLine;
                if (label) label->text = Util::FloatText(listWeights[static_cast<std::size_t>(lv / 2)]) + "\nlbs";
                if (image) image->sprite = sprLinebig[passed ? 0 : 1];
                eng::GameObject* gift = image && image->gameObject()->childCount() > 0 ? image->gameObject()->GetChild(0) : nullptr;
                const int milestoneLevel = dataWeights[static_cast<std::size_t>(milestone)].level;
                if (auto* giftImage = gift ? gift->GetComponent<eng::Image>() : nullptr)
                    giftImage->sprite = listSpriteGift[level + 1 < milestoneLevel ? 0 : 1];
                Debug::Log("dataWeights " + std::to_string(milestone) + " " + std::to_string(milestoneLevel));
            } else {
                if (label) label->color = passed ? colorOrange : colorWhite;
                if (image) image->sprite = sprLinesmall[passed ? 0 : 1];
            }
        }
        // Marks stand 94 apart, from -376 for the first to -376 + 9 * 94 = 470 for the last; the
        // step is taken even when a mark could not be created.
        x += 94;
    }

    if (horizontalScrollSnap) {
        // The previous run is stopped before the figures are shown again, so two coroutines never
        // drive the gallery at once. A new one starts only while this object is active in the
        // scene.
        StopCoroutine(gallery_);
        horizontalScrollSnap->gameObject()->SetActive(false);
        if (gameObject()->activeInHierarchy()) gallery_ = StartCoroutine(CoShowGallery());
    }
    ChangeFill(level, page);
    return true;
}

// Shows the gallery in steps: wait, activate and lay out, wait again, then scroll. The scroller is
// tested again after each wait because it may have been destroyed meanwhile.
eng::Routine PopupWeightControll::CoShowGallery() {
    co_await eng::WaitForSeconds(kGalleryStep);
    if (!horizontalScrollSnap) co_return;
    horizontalScrollSnap->gameObject()->SetActive(true);
    horizontalScrollSnap->UpdateLayout();
    co_await eng::WaitForSeconds(kGalleryStep);
    if (!horizontalScrollSnap) co_return;
    horizontalScrollSnap->GoToScreen(std::max(0, tempIndexChar - 1));
    // While the gallery is open, the figure it settles on shows off; the others stand at ease.
    int shown = -1;
    // Ends by itself once the popup is hidden; the next opening rebuilds the page and starts it
    // anew.
    while (horizontalScrollSnap && popupWeight && popupWeight->activeInHierarchy()) {
        const int page = horizontalScrollSnap->CurrentPage();
        // Acts only when the page has changed and the finger is off, so figures do not switch in
        // mid-drag. Since `shown` starts at -1, the first settled page counts as a change.
        if (page != shown && !horizontalScrollSnap->isDragging()) {
            const std::vector<ItemWeightChar*> figures = tfContent->GetComponentsInChildren<ItemWeightChar>();
            for (int i = 0; i < static_cast<int>(figures.size()); ++i) figures[i]->ShowAnimChoose(i == page);
            shown = page;
        }
        co_await eng::WaitForSeconds(kGalleryStep);
    }
    gallery_ = {};
}

void PopupWeightControll::ChangeFill(int charLevel, int page) {
    // The arrow's child is hidden on every rebuild; ShowReward turns it on again, so it has to run
    // after the page is built.
    if (goArrow && goArrow->childCount() > 0) goArrow->GetChild(0)->SetActive(false);
    // The share of the page's 25 levels reached, counting the current one: level 4 on page 0 fills
    // 5 / 25 = 0.2, level 29 on page 1 the same.
    const float fill = static_cast<float>(charLevel - kLevelsPerPage * page + 1) / kLevelsPerPage;
    if (imgFillWeightTemp) imgFillWeightTemp->fillAmount = fill;
    // Turns the fill into an x measured from the bar's middle: 0 is the left end, 0.5 the centre
    // and 1 the right end. The height is kept.
    if (goArrow) Place(goArrow.get(), {fill * kBarWidth - kBarWidth / 2, PlaceOf(goArrow.get()).y});
}

// ---- Opening ---------------------------------------------------------------------------------

void PopupWeightControll::Show() {
    // A hide still waiting from the last close is cancelled, or it could interfere with the popup
    // just opened.
    StopCoroutine(hiding_);
    hiding_ = {};
    if (!popupWeight) return;
    popupWeight->SetActive(true);
    if (auto* anim = popupWeight->GetComponent<eng::Animator>()) anim->Play("show");
}

void PopupWeightControll::Hide() {
    // An already hidden popup is left alone, so closing twice neither replays the animation nor
    // restarts the wait.
    if (!popupWeight || !popupWeight->activeSelf()) return;
    if (auto* anim = popupWeight->GetComponent<eng::Animator>()) anim->Play("hide");
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(CoHide());
}

eng::Routine PopupWeightControll::CoHide() {
    co_await eng::WaitForSeconds(kHideDuration);
    hiding_ = {};
    // isShow is read after the wait: if the popup was asked for again meanwhile, it stays on.
    if (popupWeight && !isShow) popupWeight->SetActive(false);
}

// Collects the figures the progress events share and sends the one named by `what`. Any name other
// than "show", "milestone_show" and "collect" goes out as the video event.
void PopupWeightControll::Report(const char* what, float currentWeight, int milestone) {
    const UIController* ui = UIController::Instance.get();
    const ExerciseList* list = ui ? ui->exerciseList.get() : nullptr;
    const int unlocked = list ? list->totalExUnlock : 0;
    std::string lastName;
    // totalExUnlock is a count, so the last unlocked exercise is at count - 1; with none unlocked,
    // or a count beyond the list, the name stays empty.
    if (list && unlocked >= 1 && static_cast<std::size_t>(unlocked) <= list->listExerciseName.size())
        lastName = list->listExerciseName[static_cast<std::size_t>(unlocked - 1)];
    const bool inRange = milestone >= 0 && static_cast<std::size_t>(milestone) < dataWeights.size();
    const std::string milestoneWeight = inRange ? Grouped(dataWeights[static_cast<std::size_t>(milestone)].weight) : "0";
    const Gender g = ActiveGender();
    const int level = CharLevel();
    const std::string what_ = what;
    if (what_ == "show")
        SendEventFirebase::SendEvent_progress_weight_show(g, level, OneDecimal(currentWeight), unlocked, lastName, milestoneWeight);
    else if (what_ == "milestone_show") {
        Debug::Log("listExerciseName[totalExUnlock - 1] " + lastName);
        SendEventFirebase::SendEvent_progress_weight_milestone_show(g, level, OneDecimal(currentWeight), unlocked, lastName,
                                                                    milestoneWeight);
    } else if (what_ == "collect")
        SendEventFirebase::SendEvent_progress_weight_milestone_collect(g, level, milestoneWeight, unlocked, lastName,
                                                                       milestoneWeight);
    else
        SendEventFirebase::SendEvent_progress_weight_milestone_video_ad(g, level, milestoneWeight, unlocked, lastName,
                                                                        milestoneWeight);
}

void PopupWeightControll::CheckMilestone(int charLevel, float currentWeight) {
    // Read before InstanceItemChar rewrites the saved index, so the report can still name the
    // milestone that triggered the offer.
    const int id = Prefs::CurrentWeightRewardID();
    const int count = static_cast<int>(dataWeights.size());
    // A reward offered before and never collected (the game was left or killed meanwhile)
    // comes again, though the saved index has moved past it.
    if (count == 0) return;  // the milestones load 1 s after the scene starts; they check again then
    const bool pending = Prefs::WeightRewardPending() >= 0;
    if (!pending) {
        // A new offer needs an index below the last entry: with 20 milestones, 0 to 18 qualify. A
        // pending reward skips this test and the level test, having passed them when first
        // offered.
        if (id < 0 || id >= count - 1) return;
        if (charLevel + 1 < dataWeights[static_cast<std::size_t>(id)].level) return;
    }
    const Prefs::Batch batch;  // the index the page moves on and the reward it offers, saved whole
    // Set before the page is built and taken back on failure, so a failed build does not leave the
    // popup marked as open.
    isShow = true;
    if (!InstanceItemChar()) {
        isShow = false;
        return;
    }
    // Stores the index that InstanceItemChar has just written, and ShowReward takes the reward
    // from that entry. One already pending keeps its own index.
    if (!pending) Prefs::WeightRewardPending(Prefs::CurrentWeightRewardID());
    shownWeight_ = currentWeight;
    shownMilestone_ = id;
    ShowReward();
    Show();
    Report("milestone_show", currentWeight, id);
}

void PopupWeightControll::OpenByHand(float currentWeight) {
    isShow = true;
    // The result is not needed here: if the page cannot be built, the popup opens with what it
    // showed before.
    InstanceItemChar();
    Show();
    shownWeight_ = currentWeight;
    // Read after the rebuild, so the report carries the updated index.
    shownMilestone_ = Prefs::CurrentWeightRewardID();
    Report("show", currentWeight, shownMilestone_);
    Debug::Log("SendEvent_progress_weight_show");
}

// ---- The reward ------------------------------------------------------------------------------

void PopupWeightControll::ShowReward() {
    const int pending = Prefs::WeightRewardPending();
    // The pending index goes first, so a reward offered again after a restart is the one promised
    // then, whatever the level is now.
    const int id = pending >= 0 ? pending : Prefs::CurrentWeightRewardID();
    if (id < 0 || static_cast<std::size_t>(id) >= dataWeights.size()) {
        Debug::LogError("PopupWeightControll.ShowReward: dataWeights has no entry " + std::to_string(id));
        return;
    }
    if (textTitle) textTitle->text = "PRACTICE MAKES PERFECT";
    if (goArrow && goArrow->childCount() > 0) goArrow->GetChild(0)->SetActive(true);
    // The panel slides up once however often it is asked for.
    if (!rewardShown_ && bgGetReward && bgGetReward->parent()) {
        eng::GameObject* holder = bgGetReward->parent();
        const eng::Vector2 at = PlaceOf(holder);
        Place(holder, {at.x, at.y + kRewardLift});
    }
    // Remembers that the holder is raised; HideReward lowers it only when this is set, so the two
    // shifts cancel out.
    rewardShown_ = true;
    if (bgGetReward) bgGetReward->SetActive(true);
    if (goGetReward) goGetReward->SetActive(true);
    if (buttonYes) buttonYes->SetActive(false);
    if (buttonClose) buttonClose->SetActive(false);
    if (buttonCollect) {
        // A tween left from an earlier offer is stopped first, otherwise both would scale the
        // button. It stays at size zero for 3 s and reaches full size at 3.5 s.
        eng::DOKill(&buttonCollect->transform);
        buttonCollect->transform.localScale = {0, 0, 1};
        eng::DOScale(&buttonCollect->transform, 1.f, 0.5f).SetEase(eng::Ease::Linear).SetDelay(3);
    }
    const GameManager* gm = manager();
    // With moneyPlaying 100 and NumRewarded 3 this is 300 for collecting and 600 for the video.
    // Without a manager it is 0.
    rewardCoin = (gm ? gm->moneyPlaying : 0.0) * static_cast<double>(gm ? gm->NumRewarded : 0.f);
    if (textRewardCoin) textRewardCoin->text = "+" + Util::Convert(rewardCoin);
    if (textRewardCoinAds) textRewardCoinAds->text = "+" + Util::Convert(2 * rewardCoin);
    // Kept for CollectReward, which grants the bonus by this id later, when the ad has finished.
    rewardId_ = dataWeights[static_cast<std::size_t>(id)].rewardID;
    if (const Bonus* bonus = BonusOf(rewardId_)) {
        if (imageRewardBonus) imageRewardBonus->sprite = listRewardIcon[static_cast<std::size_t>(bonus->icon)];
        if (textRewardBonus) textRewardBonus->text = bonus->text;
    }
    rewardPending_ = true;
}

// Grants the bonus for the id, then closes the offer in the save. An unknown id grants nothing but
// still clears the pending reward. The cases must stay in step with the captions in BonusOf.
void PopupWeightControll::ReceiveRewardBonus(int rewardID) {
    const Prefs::Batch batch;  // the bonus and the reward index are saved together
    UIController* ui = UIController::Instance.get();
    GameManager* gm = manager();
    switch (rewardID) {
    case 1: if (ui) ui->FullWater(); break;
    case 2: if (ui) ui->FullStamina(); break;
    case 3: if (ui) ui->UseItemFlyWater(); break;
    case 4: break;  // "+100K" is announced but grants nothing
    case 5: if (ui) ui->UseItemFlyX2Money(); break;
    case 6: if (ui) ui->UseItemFlyAutoTap(); break;
    case 7: if (gm) gm->AddDiamond(5); break;
    case 8: if (gm) gm->AddDiamond(7); break;
    case 9: if (gm) gm->AddDiamond(10); break;
    default: break;
    }
    const int level = CharLevel();
    // Worked out from the level at this moment, which may have risen since the reward was offered.
    Prefs::CurrentWeightRewardID((level + 1) / 5);
    Prefs::WeightRewardPending(-1);  // collected
    Debug::Log("CurrentWeightRewardID " + std::to_string((level + 1) / 5) + " " + std::to_string(level + 1));
}

void PopupWeightControll::CollectReward(double coins) {
    const Prefs::Batch batch;  // the coins, the bonus and the milestone they use up, saved whole
    GameManager* gm = manager();
    if (gm) {
        gm->PayReward(coins);
        gm->ShowCoinBlast(0.2f);
    } else {
        Debug::LogError("PopupWeightControll: no game manager to pay " + Util::Convert(coins));
    }
    ReceiveRewardBonus(rewardId_);
}

void PopupWeightControll::OnClickCollect() {
    if (!rewardPending_) return;
    // Cleared before anything else, so a second press, or a video finishing later, cannot pay the
    // same offer again.
    rewardPending_ = false;
    Report("collect", shownWeight_, shownMilestone_);
    isShow = false;
    Hide();
    StartCoroutine(CoHideReward());
    eng::Ref<PopupWeightControll> self(this);
    // Copied now because rewardCoin is recalculated whenever a reward is shown, while the payment
    // waits for the ad. The saved pending index is cleared only with that payment, so a game
    // killed during the ad offers the reward again.
    const double coins = rewardCoin;
    videoads::ShowInterstitial([self, coins] {
        // The popup may be destroyed while the ad runs; the reference is tested before it is used.
        if (self) self->CollectReward(coins);
    });
}

eng::Routine PopupWeightControll::CoHideReward() {
    co_await eng::WaitForSeconds(kHideDuration);
    HideReward();
}

// The offer stays open while the video plays: rewardPending_ falls only in the reward callback, so
// a video that pays nothing leaves both choices available.
void PopupWeightControll::OnClickWatchAds() {
    if (!rewardPending_) return;
    Mute(true);
    eng::Ref<PopupWeightControll> self(this);
    videoads::ShowRewardedVideo(
        [self] {
            // Comes before the check of `self`, so the sound returns even if the popup is gone or
            // the reward was already taken.
            Mute(false);
            if (!self || !self->rewardPending_) return;
            self->rewardPending_ = false;
            self->Report("video_ad", self->shownWeight_, self->shownMilestone_);
            self->CollectReward(2 * self->rewardCoin);
            self->isShow = false;
            self->Hide();
            self->StartCoroutine(self->CoHideReward());
        },
        [] { Mute(false); }, [] { Mute(false); });
    SendEventFirebase::SendEvent_videoads_click();
}

// Undoes ShowReward's layout: lowers the holder by the same lift and swaps the reward parts for
// the ordinary buttons. Calling it with no reward showing does not move the holder.
void PopupWeightControll::HideReward() {
    if (rewardShown_ && bgGetReward && bgGetReward->parent()) {
        eng::GameObject* holder = bgGetReward->parent();
        const eng::Vector2 at = PlaceOf(holder);
        Place(holder, {at.x, at.y - kRewardLift});
    }
    rewardShown_ = false;
    if (bgGetReward) bgGetReward->SetActive(false);
    if (goGetReward) goGetReward->SetActive(false);
    if (buttonYes) buttonYes->SetActive(true);
    if (buttonClose) buttonClose->SetActive(true);
}

void PopupWeightControll::OnClose() {
    // Must come before Hide, since CoHide switches the popup off only when isShow is false.
    isShow = false;
    Hide();
}

// Closes at once, without the animation; a hide already under way is cancelled because there is
// nothing left for it to do.
void PopupWeightControll::btnCloseClick() {
    isShow = false;
    StopCoroutine(hiding_);
    hiding_ = {};
    if (popupWeight) popupWeight->SetActive(false);
}

}  // namespace ironpulse
