/*
 * Turns a clothing resource path into the cut, colours and emblem drawn for it.
 * DescribeOutfitPiece strips the folders from the path, then tries the name against body outfits,
 * legs, hair and accessories in turn. The first match fills a local PieceArt from the constant
 * tables and hands it to Piece, which attaches it to the template together with an engine record.
 * An unknown name returns false before anything is attached.
 */
#include "scenes/art/OutfitLooks.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/SkinnedBody.h"
#include "scenes/art/PieceArt.h"

namespace ironpulse::art {

namespace {

using eng::Color;

struct Palette {
    unsigned top, accent, bottom;
    Emblem emblem;
};
// Outfit numbers 0..4: each its own colourway and chest emblem.
constexpr std::array<Palette, 5> kBoyPalette{{
    {0x8E99A6, 0x2E3A4F, 0x2E3A4F, Emblem::Ring},
    {0xE0443E, 0xFFFFFF, 0x22252B, Emblem::Stripe},
    {0x2F73E0, 0xFFD23F, 0x5B6470, Emblem::Bolt},
    {0x27AE60, 0xFFFFFF, 0x1F2A33, Emblem::Star},
    {0x1C1F24, 0xF2C230, 0x1C1F24, Emblem::Chevron},
}};
// These rows colour two pieces. The outfit takes `top` as its main colour, while the legs take
// `bottom` as main and `top` as accent, so editing a row changes both.
constexpr std::array<Palette, 5> kGirlPalette{{
    {0xB39DDB, 0xFFFFFF, 0x5E4B8B, Emblem::Star},
    {0xFF7F6E, 0xFFF1EC, 0x3A3F4A, Emblem::Ring},
    {0x26C6DA, 0x00606B, 0x263238, Emblem::Stripe},
    {0xFFD54F, 0xE65100, 0x455A64, Emblem::Bolt},
    {0x212121, 0xFF2E93, 0x212121, Emblem::Chevron},
}};
constexpr std::array<unsigned, 5> kBoyHair{0x4A2F1D, 0x1E1A18, 0x7B4A2A, 0x2F80ED, 0x9C6B3C};
constexpr std::array<unsigned, 5> kGirlHair{0xA0462B, 0x231A17, 0xE2B659, 0x5A3622, 0xC1662F};

// The four style tables are indexed by body stage, not by outfit number, and run from the most
// covering cut at stage 0 to the barest at stage 4.
constexpr TopStyle kBoyTops[5] = {TopStyle::Hoodie, TopStyle::LongSleeve, TopStyle::Tee, TopStyle::Tank,
                                  TopStyle::None};
constexpr BottomStyle kBoyBottoms[5] = {BottomStyle::Sweatpants, BottomStyle::Joggers, BottomStyle::Shorts,
                                        BottomStyle::Shorts, BottomStyle::Shorts};
constexpr TopStyle kGirlTops[5] = {TopStyle::Sweatshirt, TopStyle::LooseTee, TopStyle::FittedTee, TopStyle::CropTank,
                                   TopStyle::SportsBra};
// Read only for the separate leg pieces; a girl's body outfit carries BottomStyle::None.
constexpr BottomStyle kGirlLegs[5] = {BottomStyle::Sweatpants, BottomStyle::Joggers, BottomStyle::Leggings,
                                      BottomStyle::Capri, BottomStyle::BikerShorts};

// Names count from 1 and the tables from 0, so '1'..'5' becomes 0..4 and k is always a valid index
// on success. On failure k keeps its old value.
bool EndsWithDigit(std::string_view s, int& k) {
    if (s.empty() || s.back() < '1' || s.back() > '5') return false;
    k = s.back() - '1';
    return true;
}

// substr clamps to the length of s, so a string shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Files the look on the template: the engine's piece record and the look beside it.
void Piece(eng::GameObject* root, const std::string& look, int variant, PieceArt* art) {
    // The caller's `art` is a local variable, so the component is built from its value and not
    // from the pointer.
    root->AddComponent<PieceArt>(*art);
    auto* sp = root->AddComponent<eng::SkinnedPiece>();
    sp->look = look;
    sp->variant = variant;
    // The engine record repeats only the main and accent colours; extra, emblem and cuts live in
    // PieceArt alone.
    sp->primary = art->main;
    sp->secondary = art->accent;
}

}  // namespace

bool DescribeOutfitPiece(std::string_view path, eng::GameObject* root) {
    if (!root) return false;
    const bool girl = StartsWith(path, "Girl/");
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    int k = 0;
    PieceArt look;
    PieceArt* art = &look;

    // Body outfits: the cut follows the body stage, the colourway the outfit number.
    struct Mould { std::string_view prefix; int stage; };
    // Several naming families share the same five stages. Each prefix includes the zero before the
    // outfit digit, leaving exactly one character to parse.
    static constexpr Mould kMoulds[] = {
        {"Outfit_Skin_0_0", 0}, {"Outfit_Skin_03_0", 1}, {"Outfit_Skin_07_0", 2}, {"Outfit_Normal_0", 3},
        {"Outfit_Muscle_0", 4}, {"Outfit_Fat_10_0", 0},  {"Outfit_Fat_07_0", 1},  {"Outfit_Fat_03_0", 2},
        {"Outfit_fat10_0", 0},  {"Outfit_fat07_0", 1},   {"Outfit_fat03_0", 2},   {"Out_Fit00_0", 3},
    };
    for (const Mould& m : kMoulds) {
        // "Outfit_Skin_07_04" is the prefix "Outfit_Skin_07_0" plus '4', giving k = 3 and stage 2.
        // The colourway is (3 + 2) % 5 = 0 and the variant 2 * 10 + 3 = 23. The length test
        // rejects names with anything after the digit.
        if (name.size() != m.prefix.size() + 1 || !StartsWith(name, m.prefix) || !EndsWithDigit(name, k)) continue;
        // Each stage starts from its own colourway, so stages read apart even in outfit 0.
        const std::size_t c = static_cast<std::size_t>((k + m.stage) % 5);
        const Palette& pal = girl ? kGirlPalette[c] : kBoyPalette[c];
        art->kind = PieceKind::Outfit;
        art->top = girl ? kGirlTops[m.stage] : kBoyTops[m.stage];
        art->bottom = girl ? BottomStyle::None : kBoyBottoms[m.stage];
        art->main = Color::Hex(pal.top);
        art->accent = Color::Hex(pal.accent);
        art->extra = Color::Hex(pal.bottom);
        art->emblem = pal.emblem;
        // Stage in the tens and outfit number in the units keep variants distinct, since k never
        // exceeds 4.
        Piece(root, "outfit", m.stage * 10 + k, art);
        return true;
    }
    // The girl's legs.
    struct Leg { std::string_view prefix; int stage; };
    static constexpr Leg kLegs[] = {{"Leg_fat10_0", 0}, {"Leg_fat07_0", 1}, {"Leg_fat03_0", 2}, {"Leg_Fit00_0", 3},
                                    {"Leg_Muscle_0", 4}};
    for (const Leg& l : kLegs) {
        if (name.size() != l.prefix.size() + 1 || !StartsWith(name, l.prefix) || !EndsWithDigit(name, k)) continue;
        // Same formula as for the outfits, so a top and legs of equal stage and number share a
        // colourway. The girl tables apply here whatever folder the path names.
        const Palette& pal = kGirlPalette[static_cast<std::size_t>((k + l.stage) % 5)];
        art->kind = PieceKind::Legs;
        art->bottom = kGirlLegs[l.stage];
        // Only the last colourway has 0x212121 as its bottom. Its top is the same colour, so the
        // lighter value keeps the legs distinguishable from it.
        art->main = Color::Hex(pal.bottom == 0x212121 ? 0x2B2B2B : pal.bottom);
        art->accent = Color::Hex(pal.top);
        Piece(root, "legs", l.stage * 10 + k, art);
        return true;
    }
    // Hair cuts 0..4.
    if (StartsWith(name, "Hair_0") && name.size() == 7 && EndsWithDigit(name, k)) {
        // Hair uses k directly, with no stage shift: "Hair_03" gives k = 2, which picks both the
        // third colour and style 2.
        const unsigned c = girl ? kGirlHair[static_cast<std::size_t>(k)] : kBoyHair[static_cast<std::size_t>(k)];
        art->kind = PieceKind::Hair;
        art->style = k;
        art->main = Color::Hex(c);
        // The accent is the main colour with each channel at three quarters; alpha stays 1.
        art->accent = {art->main.r * 0.75f, art->main.g * 0.75f, art->main.b * 0.75f, 1};
        Piece(root, "hair", k, art);
        return true;
    }
    // Accessories, by the piece's own name.
    const std::string lower = [&] {
        // Only the accessory tests ignore case; the tables above were matched against the name as
        // written. The unsigned char cast matters because tolower is undefined for negative values
        // other than EOF.
        std::string s(name);
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }();
    if (lower == "bangdaunam" || lower == "bangdaunu") {
        art->kind = PieceKind::Headband;
        art->main = Color::Hex(girl ? 0xFF80AB : 0xFFFFFF);
        art->accent = Color::Hex(girl ? 0xFFFFFF : 0xE53935);
        Piece(root, "headband", 0, art);
    } else if (lower == "tocmu_nam" || lower == "tocmu_nu") {
        art->kind = PieceKind::Brows;
        art->main = Color::Hex(girl ? 0x2B1B17 : 0x16100C);
        Piece(root, "brows", 0, art);
    } else if (StartsWith(lower, "giay")) {
        // The prefix tests accept any ending, so all names in such a family share one look and
        // variant 0.
        art->kind = PieceKind::Shoes;
        art->main = Color::Hex(girl ? 0xFF4F8B : 0xE53935);
        art->accent = Color::Hex(girl ? 0xFFFFFF : 0x1E2A44);
        Piece(root, "shoes", 0, art);
    } else if (StartsWith(lower, "banggoi")) {
        art->kind = PieceKind::KneePads;
        art->main = Color::Hex(girl ? 0x37474F : 0x263238);
        art->accent = Color::Hex(girl ? 0x26C6DA : 0xFF9800);
        Piece(root, "kneepads", 0, art);
    } else if (lower == "smart_watch") {
        art->kind = PieceKind::Watch;
        art->main = Color::Hex(girl ? 0xF5F5F5 : 0x1B1B1B);
        art->accent = Color::Hex(girl ? 0x64FFDA : 0x29B6F6);
        Piece(root, "watch", 0, art);
    } else if (StartsWith(lower, "gangtay")) {
        art->kind = PieceKind::Gloves;
        art->main = Color::Hex(girl ? 0xEC407A : 0xD32F2F);
        art->accent = Color::Hex(0xFFFFFF);
        Piece(root, "gloves", 0, art);
    } else {
        return false;
    }
    return true;
}

}  // namespace ironpulse::art
