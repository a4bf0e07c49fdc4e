#!/usr/bin/env bash
# Leaving at any point of the day's frame in bed loses nothing and locks nothing: a first run is
# killed after a toddler's fingers have been at the room while Nuppi climbs out of bed, and the
# next run finds her asleep on the same day; that run wakes her, opens the parcel, puts her to bed
# and through the dream, and is killed on the next morning; the third run begins on that day with
# her asleep, the first day's parcel still opened.
set -euo pipefail
play="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$here"
run() {
    local name="$1"
    "$play" --data-dir "$tmp/data" - >"$tmp/$name.out" 2>"$tmp/$name.log" || {
        tail -n 20 "$tmp/$name.log"
        exit 1
    }
}
run first <<'PLAY'
include start.play
tap Nuppi
tap Nuppi
wait 4
expect bed waking
# A toddler's fingers all over the room while she climbs out never lock the game.
monkey 20
PLAY
run second <<'PLAY'
include start.play
expect day 1
include wake.play
include parcel.play
include bedtime.play
PLAY
run third <<'PLAY'
include start.play
expect day 2
expect key DaysElapsed 1
expect key TutorialFlags Key="DayOneBoxOpened" Value="True"
include wake.play
go NuppiUpstairs
expect room NuppiUpstairs
PLAY
echo "waking: a kill while she climbs out of bed or after the night leaves the next run asleep in bed on the right day"
