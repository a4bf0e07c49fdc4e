#!/usr/bin/env bash
# Leaving in the middle of waking up loses nothing and locks nothing: a first run is killed
# while Nuppi climbs out of bed; a second run on the same data folder finds her asleep in bed on
# the same day, wakes her and walks her out of the room.
set -euo pipefail
play="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$here"
"$play" --data-dir "$tmp/data" - >"$tmp/first.out" 2>"$tmp/first.log" <<'PLAY' || {
include start.play
tap Nuppi
tap Nuppi
wait 4
expect bed waking
PLAY
    tail -n 20 "$tmp/first.log"
    exit 1
}
"$play" --data-dir "$tmp/data" - >"$tmp/second.out" 2>"$tmp/second.log" <<'PLAY' || {
include start.play
expect day 1
include wake.play
go NuppiUpstairs
expect room NuppiUpstairs
PLAY
    tail -n 20 "$tmp/second.log"
    exit 1
}
echo "waking: a kill while she climbs out of bed leaves the next run asleep on the same day"
