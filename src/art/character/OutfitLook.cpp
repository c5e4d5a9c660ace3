/*
 * Turns a resource path into an OutfitLook by comparing its last component with known names. The
 * start of the path picks the girl's or the boy's tables, then body outfits, legs, hair and
 * accessories are tried in that order, and the first match decides the result. Numbered pieces
 * draw their colours from the constant tables by stage and number, while accessories have fixed
 * colours. Nothing is stored between calls, so one path gives one look every time.
 */
#include "art/character/OutfitLook.h"

#include <array>
#include <cctype>

namespace ironpulse::art {

namespace {

using eng::Color;

// Packed colours for Color::Hex. In a body outfit they become main, accent and extra; the girl's
// legs take `bottom` as their main colour and `top` as their accent.
struct Palette {
    unsigned top, accent, bottom;
};
// Outfit numbers 0..4: each its own colourway.
constexpr std::array<Palette, 5> kBoyPalette{{
    {0x8E99A6, 0x2E3A4F, 0x2E3A4F},
    {0xE0443E, 0xFFFFFF, 0x22252B},
    {0x2F73E0, 0xFFD23F, 0x5B6470},
    {0x27AE60, 0xFFFFFF, 0x1F2A33},
    {0x1C1F24, 0xF2C230, 0x1C1F24},
}};
// Outfits and legs compute the row with the same formula, so a girl's top and legs of equal stage
// and number land on one row and match.
constexpr std::array<Palette, 5> kGirlPalette{{
    {0xB39DDB, 0xFFFFFF, 0x5E4B8B},
    {0xFF7F6E, 0xFFF1EC, 0x3A3F4A},
    {0x26C6DA, 0x00606B, 0x263238},
    {0xFFD54F, 0xE65100, 0x455A64},
    {0x212121, 0xFF2E93, 0x212121},
}};
// Indexed by the hair number itself, without the stage shift the outfits use.
constexpr std::array<unsigned, 5> kBoyHair{0x4A2F1D, 0x1E1A18, 0x7B4A2A, 0x2F80ED, 0x9C6B3C};
constexpr std::array<unsigned, 5> kGirlHair{0xA0462B, 0x231A17, 0xE2B659, 0x5A3622, 0xC1662F};

// The four style tables are indexed by body stage, not by outfit number, so their order must agree
// with the stages in kMoulds and kLegs.
constexpr TopStyle kBoyTops[5] = {TopStyle::Hoodie, TopStyle::LongSleeve, TopStyle::Tee, TopStyle::Tank, TopStyle::None};
constexpr BottomStyle kBoyBottoms[5] = {BottomStyle::Sweatpants, BottomStyle::Joggers, BottomStyle::Shorts,
                                        BottomStyle::Shorts, BottomStyle::Shorts};
constexpr TopStyle kGirlTops[5] = {TopStyle::Sweatshirt, TopStyle::LooseTee, TopStyle::FittedTee, TopStyle::CropTank,
                                   TopStyle::SportsBra};
constexpr BottomStyle kGirlLegs[5] = {BottomStyle::Sweatpants, BottomStyle::Joggers, BottomStyle::Leggings,
                                      BottomStyle::Capri, BottomStyle::BikerShorts};

// substr clamps the length, so an `s` shorter than `p` compares unequal and does not throw.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// "<prefix>k" with k = 1..5 gives the number 0..4.
bool Numbered(std::string_view name, std::string_view prefix, int& k) {
    // The length must be the prefix plus exactly one character, so "Hair_012" is refused. It also
    // guarantees that back() has a character to read.
    if (name.size() != prefix.size() + 1 || !StartsWith(name, prefix)) return false;
    const char c = name.back();
    if (c < '1' || c > '5') return false;
    k = c - '1';
    return true;
}

}  // namespace

std::optional<OutfitLook> LookOfPiece(std::string_view path) {
    // Case matters here and only the start of the path counts; other paths take the boy's tables.
    const bool girl = StartsWith(path, "Girl/");
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    OutfitLook look;
    look.girl = girl;
    const std::string who = girl ? "girl/" : "boy/";
    int k = 0;

    struct Mould {
        std::string_view prefix;
        int stage;
    };
    // Several spellings lead to one stage, and so to the same cut and key. For example
    // "Girl/Outfit_Fat_07_03" matches "Outfit_Fat_07_0" with k = 2 and stage 1, so c = 3, the cut
    // is "girl/outfit1" and the key "girl/outfit1_3".
    static constexpr Mould kMoulds[] = {
        {"Outfit_Skin_0_0", 0}, {"Outfit_Skin_03_0", 1}, {"Outfit_Skin_07_0", 2}, {"Outfit_Normal_0", 3},
        {"Outfit_Muscle_0", 4}, {"Outfit_Fat_10_0", 0},  {"Outfit_Fat_07_0", 1},  {"Outfit_Fat_03_0", 2},
        {"Outfit_fat10_0", 0},  {"Outfit_fat07_0", 1},   {"Outfit_fat03_0", 2},   {"Out_Fit00_0", 3},
    };
    for (const Mould& m : kMoulds) {
        if (!Numbered(name, m.prefix, k)) continue;
        // Each stage starts from its own colourway, so stages read apart even in outfit 0.
        const std::size_t c = static_cast<std::size_t>((k + m.stage) % 5);
        const Palette& pal = girl ? kGirlPalette[c] : kBoyPalette[c];
        look.kind = PieceKind::Outfit;
        look.top = girl ? kGirlTops[m.stage] : kBoyTops[m.stage];
        // The girl's legs are a separate piece, matched by kLegs below, so her body outfit carries
        // no bottoms.
        look.bottom = girl ? BottomStyle::None : kBoyBottoms[m.stage];
        look.main = Color::Hex(pal.top);
        look.accent = Color::Hex(pal.accent);
        look.extra = Color::Hex(pal.bottom);
        look.cut = who + "outfit" + std::to_string(m.stage);
        // The key holds the shifted row c, not k. Within a stage each k gives a different c, so
        // different colourways never share a key.
        look.key = look.cut + "_" + std::to_string(c);
        return look;
    }
    static constexpr Mould kLegs[] = {{"Leg_fat10_0", 0}, {"Leg_fat07_0", 1}, {"Leg_fat03_0", 2}, {"Leg_Fit00_0", 3},
                                      {"Leg_Muscle_0", 4}};
    for (const Mould& l : kLegs) {
        if (!Numbered(name, l.prefix, k)) continue;
        const std::size_t c = static_cast<std::size_t>((k + l.stage) % 5);
        const Palette& pal = kGirlPalette[c];
        look.kind = PieceKind::Legs;
        look.bottom = kGirlLegs[l.stage];
        // Row 4 has 0x212121 for both top and bottom; the lighter value keeps the legs from having
        // exactly the top's colour.
        look.main = Color::Hex(pal.bottom == 0x212121 ? 0x2B2B2B : pal.bottom);
        look.accent = Color::Hex(pal.top);
        look.cut = who + "legs" + std::to_string(l.stage);
        look.key = look.cut + "_" + std::to_string(c);
        return look;
    }
    if (Numbered(name, "Hair_0", k)) {
        look.kind = PieceKind::Hair;
        look.style = k;
        look.main = Color::Hex(girl ? kGirlHair[static_cast<std::size_t>(k)] : kBoyHair[static_cast<std::size_t>(k)]);
        // The accent is the hair colour darkened to three quarters, with full alpha.
        look.accent = {look.main.r * 0.75f, look.main.g * 0.75f, look.main.b * 0.75f, 1};
        // The hair number fixes both shape and colour, so cut and key can be the same.
        look.key = look.cut = who + "hair" + std::to_string(k);
        return look;
    }
    std::string lower(name);
    // Accessories match in any letter case, unlike the numbered pieces above. The cast to unsigned
    // char is needed because tolower is undefined for negative values other than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "bangdaunam" || lower == "bangdaunu") {
        look.kind = PieceKind::Headband;
        look.main = Color::Hex(girl ? 0xFF80AB : 0xFFFFFF);
        look.accent = Color::Hex(girl ? 0xFFFFFF : 0xE53935);
    } else if (lower == "tocmu_nam" || lower == "tocmu_nu") {
        look.kind = PieceKind::Brows;
        look.main = Color::Hex(girl ? 0x2B1B17 : 0x16100C);
    } else if (StartsWith(lower, "giay")) {
        // Only the beginning is compared, so any suffix is accepted. It stays in the key, which
        // keeps differently suffixed names apart.
        look.kind = PieceKind::Shoes;
        look.main = Color::Hex(girl ? 0xFF4F8B : 0xE53935);
        look.accent = Color::Hex(girl ? 0xFFFFFF : 0x1E2A44);
    } else if (StartsWith(lower, "banggoi")) {
        look.kind = PieceKind::KneePads;
        look.main = Color::Hex(girl ? 0x37474F : 0x263238);
        look.accent = Color::Hex(girl ? 0x26C6DA : 0xFF9800);
    } else if (lower == "smart_watch") {
        look.kind = PieceKind::Watch;
        look.main = Color::Hex(girl ? 0xF5F5F5 : 0x1B1B1B);
        look.accent = Color::Hex(girl ? 0x64FFDA : 0x29B6F6);
    } else if (StartsWith(lower, "gangtay")) {
        look.kind = PieceKind::Gloves;
        look.main = Color::Hex(girl ? 0xEC407A : 0xD32F2F);
        look.accent = Color::Hex(0xFFFFFF);
    } else {
        return std::nullopt;
    }
    // Built from the lower-case name, so paths that differ only in the case of the accessory name
    // share one key.
    look.key = look.cut = who + lower;
    return look;
}

}  // namespace ironpulse::art
