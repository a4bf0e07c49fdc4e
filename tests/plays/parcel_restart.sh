#!/usr/bin/env bash
# A stop in the middle of opening a parcel neither loses the reward nor gives it twice: the first
# run opens the first morning's parcel (after a look at the parents' menu, whose touches leave the
# box shut) and is stopped while the kite floats; the second run on the same data folder owns one
# kite, has the first day's flags, and finds no crate waiting.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/first.play"
go NuppiDownstairs
tap DeliveryCrate
wait 1.6
# A grown-up's fingers on the parents' menu over the close-up do not open the box.
tap ParentsButton
wait 1
tap 0.5,0.3
tap 0.5,0.5
back
wait 1
tap ParcelBox
expect log MainMenu::OnDisable
expect log ParcelScreen - Opened
wait 2
PLAY
"$play" --data-dir "$tmp/data" "$tmp/first.play" >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/second.play"
expect key Inventory Key="ToyItemType" Value="Kite"
expect key TutorialFlags Key="DayOneBoxOpened" Value="True"
go NuppiKitchen
go NuppiDownstairs
tap DeliveryCrate
PLAY
# The last tap must find no crate: the parcel was opened before the stop.
if "$play" --data-dir "$tmp/data" "$tmp/second.play" >"$tmp/second.out" 2>"$tmp/second.log"; then
    echo "parcel: the crate was still there after the restart"
    exit 1
fi
grep -q "tap DeliveryCrate: no active object 'DeliveryCrate'" "$tmp/second.log" "$tmp/second.out" || {
    tail -n 20 "$tmp/second.log"
    exit 1
}
kites=$(python3 - "$tmp/data/settings.db" <<'PY'
import sqlite3, sys
value = sqlite3.connect(sys.argv[1]).execute("select value from settings where key = 'Inventory'").fetchone()[0]
print(value.count('Value="Kite"'))
PY
)
[ "$kites" = 1 ] || { echo "parcel: $kites kites owned after the restart"; exit 1; }
echo "parcel: the kite was given once and kept through a stop during the opening"
