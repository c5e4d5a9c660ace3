#pragma once
// What every outfit piece of the catalogues looks like, found from its resource path:
// the body outfits (a cut per body stage, a colourway per outfit number), the girl's
// legs, the hair cuts and the accessories.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace ironpulse::art {

enum class PieceKind { Outfit, Legs, Hair, Shoes, Gloves, Watch, Headband, Brows, KneePads };
enum class TopStyle { None, Hoodie, LongSleeve, Tee, Tank, Sweatshirt, LooseTee, FittedTee, CropTank, SportsBra };
enum class BottomStyle { None, Sweatpants, Joggers, Shorts, Leggings, Capri, BikerShorts };

struct OutfitLook {
    PieceKind kind = PieceKind::Outfit;
    bool girl = false;
    TopStyle top = TopStyle::None;
    BottomStyle bottom = BottomStyle::None;
    int style = 0;  // hair cut
    eng::Color main = eng::Color::white();
    eng::Color accent = eng::Color::black();
    eng::Color extra = eng::Color::white();  // the boy's bottoms
    // Names the mesh: equal keys, equal meshes. Looks of one cut in other colours share
    // their geometry.
    std::string key;
    std::string cut;
};

// Nothing for a path that is not an outfit piece.
std::optional<OutfitLook> LookOfPiece(std::string_view path);

}  // namespace ironpulse::art
