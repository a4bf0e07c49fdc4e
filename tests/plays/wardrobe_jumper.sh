#!/usr/bin/env bash
# A dress of her own to change into, reached as a child would: the first three days by touch
# (days.play), then the fourth to the seventh morning, each with its parcel opened, the seventh's
# being the striped jumper. At the wardrobe the jumper goes on over her everyday dress, which the
# queue then offers in its place; the jumper stays on through the day; a second dressing that
# day puts the dress back on and charges the clock nothing more.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
"$play" --data-dir "$tmp/data" days.play >"$tmp/days.out" 2>"$tmp/days.log" || {
    tail -n 20 "$tmp/days.log"
    exit 1
}
{
    echo "include start.play"
    for day in 4 5 6; do
        cat <<PLAY
include wake.play
expect day $day
include parcel.play
wait 5
include bedtime.play
wait 3
expect bed asleep
until 10 free true
PLAY
    done
    cat <<'PLAY'
include wake.play
expect day 7
include parcel.play
expect key Inventory Garments/StripedJumper
wait 5
go NuppiBedroom
expect charged 0
tap WardrobeTap
until 4 log PressableDressingActivity::OpenDoor
until 4 free true
wait 1.5
shot /tmp/wardrobe-shots/10-jumper-offered.png
drag StripedJumper(Clone) Nuppi 1
expect log DressingManager::DeselectDress - StripedJumper(Clone) goes on her.
expect worn StripedJumper
wait 1.5
shot /tmp/wardrobe-shots/11-jumper-on.png
tap Cancel
until 2 log PressableDressingActivity::CloseDoor
expect log {Torso,StripedJumper}
until 4 free true
wait 2
expect worn StripedJumper
expect charged 1
shot /tmp/wardrobe-shots/12-jumper-closed.png
# The same day again: the everyday dress goes back on in the jumper's place, and costs nothing.
tap WardrobeTap
until 4 log PressableDressingActivity::OpenDoor
until 4 free true
wait 1.5
shot /tmp/wardrobe-shots/13-dress-offered.png
drag StandardDress(Clone) Nuppi 1
expect log DressingManager::DeselectDress - StandardDress(Clone) goes on her.
expect worn StandardDress
wait 1.5
tap Cancel
until 2 log PressableDressingActivity::CloseDoor
until 4 free true
wait 2
expect worn StandardDress
expect charged 1
shot /tmp/wardrobe-shots/14-dress-again.png
PLAY
} >"$tmp/week.play"
"$play" --data-dir "$tmp/data" "$tmp/week.play" >"$tmp/week.out" 2>"$tmp/week.log" || {
    tail -n 30 "$tmp/week.log"
    exit 1
}
echo "wardrobe: the seventh morning's jumper went on, and a second dressing charged nothing"
