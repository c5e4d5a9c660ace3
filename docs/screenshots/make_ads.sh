#!/bin/sh
# Writes the pictures of the offline-earnings, quit and settings popups and of the
# simulated ads (a rewarded video and an interstitial playing), from the headless game.
#   docs/screenshots/make_ads.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

cat > "$work/popups.ips" <<STEPS
set-pref FirtOpen int 1
set-pref isShowTutorial int 0
set-pref isTutUpgradeSpeed int 1
set-pref _FillWaterMaleScrawny float 45
set-pref _DayGameMaleScrawny float 1
set-pref MoneyCurentMaleScrawny text 1500
set-pref TotalDayClaimed int 5
wait 8
restart
clock +3600
wait 9.5
screenshot $here/offline_popup.png
click Canvas/Popups/PopupOfflineEarning/Window/btnWatchAds
wait 2.5
screenshot $here/ad_rewarded.png
wait 4
click AdsOverlay/Video/btnClose
wait 2
click Canvas/HUD/TopBar/btnSetting
wait 0.5
click Canvas/Popups/PanelSetting/Window/Music/btnMusic
wait 0.6
screenshot $here/settings_popup.png
click Canvas/Popups/PanelSetting/Window/btnClose
wait 0.5
key escape
wait 1
screenshot $here/quit_popup.png
click Canvas/TopPopups/PopupQuit/Window/btnYes
wait 1.5
screenshot $here/ad_interstitial.png
STEPS
drive popups "$work/popups.ips"
