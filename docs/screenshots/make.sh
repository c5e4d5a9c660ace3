#!/bin/sh
# Writes the gallery by playing the real game headless on a fresh data folder for each
# picture: the boy and the girl at body stages 0, 2 and 4 with their outfits (stage 2:
# sneakers; stage 4: sneakers, bold brows, boxing gloves, smart watch), one exercise of
# each later group, a tall exercise, the room turned to the side, a tap's burst, the gym in a tablet
# (3:4) and a tall phone (9:20) window, the weight gallery with its milestone reward, and
# the dialogs of the idle loop (water, stamina, the day, a fly-in item and its offer, the
# diamond offer, a boost counting down, the body score, the daily calendar, the
# achievements); make_ads.sh then adds the
# offline, quit and settings popups and the ads playing.
# Every run has the same seed and, where faketime is installed, the same date, so the
# pictures come out the same each time.
#   docs/screenshots/make.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

# shot name charCurent gender level groups exercise "extra steps" accessories...
shot() {
    name=$1 char=$2 g=$3 lv=$4 groups=$5 ex=$6 steps=$7
    shift 7
    script=$work/$name.ips
    {
        returning "$g" "$char"
        echo "set-pref DiamondCurent$g int 35"
        echo "set-pref _DayGame$g float 1"
        trained "$g" "$lv"
        bought "$g" "$groups"
        for a in "$@"; do
            echo "set-pref UnlockAcc$g$a int 1"
            echo "set-pref EquipItemAcc$g$a int 1"
        done
        echo "wait 9.3"
        echo "scene 1"
        if [ "$ex" -gt 0 ]; then pick "$ex"; fi
        [ -n "$steps" ] && printf '%s\n' "$steps"
        echo "screenshot $here/$name.png"
    } > "$script"
    drive "$name" "$script" --window-size "${SIZE:-1080x1920}"
}

shot boy_stage0 0 MaleScrawny 0 1 0 ""
shot boy_stage2 0 MaleScrawny 45 3 0 "" 0
shot boy_stage4 0 MaleScrawny 85 5 0 "" 0 1 3 4
shot girl_stage0 1 Female 0 1 0 ""
shot girl_stage2 1 Female 45 3 0 "" 0
shot girl_stage4 1 Female 85 5 0 "" 0 1 3 4
# One exercise of each later group (groups 2 to 5), the pull-up being the tall one.
shot group2_push_up 0 MaleScrawny 30 2 5 "wait 0.6"
shot group3_band_row 1 Female 50 3 6 "wait 0.4"
shot group4_bench_press 0 MaleScrawny 70 4 8 "wait 0.5"
shot group5_pull_up 0 MaleScrawny 90 5 12 "wait 0.5" 0
shot group5_battle_rope 1 Female 90 5 12 "wait 0.3" 0
# Dragging across the room turns the rig to the side.
shot room_side 1 Female 45 3 1 "drag 140 720 -600 0
wait 0.3" 0
# A tap on the client's chest: its burst of sparks in front of the client.
shot gym_tap_burst 0 MaleScrawny 0 1 0 "tap Player/CharBoy/Hips/Spine/Chest
wait 0.1"
# Other window shapes: the room fills the extra canvas, the HUD stays at the edges.
SIZE=1536x2048 shot tablet_gym 0 MaleScrawny 45 3 0 "" 0
SIZE=1080x2400 shot tall_gym 1 Female 45 3 0 "" 0
# The weight progress: the gallery of bodies opened from the HUD's weight button (the boy
# far on, the girl halfway), and the milestone reward that opens it by itself when one more
# speed upgrade takes the boy from character level 8 to 9 (the gift of level 10).
shot weight_gallery_boy 0 MaleScrawny 85 5 0 "click Canvas/HUD/RightNav/btnWeightProgress
wait 1.5"
shot weight_gallery_girl 1 Female 45 3 0 "click Canvas/HUD/RightNav/btnWeightProgress
wait 1.5"
shot weight_milestone 0 MaleScrawny 8 1 0 "set-pref LevelSpeedExcerciseMaleScrawnyArm int 10
set-pref LevelWeightExcerciseMaleScrawnyArm int 9
set-pref LevelSpeedExcerciseMaleScrawnyLeg int 9
set-pref LevelWeightExcerciseMaleScrawnyLeg int 9
click Canvas/HUD/UpgradePanel/Speed/btnUpgrateSpeed
wait 3.8"

# play NAME: plays the steps read from standard input in the gym (the boy, past the first
# start and the tutorial, water and stamina full unless the steps say otherwise); the
# steps write their own pictures.
play() {
    name=$1 script=$work/$1.ips
    {
        echo "set-pref FirtOpen int 1"
        echo "set-pref isShowTutorial int 0"
        echo "set-pref isTutUpgradeSpeed int 1"
        echo "set-pref _FillWaterMaleScrawny float 45"
        echo "set-pref _StaminaMaleScrawny float 100"
        echo "set-pref _DayGameMaleScrawny float 1"
        cat
    } > "$script"
    drive "$name" "$script"
}

