#!/bin/sh
# Writes the pictures of the clients at work with their props: a sheet of every exercise of
# the boy and of the girl (the figure's part of each frame), the battle rope and the band row
# in three frames 0.12 s apart, the floor exercises (push-up, crunch, plank, glute bridge) in a
# phone and a tablet window, the first start's welcome, the choice of client, and the room
# with the client's shadow. SUFFIX (for example _before) goes at the end of every name.
# Needs ImageMagick's convert and montage for the sheets.
#   docs/screenshots/make_props.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
suffix=${SUFFIX:-}

# exercise NAME CHAR GENDER EXERCISE SIZE "steps": the client trained up to the exercise's group,
# the exercise picked from the list, then the steps (which take the screenshots).
exercise() {
    name=$1 char=$2 g=$3 ex=$4 size=$5 steps=$6
    script=$work/$name.ips
    {
        returning "$g" "$char"
        echo "set-pref _DayGame$g float 1"
        # Levels within the exercise's group (a group covers 20 levels), so its third weight shows.
        trained "$g" $((20 * (ex / 3) + 11))
        bought "$g" $((ex / 3 + 1))
        echo "wait 9.3"
        echo "scene 1"
        echo "wait 0.5"
        pick "$ex"
        echo "wait 0.5"
        printf '%s\n' "$steps"
    } > "$script"
    drive "$name" "$script" --window-size "$size"
}

# Every exercise of each client, cropped to the room above the upgrade panel, on one sheet.
for who in "0 MaleScrawny boy" "1 Female girl"; do
    set -- $who
    i=0
    while [ "$i" -lt 15 ]; do
        exercise "$3_$i" "$1" "$2" "$i" 1080x1920 "screenshot $work/$3_$(printf %02d $i).png"
        i=$((i + 1))
    done
    for f in "$work/$3"_[0-9][0-9].png; do convert "$f" -crop 540x480+0+130 +repage "$f"; done
    montage "$work/$3"_[0-9][0-9].png -tile 5x3 -geometry 270x240+2+2 -background '#222' "$here/props_$3$suffix.png"
    echo "wrote $here/props_$3$suffix.png"
done

# The moving props, three frames 0.12 s apart, side by side.
frames() {
    name=$1
    for k in 0 1 2; do convert "$work/$name$k.png" -crop 540x520+0+120 +repage "$work/$name$k.png"; done
    convert "$work/${name}0.png" "$work/${name}1.png" "$work/${name}2.png" +append "$here/$name$suffix.png"
    echo "wrote $here/$name$suffix.png"
}
shots="screenshot $work/rope_frames0.png
wait 0.12
screenshot $work/rope_frames1.png
wait 0.12
screenshot $work/rope_frames2.png"
exercise rope 1 Female 12 1080x1920 "$shots"
frames rope_frames
exercise bands 1 Female 6 1080x1920 "$(printf '%s\n' "$shots" | sed 's/rope_frames/band_frames/')"
frames band_frames

# The floor exercises in a phone and a tablet window, whole.
for shape in "phone 1080x1920" "tablet 1536x2048"; do
    set -- $shape
    exercise "floor_$1_pushup" 0 MaleScrawny 5 "$2" "screenshot $work/floor_$1_0.png"
    exercise "floor_$1_crunch" 1 Female 2 "$2" "screenshot $work/floor_$1_1.png"
    exercise "floor_$1_plank" 1 Female 5 "$2" "screenshot $work/floor_$1_2.png"
    exercise "floor_$1_bridge" 1 Female 10 "$2" "screenshot $work/floor_$1_3.png"
    montage "$work/floor_$1"_[0-3].png -tile 4x1 -geometry +4+0 -background '#222' "$here/floor_$1$suffix.png"
    echo "wrote $here/floor_$1$suffix.png"
done

# The first start: the welcome over the room, then the choice of client.
cat > "$work/first.ips" <<STEPS
wait 8
scene 1
wait 0.5
screenshot $here/first_start$suffix.png
click Canvas/Tutorial/TutWelcome/goTutWelcome/btnWelcome
wait 1.5
screenshot $here/choice$suffix.png
STEPS
drive first "$work/first.ips"

# The room with the client's shadow on the floor.
exercise shadows 0 MaleScrawny 1 1080x1920 "screenshot $here/room_shadows$suffix.png"
