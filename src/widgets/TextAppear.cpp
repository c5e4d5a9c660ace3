/*
 * Empties the label at start, then retypes its text by elapsed time, so frame rate does not change
 * the pace.
 */
#include "widgets/TextAppear.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace ironpulse {

void TextAppear::Start() {
    auto* label = GetComponent<eng::Text>();
    if (!label) return;
    std::string text = label->text;
    label->text.clear();
    StartCoroutine(TypeIn(std::move(text)));
}

eng::Routine TextAppear::TypeIn(std::string text) {
    co_await eng::WaitForSeconds(kStartDelay);
    const std::size_t total = eng::Utf8Length(text);
    for (float elapsed = 0; elapsed < kTypeSeconds; elapsed += eng::Time::deltaTime()) {
        // Of 20 characters, 10 show at half of kTypeSeconds; Utf8Prefix turns that count into a
        // byte length, so no multi-byte character is split.
        const auto shown = static_cast<std::size_t>(std::floor(static_cast<float>(total) * elapsed / kTypeSeconds));
        if (auto* label = GetComponent<eng::Text>()) label->text = text.substr(0, eng::Utf8Prefix(text, shown));
        co_await eng::NextFrame{};
    }
    // The loop stops short of the full count, so the whole text is set here.
    if (auto* label = GetComponent<eng::Text>()) label->text = text;
}

}  // namespace ironpulse
