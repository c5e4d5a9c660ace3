/*
 * Builds the figure anew on each Draw. The pieces stitched to the body are folded into one record
 * of what is worn, blend weights give the proportions, and the animator's state and time give a
 * pose in figure space. Draw turns that pose into world space before any painter sees it, then
 * lays down shadow, furniture, body and effects in that order, so later layers cover earlier ones.
 * One depth anchor is set before the shadow and cleared after the effects.
 */
#include "scenes/art/CharacterFigureArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "scenes/art/FigurePainter.h"
#include "scenes/art/PieceArt.h"
#include "scenes/art/PropArt.h"

namespace ironpulse::art {

namespace {

constexpr float kPi = eng::Mathf::PI;

// Folds the pieces in the order the child search returns them, so a later piece of the same kind
// overwrites an earlier one. An outfit with bottoms and a legs piece write the same fields, and
// whichever comes last wins.
Worn Gather(const eng::GameObject* avatar, const eng::SkinnedBody* body) {
    Worn w;
    for (const eng::SkinnedPiece* piece : avatar->GetComponentsInChildren<eng::SkinnedPiece>()) {
        // Pieces stitched to another body under the same avatar are left out.
        if (piece->rootBody.get() != body) continue;
        const PieceArt* a = piece->gameObject()->GetComponent<PieceArt>();
        if (!a) continue;
        switch (a->kind) {
        case PieceKind::Outfit:
            w.top = a->top;
            w.topMain = a->main;
            w.topAccent = a->accent;
            w.topExtra = a->extra;
            w.emblem = a->emblem;
            // An outfit's extra colour serves both as the top's extra and as the main colour of
            // its bottoms. An outfit without bottoms leaves the leg fields alone, so a separate
            // legs piece keeps its look.
            if (a->bottom != BottomStyle::None) {
                w.bottom = a->bottom;
                w.botMain = a->extra;
                w.botAccent = a->accent;
            }
            break;
        case PieceKind::Legs:
            w.bottom = a->bottom;
            w.botMain = a->main;
            w.botAccent = a->accent;
            break;
        case PieceKind::Hair:
            w.hair = true;
            w.hairStyle = a->style;
            w.hairMain = a->main;
            w.hairShade = a->accent;
            break;
        case PieceKind::Shoes: w.shoes = true; w.shoeMain = a->main; w.shoeAccent = a->accent; break;
        case PieceKind::Gloves: w.gloves = true; w.gloveMain = a->main; w.gloveAccent = a->accent; break;
        case PieceKind::Watch: w.watch = true; w.watchBand = a->main; w.watchScreen = a->accent; break;
        case PieceKind::Headband: w.headband = true; w.bandMain = a->main; w.bandAccent = a->accent; break;
        case PieceKind::Brows: w.boldBrows = true; w.browColor = a->main; break;
        case PieceKind::KneePads: w.kneePads = true; w.padMain = a->main; w.padAccent = a->accent; break;
        }
    }
    return w;
}


}  // namespace

// ---------------------------------------------------------------- component

void CharacterFigureArt::Awake() {
    // References set beforehand are kept; only empty ones are looked up on this object.
    if (!animator) animator = GetComponent<eng::Animator>();
    if (!body) body = GetComponent<eng::SkinnedBody>();
}

BodyDims CharacterFigureArt::Dims() const {
    float fat = 0, muscle = 0;
    // Blend weights run on a scale of 100, so a weight of 50 becomes 0.5. A negative shape index,
    // or no body at all, leaves that share at 0.
    if (const eng::SkinnedBody* b = body.get()) {
        if (look.fatShape >= 0) fat = b->GetBlendShapeWeight(look.fatShape) / 100.f;
        if (look.muscleShape >= 0) muscle = b->GetBlendShapeWeight(look.muscleShape) / 100.f;
    }
    return BodyDims::Make(look.height, look.female, fat, muscle);
}

std::string CharacterFigureArt::Animation() const {
    const eng::Animator* a = animator.get();
    // Without an animator the figure holds this state at time 0, so it can still be posed.
    return a ? a->currentState() : std::string("Running_Idle");
}

float CharacterFigureArt::AnimationTime() const {
    const eng::Animator* a = animator.get();
    return a ? a->normalizedTime() : 0.f;
}

Skeleton CharacterFigureArt::Pose() const { return PoseFor(Animation(), AnimationTime(), Dims()); }

eng::Vector3 CharacterFigureArt::ToWorld(eng::Vector3 p) const {
    // Negating x and z is a half turn about the vertical axis, not a mirror, so left and right
    // stay correct: (1, 2, 3) becomes local (-1, 2, -3).
    return transform().localToWorldMatrix().MultiplyPoint({-p.x, p.y, -p.z});
}

eng::Vector3 CharacterFigureArt::ToWorldDir(eng::Vector3 v) const {
    // Takes the same half turn as ToWorld but returns unit length, so directions can be multiplied
    // by plain distances afterwards.
    return transform().localToWorldMatrix().MultiplyVector({-v.x, v.y, -v.z}).normalized();
}

void CharacterFigureArt::Draw(eng::DrawList& list) const {
    const eng::Camera* cam = eng::Camera::main();
    // With no main camera the eye stands 5 units in front of the figure, at a height of 1.2.
    const Vector3 eye = cam ? cam->transform().position() : ToWorld({0, 1.2f, 5});
    const BodyDims d = Dims();
    const Skeleton fk = Pose();
    const eng::SkinnedBody* skinBody = body.get();
    // The clamp keeps the index inside the three skin tones; a missing body uses the first.
    const int tex = skinBody ? std::clamp(skinBody->textureIndex, 0, 2) : 0;
    const Worn w = Gather(gameObject(), skinBody);
    const float time = AnimationTime();

    // Everything to world space once.
    Skeleton k = fk;
    auto P = [this](Vector3 v) { return ToWorld(v); };
    auto V = [this](Vector3 v) { return ToWorldDir(v); };
    auto F = [&](const Frame& f) { return Frame{V(f.right), V(f.up), V(f.fwd)}; };
    // Points are converted in place, so each must pass through here exactly once. The frames are
    // read from the untouched copy and converted as directions.
    for (Vector3* p : {&k.pelvis, &k.chest, &k.neck, &k.head}) *p = P(*p);
    for (int s = 0; s < 2; ++s) {
        for (Vector3* p : {&k.shoulder[s], &k.elbow[s], &k.hand[s], &k.hip[s], &k.knee[s], &k.ankle[s], &k.toe[s]})
            *p = P(*p);
        k.handFrame[s] = F(fk.handFrame[s]);
    }
    k.pelvisFrame = F(fk.pelvisFrame);
    k.torsoFrame = F(fk.torsoFrame);
    k.headFrame = F(fk.headFrame);

    // Props of the current exercise, gathered once.
    std::vector<const PropArt*> props;
    for (const PropArt* p : gameObject()->GetComponentsInChildren<PropArt>()) props.push_back(p);

    FigurePainter paint(eye, look.outline);
    const Color skin = look.skin[static_cast<std::size_t>(tex)];
    FigureContext ctx{k, d, w.top, skin, time, look.underwear};

    // Shadow on the floor, under everything else of the figure.
    list.SetDepthAnchor(ToWorld({0, 0.8f, 0}));
    {
        const int keep = list.sortingOrder;
        // The list is shared, so its sorting order is lowered for the shadow alone and put back
        // right after.
        list.sortingOrder = sortingOrder - 5;
        Vector3 c = (k.pelvis + k.ankle[0] + k.ankle[1]) / 3.f;
        float spread = std::max(0.45f, Vector3::Distance(k.head, (k.ankle[0] + k.ankle[1]) * 0.5f) * 0.55f);
        std::vector<Vector3> ring;
        const Vector3 fx = V({1, 0, 0}), fz = V({0, 0, 1});
        const Vector3 along = Vector3{(k.head - k.pelvis).x, 0, (k.head - k.pelvis).z};
        // The head lying more than 0.3 sideways of the pelvis counts as lying down. The ellipse
        // then turns along the body and centres on head, pelvis and ankles. With the head 1.6 from
        // the ankles, spread is 0.88 and the long radius 0.968.
        const bool lying = along.magnitude() > 0.3f;
        const Vector3 ax = lying ? along.normalized() : fx;
        const Vector3 az = lying ? Vector3::Cross({0, 1, 0}, ax).normalized() : fz;
        const float rx = lying ? spread * 1.1f : 0.34f + d.fat * 0.1f, rz = lying ? 0.32f : 0.22f + d.fat * 0.06f;
        if (lying) c = (k.head + k.ankle[0] + k.ankle[1] + k.pelvis) / 4.f;
        for (int i = 0; i < 20; ++i) {
            const float a = static_cast<float>(i) / 20.f * 2 * kPi;
            // The height is fixed in world space just above y = 0, whatever height the joints
            // have.
            ring.push_back(Vector3{c.x, 0.004f, c.z} + ax * (std::cos(a) * rx) + az * (std::sin(a) * rz));
        }
        list.Polygon(ring, Color(0.05f, 0.03f, 0.08f, 0.28f));
        list.sortingOrder = keep;
    }

    // Furniture of the exercise first: the figure sits, lies or stands on it.
    {
        // A painter of its own, flushed before the body's, keeps furniture from being depth-sorted
        // in among the limbs.
        FigurePainter furniture(eye, look.outline);
        for (const PropArt* p : props)
            if (p->isFurniture()) PaintFurniture(furniture, *p, *this, ctx);
        furniture.Flush(list, false);
    }

    // The body, limb by limb, sorted far to near around one silhouette outline.
    PaintLegs(paint, ctx, w, props);
    PaintTorso(paint, ctx, w, props, look);
    PaintArms(paint, ctx, w, props);
    PaintHead(paint, ctx, w, look);
    for (const PropArt* p : props)
        if (!p->isFurniture() && !p->isEffect()) PaintFreeProp(paint, *p, *this, ctx);
    paint.Flush(list, true);

    // Flushed after the body, effects land on top of it whatever their distance; passing false
    // leaves out their outlines.
    FigurePainter effects(eye, look.outline);
    for (const PropArt* p : props)
        if (p->isEffect()) PaintEffect(effects, *p, ctx);
    effects.Flush(list, false);
    list.ClearDepthAnchor();
}

}  // namespace ironpulse::art
