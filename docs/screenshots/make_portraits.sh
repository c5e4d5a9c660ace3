#!/bin/sh
# Writes the pictures of the clients' portraits in the HUDs, from the headless game: the gym
# with the client button (the boy at body stage 2, the girl at stage 4 with her accessories),
# the fight's HUD with both fighters' portraits (the boy against the second opponent of his
# ladder, the girl against the fourth of hers) and the slap duel's HUD. With SUFFIX=_before
# it writes the same names with `_before`. One seed and, where faketime is installed, one date.
#   docs/screenshots/make_portraits.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
suffix=${SUFFIX:-}
# play NAME CHAR GENDER LEVEL: the client past the first start, the tutorial and the calendar,
# at LEVEL in every exercise type, then the steps on standard input.
play() {
    name=$1 char=$2 g=$3 lv=$4 script=$work/$1.ips
    {
        echo "set-pref FirtOpen int 2"
        echo "set-pref isShowTutorial int 0"
        echo "set-pref isTutUpgradeSpeed int 1"
        echo "set-pref isTutUpgradeWeight int 1"
        echo "set-pref TotalDayClaimed int 5"
        echo "set-pref CharCurent int $char"
        echo "set-pref _FillWater$g float 45"
        echo "set-pref _FillStamina$g float 100"
        echo "set-pref MoneyCurent$g text 12400"
        trained "$g" "$lv"
        cat
    } > "$script"
    drive "$name" "$script"
}

play hud_boy 0 MaleScrawny 45 <<STEPS
wait 7.7
scene 1
wait 1.5
screenshot $here/hud_portrait$suffix.png
STEPS

play hud_girl 1 Female 85 <<STEPS
set-pref UnlockAccFemale0 int 1
set-pref EquipItemAccFemale0 int 1
set-pref UnlockAccFemale1 int 1
set-pref EquipItemAccFemale1 int 1
wait 7.7
scene 1
wait 1.5
screenshot $here/hud_portrait_girl$suffix.png
STEPS

# fight NAME CHAR GENDER LEVEL OPPONENT: a match against the ladder's OPPONENT, pictured at the meter.
fight() {
    play "$1" "$2" "$3" "$4" <<STEPS
set-pref CurrentOpponentID$2 int $5
wait 7.7
scene 1
wait 1
click Canvas/HUD/RightNav/btnFight
wait 0.8
click Canvas/Popups/PopupFight/Window/btnFighting
wait 5.5
scene 2
wait 1.1
wait-meter lightgreen
screenshot $here/$1$suffix.png
STEPS
}
fight fight_hud 0 MaleScrawny 45 1
fight fight_hud_girl 1 Female 85 3

play duel 0 MaleScrawny 45 <<STEPS
wait 7.7
scene 1
wait 1
click Canvas/HUD/RightNav/btnFight
wait 0.5
click Canvas/Popups/PopupFight/Window/MoreModes/btnSlapDuel
wait 1
scene 3
wait 2
screenshot $here/duel_hud$suffix.png
STEPS
