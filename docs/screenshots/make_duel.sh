#!/bin/sh
# Writes the pictures of the slap duel (a slap landing, the rival's turn, the result), from the
# headless game: the duel's own end-to-end script with screenshot steps between its slaps.
#   docs/screenshots/make_duel.sh [path/to/ironpulse]
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
# A picture after the first slap lands, one in the rival's turn, one of the result.
awk -v here="$here" '
    { print }
    /^expect-text Canvas\/HUD\/OpponentPanel\/HPBar\/DamageFrom\/textHPLost -22$/ { print "screenshot " here "/duel_slap.png" }
    /^wait 2.2$/ { print "screenshot " here "/duel_rival_turn.png" }
    /^expect-text Popups\/PopupDuelResult\/Window\/txtResult/ { print "screenshot " here "/duel_result.png" }
' "$here/../../tests/e2e/slap_duel.ips" > "$work/duel.ips"
logged duel "$exe" --test-config --data-dir "$work/data" --script "$work/duel.ips"
echo "wrote $here/duel_slap.png $here/duel_rival_turn.png $here/duel_result.png"
