#!/bin/sh
# Writes the pictures of what a play-through at a phone (9:16) and a tablet (3:4) shape
# looks at closely, each phone and tablet side by side: quick taps' coin labels beside the
# client, clear of the HUD's buttons (`coin_labels_after.png`); the interstitial that the
# quit plays, its big countdown and the line below it telling the same wait
# (`ad_countdown_after.png`); the first frame drawn of a fight, both fighters dressed
# (`fight_first_frame_after.png`); the water running out during the first guided steps, its
# popup over the hint to tap the client (`tutorial_tap_hint_after.png`), and with water, the
# hint's hand beside its words (`tutorial_tap_hand_after.png`); the shop's last page of
# accessories, with no arrow on past it (`shop_page_arrows_after.png`); the weight gallery on
# the first body, with no arrow back from it (`weight_gallery_arrows_after.png`). Every name ends in SUFFIX,
# `_after` unless set (`SUFFIX=_before` on the game as it was). Needs ImageMagick's convert.
#   docs/screenshots/make_playthrough.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
suffix=${SUFFIX:-_after}

# both NAME "steps": the boy in the gym past the first start, the tutorial and the calendar
# (and trained to $LEVEL, 0 unless set; with GUIDED set, at the start of the guided steps),
# then the steps, which end with `screenshot SHOT`; pictured at both shapes, side by side.
both() {
    name=$1 steps=$2
    for shape in "phone 1080x1920" "tablet 1536x2048"; do
        set -- $shape
        script=$work/$name-$1.ips
        {
            if [ -n "$GUIDED" ]; then
                echo "set-pref FirtOpen int 1"
                echo "set-pref isShowTutorial int 1"
            else
                echo "set-pref FirtOpen int 2"
                echo "set-pref isShowTutorial int 0"
                echo "set-pref isTutUpgradeSpeed int 1"
                echo "set-pref isTutUpgradeWeight int 1"
            fi
            echo "set-pref TotalDayClaimed int 5"
            echo "set-pref CharCurent int 0"
            echo "set-pref _FillWaterMaleScrawny float ${WATER:-45}"
            echo "set-pref _FillStaminaMaleScrawny float 100"
            echo "set-pref MoneyCurentMaleScrawny text 12400"
            trained MaleScrawny "${LEVEL:-0}"
            echo "wait 7.7"
            echo "scene 1"
            echo "wait 1.5"
            printf '%s\n' "$steps" | sed "s|SHOT|$work/$name-$1.png|"
        } > "$script"
        logged "$name-$1" run --script "$script" --data-dir "$work/$name-$1" --window-size "$2"
    done
    convert "$work/$name-phone.png" "$work/$name-tablet.png" +repage +append +repage "$here/$name$suffix.png"
    echo "wrote $here/$name$suffix.png"
}

# Three quick taps: their labels start beside the client, none over a button or its caption.
both coin_labels "tap Player/CharBoy
wait 0.15
tap Player/CharBoy
wait 0.15
tap Player/CharBoy
wait 0.05
screenshot SHOT"

# Quitting plays an interstitial: 1.5 s in, both texts count to its close button.
both ad_countdown "key escape
wait 1
click Canvas/TopPopups/PopupQuit/Window/btnYes
wait 1.5
screenshot SHOT"

# FIGHT! in the match popup: 5 s later the fight scene's first frame.
LEVEL=45 both fight_first_frame "click Canvas/HUD/RightNav/btnFight
wait 0.8
click Canvas/Popups/PopupFight/Window/btnFighting
wait 5.0333
screenshot SHOT"

# The first guided upgrades with the water nearly gone: it runs out as the tap hint comes up.
GUIDED=1 WATER=3 both tutorial_tap_hint "wait 2
click Canvas/Tutorial/panelTutorial/btnUpgrateSpeed(Clone)
wait 2.5
click Canvas/Tutorial/panelTutorial/btnUpgrateWeight(Clone)
wait 3
screenshot SHOT"
GUIDED=1 both tutorial_tap_hand "wait 2
click Canvas/Tutorial/panelTutorial/btnUpgrateSpeed(Clone)
wait 2.5
click Canvas/Tutorial/panelTutorial/btnUpgrateWeight(Clone)
wait 2
screenshot SHOT"

# The shop's accessories paged on to their last page.
both shop_page_arrows "click Canvas/HUD/LeftNav/btnStore
wait 1.2
click Canvas/Popups/ShopDialog/Window/accessoriesPanel/btnPageNext
wait 0.8
screenshot SHOT"

# The weight gallery opened on a fresh client's first body.
both weight_gallery_arrows "click Canvas/HUD/RightNav/btnWeightProgress
wait 1.5
screenshot SHOT"
