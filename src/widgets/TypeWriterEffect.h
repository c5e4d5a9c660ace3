#pragma once
// Types a text into a label one character at a time, in real time (a paused game still types).
// A new text stops the one being typed at once.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace ironpulse {

class TypeWriterEffect final : public eng::Behaviour<TypeWriterEffect> {
public:
    inline static eng::Ref<TypeWriterEffect> instance;

    float delay = 0.05f;  // seconds a character
    std::string currentText;
    std::string currentFullText;
    bool isTyping = false;
    eng::Ref<eng::Text> currentDialogue;

    void Awake() override { instance = this; }
    void startShowingText(eng::Text* label, const std::string& fullText, float startDelay);
    void showAllText();

private:
    eng::Routine ShowText(float startDelay);
    eng::RoutineHandle typing_;
};

}  // namespace ironpulse
