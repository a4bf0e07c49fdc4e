#!/usr/bin/env bash
# Each tutorial prompt plays once per saved game: tutorial.play hears them on a first launch,
# and a second run on the same data folder walks the same way and hears none of them again,
# nor does Toffer run across the garden a second time. A saved game killed right after a prompt
# keeps its flag too.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
"$play" --data-dir "$tmp/data" tutorial.play >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
"$play" --data-dir "$tmp/data" - >"$tmp/second.out" 2>"$tmp/second.log" <<'PLAY' || {
include start.play
include wake.play
expect key TutorialFlags DayTwoTofferIntroduced
go NuppiUpstairs
go NuppiDownstairs
go NuppiHall
tap 0.03,0.12
wait 4
tap 0.03,0.12
wait 2
go NuppiHouseExterior
wait 1
expect free true
go FruitTreesActivityEnvironment
wait 4
PLAY
    tail -n 20 "$tmp/second.log"
    exit 1
}
for line in "Prompt Tutorial_ExploreBathroom_1" "Prompt Tutorial_UncleWimble_1" \
    "Prompt Tutorial_KitchenBlocked_1" "Prompt Tutorial_OrchardIntroduced_1" \
    "TofferTutorialBehaviour::Update - Locking Environment"; do
    if ! grep -q "$line" "$tmp/first.log"; then
        echo "the first run never logged '$line'"
        exit 1
    fi
    if grep -q "$line" "$tmp/second.log"; then
        echo "the second run logged '$line' again"
        exit 1
    fi
done
# Killed right after a prompt, with no pause or focus loss to save on: the prompt's flag is
# kept all the same, and the next run does not hear it again.
run() {
    local name="$1"
    "$play" --data-dir "$tmp/kill" - >"$tmp/$name.out" 2>"$tmp/$name.log" || {
        tail -n 20 "$tmp/$name.log"
        exit 1
    }
}
run prompted <<'PLAY'
include start.play
include wake.play
go NuppiUpstairs
expect log EnvironmentTriggers - Prompt Tutorial_ExploreBathroom_1
wait 0.1
PLAY
run again <<'PLAY'
include start.play
include wake.play
expect key TutorialFlags Key="DayOneBrushTeethEncouragement" Value="True"
go NuppiUpstairs
wait 2
PLAY
if grep -q "Prompt Tutorial_ExploreBathroom_1" "$tmp/again.log"; then
    echo "a kill right after the bathroom prompt lost its flag: the next run heard it again"
    exit 1
fi
echo "tutorial: each prompt played once per saved game, also when killed right after it"
