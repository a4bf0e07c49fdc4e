#!/usr/bin/env bash
# A month by touch: thirty days on the same saved data, each a start of the game that wakes
# Nuppi, opens Uncle Wimble's parcel and plays the day's activities, then puts her to bed and
# through the dream into the next morning. The first three days are days.play; every activity of
# the house and the garden comes at least once after them. On the thirty-first morning the day
# number, every parcel's reward (each exactly once) and the parcels' flags are checked.
# Given a second argument, the saved data of the mornings after days 3, 10 and 30 is left there
# (day3/, day10/, day30/) for the toddler runs from advanced saves.
# Each morning once Nuppi is up, and each night once she is asleep, one frame is drawn (the
# driver draws nothing by itself, and the picture's targets and the drawn models weigh much) and
# the driver's `memory` line taken: the process's memory now and at its peak, the world's live
# objects and components, the cached resources. The month prints them as a table and fails when
# a peak passes its ceiling or the mornings climb: see the check at the end.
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

echo "include days.play" >"$tmp/days1-3.play"
printf 'bench 1\nmemory\n' >>"$tmp/days1-3.play"
run days1-3 "$tmp/days1-3.play"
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
        echo "bench 1"
        echo "memory"
        echo "include parcel.play"
        echo "expect key Parcel_Day$day 1"
        for activity in ${plan[$day]}; do
            echo "include month/$activity.play"
        done
        echo "include bedtime.play"
        echo "wait 3"
        echo "expect bed asleep"
        echo "expect key DaysElapsed $day"
        echo "bench 1"
        echo "memory"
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
# Memory over the month: the mornings' and nights' `memory` lines, as a table. Every start
# reads a longer saved history (more owned things, a grown garden), so a morning may stand a
# little above the first; a leak through the saved data shows as mornings that keep climbing.
python3 - "$tmp" <<'PY'
import json, pathlib, sys
tmp = pathlib.Path(sys.argv[1])
# The most the game may take at any time; a day that paints peaks highest, at about 231 MB.
PEAK_MB = 260
CLIMB_MB = 24  # how far a morning may stand above the lowest of the days before it
CLIMB_OBJECTS = 0.05  # and its live objects, as a share
rows = []
for day in range(3, 31):
    out = tmp / ("days1-3.out" if day == 3 else f"day{day}.out")
    lines = [json.loads(l) for l in out.read_text().splitlines() if l.startswith("{")]
    lines = [l for l in lines if "rss_mb" in l]
    morning = lines[0] if day > 3 else None
    night = lines[-1]
    rows.append((day, morning, night))
print("month: memory by day (MB now/peak, live objects, components, cached resources)")
print("  day   morning                          night")
for day, m, n in rows:
    fmt = lambda r: f"{r['rss_mb']:6.1f}/{r['peak_mb']:6.1f} {r['objects']:5d} {r['components']:6d} {r['resources']:4d}"
    print(f"  {day:3d}   {fmt(m) if m else ' ' * 31}   {fmt(n)}")
faults = []
for day, m, n in rows:
    if n["peak_mb"] > PEAK_MB:
        faults.append(f"day {day} took {n['peak_mb']:.0f} MB at its peak, over {PEAK_MB} MB")
mornings = [(day, m) for day, m, _ in rows if m]
for i, (day, m) in enumerate(mornings[1:], 1):
    low_mb = min(x["rss_mb"] for _, x in mornings[:i])
    low_objects = min(x["objects"] for _, x in mornings[:i])
    if m["rss_mb"] > low_mb + CLIMB_MB:
        faults.append(f"the morning of day {day} takes {m['rss_mb']:.0f} MB, "
                      f"{m['rss_mb'] - low_mb:.0f} MB over an earlier morning")
    if m["objects"] > low_objects * (1 + CLIMB_OBJECTS):
        faults.append(f"the morning of day {day} has {m['objects']} live objects, "
                      f"over {CLIMB_OBJECTS:.0%} more than an earlier morning's {low_objects}")
if faults:
    print("month: " + "\n       ".join(faults))
    sys.exit(1)
PY
echo "month: thirty days by touch, every activity played, every parcel opened once and kept"
