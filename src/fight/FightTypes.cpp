/*
 * Converts the meter's sections and the blow names between text and enum. Both directions use the
 * same two tables, where a name's position is its enum value.
 */
#include "fight/FightTypes.h"

#include <array>
#include <cctype>
#include <string>

namespace ironpulse {

namespace {
// The order must match ColorSection, as kHitNames must match HitName: the index is cast straight
// to the enum and back.
constexpr std::array<const char*, 5> kSectionTags = {"Red", "Orange", "Yellow", "LightGreen", "Green"};
constexpr std::array<const char*, 11> kHitNames = {"punch1",   "punch2",   "punch3",   "kick1",    "kick2",   "kick3",
                                                   "special1", "special2", "special3", "spceial4", "headbutt"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

ColorSection SectionOfTag(std::string_view tag) {
    // The loop stops before the last tag, since "Green" and unknown tags give the same answer
    // below.
    for (std::size_t i = 0; i + 1 < kSectionTags.size(); ++i)
        if (tag == kSectionTags[i]) return static_cast<ColorSection>(i);
    return ColorSection::Green;
}

const char* TagOf(ColorSection s) { return kSectionTags[static_cast<std::size_t>(s)]; }

std::optional<ColorSection> ParseSection(std::string_view name) {
    for (std::size_t i = 0; i < kSectionTags.size(); ++i)
        if (SameLetters(name, kSectionTags[i])) return static_cast<ColorSection>(i);
    return std::nullopt;
}

// Exact, case-sensitive match, unlike ParseSection: "Kick1" gives nothing.
std::optional<HitName> ParseHitName(std::string_view name) {
    for (std::size_t i = 0; i < kHitNames.size(); ++i)
        if (name == kHitNames[i]) return static_cast<HitName>(i);
    return std::nullopt;
}

const char* HitNameText(HitName h) { return kHitNames[static_cast<std::size_t>(h)]; }

}  // namespace ironpulse
