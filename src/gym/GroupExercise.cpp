/*
 * Builds the rows of one exercise group by cloning the item template under this object and binding
 * each copy to its exercise.
 */
#include "gym/GroupExercise.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gym/Exercise.h"
#include "gym/GameManager.h"
#include "gym/ItemExercise.h"

namespace ironpulse {

void GroupExercise::LoadContent(int idGroup, const std::vector<Exercise*>& exercises) {
    if (!prItemEx) {
        eng::Debug::LogError("GroupExercise.LoadContent: no item template (prItemEx) for group " +
                             std::to_string(idGroup));
        return;
    }
    for (Exercise* exercise : exercises) {
        // Null exercises and failed clones are skipped, so items_ can end up shorter than the
        // input and its indexes need not match.
        if (!exercise) continue;
        ItemExercise* item = eng::Instantiate(prItemEx.get(), gameObject());
        if (!item) continue;
        item->gameObject()->SetActive(true);
        item->gameManager = GameManager::Instance;
        item->SetInfo(idGroup, exercise);
        items_.emplace_back(item);
    }
}

}  // namespace ironpulse
