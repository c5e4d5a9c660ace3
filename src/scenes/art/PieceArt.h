#pragma once
// How a clothing piece looks on the code-drawn figures. It rides on the clothing
// template next to the engine's skinned-piece record and is copied with it when the
// piece is stitched onto a character.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ironpulse::art {

enum class PieceKind { Outfit, Legs, Hair, Shoes, Gloves, Watch, Headband, Brows, KneePads };
enum class TopStyle { None, Hoodie, LongSleeve, Tee, Tank, Sweatshirt, LooseTee, FittedTee, CropTank, SportsBra };
enum class BottomStyle { None, Sweatpants, Joggers, Shorts, Leggings, Capri, BikerShorts };
enum class Emblem { None, Bolt, Star, Stripe, Ring, Chevron };

class PieceArt : public eng::Behaviour<PieceArt> {
public:
    PieceKind kind = PieceKind::Outfit;
    TopStyle top = TopStyle::None;
    BottomStyle bottom = BottomStyle::None;
    int style = 0;  // hair cut, shoe model ...
    eng::Color main = eng::Color::white();
    eng::Color accent = eng::Color::black();
    eng::Color extra = eng::Color::white();
    Emblem emblem = Emblem::None;
};

}  // namespace ironpulse::art
