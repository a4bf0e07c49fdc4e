#!/usr/bin/env bash
# A treat owned is Toffer's first toy and is eaten for good: the first run starts a game (and so a
# saved game); a treat is then put in its toy box; the second run flicks the treat, Toffer brings
# it to his spot and eats it, and 3 s later fetches the ball from its parking spot. After an orderly
# exit the saved toy box no longer holds the treat, and the ball is still there.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/first.play"
go TofferBallActivityEnvironment
until 15 free true
tap Cancel
until 10 room GardeningActivityEnvironment
PLAY
"$play" --data-dir "$tmp/data" "$tmp/first.play" >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
count() {
    python3 - "$tmp/data/settings.db" "$1" <<'PY'
import sqlite3, sys
value = sqlite3.connect(sys.argv[1]).execute("select value from settings where key = 'Inventory'").fetchone()[0]
print(value.count(sys.argv[2]))
PY
}
python3 - "$tmp/data/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
value = db.execute("select value from settings where key = 'Inventory'").fetchone()[0]
treat = ('<Item Type="TofferToyItem"><Property Key="TofferToyType" Value="Treat" />'
         '<Property Key="TofferToyMaterial" Value="" /></Item>')
db.execute("update settings set value = ? where key = 'Inventory'", (value.replace("</Inventory>", treat + "</Inventory>"),))
db.commit()
PY
[ "$(count 'Value="Treat"')" = 1 ] || { echo "fetch: no treat put in the toy box"; exit 1; }
{ echo "$launch"; cat <<'PLAY'; } >"$tmp/second.play"
go TofferBallActivityEnvironment
until 15 free true
expect log BallActivityManager::SetupActiveToys - 2 toys laid out, a treat first.
drag FetchTreat(Clone) 0.55,0.5 0.25
expect log BallActivityManager::ThrowBall - A flick throws the FetchTreat(Clone).
until 15 log DogBehaviour::PickupBall - Toffer has the FetchTreat(Clone) in his mouth.
until 20 log DogBehaviour::DropBall - Toffer lays the FetchTreat(Clone) down.
until 3 log DogBehaviour::EatTreat - Toffer has eaten his treat.
expect log BallActivityManager::Toffer_OnEatenTreat - The treat is eaten and gone from the toy box.
until 15 log DogBehaviour::PickupBall - Toffer has the FetchBall(Clone) in his mouth.
until 20 log DogBehaviour::DropBall - Toffer lays the FetchBall(Clone) down.
tap Cancel
until 10 room GardeningActivityEnvironment
quit
PLAY
"$play" --data-dir "$tmp/data" "$tmp/second.play" >"$tmp/second.out" 2>"$tmp/second.log" || {
    tail -n 20 "$tmp/second.log"
    exit 1
}
[ "$(count 'Value="Treat"')" = 0 ] || { echo "fetch: the eaten treat is still in the toy box"; exit 1; }
[ "$(count 'Value="Ball"')" = 1 ] || { echo "fetch: the ball went missing"; exit 1; }
echo "fetch: the treat came first, was eaten and is gone; the ball is kept"
