#!/bin/sh
# Plays the garden's five mornings one after another on the same saved data, as five starts of
# the game: nuppi-play's path, then the data folder to use (emptied first); run from tests/plays.
set -e
play="$1"
data="$2"
rm -rf "$data"
# The mornings leave their pictures here.
mkdir -p /tmp/garden-shots
for day in 1 2 3 4 5; do
    "$play" --data-dir "$data" "garden_days/day$day.play"
done
