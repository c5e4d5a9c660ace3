#pragma once
// The drawing side of the figures: a painter that groups shapes into parts, sorts the
// parts far to near around one silhouette outline, and the painting of each body part,
// clothing piece, prop, piece of furniture and effect. World-space throughout.
#include <vector>

#include "engine/DrawList.h"
#include "art/character/ArtMath.h"
#include "art/character/FigurePose.h"
#include "scenes/art/PieceArt.h"

namespace ironpulse::art {

class CharacterFigureArt;
class PropArt;
struct FigureLook;

class FigurePainter {
public:
    FigurePainter(Vector3 eye, Color outline) : eye_(eye), outline_(outline) {}

    // Starts a part sorted by the distance of `anchor` (plus bias: + is farther). A part
    // with its own outline stands out from what it overlaps (a limb across the body).
    void Begin(Vector3 anchor, float bias = 0, bool ownOutline = false);
    void Cap(Vector3 a, Vector3 b, float r, Color c, bool outline = true);
    void Disc(Vector3 p, float r, Color c, bool outline = true);
    void Poly(const std::vector<Vector3>& pts, Color c);
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color col) { Poly({a, b, c, d}, col); }
    // A round-topped, flat-ended tube from a to b: sleeves, shorts and trouser legs.
    void Tube(Vector3 a, Vector3 b, float r, Color c);
    // A box with the given axes and half sizes; only the faces towards the eye.
    void Box(Vector3 center, const Frame& axes, Vector3 half, Color top, Color side);

    bool Faces(Vector3 at, Vector3 normal) const { return Vector3::Dot(normal, eye_ - at) > 0; }
    float Dist(Vector3 p) const { return Vector3::Distance(p, eye_); }
    Vector3 eye() const { return eye_; }
    // Outlines (when asked) then every part, far to near. With `anchorParts` each part
    // keeps its own anchor in the list, so it sorts against other drawables by itself.
    void Flush(eng::DrawList& list, bool outlinePass, bool anchorParts = false) const;

    static constexpr float kOutline = 0.011f;

    // Round shapes tessellated here, facing the eye, with as many corners as their size
    // on screen needs (the list's own round shapes are finer than these figures need).
    static void RoundDisc(eng::DrawList& list, Vector3 eye, float pxAtOne, Vector3 c, float r, Color col);
    static void RoundCapsule(eng::DrawList& list, Vector3 eye, float pxAtOne, Vector3 a, Vector3 b, float r, Color col);
    // Canvas pixels covered by one world unit one unit in front of the main camera.
    static float PixelsAtOneUnit();

private:
    struct Shape {
        enum Kind { Cap, Disc, Poly } kind;
        Vector3 a, b;
        float r;
        Color c;
        bool outline;
        std::vector<Vector3> pts;
    };
    struct Part {
        float depth;
        Vector3 anchor;
        int seq;
        bool ownOutline;
        std::vector<Shape> shapes;
    };
    Part& Current();
    Vector3 eye_;
    Color outline_;
    std::vector<Part> parts_;
};

// What the figure wears, gathered from the pieces stitched onto it.
struct Worn {
    TopStyle top = TopStyle::None;
    BottomStyle bottom = BottomStyle::None;
    Color topMain, topAccent, topExtra;
    Emblem emblem = Emblem::None;
    Color botMain, botAccent;
    bool hair = false;
    int hairStyle = 0;
    Color hairMain, hairShade;
    bool shoes = false, gloves = false, watch = false, headband = false, boldBrows = false, kneePads = false;
    Color shoeMain, shoeAccent, gloveMain, gloveAccent, watchBand, watchScreen, bandMain, bandAccent, browColor,
        padMain, padAccent;
};

struct FigureContext {
    const Skeleton& k;  // world space
    const BodyDims& d;
    TopStyle top;
    Color skin;
    float time;  // animation time (loops every 1.0)
    Color underwear;
};

void PaintLegs(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>& props);
void PaintTorso(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>& props,
                const FigureLook& look);
void PaintArms(FigurePainter& p, const FigureContext& c, const Worn& w, const std::vector<const PropArt*>& props);
void PaintHead(FigurePainter& p, const FigureContext& c, const Worn& w, const FigureLook& look);
void PaintFurniture(FigurePainter& p, const PropArt& prop, const CharacterFigureArt& fig, const FigureContext& c);
void PaintFreeProp(FigurePainter& p, const PropArt& prop, const CharacterFigureArt& fig, const FigureContext& c);
void PaintEffect(FigurePainter& p, const PropArt& prop, const FigureContext& c);
// A held dumbbell or kettlebell in hand `side` (drawn with the arm).
void PaintHeld(FigurePainter& p, const PropArt& prop, const FigureContext& c, int side, bool nearHalf);

}  // namespace ironpulse::art
