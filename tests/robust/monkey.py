"""A toddler let loose on the whole game: from a new game and from saved games of later days, in
every room, over many seeds. Each run starts the game, wakes Nuppi, walks her to a room by touch
and gives the screen to a seeded toddler for a while. A crash, an error logged, or a lock-up (a
time in which nothing can be touched, as when input stays suspended or a cover stays up) fails
the run. The scenes and rooms the toddlers reached are counted.

    monkey.py NUPPI_PLAY [--saves DIR] [--seconds S] [--seeds N] [--first-seed K] [--jobs J]

DIR holds saved data folders (day3/, day10/, day30/ as month.sh leaves them); a new game is always
played too.
"""
import argparse
import concurrent.futures
import json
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


def one(driver, save, room, seed, seconds, tmp):
    folder = Path(tmp) / f"{save.name if save else 'new'}-{room}-{seed}"
    if save:
        shutil.copytree(save, folder)
    script = f"include start.play\ninclude wake.play\ngo {room}\nmonkey {seconds}\n"
    r = robust.play(driver, folder, script, seed=seed)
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
    args = ap.parse_args()
    saves = [None]
    if args.saves:
        saves += sorted((p for p in args.saves.iterdir() if (p / "settings.db").exists()),
                        key=lambda p: int("".join(c for c in p.name if c.isdigit()) or 0))
    runs = []
    for seed in range(args.first_seed, args.first_seed + args.seeds):
        for save in saves:
            for room in HOUSE + (LATER if save else []):
                runs.append((save, room, seed))
    scenes, rooms = set(), set()
    faults, routes = [], []
    played = 0.0
    with tempfile.TemporaryDirectory() as tmp, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(one, args.driver, s, room, seed, args.seconds, tmp)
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
            if not reached and "go " in r.log and ": go " in r.log:
                routes.append(f"{where}: the walk there failed\n{r.tail(6)}")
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
