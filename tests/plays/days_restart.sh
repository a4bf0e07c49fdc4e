#!/usr/bin/env bash
# Three whole days by touch, then a restart. days.play plays the first three days from a first
# launch; every tutorial prompt on the way must have played exactly once. A second run on the
# same data folder wakes on the fourth morning with the three parcels' things owned and the
# days' flags kept, walks the same way and hears none of the first days' prompts again.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
"$play" --data-dir "$tmp/data" days.play >"$tmp/first.out" 2>"$tmp/first.log" || {
    tail -n 20 "$tmp/first.log"
    exit 1
}
# Uncle Wimble is introduced again on each of the first three mornings (going to bed with a first
# days' parcel still to come forgets him), so his introduction is not among them.
once=("Prompt Tutorial_ExploreBathroom_1" "Prompt Tutorial_KitchenBlocked_1" "Prompt Tutorial_KitchenUnblocked_1"
    "Prompt Tutorial_OrchardIntroduced_1" "Prompt Tutorial_LivingRoomUnlocked_1"
    "TofferTutorialBehaviour::Update - Locking Environment"
    "MumTutorialBlocker - Mum waits in the hall")
for line in "${once[@]}"; do
    n=$(grep -c -F "$line" "$tmp/first.log" || true)
    if [ "$n" != 1 ]; then
        echo "over three days '$line' was logged $n times, not once"
        exit 1
    fi
done
"$play" --data-dir "$tmp/data" - >"$tmp/second.out" 2>"$tmp/second.log" <<'PLAY' || {
include start.play
expect day 4
expect key DaysElapsed 3
expect key Inventory Key="ToyItemType" Value="Kite"
expect key Inventory Key="TofferToyType" Value="Bone"
expect key Inventory Key="SeedType" Value="Carrot"
expect key TutorialFlags Key="KitchenUnlocked" Value="True"
expect key TutorialFlags Key="FrontDoorUnlocked" Value="True"
expect key TutorialFlags Key="GardenUnlocked" Value="True"
expect key TutorialFlags Key="DayTwoTofferIntroduced" Value="True"
include wake.play
go NuppiUpstairs
go NuppiLivingRoom
wait 3
go NuppiKitchen
go NuppiHouseExterior
expect free true
go FruitTreesActivityEnvironment
wait 4
PLAY
    tail -n 20 "$tmp/second.log"
    exit 1
}
for line in "${once[@]}"; do
    if grep -q -F "$line" "$tmp/second.log"; then
        echo "after a restart '$line' was logged again"
        exit 1
    fi
done
echo "days: three days by touch, each prompt once, and all kept through a restart"
