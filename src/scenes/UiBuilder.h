#pragma once
// Small helpers the scene builders use to lay out UI objects in a few lines.
#include <string>

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace ironpulse::ui {

// A screen-space canvas covering the whole logical screen.
eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// An object with a rect transform: anchored at `anchor` (also its pivot), `size`, offset `pos`.
eng::GameObject* MakeRect(const std::string& name, eng::GameObject* parent, eng::Vector2 anchor, eng::Vector2 size,
                          eng::Vector2 pos = {0, 0});
// Stretched over its parent with the given margins.
eng::GameObject* MakeStretched(const std::string& name, eng::GameObject* parent, float margin = 0);
eng::Image* AddImage(eng::GameObject* g, eng::Color color, const std::string& sprite = "", float cornerRadius = 0);
eng::Text* AddText(eng::GameObject* g, const std::string& text, int fontSize, eng::Color color = eng::Color::white(),
                   bool bold = false, eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// Image + label + button in one object; the label is a child named "Text".
eng::Button* MakeButton(const std::string& name, eng::GameObject* parent, eng::Vector2 anchor, eng::Vector2 size,
                        eng::Vector2 pos, const std::string& label, eng::Color color, const std::string& sprite = "roundrect");

inline constexpr eng::Vector2 kCenter{0.5f, 0.5f};
inline constexpr eng::Vector2 kTop{0.5f, 1.f};
inline constexpr eng::Vector2 kBottom{0.5f, 0.f};
inline constexpr eng::Vector2 kTopLeft{0.f, 1.f};
inline constexpr eng::Vector2 kTopRight{1.f, 1.f};
inline constexpr eng::Vector2 kBottomLeft{0.f, 0.f};
inline constexpr eng::Vector2 kBottomRight{1.f, 0.f};

}  // namespace ironpulse::ui
