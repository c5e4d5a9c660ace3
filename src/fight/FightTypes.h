#pragma once
// What the fight's pieces pass each other: the tap meter's sections and the names of the
// blows that the attack clips hand to the impact.
#include <optional>
#include <string_view>

namespace ironpulse {

enum class ColorSection { Red = 0, Orange = 1, Yellow = 2, LightGreen = 3, Green = 4 };

enum class HitName { punch1 = 0, punch2, punch3, kick1, kick2, kick3, special1, special2, special3, spceial4, headbutt };

// The section of a board collider's tag; any tag but the four named ones is Green.
ColorSection SectionOfTag(std::string_view tag);
const char* TagOf(ColorSection s);
// "Red", "orange", ... as a script names them; nothing for another word.
std::optional<ColorSection> ParseSection(std::string_view name);

// The blow an attack clip's impact event names ("punch1" .. "headbutt"); nothing otherwise.
std::optional<HitName> ParseHitName(std::string_view name);
const char* HitNameText(HitName h);

}  // namespace ironpulse
