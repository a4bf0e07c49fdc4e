#!/bin/sh
# Records the first morning up to the kitchen and fails unless the parcel's unwrapping, its
# sparkle and the kitchen's welcome are each heard whole: nothing cuts them off and no line is
# spoken over the welcome.  whole_lines.sh NUPPI_PLAY OUT_DIR
set -e
play="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
cd "$here/../plays"
"$play" --audio "$out/first_kitchen.wav" "$here/first_kitchen.play" > "$out/first_kitchen.log" 2>&1
# The report needs numpy: the first interpreter on the path that has it, else the system's.
py=python3
python3 -c "import numpy" 2>/dev/null || py=/usr/bin/python3
"$py" -B "$here/mix_report.py" "$out/first_kitchen.log" "$out/first_kitchen.wav" \
    --whole Parcel_Unwrap --whole Sparkle --whole Tutorial_KitchenUnblocked
