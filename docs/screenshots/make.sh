#!/bin/sh
# Writes the gallery by playing the real game headless on a fresh data folder for each
# picture: the boy and the girl at body stages 0, 2 and 4 with their outfits (stage 2:
# sneakers; stage 4: sneakers, bold brows, boxing gloves, smart watch), one exercise of
# each later group, a tall exercise, the room turned to the side, and the gym in a tablet
# (3:4) and a tall phone (9:20) window, and the weight gallery with its milestone reward.
#   docs/screenshots/make.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../../build/ironpulse}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# shot name charCurent gender level groups exercise "extra steps" accessories...
shot() {
    name=$1 char=$2 g=$3 lv=$4 groups=$5 ex=$6 steps=$7
    shift 7
    script=$work/$name.ips
    {
        echo "set-pref FirtOpen int 1"
        echo "set-pref isShowTutorial int 2"
        echo "set-pref CharCurent int $char"
        echo "set-pref _FillWater$g float 45"
        echo "set-pref _FillStamina$g float 100"
        echo "set-pref MoneyCurent$g text 125400"
        echo "set-pref DiamondCurent$g int 35"
        for t in Arm Leg Body; do
            echo "set-pref LevelSpeedExcercise$g$t int $lv"
            echo "set-pref LevelWeightExcercise$g$t int $lv"
            echo "set-pref UnlockType$g$t int 1"
        done
        i=0
        while [ "$i" -lt "$groups" ]; do
            echo "set-pref LockGroup$g$i int 1"
            for e in 0 1 2; do echo "set-pref LockEx$g$((i * 3 + e)) int 1"; done
            i=$((i + 1))
        done
        for a in "$@"; do
            echo "set-pref UnlockAcc$g$a int 1"
            echo "set-pref EquipItemAcc$g$a int 1"
        done
        echo "wait 9.3"
        echo "scene 1"
        # Page the exercise list to the exercise's group and pick it.
        if [ "$ex" -gt 0 ]; then
            p=0
            while [ "$p" -lt $((ex / 3)) ]; do
                echo "click Canvas/HUD/ExerciseList/Header/btnNext"
                echo "wait 0.6"
                p=$((p + 1))
            done
            echo "click Canvas/HUD/ExerciseList/Viewport/Content/GroupEx$((ex / 3))/Item$((ex % 3))"
        fi
        [ -n "$steps" ] && printf '%s\n' "$steps"
        echo "screenshot $here/$name.png"
    } > "$script"
    "$exe" --script "$script" --data-dir "$work/$name" --window-size "${SIZE:-1080x1920}" > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
    echo "wrote $here/$name.png"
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
