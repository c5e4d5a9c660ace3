#pragma once
// The game's icons and portraits, painted in code and looked up by sprite name: an Image
// whose sprite is one of these names shows the picture. A name that is not here is logged
// as an error by the front end and drawn as a magenta checker.
#include <string_view>

#include "engine/Picture.h"

namespace ironpulse::art {

namespace icon {
inline constexpr std::string_view kCoin = "icon_coin";
inline constexpr std::string_view kDiamond = "icon_diamond";
inline constexpr std::string_view kSettings = "icon_settings";
inline constexpr std::string_view kShop = "icon_shop";
inline constexpr std::string_view kRooms = "icon_rooms";
inline constexpr std::string_view kStats = "icon_stats";
inline constexpr std::string_view kTrophy = "icon_trophy";
inline constexpr std::string_view kFight = "icon_fight";
inline constexpr std::string_view kWater = "icon_water";
inline constexpr std::string_view kStamina = "icon_stamina";
inline constexpr std::string_view kDay = "icon_day";
inline constexpr std::string_view kArrow = "icon_arrow";
inline constexpr std::string_view kLock = "icon_lock";
inline constexpr std::string_view kHand = "icon_hand";
inline constexpr std::string_view kClose = "icon_close";
inline constexpr std::string_view kPlay = "icon_play";
inline constexpr std::string_view kStar = "icon_star";
inline constexpr std::string_view kCheck = "icon_check";
inline constexpr std::string_view kVideo = "icon_video";
inline constexpr std::string_view kUser = "icon_user";
inline constexpr std::string_view kMusic = "icon_music";
inline constexpr std::string_view kSound = "icon_sound";
inline constexpr std::string_view kVibrate = "icon_vibrate";
inline constexpr std::string_view kGift = "icon_gift";
inline constexpr std::string_view kGiftOpen = "icon_gift_open";
inline constexpr std::string_view kMarkOn = "mark_on";
inline constexpr std::string_view kMarkOff = "mark_off";
inline constexpr std::string_view kScale = "icon_scale";
// Exercise equipment.
inline constexpr std::string_view kDumbbell = "icon_dumbbell";
inline constexpr std::string_view kBarbell = "icon_barbell";
inline constexpr std::string_view kKettlebell = "icon_kettlebell";
inline constexpr std::string_view kLegs = "icon_legs";
inline constexpr std::string_view kAbs = "icon_abs";
inline constexpr std::string_view kBench = "icon_bench";
inline constexpr std::string_view kBox = "icon_box";
inline constexpr std::string_view kPullupBar = "icon_pullup_bar";
inline constexpr std::string_view kPlate = "icon_plate";
}  // namespace icon

// Every picture of the game: the interface's shapes ("circle", "ring", "glow"), the logo,
// the icons and portraits above.
void AddGameIcons(eng::PictureLibrary& library);
void AddInterfaceIcons(eng::PictureLibrary& library);
void AddEquipmentIcons(eng::PictureLibrary& library);
// "ex_" + the exercise's animation name: every exercise of both clients.
void AddExerciseIcons(eng::PictureLibrary& library);
// The shop's pictures: "deco_" + a decoration kind, "acc_" + an accessory id, "room_" + a room.
inline constexpr int kRoomIconCount = 5;
void AddShopIcons(eng::PictureLibrary& library);

}  // namespace ironpulse::art
