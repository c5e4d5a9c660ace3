#!/bin/sh
# Writes the pictures of the fight mode from the headless game: the match popup, the intro,
# the count-down, the meter, a blow landing with its spark, the knock-out ragdoll mid-fall and
# both result popups. One seed and, where faketime is installed, one date.
#   docs/screenshots/make_fight.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
# play NAME: the boy at level 6 with the calendar claimed, then the steps on standard input.
play() {
    name=$1 script=$work/$1.ips
    {
        echo "set-pref FirtOpen int 2"
        echo "set-pref isShowTutorial int 1"
        echo "set-pref isTutUpgradeSpeed int 1"
        echo "set-pref isTutUpgradeWeight int 1"
        echo "set-pref TotalDayClaimed int 5"
        echo "set-pref _FillWaterMaleScrawny float 45"
        echo "set-pref MoneyCurentMaleScrawny text 12400"
        for t in Arm Leg Body; do
            echo "set-pref LevelSpeedExcerciseMaleScrawny$t int 6"
            echo "set-pref LevelWeightExcerciseMaleScrawny$t int 6"
        done
        cat
    } > "$script"
    drive "$name" "$script"
}

# A match won: the popup of the second match, the intro, the count-down, the meter, the first
# blow landing, the ragdoll falling after the third, the win popup.
play win <<STEPS
set-pref CurrentOpponentID0 int 1
wait 7.7
scene 1
wait 1
click Canvas/HUD/RightNav/btnFight
wait 0.8
screenshot $here/fight_match_popup.png
click Canvas/Popups/PopupFight/Window/btnFighting
wait 1.5
screenshot $here/fight_intro.png
wait 4
scene 2
wait 1.1
screenshot $here/fight_countdown.png
wait-meter lightgreen
screenshot $here/fight_meter.png
wait-meter green
click Canvas/HUD/Meter
wait 0.8
screenshot $here/fight_blow.png
wait 1
wait-meter green
click Canvas/HUD/Meter
wait 1
wait-meter green
click Canvas/HUD/Meter
wait 1
wait-meter green
click Canvas/HUD/Meter
wait 1.7
screenshot $here/fight_ragdoll.png
wait 11
click AdsOverlay/Video/btnClose
wait 1
screenshot $here/fight_win.png
STEPS

# A match lost against the fourth opponent: the lose popup with its consolation video.
play lose <<STEPS
set-pref CurrentOpponentID0 int 3
wait 7.7
scene 1
wait 1
click Canvas/HUD/RightNav/btnFight
wait 0.5
click Canvas/Popups/PopupFight/Window/btnFighting
wait 5.5
scene 2
wait-meter red
click Canvas/HUD/Meter
wait 1
wait-meter red
click Canvas/HUD/Meter
wait 1
wait-meter red
click Canvas/HUD/Meter
wait 9
screenshot $here/fight_lose.png
STEPS
