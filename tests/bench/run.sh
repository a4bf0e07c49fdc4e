#!/bin/sh
# Benches the house and every activity at 1280x720: tests/bench/run.sh [NUPPI-PLAY] [NAME ...].
# Each script reaches its place by touch from launch, as a play does, and prints one line of
# figures per `bench` (logic and frame medians in ms, triangles, draws). They only measure, so
# they are not among the tests; frame times depend on the machine's load.
here=$(cd "$(dirname "$0")" && pwd)
play=${1:-$here/../../build/release/nuppi-play}
[ $# -gt 0 ] && shift
play=$(cd "$(dirname "$play")" && pwd)/$(basename "$play")
names=${*:-$(cd "$here" && ls ./*.play | sed 's#^\./##; s/\.play$//')}
cd "$here/../plays" || exit 2
status=0
for name in $names; do
    echo "== $name"
    out=$("$play" --size 1280x720 --seed 1 "$here/$name.play" 2>/tmp/bench-$name.log)
    code=$?
    echo "$out" | grep '^{'
    if [ $code -ne 0 ]; then
        echo "   (the script failed: see /tmp/bench-$name.log)"
        status=1
    fi
done
exit $status
