#pragma once
// The game's shared enumerations. Member names double as text: saved keys are
// suffixed with them and analytics reports them, so Name() must give the member
// name letter for letter and the numeric values must never change.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace ironpulse {

namespace EnumGame {

enum class Gender { MaleScrawny = 0, Female = 1, MaleFat = 2 };
enum class TypeExercise { Arm = 0, Leg = 1, Body = 2 };
enum class TypeRewardDay { money = 0, stamina = 1, water = 2, autotap = 3, diamond = 4, x2money = 5 };
enum class TypeAccessories { Diamond = 0, Ads = 1, Mission = 2 };
enum class TypeRewardVideoAd {
    FullStamina = 0,
    FullWater = 1,
    ItemAutoTap = 2,
    ItemStamina = 3,
    ItemWater = 4,
    ItemX2MoneyPlay = 5,
    X5MoneyDay = 6,
    RewardMoney = 7,
    RewardDiamond = 8,
    OfflineEarning = 9
};
enum class TypeAchivement { Money = 0, Champion = 1, UseAdsAutoTap = 2, UseAdsStamina = 3, UseAdsWater = 4 };
enum class TypeTutorial {
    UpgradeSpeed = 0,
    UpgradeWeight = 1,
    PassDay = 2,
    FillWater = 3,
    FillStamina = 4,
    Achievement = 5,
    Fighting = 6
};

namespace detail {
// Member names indexed by value; every enumeration above runs 0..N-1 without gaps.
template <class E> struct Names;
template <> struct Names<Gender> {
    static constexpr std::array<const char*, 3> v{"MaleScrawny", "Female", "MaleFat"};
};
template <> struct Names<TypeExercise> {
    static constexpr std::array<const char*, 3> v{"Arm", "Leg", "Body"};
};
template <> struct Names<TypeRewardDay> {
    static constexpr std::array<const char*, 6> v{"money", "stamina", "water", "autotap", "diamond", "x2money"};
};
template <> struct Names<TypeAccessories> {
    static constexpr std::array<const char*, 3> v{"Diamond", "Ads", "Mission"};
};
template <> struct Names<TypeRewardVideoAd> {
    static constexpr std::array<const char*, 10> v{"FullStamina",  "FullWater",   "ItemAutoTap", "ItemStamina",
                                                   "ItemWater",    "ItemX2MoneyPlay", "X5MoneyDay", "RewardMoney",
                                                   "RewardDiamond", "OfflineEarning"};
};
template <> struct Names<TypeAchivement> {
    static constexpr std::array<const char*, 5> v{"Money", "Champion", "UseAdsAutoTap", "UseAdsStamina",
                                                  "UseAdsWater"};
};
template <> struct Names<TypeTutorial> {
    static constexpr std::array<const char*, 7> v{"UpgradeSpeed", "UpgradeWeight", "PassDay",    "FillWater",
                                                  "FillStamina",  "Achievement",   "Fighting"};
};

template <class E>
constexpr const char* NameOf(E e) {
    const auto i = static_cast<std::underlying_type_t<E>>(e);
    // A value outside the enumeration has no name; an empty text keeps it from
    // ever matching a real key suffix.
    return i >= 0 && static_cast<std::size_t>(i) < Names<E>::v.size() ? Names<E>::v[static_cast<std::size_t>(i)] : "";
}

// Exact, case-sensitive member names, as the data texts spell them.
template <class E>
constexpr bool ParseName(std::string_view text, E& out) {
    for (std::size_t i = 0; i < Names<E>::v.size(); ++i) {
        if (text == Names<E>::v[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}
}  // namespace detail

constexpr const char* Name(Gender e) { return detail::NameOf(e); }
constexpr const char* Name(TypeExercise e) { return detail::NameOf(e); }
constexpr const char* Name(TypeRewardDay e) { return detail::NameOf(e); }
constexpr const char* Name(TypeAccessories e) { return detail::NameOf(e); }
constexpr const char* Name(TypeRewardVideoAd e) { return detail::NameOf(e); }
constexpr const char* Name(TypeAchivement e) { return detail::NameOf(e); }
constexpr const char* Name(TypeTutorial e) { return detail::NameOf(e); }

// The types that arrive as text in the data tables. `out` is left alone on failure.
constexpr bool Parse(std::string_view text, TypeRewardDay& out) { return detail::ParseName(text, out); }
constexpr bool Parse(std::string_view text, TypeAccessories& out) { return detail::ParseName(text, out); }
constexpr bool Parse(std::string_view text, TypeAchivement& out) { return detail::ParseName(text, out); }

}  // namespace EnumGame

using EnumGame::Name;
using EnumGame::Parse;

}  // namespace ironpulse
