#pragma once
// One exercise the character can train: its body type, animation, props and price.
// It sits on a child object of the character; the character's exercise list holds
// them by id (idEx = 3 x group + type).
#include <string>
#include <vector>

#include "data/EnumGame.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ironpulse {

class Exercise : public eng::Behaviour<Exercise> {
public:
    int idEx = 0;
    // Overwritten with the group of the list row the exercise is placed in.
    int idGroup = 0;
    // Filled when the catalogue is built: entry cost factor x group base price.
    double _priceEx = 0;
    EnumGame::TypeExercise typeExercise = EnumGame::TypeExercise::Arm;
    // Sprite names: `_spIcon` only marks that the exercise has an icon of its own,
    // `_spIconUnlock` is the one shown on the item and in the purchase dialog.
    std::string _spIcon;
    std::string _spIconUnlock;
    std::string _nameExercise;
    std::string _nameAnim;
    float _normalizedTimeIdle = 0;
    float angleDefault = 0;
    eng::Ref<eng::GameObject> _Effect;
    std::vector<eng::Ref<eng::GameObject>> _listTools;
    std::vector<eng::Ref<eng::GameObject>> _listLevel;
    std::vector<eng::Ref<eng::GameObject>> _listLevel1;

};

}  // namespace ironpulse
