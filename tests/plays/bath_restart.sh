#!/usr/bin/env bash
# The bubble bath is used up the moment it is poured: the first run pours it and is stopped while
# it still pours; the saved inventory holds no bubble bath, and the next run's bath offers none.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
launch='include start.play
include wake.play
go NuppiBathroom'
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/first.play"
tap BathStarter
until 6 log BathActivityManager::SetUp - Nuppi is in the bath.
wait 2.5
tap BubbleBathBottle
expect log White bubble bath poured.
wait 0.5
PLAY
"$play" --data-dir "$tmp/data" "$tmp/first.play" >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
baths=$(python3 - "$tmp/data/settings.db" <<'PY'
import sqlite3, sys
value = sqlite3.connect(sys.argv[1]).execute("select value from settings where key = 'Inventory'").fetchone()[0]
print(value.count('BubbleBathItem'), value.count('RubberDuck'))
PY
)
[ "$baths" = "0 1" ] || { echo "bath: saved bubble baths and ducks after the pour: $baths"; exit 1; }
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/second.play"
tap BathStarter
until 6 log No bubble bath to pour.
expect log BathActivityManager::SetUp - Nuppi is in the bath.
wait 2.5
tap Cancel
until 4 log Nuppi is out of the bath.
until 4 free true
PLAY
"$play" --data-dir "$tmp/data" "$tmp/second.play" >"$tmp/second.out" 2>"$tmp/second.log" || {
    tail -n 20 "$tmp/second.log"
    exit 1
}
echo "bath: the poured bubble bath stayed used up through a stop while it poured"
