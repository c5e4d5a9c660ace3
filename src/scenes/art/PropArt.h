#pragma once
// Exercise props, furniture and effects drawn with the figure that owns them. A prop
// is held (attached to joints of the current pose); furniture stands in the figure's
// own space at its object's local position; effects follow the pose.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ironpulse::art {

enum class PropKind {
    Dumbbell, Kettlebell, Barbell, Plate, AnkleWeight, Band, Rope, Sled,
    Mat, Bench, Box, Step, PullBar, LegPressFrame, Post,
    Sweat, Dust, Swoosh
};
enum class PropAttach { Place, RightHand, LeftHand, HandsMid, Shoulders, Chest, Belly, Hips, Back, Lap, Belt, FeetMid, Ankles };

class PropArt : public eng::Behaviour<PropArt> {
public:
    PropKind kind = PropKind::Dumbbell;
    PropAttach attach = PropAttach::Place;
    float size = 1;  // grows with the weight level
    eng::Color color = eng::Color::Hex(0x3A78D8);
    eng::Color accent = eng::Color::Hex(0x2A2D34);
    eng::Vector3 anchor{};  // far end of bands and ropes, figure space
    bool hammer = false;    // dumbbell held upright (neutral grip)

    bool isFurniture() const { return kind >= PropKind::Mat && kind <= PropKind::Post; }
    bool isEffect() const { return kind >= PropKind::Sweat; }
};

}  // namespace ironpulse::art
