#pragma once
// Pieces every offer dialog uses: the video button with its "no video" overlay, the
// diamond button with its price and lock overlay, and a title in the window's header.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UI.h"

namespace ironpulse::hud {

struct OfferButton {
    eng::GameObject* button = nullptr;
    eng::Text* label = nullptr;
    eng::GameObject* overlay = nullptr;  // hidden; lets presses through
};

// Green, a video icon and `caption`; the overlay greys it out while no video is loaded
// and is kept up to date by a marker on `popupRoot`, every `period` seconds.
OfferButton VideoButton(eng::GameObject* window, eng::GameObject* popupRoot, eng::Vector2 anchor, eng::Vector2 pos,
                        const std::string& caption, std::function<void()> onClick, float period = 1);
// The video mark of VideoButton, at the left of any button that plays a video.
eng::GameObject* VideoIcon(eng::GameObject* button);
// Blue, a diamond and the price; the overlay dims it while the price is out of reach.
OfferButton DiamondButton(eng::GameObject* window, eng::Vector2 anchor, eng::Vector2 pos,
                          std::function<void()> onClick);
// The title in the orange header of a DialogWindow.
eng::Text* DialogTitle(eng::GameObject* window, const std::string& text);

}  // namespace ironpulse::hud
