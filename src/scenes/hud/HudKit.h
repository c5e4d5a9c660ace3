#pragma once
// The small kit every HUD panel builder uses: the palette, labels and pictures, skinned
// images, pressable controls, fill bars, the "new" badge, sparkles and the dialog window.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Particles.h"
#include "engine/UI.h"
#include "scenes/UiBuilder.h"

namespace ironpulse {
class TutorialManager;
class UIController;
class UIAnimations;
}  // namespace ironpulse

namespace ironpulse::hud {

// ---- Palette ----
inline eng::Color Hex(unsigned v, float a = 1) { return eng::Color::Hex(v, a); }
inline const eng::Color kPanel = Hex(0x1A1F3D, 0.88f);
inline const eng::Color kTrough = Hex(0x0C1027, 0.9f);
inline const eng::Color kOrange = Hex(0xFF9A1F);
inline const eng::Color kGold = Hex(0xFFD23F);
inline const eng::Color kInk = Hex(0x1E2233);
inline const eng::Color kNavy = Hex(0x2E3770);
inline const eng::Color kRed = Hex(0xE8344E);
inline const eng::Color kGreen = Hex(0x3DBE55);
inline const eng::Color kNoVideo = Hex(0x5A6178);  // a video button's face while no video is ready

// Button handlers reach the live controllers through these, so a copy of a control
// (the tutorial's) calls the same handler as the control.
UIController* Ui();
TutorialManager* Tut();

// A label with the HUD's outline.
eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, int size,
                 eng::Vector2 anchor, eng::Vector2 rectSize, eng::Vector2 pos, eng::Color color = eng::Color::white(),
                 bool bold = true, eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool outline = true);
// A picture that lets input through, keeping its aspect.
eng::Image* Picture(eng::GameObject* parent, const std::string& name, const std::string& sprite, eng::Vector2 anchor,
                    eng::Vector2 size, eng::Vector2 pos, eng::Color color = eng::Color::white());
// An image whose sprite names one of the HUD's looks (see HudArt.h).
eng::Image* Skinned(eng::GameObject* g, const std::string& lookName, bool exerciseIcon = false);
// A pressable control: swells while held, clicks, and calls `onClick` when released on it.
eng::Button* Press(eng::GameObject* g, std::function<void()> onClick);
// A rounded button with an icon and an optional caption below it.
eng::GameObject* RoundButton(const std::string& name, eng::GameObject* parent, eng::Vector2 anchor, eng::Vector2 size,
                             eng::Vector2 pos, eng::Color face, const std::string& icon, const std::string& caption,
                             std::function<void()> onClick);
eng::GameObject* Stretch(const std::string& name, eng::GameObject* parent, float margin = 0);
// A fill bar: a dark trough and the bar inside it, filled from the left.
eng::Image* FillBar(eng::GameObject* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 size,
                    eng::Vector2 pos, eng::Color color, float fill = 1);
// A red dot with "!" that marks something new (hidden).
eng::GameObject* NewBadge(eng::GameObject* parent);
UIAnimations* Pops(eng::GameObject* g);
// A burst of stars.
eng::ParticleSystem* Sparkle(eng::GameObject* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                             eng::Color color, int count = 18, float speed = 260);

// A modal dialog under `parent`: a dimmed full-screen root named `name` (hidden, pops in
// when shown, shrinks away on "close" or "hide") holding a white window with an orange header.
// Returns the window; its parent is the root.
eng::GameObject* DialogWindow(eng::GameObject* parent, const std::string& name, eng::Vector2 size);
// A round red close button in the window's top-right corner.
eng::GameObject* CloseButton(eng::GameObject* window, std::function<void()> onClick, float size = 90);

}  // namespace ironpulse::hud
