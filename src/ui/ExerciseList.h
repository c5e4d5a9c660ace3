#pragma once
// The paging list of exercise groups under the upgrade panel: five rows of exercise
// items, one group per screen, the first exercise selected when the gym starts.
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace eng {
class HorizontalScrollSnap;
}

namespace ironpulse {

class GameManager;
class GroupExercise;

class ExerciseList : public eng::Behaviour<ExerciseList> {
public:
    eng::Ref<GameManager> gameManager;  // the live one when not set
    eng::Ref<GroupExercise> prGroupEx;  // row template
    eng::Ref<eng::GameObject> tfContentGroupEx;
    eng::Ref<eng::HorizontalScrollSnap> horizontalScrollSnap;
    eng::Ref<GroupExercise> tempGroup;  // the row made last

    // Exercise ids and names in list order (group 0 first), and how many are bought.
    std::vector<int> listExerciseID;
    std::vector<std::string> listExerciseName;
    int totalExUnlock = 0;

    void InstanceGroupEx();
    void PlayExerciseDefault();
    // Item number `index` of group 0 is bought by `gender`; false while the list is empty.
    bool CheckUnlockEx(EnumGame::Gender gender, int index);
    // Pages the list to the screen of group `idGroup`.
    void GoToGroup(int idGroup);

    // Remembers the page the player leaves the list on.
    void Update() override;

private:
    GameManager* manager() const;
    int savedPage_ = -1;  // the page last saved; -1 until the list is built
};

}  // namespace ironpulse
