"""A toddler let loose on the whole game: from a new game and from saved games of later days, in
every room, over many seeds. Each run starts the game, wakes Nuppi, walks her to a room by touch
and gives the screen to a seeded toddler for a while. A crash, an error logged, or a lock-up (a
time in which nothing can be touched, as when input stays suspended or a cover stays up) fails
the run. The scenes and rooms the toddlers reached are counted.

    monkey.py NUPPI_PLAY [--saves DIR] [--seconds S] [--seeds N] [--first-seed K] [--jobs J]
              [--size WxH]

DIR holds saved data folders (day3/, day10/, day30/ as month.sh leaves them); a new game is always
played too. A small --size (e.g. 320x180) plays the same game many times faster, for long runs.
"""
import argparse
import concurrent.futures
import json
import re
import shutil
import sys
import tempfile
from pathlib import Path

import robust

HOUSE = ["NuppiBedroom", "NuppiUpstairs", "NuppiBathroom", "NuppiDownstairs", "NuppiLivingRoom",
         "NuppiHall"]
# Open once the first days' parcels have opened the kitchen, the front door and the garden.
LATER = ["NuppiKitchen", "NuppiHouseExterior", "FruitTreesActivityEnvironment",
         "GardeningActivityEnvironment", "TofferBallActivityEnvironment"]
# The way by touch into each activity and scene of its own, for the toddler to take over there.
ENTRIES = {
    "launch": "",
    "wardrobe": "include wake.play\ntap WardrobeTap\n"
                "until 4 log PressableDressingActivity::OpenDoor\n",
    "bath": "include wake.play\ngo NuppiBathroom\ntap BathStarter\n"
            "until 6 log BathActivityManager::SetUp - Nuppi is in the bath.\n",
    "painting": "include wake.play\ngo NuppiLivingRoom\ntap ToyChest\n"
                "until 6 log The toys are out.\nwait 1\ntap PaintingEasel\n"
                "until 8 scene PaintingActivity\n",
    "blocks": "include wake.play\ngo NuppiLivingRoom\ntap ToyChest\nuntil 6 log The toys are out.\n"
              "wait 1\ntap BlocksToy\nuntil 12 log The blocks are out.\n",
    "dream": "include wake.play\ninclude parcel.play\nwait 3\ninclude tobed.play\n"
             "until 5 scene Dreaming\n",
}
# The kitchen is for saved games; their beds do not wait for a first parcel.
LATER_ENTRIES = {
    "bake": "include wake.play\ngo NuppiKitchen\ntap Cake\nuntil 10 room NuppiBakingActivity\n",
    "dream": "include wake.play\ninclude tobed.play\nuntil 5 scene Dreaming\n",
}


def script_for(place, save):
    if place in ENTRIES or place in LATER_ENTRIES:
        entry = (LATER_ENTRIES if save and place in LATER_ENTRIES else ENTRIES)[place]
        if place == "launch":
            return entry
        return "include start.play\n" + entry
    return f"include start.play\ninclude wake.play\ngo {place}\n"


def one(driver, save, room, seed, seconds, tmp, size=None):
    folder = Path(tmp) / f"{save.name if save else 'new'}-{room}-{seed}"
    if save:
        shutil.copytree(save, folder)
    script = script_for(room, save) + f"monkey {seconds}\n"
    r = robust.play(driver, folder, script, seed=seed, size=size)
    shutil.rmtree(folder, ignore_errors=True)
    reached = {}
    for line in r.out.splitlines():
        if line.startswith('{"monkey"'):
            reached = json.loads(line)
    return save.name if save else "new", room, seed, r, reached


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("driver")
    ap.add_argument("--saves", type=Path)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--seeds", type=int, default=1)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--size")
    args = ap.parse_args()
    saves = [None]
    if args.saves:
        saves += sorted((p for p in args.saves.iterdir() if (p / "settings.db").exists()),
                        key=lambda p: int("".join(c for c in p.name if c.isdigit()) or 0))
    runs = []
    for seed in range(args.first_seed, args.first_seed + args.seeds):
        for save in saves:
            for room in HOUSE + list(ENTRIES) + (LATER + ["bake"] if save else []):
                runs.append((save, room, seed))
    scenes, rooms = set(), set()
    faults, routes = [], []
    played = 0.0
    with tempfile.TemporaryDirectory() as tmp, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(one, args.driver, s, room, seed, args.seconds, tmp, args.size)
                for s, room, seed in runs]
        for job in concurrent.futures.as_completed(jobs):
            save, room, seed, r, reached = job.result()
            scenes.update(reached.get("scenes", []))
            rooms.update(reached.get("rooms", []))
            if reached:
                played += args.seconds
            if r.status == 0:
                continue
            where = f"{save} save, {room}, seed {seed}"
            # The driver names the command that failed ("FILE:LINE: COMMAND: why").
            failed = [line for line in r.log.splitlines() if re.match(r"^\S+:\d+: ", line)]
            if failed and not re.match(r"^\S+:\d+: monkey ", failed[-1]):
                routes.append(f"{where}: the way there failed: {failed[-1]}")
            else:
                faults.append(f"{where}: status {r.status}\n{r.tail(20)}")
    print(f"monkey: {len(runs)} runs, {played / 3600:.2f} hours of toddler play, seeds "
          f"{args.first_seed}..{args.first_seed + args.seeds - 1}, starts "
          f"{', '.join(s.name if s else 'new' for s in saves)}")
    print(f"  scenes reached: {', '.join(sorted(scenes))}")
    print(f"  rooms reached: {', '.join(sorted(rooms))}")
    for r in routes:
        print("  route:", r.replace("\n", "\n    "))
    if faults:
        print("monkey: FAULT\n" + "\n\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
