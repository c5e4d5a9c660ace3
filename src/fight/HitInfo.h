#pragma once
// The blows of the slap duel, as the attack clips name them at impact.
#include <optional>
#include <string_view>

namespace ironpulse {

enum class HitInfo { leftNormalPunch = 0, rightNormalPunch = 1, strongPunch1 = 2, strongPunch2 = 3, critPunch1 = 4, critPunch2 = 5 };

const char* HitInfoText(HitInfo h);
std::optional<HitInfo> ParseHitInfo(std::string_view text);

}  // namespace ironpulse
