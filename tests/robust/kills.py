"""Kills at random moments of play. Run after run on one data folder, the game is started, played
by touch (woken, the day's parcel, an activity, to bed and through the dream) and killed at a
random moment by SIGKILL, or its script just ends, which is a kill too. After every run the saved
store must hold: the day never behind the last saved one, each parcel's reward held exactly once
(in the waiting crate or owned) once its morning has sent it and not at all before, and nothing
owned lost. Every tenth run, and at the end, a run without a kill must start the game and let
Nuppi walk.

    kills.py NUPPI_PLAY [--kills N] [--seed S]
"""
import argparse
import random
import sys
import tempfile
from pathlib import Path

import robust

# What a day can hold once its rooms are open (the kitchen after the first parcel, the garden's
# side after the second and third). The patch's work depends on what grows there, so it is left
# to the month.
HOUSE = ["bathroom", "livingroom", "scooter", "bath", "painting"]
KITCHEN = ["bake"]
GARDEN = ["kite", "fetch"]


def waiting(store, day, rewards):
    # The morning puts the day's reward into the crate (the unlock cache) until the box is opened.
    reward = rewards.get(day)
    return bool(reward) and robust.held(store.get("UnlockCache"), reward[1]) > 0


def day_script(store, rng, rewards):
    day = int(store.get("DaysElapsed", 0) or 0) + 1
    lines = ["include start.play", "include wake.play"]
    if day == 1 or waiting(store, day, rewards):
        lines += ["include parcel.play"]
    choices = HOUSE + (KITCHEN if day >= 2 else []) + (GARDEN if day >= 4 else [])
    for activity in rng.sample(choices, rng.choice([0, 1, 1, 2])):
        lines.append(f"include month/{activity}.play")
    lines += ["include bedtime.play", "wait 3", "until 10 free true", "include wake.play", "wait 2"]
    return "\n".join(lines) + "\n"


def check(before, after, rewards):
    faults = []
    d0 = int(before.get("DaysElapsed", 0) or 0)
    d1 = int(after.get("DaysElapsed", 0) or 0)
    if d1 < d0:
        faults.append(f"the day went back: {d0} days elapsed before the run, {d1} after")
    if before and not after:
        faults.append("the saved store is gone")
    for day, (reward, identity) in rewards.items():
        # Once the morning of its day has sent the parcel, its reward is in the crate or owned:
        # exactly once, never both, never neither.
        base = robust.default_held(identity)
        sent = after.get(f"Parcel_Day{day}") == 1
        n = (robust.held(after.get("Inventory"), identity) - base
             + robust.held(after.get("UnlockCache"), identity))
        if sent and n != 1:
            faults.append(f"day {day}'s parcel was sent and {reward} is held {n} times "
                          "(owned or in the crate)")
        if not sent and n:
            faults.append(f"{reward} is held {n} times before day {day}'s parcel was sent")
        if before.get(f"Parcel_Day{day}") == 1 and not sent:
            faults.append(f"day {day}'s parcel was sent and is forgotten")
        if robust.held(before.get("Inventory"), identity) > robust.held(after.get("Inventory"),
                                                                        identity):
            faults.append(f"{reward} was owned and is lost")
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("driver")
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    # Foods are eaten, and given by other ways too: they are left out of the count.
    rewards = {d: r for d, r in robust.parcel_rewards().items() if "Name" not in r[1]}
    faults, stumbles = [], []
    kills = runs = sigkills = 0
    full = []  # wall seconds of the runs that were not killed
    with tempfile.TemporaryDirectory() as tmp:
        data = Path(tmp) / "data"
        while kills < args.kills:
            before = robust.saved(data)
            runs += 1
            if runs % 10 == 0:
                # Always starts again, and plays.
                r = robust.play(args.driver, data, "include start.play\ninclude wake.play\n"
                                "expect free true\ngo NuppiUpstairs\nexpect free true\nwait 1\n")
                if r.status != 0:
                    faults.append(f"run {runs}: the game did not start again and play\n{r.tail()}")
            else:
                # The first day runs to its end and sets the scale of the moments to kill at.
                at = rng.uniform(0.2, max(full) * 1.1) if full else None
                r = robust.play(args.driver, data, day_script(before, rng, rewards),
                                seed=rng.randrange(1, 1 << 30), kill_after=at)
                # A script that just ends is a kill as well.
                kills += 1
                if r.killed:
                    sigkills += 1
                elif r.status == 0:
                    full.append(r.seconds)
                else:
                    day = int(before.get("DaysElapsed", 0) or 0) + 1
                    stumbles.append(f"run {runs} (day {day}): status {r.status}\n{r.tail(12)}")
            after = robust.saved(data)
            for f in check(before, after, rewards):
                faults.append(f"run {runs}: {f}")
            if faults:
                break
        final = robust.play(args.driver, data, "include start.play\ninclude wake.play\n"
                            "expect free true\n")
        if final.status != 0:
            faults.append(f"after the last kill the game did not start and play\n{final.tail()}")
        store = robust.saved(data)
    print(f"kills: {kills} kills ({sigkills} by SIGKILL, the rest at a script's end) over {runs} "
          f"runs, {int(store.get('DaysElapsed', 0) or 0)} days played, "
          f"{len(stumbles)} runs that stopped by themselves with a failure")
    for s in stumbles:
        print("  stumble:", s.replace("\n", "\n    "))
    if faults:
        print("kills: FAULT\n" + "\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
