/*
 * Reveals a text in a label with one coroutine per component. Starting stores the label and text
 * that ShowText reads back at each step; skipping ahead ends that coroutine and writes the whole
 * text.
 */
#include "widgets/TypeWriterEffect.h"

#include "engine/TextLayout.h"
#include "engine/World.h"

namespace ironpulse {

void TypeWriterEffect::startShowingText(eng::Text* label, const std::string& fullText, float startDelay) {
    eng::World::Get().routines.StopAll(this);
    isTyping = true;
    currentDialogue = label;
    currentFullText = fullText;
    currentText.clear();
    if (label) label->text.clear();
    typing_ = StartCoroutine(ShowText(startDelay));
}

eng::Routine TypeWriterEffect::ShowText(float startDelay) {
    co_await eng::WaitForSecondsRealtime(startDelay);
    const std::size_t total = eng::Utf8Length(currentFullText);
    // Runs total + 1 times: "abc" gives "", "a", "ab", "abc", with no wait after the last.
    for (std::size_t shown = 0; shown <= total; ++shown) {
        currentText = currentFullText.substr(0, eng::Utf8Prefix(currentFullText, shown));
        if (currentDialogue) currentDialogue->text = currentText;
        if (shown < total) co_await eng::WaitForSecondsRealtime(delay);
    }
    isTyping = false;
}

void TypeWriterEffect::showAllText() {
    // Stopped first, or a later step would cut the full text back to a prefix.
    eng::World::Get().routines.StopAll(this);
    isTyping = false;
    currentText = currentFullText;
    if (currentDialogue) currentDialogue->text = currentFullText;
}

}  // namespace ironpulse
