#!/bin/sh
# The clients up close for the art review, drawn headless by build/figure_sheet: both
# clients at body stages 0-4, front and side, dressed as the gym dresses them
# (body_boy_stages.png, body_girl_stages.png), and the hands on the curl's dumbbells
# (hands_dumbbell.png) and on the hammer curl's, the fist facing in (hands_hammer_curl.png), both fists on the rim
# of the weighted crunch's plate (hands_plate.png), both faces at rest, straining on a rep and blinking (faces.png), and
# every hair cut of both clients (hair_cuts.png), and the boy's knock-out fall, side on
# (ragdoll_fall.png).
# SUFFIX=_before names a set made from an older build.
#   docs/screenshots/make_figures.sh [path/to/figure_sheet]
set -e
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../../build/figure_sheet}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
s=${SUFFIX:-}
"$exe" stages boy "$here/body_boy_stages$s.png"
"$exe" stages girl "$here/body_girl_stages$s.png"
"$exe" hands "$here/hands_dumbbell$s.png"
"$exe" hammer "$here/hands_hammer_curl$s.png"
"$exe" plate "$here/hands_plate$s.png"
"$exe" faces "$here/faces$s.png"
"$exe" hair "$here/hair_cuts$s.png"
"$exe" ragdoll "$here/ragdoll_fall$s.png"
