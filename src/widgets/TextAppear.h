#pragma once
// A label that types its own text back in when its scene starts.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace ironpulse {

class TextAppear final : public eng::Behaviour<TextAppear> {
public:
    static constexpr float kStartDelay = 0.3f;
    static constexpr float kTypeSeconds = 1.0f;

    void Start() override;

private:
    eng::Routine TypeIn(std::string text);
};

}  // namespace ironpulse
