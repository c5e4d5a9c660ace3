#pragma once
// A UI element that shows what a camera sees, inside its own rect and at its place in the
// UI's draw order: a small copy of a character standing in a popup. Give the camera a root
// so that it sees only that figure and the room's camera never does. The picture takes the
// rect's aspect, has its own depth, and is clipped by the masks above it like any image;
// an inactive, hidden, faded-out or wholly clipped view costs nothing.
#include "engine/Camera.h"
#include "engine/UI.h"

namespace eng {

class FigureView : public Behaviour<FigureView, Graphic> {
public:
    // A picture, not a control: taps go to the button or list behind it.
    FigureView() { raycastTarget = false; }
    Ref<Camera> camera;
};

}  // namespace eng
