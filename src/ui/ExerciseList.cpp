/*
 * Builds the exercise rows from a template and remembers which page the player is on.
 * InstanceGroupEx has to run first: it makes the rows, collects the exercise ids and restores the
 * saved page. Only then does Update start to save page changes. The default selection and the
 * unlock check both read the first child of the content object as group 0, so nothing else may
 * stand before the rows there.
 */
#include "ui/ExerciseList.h"

#include "data/PlayerPrefsSave.h"
#include "engine/Log.h"
#include "engine/ScrollSnap.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/GroupExercise.h"
#include "gym/ItemExercise.h"

namespace ironpulse {

// The fallback is looked up at each call, so a manager that appears later is still found.
GameManager* ExerciseList::manager() const { return gameManager ? gameManager.get() : GameManager::Instance.get(); }

using eng::Debug;

// Meant for a single call: rows, ids and names are appended without clearing what is there.
void ExerciseList::InstanceGroupEx() {
    if (!prGroupEx || !tfContentGroupEx) {
        Debug::LogError("UIController.InstanceGroupEx: no group template (prGroupEx) or content (tfContentGroupEx)");
        return;
    }
    GameManager* gm = manager();
    if (!gm) {
        Debug::LogError("UIController.InstanceGroupEx: no game manager");
        return;
    }
    for (int g = 0; g < 5; ++g) {
        GroupExercise* group = eng::Instantiate(prGroupEx.get(), tfContentGroupEx.get());
        if (!group) continue;
        tempGroup = group;
        group->gameObject()->name = "GroupEx" + std::to_string(g);
        group->gameObject()->SetActive(true);
        // Loads the row before its items are read below.
        group->LoadContent(g, gm->GetGroupEx(g));
        for (std::size_t i = 0; i < group->items().size(); ++i) {
            ItemExercise* item = group->items()[i].get();
            if (!item || !item->exercise) continue;
            // Distinct names, so a script (or a person reading the tree) can point at one item.
            item->gameObject()->name = "Item" + std::to_string(i);
            // Items without an exercise are left out, so a position in these two lists can differ
            // from the item's position in its row.
            listExerciseID.push_back(item->exercise->idEx);
            listExerciseName.push_back(item->exercise->_nameExercise);
        }
    }
    // The new rows are laid out before a page among them is asked for.
    if (horizontalScrollSnap) horizontalScrollSnap->UpdateLayout();
    // The list opens on the page the player left it on.
    savedPage_ = PlayerPrefsSave::ExerciseListPage(gm->gender());
    if (savedPage_ > 0) GoToGroup(savedPage_);
}

void ExerciseList::Update() {
    GameManager* gm = manager();
    // A negative page means the list is not built yet; without this test the first frames could
    // overwrite the stored page.
    if (savedPage_ < 0 || !horizontalScrollSnap || !gm) return;
    const int page = horizontalScrollSnap->CurrentPage();
    // Writes to the save only when the page differs, not on every frame.
    if (page == savedPage_) return;
    savedPage_ = page;
    PlayerPrefsSave::ExerciseListPage(gm->gender(), page);
}

void ExerciseList::PlayExerciseDefault() {
    if (!tfContentGroupEx || tfContentGroupEx->childCount() == 0) return;
    auto* group = tfContentGroupEx->GetChild(0)->GetComponent<GroupExercise>();
    if (!group || group->items().empty() || !group->items().front()) {
        Debug::LogError("UIController.PlayExerciseDefault: group 0 has no exercise item");
        return;
    }
    // Goes through the item's own click handler, so the default choice takes the same path as a
    // tap.
    group->items().front()->OnClick();
}

bool ExerciseList::CheckUnlockEx(EnumGame::Gender gender, int index) {
    if (!tfContentGroupEx || tfContentGroupEx->childCount() == 0) return false;
    auto* group = tfContentGroupEx->GetChild(0)->GetComponent<GroupExercise>();
    // The index counts the items of the row, including those without an exercise, and is not a
    // position in listExerciseID.
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->items().size()) return false;
    ItemExercise* item = group->items()[static_cast<std::size_t>(index)].get();
    if (!item || !item->exercise) return false;
    return PlayerPrefsSave::CheckUnlockEx(gender, item->exercise->idEx);
}

void ExerciseList::GoToGroup(int idGroup) {
    if (horizontalScrollSnap) horizontalScrollSnap->GoToScreen(idGroup);
}

}  // namespace ironpulse
