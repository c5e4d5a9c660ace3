# What the make_*.sh scripts share, read with `. "$here/lib.sh"` once $here names the folder
# of the pictures: the game to run (the script's first argument, or the build's), a work
# folder removed at the end, the headless drivers, and pieces of the driver scripts.
exe=${1:-$here/../../build/ironpulse}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# run OPTIONS...: the game with one seed and, where faketime is installed, one date, so the
# pictures come out the same every time.
run() {
    # the wall clock held still: a driver's run moves its own clock with the frames
    if command -v faketime > /dev/null; then FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-06-01 10:00:00' "$exe" --seed 5 "$@"
    else "$exe" --seed 5 "$@"; fi
}

# logged NAME COMMAND...: runs the command into $work/NAME.log, shown when it fails.
logged() {
    _log=$work/$1.log
    shift
    "$@" > "$_log" 2>&1 || { cat "$_log"; exit 1; }
}

# drive NAME SCRIPT [OPTIONS...]: plays a driver script on a data folder of its own and names
# the pictures it wrote.
drive() {
    _name=$1 _script=$2
    shift 2
    logged "$_name" run --script "$_script" --data-dir "$work/$_name" "$@"
    sed -n "s|^screenshot $here/\(.*\)|wrote $here/\1|p" "$_script"
}

# returning GENDER CHAR: the steps for a client past the first start and the tutorial, chosen
# (CHAR: 0 the boy, 1 the girl), with water and stamina full and 125400 coins.
returning() {
    echo "set-pref FirtOpen int 1"
    echo "set-pref isShowTutorial int 0"
    echo "set-pref CharCurent int $2"
    echo "set-pref _FillWater$1 float 45"
    echo "set-pref _FillStamina$1 float 100"
    echo "set-pref MoneyCurent$1 text 125400"
}

# trained GENDER LEVEL: the steps that put the speed and weight of every body area of the
# client (MaleScrawny, Female) at LEVEL, every type open.
trained() {
    for _t in Arm Leg Body; do
        echo "set-pref LevelSpeedExcercise$1$_t int $2"
        echo "set-pref LevelWeightExcercise$1$_t int $2"
        echo "set-pref UnlockType$1$_t int 1"
    done
}

# bought GENDER N: the steps that buy the client's first N groups and their exercises.
bought() {
    _k=0
    while [ "$_k" -lt "$2" ]; do
        echo "set-pref LockGroup$1$_k int 1"
        for _e in 0 1 2; do echo "set-pref LockEx$1$((_k * 3 + _e)) int 1"; done
        _k=$((_k + 1))
    done
}

# pick EXERCISE: the steps that page the exercise list to the exercise's group and pick it.
pick() {
    _p=0
    while [ "$_p" -lt $(($1 / 3)) ]; do
        echo "click Canvas/HUD/ExerciseList/Header/btnNext"
        echo "wait 0.6"
        _p=$((_p + 1))
    done
    echo "click Canvas/HUD/ExerciseList/Viewport/Content/GroupEx$(($1 / 3))/Item$(($1 % 3))"
}
