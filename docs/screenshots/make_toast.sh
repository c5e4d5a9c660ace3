#!/bin/sh
# Writes the picture of a toast over the gym (the development key T shows one), from the
# headless game.
#   docs/screenshots/make_toast.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
cat > "$work/toast.ips" <<STEPS
set-pref FirtOpen int 2
set-pref TotalDayClaimed int 5
set-pref isShowTutorial int 1
set-pref isTutUpgradeSpeed int 1
set-pref isTutUpgradeWeight int 1
set-pref _FillWaterMaleScrawny float 45
set-pref MoneyCurentMaleScrawny text 1500
set-pref DiamondCurentMaleScrawny int 25
wait 9.5
scene 1
key t
wait 0.6
screenshot $here/toast.png
STEPS
logged toast "$exe" --dev --test-config --seed 5 --data-dir "$work/data" --script "$work/toast.ips"
echo "wrote $here/toast.png"
