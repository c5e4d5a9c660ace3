#include "ui/OpenDialogSequentially.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace ironpulse {

void OpenDialogSequentially::Awake() { instance = this; }

void OpenDialogSequentially::Update() {
    if (waiting_ && !(isHeld && isHeld())) OpenHead();
}

bool OpenDialogSequentially::Contains(const DialogAction& action) const {
    return std::find(listFunction.begin(), listFunction.end(), action) != listFunction.end();
}

void OpenDialogSequentially::AddElementDialog(DialogAction action) {
    if (!action) {
        eng::Debug::LogError("OpenDialogSequentially: a dialog without an action was not queued");
        return;
    }
    if (Contains(action)) return;
    listFunction.push_back(std::move(action));
    // The head opens again on every add; dialogs are expected to show themselves idempotently.
    OpenHead();
    eng::Debug::Log("total function: " + std::to_string(listFunction.size()));
}

void OpenDialogSequentially::CloseDialog() {
    if (listFunction.empty()) return;
    waiting_ = false;  // the next one keeps its half second
    auto it = std::find(listFunction.begin(), listFunction.end(), temp);
    if (it != listFunction.end()) listFunction.erase(it);
    StartCoroutine(DelayOpenNext());
}

void OpenDialogSequentially::CloseAllDialog() {
    listFunction.clear();
    waiting_ = false;
}

eng::Routine OpenDialogSequentially::DelayOpenNext() {
    co_await eng::WaitForSeconds(0.5f);
    if (!listFunction.empty()) OpenHead();
}

void OpenDialogSequentially::OpenHead() {
    // A dialog whose object was destroyed can never report that it closed, and calling it
    // would reach freed memory: drop it so the queue moves on.
    const auto before = listFunction.size();
    std::erase_if(listFunction, [](const DialogAction& a) { return !a.alive(); });
    if (listFunction.size() != before)
        eng::Debug::LogError("OpenDialogSequentially: dropped " + std::to_string(before - listFunction.size()) +
                             " dialog(s) whose object is gone");
    waiting_ = false;
    if (listFunction.empty()) return;
    if (isHeld && isHeld()) {
        waiting_ = true;
        return;
    }
    // Remembered before it runs: a dialog that closes at once must close itself, not the one before.
    temp = listFunction.front();
    DialogAction head = temp;  // the action may change the queue while it runs
    head();
}

}  // namespace ironpulse
