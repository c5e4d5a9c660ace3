#pragma once
// A character's exercises, looked up by index: `_listExercise[idEx]` is that exercise.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "gym/Exercise.h"

namespace ironpulse {

struct BaseChar {
    std::string _nameChar;
    std::vector<eng::Ref<Exercise>> _listExercise;

    // The exercise with that index, or nullptr (out of range or destroyed).
    Exercise* At(int idEx) const {
        if (idEx < 0 || static_cast<std::size_t>(idEx) >= _listExercise.size()) return nullptr;
        return _listExercise[static_cast<std::size_t>(idEx)].get();
    }
};

}  // namespace ironpulse
