#pragma once
// A full-screen black image: the scene comes up out of black, and a scene change goes into it.
#include "engine/Component.h"

namespace ironpulse {

class FadeEffect final : public eng::Behaviour<FadeEffect> {
public:
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.8f;

    void Start() override { DoFadeIn(); }
    void DoFadeIn();
    void DoFadeOut();
};

}  // namespace ironpulse
