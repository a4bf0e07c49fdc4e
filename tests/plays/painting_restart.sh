#!/usr/bin/env bash
# The painting kept: painting.play paints three pages, saves one to the gallery and comes home to
# the easel showing it. A second run on the same data folder finds the picture on the easel the
# next time the house starts, with the garden's slots as the first run left them. Then the picture
# file is damaged: a third run starts without it on the easel and with no error, paints again,
# and the easel shows the new painting; the toy chest, shut when she left, is shut still.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
run() {
    local name="$1"
    shift
    "$play" --data-dir "$tmp/data" "$@" >"$tmp/$name.out" 2>"$tmp/$name.log" || {
        echo "run '$name' failed:"
        tail -n 20 "$tmp/$name.log"
        exit 1
    }
}
run first painting.play
preview="$tmp/data/CanvasPreviewImage.jpg"
[ -s "$preview" ] || { echo "no preview was written"; exit 1; }
[ -s "$tmp/data/NuppiCapture_1.jpg" ] || { echo "no gallery picture was written"; exit 1; }
# The easel was tapped twice on the way: one start, one scene change.
n=$(grep -c "SetContext - EaselSceneTransitionContext" "$tmp/first.log" || true)
[ "$n" = 1 ] || { echo "the easel started painting $n times"; exit 1; }

run second - <<'PLAY'
include start.play
expect log CanvasPreviewController - The last painting is on the easel.
expect key CaptureCount 2
# The first run saved the garden only as the house gave way to the painting scene (it was killed
# later, in the house): its slots are there as the house left them.
expect key GardenSlot0 {"Dug":false,"Plant":null,"Watered":false,"index":0}
expect key GardenSlot5 "index":5
include wake.play
go NuppiLivingRoom
wait 1
shot /tmp/paint-shots/09-easel-restart.png
PLAY

# A damaged picture: the easel keeps its own canvas, nothing is logged as an error, and a new
# painting replaces the file.
printf '\377\330\377garbage' >"$preview"
run third - <<'PLAY'
include start.play
expect log CanvasPreviewController - The last painting cannot be shown
include wake.play
go NuppiLivingRoom
tap PaintingEasel
until 8 scene PaintingActivity
wait 2.5
drag 0.4,0.5 0.6,0.5 0.5
tap Home
until 6 scene NuppisDay
expect log CanvasPreviewController - The last painting is on the easel.
# The chest was shut when she went painting: it is shut still, and a tap opens it.
until 6 free true
wait 3
tap ToyChest
until 6 log The toys are out.
PLAY
[ "$(head -c 3 "$preview" | od -An -tx1 | tr -d ' ')" = "ffd8ff" ] || { echo "the preview is no JPEG"; exit 1; }
[ "$(wc -c <"$preview")" -gt 1000 ] || { echo "the preview was not replaced"; exit 1; }
