/*
 * Drives one row of the exercise list: it paints the row from the saved purchase and level state,
 * and turns a click into selecting, refusing or offering the exercise. SetInfo binds the row and
 * has to come first, since painting, clicking and buying return early without an exercise. An
 * affordable click parks the row in ExerciseSelection, where the purchase dialog finds it and
 * calls UnlockEx. That charges the price, repaints and selects the row, then posts OnUpdateMoney,
 * which enabled rows answer by starting or stopping their lock animation.
 */
#include "gym/ItemExercise.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "data/PlayerPrefsSave.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/Util.h"
#include "services/SendEventFirebase.h"
#include "ui/HudHelpers.h"
#include "ui/UIController.h"

namespace ironpulse {

using eng::Debug;
using Prefs = PlayerPrefsSave;

using hudcalls::SetActive;

namespace {

// An image that is not wired is skipped, so a template may leave out any of these parts.
void SetSprite(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

// The row's own reference wins over the singleton. Both may be empty, so callers must test the
// result.
GameManager* ManagerOf(const eng::Ref<GameManager>& gm) { return gm ? gm.get() : GameManager::Instance.get(); }

}  // namespace

void ItemExercise::Awake() {
    // A copy of a wired item has the listener already, calling the copy: its ref follows the clone.
    if (buttonListener_) return;
    // The lambda tests its ref before the call, so a click arriving once the ref is empty does
    // nothing.
    if (auto* button = GetComponent<eng::Button>())
        buttonListener_ = button->onClick.AddListener([self = eng::Ref<ItemExercise>(this)] {
            if (self) self->OnClick();
        });
}

// The lock's animator starts switched off. Within this class only OnUpdateMoneyHandle turns it on,
// so a row that is enabled again stays still until the next OnUpdateMoney event, even if its
// exercise is affordable.
void ItemExercise::OnEnable() {
    if (iconLock)
        if (auto* anim = iconLock->GetComponent<eng::Animator>()) anim->SetEnabled(false);
    EventDispatcher::Instance()->RegisterListener(EventID::OnUpdateMoney,
                                                  MakeCallback(this, &ItemExercise::OnUpdateMoneyHandle));
}

void ItemExercise::OnDisable() {
    // HasInstance is asked first so that disabling a row does not go through Instance() when there
    // is no dispatcher. The callback names the same object and method as the one in OnEnable;
    // change the two together.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::OnUpdateMoney,
                                                    MakeCallback(this, &ItemExercise::OnUpdateMoneyHandle));
}

std::string ItemExercise::GetIconTypeDefault(EnumGame::TypeExercise typeExercise) const {
    switch (typeExercise) {
        case EnumGame::TypeExercise::Body: return spIconBody;
        case EnumGame::TypeExercise::Leg: return spIconLeg;
        default: return spIconArm;
    }
}

bool ItemExercise::isBought() const {
    GameManager* gm = ManagerOf(gameManager);
    return exercise && gm && Prefs::CheckUnlockEx(gm->gender(), exercise->idEx);
}

void ItemExercise::SetInfo(int idGroup_, Exercise* exercise_) {
    idGroup = idGroup_;
    exercise = exercise_;
    if (!exercise_) {
        Debug::LogError("ItemExercise.SetInfo: no exercise for an item of group " + std::to_string(idGroup_));
        return;
    }
    // The group is written into the exercise too, because CheckMax takes its top level from
    // exercise->idGroup. It must be there before LoadEx runs below.
    exercise_->idGroup = idGroup_;
    if (icon) {
        icon->sprite = !exercise_->_spIcon.empty() ? exercise_->_spIconUnlock : spIconDefault;
        icon->SetNativeSize();
    }
    if (txtName) txtName->text = exercise_->_nameExercise;
    if (txtNameMax) txtNameMax->text = exercise_->_nameExercise;
    // The lock sprites double as the plain, unselected look. For a bought exercise below the
    // maximum LoadEx leaves both backgrounds alone, so these are the ones that remain.
    SetSprite(bgItem, spBgLock);
    SetSprite(bgrType, spTypeLock);
    SetSprite(iconType, GetIconTypeDefault(exercise_->typeExercise));
    LoadEx();
    GameManager* gm = ManagerOf(gameManager);
    if (gm && Prefs::CheckUnlockEx(gm->gender(), exercise_->idEx) && UIController::Instance)
        UIController::Instance->CountExUnlock();
}

// Overwrites both backgrounds and hides the info block, so a caller that wants something else on
// top has to set it afterwards, as SelectedEx does.
void ItemExercise::ApplyMaxLook() {
    SetSprite(bgrType, spTypeMax);
    SetSprite(bgItem, spBgMax);
    SetActive(txtNameMax, true);
    SetActive(goInfo, false);
}

// Repaints from saved state and may be called again at any time. Each of the two branches sets the
// lock, price, icon, names and info block explicitly, because the row may have been showing the
// other state before.
void ItemExercise::LoadEx() {
    GameManager* gm = ManagerOf(gameManager);
    if (!exercise || !gm) return;
    const EnumGame::Gender g = gm->gender();
    if (!Prefs::CheckUnlockEx(g, exercise->idEx)) {
        SetActive(goInfo, false);
        SetActive(iconLock, true);
        if (txtPrice) txtPrice->text = Util::Convert(exercise->_priceEx);
        SetActive(txtPrice, true);
        SetActive(txtName, false);
        SetActive(txtNameMax, false);
        SetActive(icon, false);
        SetSprite(bgrType, spTypeLock);
        return;
    }
    // A level table too short for the type's level leaves the item as it was.
    const int typeLevel = gm->GetLevelTypeEx(g, exercise->typeExercise);
    if (!GameManager::IdleRow(exercise->typeExercise, typeLevel, "ItemExercise.LoadEx")) return;

    SetActive(goInfo, true);
    if (textIncome) textIncome->text = Util::Convert(gm->GetIncomePerSecTypeEx(exercise->typeExercise)) + "/s";
    if (fillProgress) {
        int levelEx = 0;
        if (UIController::Instance) levelEx = UIController::Instance->GetLevelEx(exercise.get());
        else levelEx = gm->GetLevelEx(*exercise);
        // Ends a fill still running from an earlier call, so that two tweens do not pull the same
        // bar to different values.
        eng::DOKill(fillProgress.get());
        // The bar is full at level 40: level 10 aims at 10 / 40 = 0.25.
        eng::DOFillAmount(fillProgress.get(), static_cast<float>(levelEx) / 40.f, 0.1f).SetEase(eng::Ease::Linear);
    }
    SetActive(icon, true);
    SetActive(txtName, true);
    SetActive(txtNameMax, false);
    SetActive(iconLock, false);
    SetActive(txtPrice, false);
    // Has to stay last: the maximum look hides goInfo and shows txtNameMax, which the lines above
    // set the other way round.
    if (CheckMax()) ApplyMaxLook();
}

// True once both the speed and the weight level have reached the group's top: with a top of 10,
// speed 10 and weight 9 is not enough. Levels are looked up by exercise type, not by single
// exercise. The call is not a pure query, as the first success also reports an event.
bool ItemExercise::CheckMax() {
    GameManager* gm = ManagerOf(gameManager);
    if (!exercise || !gm) return false;
    const EnumGame::Gender g = gm->gender();
    const int top = GameManager::GetTopLvGroup(exercise->idGroup);
    if (Prefs::GetLevelSpeedExcercise(g, exercise->typeExercise) < top ||
        Prefs::GetLevelWeightExcercise(g, exercise->typeExercise) < top)
        return false;
    // LoadEx, SelectedEx and UnSelect all end up here, so a saved flag per gender and exercise
    // keeps the event from being sent on every repaint.
    if (!Prefs::CheckSendEventMaxEx(g, exercise->idEx)) {
        Debug::Log("Max level " + std::to_string(exercise->idEx));
        SendEventFirebase::SendEvent_exercise_max(g, exercise->idEx, exercise->_nameExercise, exercise->typeExercise);
        Prefs::SetSendEventMaxEx(g, exercise->idEx);
    }
    return true;
}

void ItemExercise::OnUpdateMoneyHandle(const std::any&) {
    GameManager* gm = ManagerOf(gameManager);
    if (!exercise || !gm || !iconLock) return;
    const EnumGame::Gender g = gm->gender();
    // While the group is closed the animator is left as it is, however much money there is.
    if (!Prefs::CheckUnlockGroup(g, idGroup)) return;
    auto* anim = iconLock->GetComponent<eng::Animator>();
    if (Prefs::GetMoneyCurent(g) >= exercise->_priceEx) {
        if (anim) anim->SetEnabled(true);
    } else {
        if (anim) anim->SetEnabled(false);
        // Stopping the animator freezes the icon in mid-swing, so its rotation is put back to zero
        // by hand.
        iconLock->transform.localEulerAngles = eng::Vector3::zero();
    }
}

// The checks run from the strongest state down: bought selects and shows the exercise, a closed
// group explains what is needed, enough money opens the purchase popup, and otherwise a message
// appears at the row. No money is taken here.
void ItemExercise::OnClick() {
    GameManager* gm = ManagerOf(gameManager);
    if (!exercise || !gm) return;
    const EnumGame::Gender g = gm->gender();
    if (Prefs::CheckUnlockEx(g, exercise->idEx)) {
        SelectedEx();
        Prefs::ExSelect(exercise->idEx);
        gm->ShowExercise(exercise.get());
        return;
    }
    if (!Prefs::CheckUnlockGroup(g, idGroup)) {
        const eng::Vector3 at = gm->tfText ? gm->tfText->transform.position() : eng::Vector3::zero();
        gm->ShowText("Please upgrade previous exercises to the maximum", at.x, at.y, at.z);
        return;
    }
    if (Prefs::GetMoneyCurent(g) >= exercise->_priceEx) {
        // Stored before the popup opens, because NewExerciseDialog reads the name and price from
        // this ref and later buys through it.
        ExerciseSelection::itemExerciseBuy = this;
        if (UIController::Instance) UIController::Instance->ShowPopupBuyEx(icon ? icon->sprite : exercise->_spIconUnlock);
        return;
    }
    const eng::Vector3 at = transform().position();
    gm->ShowText("Not enough money", at.x, at.y, at.z);
}

void ItemExercise::SelectedEx() {
    ItemExercise* previous = ExerciseSelection::itemExerciseSelect.get();
    // Clicking the selected row again must not reset it first, hence the comparison with this.
    if (previous && previous != this) previous->UnSelect();
    SetSprite(bgItem, spBgSelect);
    if (CheckMax()) ApplyMaxLook();
    // Set after ApplyMaxLook on purpose: a row at the maximum keeps the spBgMax background but
    // shows spTypeSelect, so the selection stays visible.
    SetSprite(bgrType, spTypeSelect);
    ExerciseSelection::itemExerciseSelect = this;
}

// Returns to the plain look first and then lays the maximum look over it if it applies, which also
// replaces the selection sprites.
void ItemExercise::UnSelect() {
    SetSprite(bgItem, spBgLock);
    SetSprite(bgrType, spTypeLock);
    if (CheckMax()) ApplyMaxLook();
    if (exercise) SetSprite(iconType, GetIconTypeDefault(exercise->typeExercise));
}

void ItemExercise::UnlockEx() {
    const Prefs::Batch batch;  // one action, saved whole
    GameManager* gm = ManagerOf(gameManager);
    if (!exercise || !gm) return;
    const EnumGame::Gender g = gm->gender();
    // The dialog may be confirmed twice, or after the coins were spent elsewhere:
    // neither may charge again nor drive the balance below zero.
    if (Prefs::CheckUnlockEx(g, exercise->idEx)) {
        Debug::LogError("ItemExercise.UnlockEx: exercise " + std::to_string(exercise->idEx) + " is already bought");
        return;
    }
    if (Prefs::GetMoneyCurent(g) < exercise->_priceEx) {
        const eng::Vector3 at = transform().position();
        gm->ShowText("Not enough money", at.x, at.y, at.z);
        return;
    }
    // Reached only when the exercise is not yet bought and the balance covers the price, so a
    // balance of 500 and a price of 500 leaves exactly 0.
    Prefs::DecreaseMoneyCurent(g, exercise->_priceEx);
    Prefs::UnlockEx(g, exercise->idEx);
    if (UIController::Instance) UIController::Instance->CountExUnlock();
    Debug::Log("UIController.Instance.totalExUnlock++");
    Prefs::UnlockType(g, exercise->typeExercise);

    // Runs after the unlock is stored, since LoadEx reads that flag to choose between the locked
    // and the bought look.
    LoadEx();
    SelectedEx();
    // Posted once the new balance and the unlock are in place, so listeners that read them see the
    // state after the purchase.
    EventDispatcherExtension::PostEvent(this, EventID::OnUpdateMoney);
    gm->ShowExercise(exercise.get());

    SendEventFirebase::SendEvent_unlock_exercise(g, exercise->idEx, exercise->_nameExercise, exercise->typeExercise);

    // A clock set back since the previous unlock would make the time between negative: it
    // is reported as 0s, with a line saying why.
    const int seconds = Util::OfflineV2(Prefs::DateTimeUnlock());
    if (seconds < 0)
        Debug::Log("The clock was set back " + std::to_string(-static_cast<long long>(seconds)) +
                   " s since the previous unlock; the time between is sent as 0s");
    const std::string since = Util::ConvertTime(std::max(seconds, 0));
    Debug::Log("Time since the previous unlock: " + since);
    // Overwrites the saved time only after the old one has been read for `seconds`; moved further
    // up, it would make the interval start at this purchase.
    Prefs::DateTimeUnlock(eng::World::Get().clock().Now());
    SendEventFirebase::SendEvent_unlock_exercise_time(g, exercise->_nameExercise, exercise->typeExercise, since);
}

}  // namespace ironpulse
