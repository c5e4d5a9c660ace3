#include "gym/Exercise.h"

namespace ironpulse {

void Exercise::OnCloned(const eng::CloneMap& map) {
    // A copied character keeps its own props, not the template's.
    map.Remap(_Effect);
    for (auto* list : {&_listTools, &_listLevel, &_listLevel1})
        for (auto& r : *list) map.Remap(r);
}

}  // namespace ironpulse
