#!/usr/bin/env bash
# The same script and seed give the same log and the same picture twice.
set -euo pipefail
play="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
script() {
    cat <<PLAY
scene Bedroom
wait 0.5
tap Ball
monkey 20
look
shot $1
PLAY
}
for run in a b; do
    script "$tmp/$run.png" | "$play" --seed 7 --data-dir "$tmp/data-$run" - >"$tmp/$run.out" 2>"$tmp/$run.log"
done
# Data folders differ by name only; compare what the game printed and logged.
sed -i "s|$tmp/data-[ab]|DATA|g" "$tmp/a.log" "$tmp/b.log"
diff "$tmp/a.out" "$tmp/b.out"
diff "$tmp/a.log" "$tmp/b.log"
cmp "$tmp/a.png" "$tmp/b.png"
echo "determinism: same log and picture"
