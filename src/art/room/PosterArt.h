#pragma once
// Posters painted in code: flat shapes (panels, discs, limbs, block letters) laid on a wall
// in the poster's own 2D space, each layer a few millimetres further out than the one
// before so nothing fights for depth. The room's posters are a champion flexing under
// "GYM" and three prints (a runner, a lifter, a kettlebell) with their titles.
#include <string_view>

#include "art/character/MeshBuilder.h"
#include "engine/Math.h"

namespace ironpulse::art {

// Where a poster hangs: its centre on the wall, its right and up directions along the wall
// and the wall's outward normal (towards the room).
struct PosterFrame {
    eng::Vector3 centre, right, up, out;
};

class PosterPainter {
public:
    PosterPainter(MeshBuilder& b, const PosterFrame& f) : b_(b), f_(f) {}
    // Each shape goes one layer out; u right, v up, metres from the poster's centre.
    void Rect(float u0, float v0, float u1, float v1, eng::Color c);
    void Disc(float u, float v, float r, eng::Color c);
    // A limb: a band of width 2r from a to b with round ends.
    void Limb(eng::Vector2 a, eng::Vector2 b, float r, eng::Color c);
    // Block capitals (A-Z, a 5 x 7 grid) centred on (u, v), `cell` metres a grid square.
    void Title(std::string_view text, float u, float v, float cell, eng::Color c);

private:
    eng::Vector3 At(float u, float v) const;
    void Fan(eng::Vector2 c, float r, float from, float to, eng::Color col);
    MeshBuilder& b_;
    PosterFrame f_;
    int layer_ = 0;
};

// The room's designs.
void PaintChampionPoster(PosterPainter& p, float width, float height, eng::Color back);
void PaintRunnerPoster(PosterPainter& p, float width, float height, eng::Color back);
void PaintLifterPoster(PosterPainter& p, float width, float height, eng::Color back);
void PaintKettlebellPoster(PosterPainter& p, float width, float height, eng::Color back);

}  // namespace ironpulse::art
