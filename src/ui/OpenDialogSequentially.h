#pragma once
// Popups that want the player's attention on their own (offline earnings, water, a tapped item,
// the day's collect, tutorial steps) wait here and appear one at a time: the head of the queue is
// shown, and the next one half a second after the shown one says it has closed.
//
// The queue does not watch its dialogs: every dialog opened through it must call CloseDialog when
// it closes, or the queue stalls on it.
//
// While `isHeld` says so (a dialog opened from a HUD button, or a guided step, is on screen) the
// head waits and opens once that has closed, instead of stacking over it or hiding under it.
#include <functional>
#include <vector>

#include "core/Delegate.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace ironpulse {

// Opens one dialog. Two actions are the same entry when they name the same operation on the same
// object, so build them with an identity:
//   DialogAction::Bind(this, &PopupWater::ShowPopupWater)
//   DialogAction::Bind(this, "ShowPopupOffline", [this, t] { ShowPopupOffline(t); })
using DialogAction = Delegate<void()>;

class OpenDialogSequentially final : public eng::Behaviour<OpenDialogSequentially> {
public:
    // Written on creation; reads null once the gym scene is gone.
    inline static eng::Ref<OpenDialogSequentially> instance;

    std::vector<DialogAction> listFunction;  // the queue, head first
    DialogAction temp;                       // the entry opened last
    std::function<bool()> isHeld;            // something else holds the screen; none: never held

    void Awake() override;
    void Update() override;

    // Queues a dialog and opens the head. An action already queued changes nothing.
    void AddElementDialog(DialogAction action);
    // The shown dialog has closed: drop the entry opened last, open the next 0.5 s later.
    void CloseDialog();
    // Forgets every queued dialog without opening anything.
    void CloseAllDialog();

    bool Contains(const DialogAction& action) const;

private:
    eng::Routine DelayOpenNext();
    void OpenHead();
    bool waiting_ = false;  // the head was due while the queue was held
};

}  // namespace ironpulse
