"""The same day at 20 and at 120 frames a second ends in the same saved progress. A first day by
touch (woken, the parcel, the bathroom, the fish fed, a story on the couch, to bed and through the
dream) is played from a new game at each rate; the saved stores must agree on every key but the
few that record when something happened.

    framerate.py NUPPI_PLAY
"""
import sys
import tempfile
from pathlib import Path

import robust

DAY = """include start.play
include wake.play
include parcel.play
include month/bathroom.play
go NuppiLivingRoom
tap FishBowl
until 8 log FishTankManager - The fish are fed today.
wait 5
include month/livingroom.play
include bedtime.play
wait 3
expect bed asleep
expect day 2
quit
"""
# Keys that hold a moment or a length of time in the real world, which differ between any two
# runs.
CLOCK_WORDS = ("Time", "time_in", "Date", "Stamp", "Seconds", "LastPlayed")


def main():
    driver = sys.argv[1]
    stores = {}
    with tempfile.TemporaryDirectory() as tmp:
        for fps in (20, 120):
            data = Path(tmp) / f"fps{fps}"
            r = robust.play(driver, data, DAY, fps=fps)
            if r.status != 0:
                print(f"framerate: the day at {fps} frames a second failed\n{r.tail()}")
                return 1
            stores[fps] = robust.saved(data)
            print(f"framerate: {fps} frames a second, {r.seconds:.1f} s")
    slow, fast = stores[20], stores[120]
    differ = []
    for key in sorted(set(slow) | set(fast)):
        if any(w in key for w in CLOCK_WORDS):
            continue
        if slow.get(key) != fast.get(key):
            differ.append(f"  {key}: at 20 {str(slow.get(key))[:120]!r}, "
                          f"at 120 {str(fast.get(key))[:120]!r}")
    if differ:
        print("framerate: the saved progress differs\n" + "\n".join(differ))
        return 1
    print(f"framerate: {len(slow)} saved keys agree at 20 and 120 frames a second")
    return 0


if __name__ == "__main__":
    sys.exit(main())
