#!/usr/bin/env bash
# A month by touch: thirty days on the same saved data, each a start of the game that wakes
# Nuppi, opens Uncle Wimble's parcel and plays the day's activities, then puts her to bed and
# through the dream into the next morning. The first three days are days.play; every activity of
# the house and the garden comes at least once after them. On the thirty-first morning the day
# number, every parcel's reward (each exactly once) and the parcels' flags are checked.
# Given a second argument, the saved data of the mornings after days 3, 10 and 30 is left there
# (day3/, day10/, day30/) for the toddler runs from advanced saves.
set -euo pipefail
play="$1"
saves="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$here"
data="$tmp/data"

keep() {
    if [ -n "$saves" ]; then
        rm -rf "${saves:?}/$1"
        mkdir -p "$saves"
        cp -r "$data" "$saves/$1"
    fi
}
run() { # name, script file
    if ! "$play" --data-dir "$data" "$2" >"$tmp/$1.out" 2>"$tmp/$1.log"; then
        echo "month: $1 failed"
        tail -n 25 "$tmp/$1.log"
        cat "$tmp/$1.out"
        exit 1
    fi
}

run days1-3 days.play
keep day3

# The activities of each day from the fourth on.
declare -A plan=(
    [4]="bake" [5]="bath" [6]="bathroom" [7]="livingroom" [8]="garden_sow"
    [9]="garden_water kite" [10]="fish" [11]="garden_pick" [12]="fetch" [13]="scooter"
    [14]="painting" [15]="livingroom" [16]="bake" [17]="bath" [18]="fetch" [19]="bathroom"
    [20]="garden_sow" [21]="garden_water fish" [22]="blocks" [23]="garden_pick" [24]="painting"
    [25]="scooter" [26]="kite" [27]="fetch" [28]="bath" [29]="livingroom" [30]="blocks bake"
)
# What a day saved, checked once the next morning has read it back.
declare -A saved=(
    [9]='GardenSlot0 "ItemID":"Carrot"|GardenSlot3 "ItemID":"Tomato"'
    [10]='GardenSlot0 "Watered":true|GardenSlot0 "Level":1'
    [21]='GardenSlot0 "ItemID":"Carrot"'
    [22]='GardenSlot3 "Watered":true'
)
for day in $(seq 4 30); do
    {
        echo "include start.play"
        if [ -n "${saved[$day]:-}" ]; then
            IFS='|' read -ra keys <<<"${saved[$day]}"
            for key in "${keys[@]}"; do echo "expect key $key"; done
        fi
        echo "expect day $day"
        echo "expect key DaysElapsed $((day - 1))"
        echo "include wake.play"
        echo "include parcel.play"
        echo "expect key Parcel_Day$day 1"
        for activity in ${plan[$day]}; do
            echo "include month/$activity.play"
        done
        echo "include bedtime.play"
        echo "wait 3"
        echo "expect bed asleep"
        echo "expect key DaysElapsed $day"
    } >"$tmp/day$day.play"
    run "day$day" "$tmp/day$day.play"
    case $day in 10) keep day10 ;; 30) keep day30 ;; esac
done

# The thirty-first morning: the month's days counted, the game still plays (its pictures in
# /tmp/month-shots).
cat >"$tmp/day31.play" <<'PLAY'
include start.play
expect day 31
expect key DaysElapsed 30
include wake.play
shot /tmp/month-shots/day31-bedroom.png
go NuppiLivingRoom
shot /tmp/month-shots/day31-livingroom.png
go NuppiHouseExterior
expect free true
go GardeningActivityEnvironment
shot /tmp/month-shots/day31-patch.png
PLAY
run day31 "$tmp/day31.play"

python3 - "$data" "$here/../robust" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[2])
import robust
rows = robust.saved(sys.argv[1])
faults = []
if rows.get("DaysElapsed") != 30:
    faults.append(f"DaysElapsed is {rows.get('DaysElapsed')!r}, not 30")
for day, (reward, identity) in robust.parcel_rewards().items():
    if rows.get(f"Parcel_Day{day}") != 1:
        faults.append(f"the parcel of day {day} was not sent ({rows.get(f'Parcel_Day{day}')!r})")
    if robust.held(rows.get("UnlockCache"), identity):
        faults.append(f"{reward} is still waiting in the crate")
    # Foods are eaten, and owned by other ways too.
    if "Name" in identity:
        continue
    n = robust.held(rows.get("Inventory"), identity) - robust.default_held(identity)
    if n != 1:
        faults.append(f"{reward} is owned {n} times more than at the start, not once")
for flag in ["KitchenUnlocked", "FrontDoorUnlocked", "GardenUnlocked", "DayTwoTofferIntroduced"]:
    if f'Key="{flag}" Value="True"' not in str(rows.get("TutorialFlags", "")):
        faults.append(f"the flag {flag} is not kept")
if faults:
    print("month: " + "\n       ".join(faults))
    sys.exit(1)
PY
echo "month: thirty days by touch, every activity played, every parcel opened once and kept"
