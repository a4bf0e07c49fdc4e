#!/usr/bin/env bash
# Leaving at any point of the day's frame in bed loses nothing and locks nothing: a first run is
# killed after a toddler's fingers have been at the room while Nuppi climbs out of bed, and the
# next run finds her asleep on the same day; that run wakes her, opens the parcel, puts her to bed
# and through the dream, and is killed on the next morning; the third run begins on that day with
# her asleep, the first day's parcel still opened. A second saved game is killed at each step of
# bedtime.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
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
# Kills at bedtime, on a saved game of its own: on the way to bed, ready in bed, in the night's
# fade before the day has ended, and after it has ended. Each next run finds her asleep in bed
# and the rooms and input free once she is up; only the ended day moves the day on.
data="$tmp/bedtime"
later() {
    local name="$1"
    "$play" --data-dir "$data" - >"$tmp/$name.out" 2>"$tmp/$name.log" || {
        tail -n 20 "$tmp/$name.log"
        exit 1
    }
}
later walking <<'PLAY'
include start.play
include wake.play
include parcel.play
wait 3
go NuppiBedroom
until 120 bed open
tap Bed
expect bed going
wait 0.5
PLAY
later ready <<'PLAY'
include start.play
expect day 1
expect key TutorialFlags Key="DayOneBoxOpened" Value="True"
include wake.play
go NuppiHall
expect room NuppiHall
go NuppiBedroom
until 120 bed open
tap Bed
until 20 bed ready
PLAY
later fading <<'PLAY'
include start.play
expect day 1
include wake.play
go NuppiHall
go NuppiBedroom
until 120 bed open
tap Bed
until 20 bed ready
tap Nuppi
wait 3.3
tap Nuppi
expect bed asleep
# The cover is coming down; the day has not ended yet.
wait 1.5
PLAY
later ended <<'PLAY'
include start.play
expect day 1
include wake.play
go NuppiBedroom
until 120 bed open
tap Bed
until 20 bed ready
tap Nuppi
wait 3.3
tap Nuppi
# The night falls 3 s after she sleeps, and the day is saved as ended.
wait 4
expect key DaysElapsed 1
PLAY
later after <<'PLAY'
include start.play
expect day 2
expect key DaysElapsed 1
include wake.play
go NuppiDownstairs
expect room NuppiDownstairs
PLAY
echo "waking: a kill while she climbs out of bed or after the night leaves the next run asleep in bed on the right day"
echo "waking: kills on the way to bed, ready in bed and in the night's fade keep the day until it has ended"
