#!/usr/bin/env bash
# Two thousand strokes on one page: the frame costs about what it did with none. The painting
# screen is drawn for 120 frames on a clean page and again after 2,000 short strokes; the second
# median frame may not be more than half as long again (and a millisecond) as the first.
set -euo pipefail
source "$(dirname "$0")/runs.sh" "$1"
{
    echo "include start.play"
    echo "include wake.play"
    echo "go NuppiLivingRoom"
    echo "tap PaintingEasel"
    echo "until 8 scene PaintingActivity"
    echo "wait 2.5"
    echo "bench 120"
    for i in $(seq 0 1999); do
        if [ $((i % 250)) = 0 ]; then
            echo "tap Paint$(( i / 250 % 9 + 1 ))"
        fi
        x=$(( 35 + (i * 37) % 29 ))
        y=$(( 12 + (i * 53) % 75 ))
        echo "drag 0.$x,0.$y 0.$((x + 2)),0.$((y + 3)) 0.03"
    done
    echo "bench 120"
    echo "shot /tmp/paint-shots/10-two-thousand.png"
} >"$tmp/strokes.play"
"$play" --data-dir "$tmp/data" "$tmp/strokes.play" >"$tmp/out" 2>"$tmp/log" || {
    tail -n 20 "$tmp/log"
    exit 1
}
grep frame_ms "$tmp/out"
before=$(grep frame_ms "$tmp/out" | head -n 1 | sed 's/.*"frame_ms":\([0-9.]*\).*/\1/')
after=$(grep frame_ms "$tmp/out" | tail -n 1 | sed 's/.*"frame_ms":\([0-9.]*\).*/\1/')
strokes=$(grep -c "PaintingBehaviour::OnPointerDown - True" "$tmp/log")
[ "$strokes" -ge 2000 ] || { echo "only $strokes strokes were painted"; exit 1; }
awk -v b="$before" -v a="$after" 'BEGIN { exit !(a <= b * 1.5 + 1.0) }' || {
    echo "a frame took $after ms after 2,000 strokes against $before ms before"
    exit 1
}
