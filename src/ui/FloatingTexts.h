#pragma once
// The texts that float over the HUD: the "+" coin labels flying to the counter and the
// short notices ("Not enough money" and the others). The game manager makes and moves
// them; this panel decides where they start, so quick payments fan out instead of
// piling up on one spot, and raises the HUD's notices at their anchor.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace ironpulse {

class FloatingTexts : public eng::Behaviour<FloatingTexts> {
public:
    float laneSpacing = 70;  // each lane starts this much further right
    float laneDrop = 90;     // and this much lower (more than a label is tall)
    int lanes = 5;
    float laneTime = 0.6f;    // a label younger than this still covers the start
    // The HUD's bars, button columns and upgrade panel: a "+" label starts clear of every
    // button shown in them, its caption included, so it never hides what a player is about
    // to press.
    std::vector<eng::Ref<eng::GameObject>> keepClear;

    // Local start (under the coin label's parent) of the next "+" label: the first lane
    // while the last label has moved on, the next lane while it is still near the start.
    eng::Vector3 NextMoneyLabelStart();
    // Screen point where the "+" label of that lane starts beside a face seen at `face`,
    // `halfFace` wide each side (see PlaceBeside), clear of the buttons kept clear and of the
    // labels still on their way (the label's shown siblings).
    eng::Vector3 MoneyLabelBeside(const eng::GameObject& label, eng::Vector3 face, float halfFace,
                                  eng::Vector3 lane) const;
    // The screen rects of the buttons kept clear, each with its caption.
    std::vector<eng::Rect> KeptClear() const;
    // On the counter's side of the face (the left) where the label fits at the lane's height,
    // else on the right; where neither side has room at that height, the nearest height
    // below (then above) where one has; clear of the face, the screen's edges and `taken`.
    // With no such place, beside the face as far as the screen allows.
    static eng::Vector3 PlaceBeside(eng::Vector3 face, float halfFace, eng::Vector3 lane,
                                    const std::vector<eng::Rect>& taken);
    // A notice at the game manager's text anchor.
    void ShowNotice(const std::string& text);

private:
    int lane_ = -1;
    float lastStart_ = -1e9f;
};

}  // namespace ironpulse
