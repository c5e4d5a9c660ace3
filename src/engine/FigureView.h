#pragma once
// A UI element that shows what a camera sees, inside its own rect and at its place in the
// UI's draw order: a small copy of a character standing in a popup. Give the camera a root
// so that it sees only that figure and the room's camera never does. The picture takes the
// rect's aspect, has its own depth, and is clipped by the masks above it like any image;
// an inactive, hidden, faded-out or wholly clipped view costs nothing.
//
// A live view draws its figure every frame. A cached one draws it once into a picture and
// then shows that picture like any image, drawing again only when its version moves on
// (Refresh: whoever changes what the figure looks like says so) or its size on screen
// changes: a HUD portrait then costs no figure drawing at all from one frame to the next.
#include <atomic>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/UI.h"

namespace eng {

class FigureView : public Behaviour<FigureView, Graphic> {
public:
    // A picture, not a control: taps go to the button or list behind it.
    FigureView() { raycastTarget = false; }
    Ref<Camera> camera;
    bool cached = false;
    std::uint64_t version = 0;

    // What the figure shows has changed: a cached view draws it again.
    void Refresh() { ++version; }
    // Tells this view's picture apart from every other's, copies included.
    std::uint64_t pictureId() const { return id_.value; }

private:
    struct PictureId {
        PictureId() : value(Next()) {}
        PictureId(const PictureId&) : value(Next()) {}
        PictureId& operator=(const PictureId&) { return *this; }
        static std::uint64_t Next() {
            static std::atomic<std::uint64_t> next{1};
            return next++;
        }
        std::uint64_t value;
    };
    PictureId id_;
};

}  // namespace eng
