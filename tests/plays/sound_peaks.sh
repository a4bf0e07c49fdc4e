#!/usr/bin/env bash
# The mix stays below full scale where it once clipped (tests/sound/peaks.play): recorded as the
# speakers would play it but without their limiter, so that the mix's own headroom is checked,
# and measured by tests/sound/mix_report.py, which also lists what played at any clipped moment.
set -euo pipefail
play="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$here"
if ! "$play" --no-limiter --audio "$tmp/mix.wav" ../sound/peaks.play >"$tmp/out" 2>"$tmp/log"; then
    tail -5 "$tmp/log"
    exit 1
fi
/usr/bin/python3 ../sound/mix_report.py "$tmp/log" "$tmp/mix.wav" --check
