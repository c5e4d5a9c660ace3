#include "gym/NewExerciseDialog.h"

#include "core/EventDispatcherExtension.h"
#include "core/EventID.h"
#include "engine/Log.h"
#include "gym/Exercise.h"
#include "gym/ItemExercise.h"
#include "gym/Util.h"
#include "services/MobileFullVideo.h"
#include "ui/UIController.h"

namespace ironpulse {

void NewExerciseDialog::Awake() {
    // A copy of a wired dialog (its button inside it) has the listener already, calling the copy.
    if (okListener_ || !btnOk) return;
    okListener_ = btnOk->onClick.AddListener([self = eng::Ref<NewExerciseDialog>(this)] {
        if (self) self->btnOkNewExClick();
    });
}

void NewExerciseDialog::SetInfo(const std::string& spIcon) {
    if (imgIcon) {
        imgIcon->sprite = spIcon;
        imgIcon->SetNativeSize();
    }
    const ItemExercise* item = ExerciseSelection::itemExerciseBuy.get();
    const Exercise* exercise = item ? item->exercise.get() : nullptr;
    if (txtName) txtName->text = exercise ? exercise->_nameExercise : std::string();
    if (txtPrice) txtPrice->text = exercise ? Util::Convert(exercise->_priceEx) : std::string();
}

void NewExerciseDialog::btnOkNewExClick() {
    // An interstitial first; the purchase completes when it closes, or at once when
    // none is ready. A second press while it plays buys nothing twice (UnlockEx checks).
    if (MobileFullVideo* ads = MobileFullVideo::instance.get()) {
        eng::Ref<NewExerciseDialog> self(this);
        ads->ShowFullNormal([self] {
            if (self) self->UnlockNewEx();
        });
        return;
    }
    UnlockNewEx();
}

void NewExerciseDialog::UnlockNewEx() {
    if (ItemExercise* item = ExerciseSelection::itemExerciseBuy.get()) {
        // Only a purchase that went through counts for the achievement.
        const bool before = item->isBought();
        item->UnlockEx();
        if (!before && item->isBought())
            EventDispatcherExtension::PostEvent(this, EventID::OnUpDateAchive, MessagerAchivement{0, 1});
    } else {
        eng::Debug::LogError("NewExerciseDialog.UnlockNewEx: no exercise is on offer");
    }
    gameObject()->SetActive(false);
    if (UIController::Instance) UIController::Instance->CheckShopNoti();
}

}  // namespace ironpulse
