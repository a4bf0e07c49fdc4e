#!/usr/bin/env bash
# On a 21:9 screen the camera that looks away from Nuppi on the toilet slides far enough that no
# part of the toilet is left in view: a finger can reach it before the visit and not during it.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
cat >"$tmp/wide.play" <<'PLAY'
include start.play
include wake.play
go NuppiBathroom
tap Toilet
until 6 log Nuppi sits on the toilet.
wait 4.2
shot /tmp/bath-shots/25-looking-away-wide.png
tap Toilet
PLAY
if "$play" --size 2520x1080 "$tmp/wide.play" >"$tmp/wide.out" 2>"$tmp/wide.log"; then
    echo "bathroom: the toilet could still be reached while the camera looked away"
    exit 1
fi
grep -q "Nuppi sits on the toilet." "$tmp/wide.log" || {
    echo "bathroom: Nuppi never sat on the toilet"
    tail -n 20 "$tmp/wide.log"
    exit 1
}
grep -q "tap Toilet: no finger reaches 'Toilet'" "$tmp/wide.log" "$tmp/wide.out" || {
    tail -n 20 "$tmp/wide.log"
    exit 1
}
echo "bathroom: on a 21:9 screen the toilet leaves the view while Nuppi sits on it"
