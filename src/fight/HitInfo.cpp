/*
 * Translates blows to their clip names and back through one table, matching names exactly, case
 * included.
 */
#include "fight/HitInfo.h"

#include <array>

namespace ironpulse {

namespace {
// Indexed by the enum's values, so the order here must follow HitInfo.
constexpr std::array<const char*, 6> kNames{"leftNormalPunch", "rightNormalPunch", "strongPunch1",
                                            "strongPunch2",    "critPunch1",       "critPunch2"};
}

const char* HitInfoText(HitInfo h) { return kNames[static_cast<std::size_t>(h)]; }

std::optional<HitInfo> ParseHitInfo(std::string_view text) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<HitInfo>(i);
    // An unknown name gives no blow; callers must check.
    return std::nullopt;
}

}  // namespace ironpulse
