#pragma once
// One row of the HUD's exercise list: the items of one group.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace ironpulse {

class Exercise;
class ItemExercise;

class GroupExercise : public eng::Behaviour<GroupExercise> {
public:
    eng::Ref<ItemExercise> prItemEx;  // item template

    // Makes one item per exercise, in order (the HUD's list reads them back for its ids).
    void LoadContent(int idGroup, const std::vector<Exercise*>& exercises);
    const std::vector<eng::Ref<ItemExercise>>& items() const { return items_; }


private:
    std::vector<eng::Ref<ItemExercise>> items_;
};

}  // namespace ironpulse
