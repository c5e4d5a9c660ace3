#pragma once
// The fighters' figures: a client's figure (the gym's skeleton, body and outfit slots) with
// the fight clips, an animator whose triggers start each blow and reaction and fall back to
// the guard, and the look that dresses it (body stages, skin tints, hair, beards).
#include <string>

#include "engine/GameObject.h"
#include "scenes/GymCharacters.h"

namespace ironpulse {

class FighterLook;

struct FighterFigure {
    CharacterFigure figure;
    FighterLook* look = nullptr;
    eng::GameObject* head = nullptr;   // the head bone
    eng::GameObject* chest = nullptr;  // the chest bone
};

// `opponent`: skin tints of the ladder and beards on the head; otherwise the client's own skin.
FighterFigure BuildFighterFigure(const std::string& name, bool girl, bool opponent, eng::GameObject* parent,
                                 const std::string& firstState);

}  // namespace ironpulse
