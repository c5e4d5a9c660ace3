#pragma once
// The training client drawn in code: a figure whose proportions follow the body's
// blend weights, dressed in the pieces stitched onto it, posed by the animator's
// current state and time, with the props, furniture and effects of its exercise.
#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SkinnedBody.h"
#include "art/character/FigurePose.h"

namespace ironpulse::art {

struct FigureLook {
    bool female = false;
    float height = 1.75f;
    // Skin tone per body texture index.
    std::array<eng::Color, 3> skin{eng::Color::Hex(0xF1C27D), eng::Color::Hex(0xE0AC69), eng::Color::Hex(0xC68642)};
    eng::Color eyes = eng::Color::Hex(0x4B3621);
    eng::Color lips = eng::Color::Hex(0xB5524B);
    eng::Color brows = eng::Color::Hex(0x3B2A1E);
    eng::Color underwear = eng::Color::Hex(0xF4F4F4);
    eng::Color outline = eng::Color::Hex(0x2B1B17);
    // Which blend shape makes the body fat, and which makes it muscular (-1: none).
    int fatShape = 0;
    int muscleShape = 2;
};

class CharacterFigureArt : public eng::Behaviour<CharacterFigureArt, eng::WorldDrawable> {
public:
    FigureLook look;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::SkinnedBody> body;

    void Awake() override;
    void Draw(eng::DrawList& list) const override;

    BodyDims Dims() const;
    // Pose of the current animation, in the figure's own space.
    Skeleton Pose() const;
    std::string Animation() const;
    float AnimationTime() const;
    // Figure space (facing +z) to world space: the figure faces its object's -z.
    eng::Vector3 ToWorld(eng::Vector3 figurePoint) const;
    eng::Vector3 ToWorldDir(eng::Vector3 figureDir) const;
};

}  // namespace ironpulse::art
