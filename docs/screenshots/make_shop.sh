#!/bin/sh
# Writes the pictures of the shop and the rooms: the shop's decoration tab previewing a
# decoration and its accessory tab (boy and girl wearing what they bought, one accessory on
# sale), the rooms' carousel, each of the five rooms with all six of its decorations, and
# the shop and the carousel in a tablet window; from the headless game.
#   docs/screenshots/make_shop.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

# play NAME CHAR GENDER [SIZE]: the steps read from standard input, for a returning client
# with full water and stamina, a few groups bought and 90 diamonds; the steps write their
# own pictures.
play() {
    name=$1 char=$2 g=$3 size=${4:-1080x1920} script=$work/$1.ips
    {
        echo "set-pref FirtOpen int 1"
        echo "set-pref isShowTutorial int 0"
        echo "set-pref isTutUpgradeSpeed int 1"
        echo "set-pref CharCurent int $char"
        echo "set-pref UnlockRoom0 int 1"
        echo "set-pref _FillWater$g float 45"
        echo "set-pref _Stamina$g float 100"
        echo "set-pref _DayGame$g float 1"
        echo "set-pref MoneyCurent$g text 125400"
        echo "set-pref DiamondCurent$g int 90"
        trained "$g" 45
        bought "$g" 3
        cat
    } > "$script"
    drive "$name" "$script" --window-size "$size"
}

shop=Canvas/Popups/ShopDialog/Window
store=Canvas/Popups/StoreDialog/Window

# The decoration tab of the home gym, two decorations owned, the rug dropping in as a preview.
for s in "shop_decorations 1080x1920" "shop_decorations_tablet 1536x2048"; do
    set -- $s
    play "$1" 0 MaleScrawny "$2" <<STEPS
set-pref UnlockDeco02 int 1
set-pref UnlockDeco03 int 1
wait 9.3
scene 1
wait 0.5
click Canvas/HUD/LeftNav/btnStore
wait 1.2
click $shop/btnDeco
wait 0.8
click $shop/decorationPanel/Pager/Content/GroupDecor 0/ItemDecor0
wait 1.2
screenshot $here/$1.png
STEPS
done

# The accessory tab, zoomed on the client: gloves and the watch bought and worn, the
# sneakers on sale since the sit-up was bought.
for who in "0 MaleScrawny shop_accessories" "1 Female shop_accessories_girl"; do
    set -- $who
    play "$3" "$1" "$2" <<STEPS
set-pref UnlockAcc$23 int 1
set-pref EquipItemAcc$23 int 1
set-pref UnlockAcc$24 int 1
set-pref EquipItemAcc$24 int 1
set-pref UnlockAcc$21 int 1
set-pref EquipItemAcc$21 int 1
wait 9.3
scene 1
wait 0.5
click Canvas/HUD/LeftNav/btnStore
wait 2
screenshot $here/$3.png
STEPS
done

# The sneakers tried on in the accessory tab: the camera comes down to the feet. (The
# picture before, shop_try_sneakers_before.png, was made on the game before that, where the
# camera stayed on the upper body.)
play shop_try_sneakers_after 0 MaleScrawny <<STEPS
wait 9.3
scene 1
wait 0.5
click Canvas/HUD/LeftNav/btnStore
wait 2
click $shop/accessoriesPanel/Pager/Content/GroupAcc 0/ItemAcc0
wait 1
screenshot $here/shop_try_sneakers_after.png
STEPS

# The rooms' carousel, opened from the shop and turned to the beach club.
for s in "store_rooms 1080x1920" "store_rooms_tablet 1536x2048"; do
    set -- $s
    play "$1" 1 Female "$2" <<STEPS
set-pref UnlockRoom1 int 1
wait 9.3
scene 1
wait 0.5
click Canvas/HUD/LeftNav/btnStore
wait 1.2
click $shop/btnDeco
wait 1.2
click $shop/decorationPanel/btnRooms
wait 1
click $store/decorationPanel/btnNext
wait 0.6
click $store/decorationPanel/btnNext
wait 1
screenshot $here/$1.png
STEPS
done

# Each room, selected, with all six of its decorations.
for r in 0 1 2 3 4; do
    play "room_$((r + 1))" $((r % 2)) "$( [ $((r % 2)) -eq 0 ] && echo MaleScrawny || echo Female )" <<STEPS
set-pref UnlockRoom$r int 1
set-pref _roomSelect int $r
$(for k in 0 1 2 3 4 5; do echo "set-pref UnlockDeco$r$k int 1"; done)
wait 9.3
scene 1
wait 1
screenshot $here/room_$((r + 1)).png
STEPS
done