# The water runs out with no coins and no diamonds: the popup offers the free refill too.
play water <<STEPS
set-pref _FillWaterMaleScrawny float 0
set-pref MoneyCurentMaleScrawny text 0
wait 9.3
scene 1
wait 3.5
screenshot $here/idle_water_popup.png
STEPS

# Stamina at 5 % starts the cooling down and opens its popup.
play stamina <<STEPS
set-pref MoneyCurentMaleScrawny text 900
set-pref DiamondCurentMaleScrawny int 12
wait 9.3
scene 1
set-pref _StaminaMaleScrawny float 4
wait 2
screenshot $here/idle_stamina_popup.png
STEPS

# A day of training fills the day bar; its collect button opens the day popup.
play day <<STEPS
set-pref MoneyCurentMaleScrawny text 900
set-pref _TimeDayGameMaleScrawny float 40
set-pref _DayGameMaleScrawny float 3
wait 9.3
scene 1
wait 6
screenshot $here/idle_day_full.png
click Canvas/HUD/Resources/Day/objRecice
wait 2
screenshot $here/idle_day_popup.png
STEPS

# Ten seconds into the gym the first fly-in item (double money with this seed) crosses the
# HUD; tapping it opens its offer, and a video watched to the end starts the boost, whose
# panel counts down.
play flyin <<STEPS
set-pref MoneyCurentMaleScrawny text 2400
set-pref DiamondCurentMaleScrawny int 12
wait 9.3
scene 1
wait 15
screenshot $here/idle_flyin_item.png
click Canvas/HUD/GroupItem/ItemX2Money
wait 2
screenshot $here/idle_item_popup.png
click Canvas/Popups/PopupItem/Window/btnAds
wait 7
click AdsOverlay/Video/btnClose
wait 10
screenshot $here/idle_boost_countdown.png
STEPS

# The "+" of the diamond counter offers diamonds for a video.
play diamonds <<STEPS
set-pref MoneyCurentMaleScrawny text 2400
wait 9.3
scene 1
click Canvas/HUD/TopBar/DiamondBar/btnAddDiamond
wait 1
screenshot $here/idle_diamond_offer.png
STEPS

# The body score of a client who has trained a while, boy and girl.
for who in "0 MaleScrawny boy Harry" "1 Female girl Luna"; do
    set -- $who
    play "body_$3" <<STEPS
set-pref CharCurent int $1
set-pref CurrentPlayerName$2 text $4
set-pref _DayGame$2 float 1
set-pref _FillWater$2 float 45
set-pref _Stamina$2 float 100
set-pref MoneyCurent$2 text 125400
$(trained "$2" 35)
$(bought "$2" 2)
wait 9.3
scene 1
click Canvas/HUD/LeftNav/btnStatistics
wait 1
screenshot $here/idle_body_score_$3.png
STEPS
done

# A returning player's new day opens the daily calendar (day 1 claimed, day 2 today); the
# goals button opens the achievements, one claimable, one counting.
play daily <<STEPS
set-pref FirtOpen int 2
set-pref dailyDay int 1
set-pref TotalDayClaimed int 1
set-pref MoneyCurentMaleScrawny text 2400
set-pref DiamondCurentMaleScrawny int 12
set-pref MissionAchivement0 text 2
set-pref MissionAchivement1 text 340
set-pref LevelAchi1 int 1
wait 9.3
scene 1
wait 1
screenshot $here/daily_calendar.png
click Canvas/Popups/PopupDaily/Window/btnClose
wait 1
click Canvas/HUD/GoalsNav/btnAchievement
wait 1
screenshot $here/achievements.png
STEPS

# The offline, quit and settings popups and the ads playing.
sh "$here/make_ads.sh" "$exe"
# Every exercise with its props, the moving rope and band, the floor exercises at two shapes,
# the first start, the choice and the room's shadows.
sh "$here/make_props.sh" "$exe"
# The shop, the rooms' carousel and the five rooms.
sh "$here/make_shop.sh" "$exe"
# The slap duel: a slap landing, the rival's turn and the result.
sh "$here/make_duel.sh" "$exe"
# The fight: the match popup, the intro, the count-down, the meter, a blow, the knock-out, the results.
sh "$here/make_fight.sh" "$exe"
# The clients' portraits in the HUDs: the client button, the fight's and the duel's panels.
sh "$here/make_portraits.sh" "$exe"
# A toast over the gym.
sh "$here/make_toast.sh" "$exe"
# What a play-through at a phone and a tablet shape looks at closely.
sh "$here/make_playthrough.sh" "$exe"
