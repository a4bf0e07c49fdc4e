"""Every saved key and file damaged in turn: truncated, or filled with garbage. From a saved game
(a data folder), each key of the store and each file of the folder is spoiled alone in a copy, and
the game must start on it, wake Nuppi and let her walk through the house with nothing stuck. An
error logged is a fault unless it is the game saying that it met damaged saved data and went on
without it.

    saves.py NUPPI_PLAY BASE_DATA_FOLDER [--seed S]
"""
import argparse
import random
import shutil
import sqlite3
import sys
import tempfile
from pathlib import Path

import robust

PLAY = """allow damaged
allow could not be read
allow cannot be read
allow unreadable
allow malformed
include start.play
include wake.play
expect free true
go NuppiUpstairs
go NuppiLivingRoom
expect free true
monkey 8
"""


# What the game says when it meets saved data it cannot use and goes on without it.
DAMAGE_WORDS = ("damaged", "could not be read", "cannot be read", "unreadable", "malformed")


def garbage(rng, n):
    # Text of any characters, control characters and stray markup included.
    alphabet = "<>&\"'=/{}[]:,\\\x01\x7f\u00e9\u4e16 \n\t0123456789-.eE" + "abcXYZ"
    return "".join(rng.choice(alphabet) for _ in range(max(1, n)))


def key_variants(value, rng):
    text = str(value)
    yield "truncated", text[: len(text) // 2]
    yield "garbage", garbage(rng, len(text))
    if isinstance(value, int):
        yield "huge", 2**31 - 1
        yield "negative", -(2**31)
    else:
        yield "empty", ""
        yield "number", 12345


def spoil_key(folder, key, value):
    with sqlite3.connect(folder / "settings.db") as db:
        db.execute("update settings set value = ? where key = ?", (value, key))


def spoil_file(file, how, rng):
    data = file.read_bytes()
    if how == "truncated":
        file.write_bytes(data[: len(data) // 2])
    elif how == "emptied":
        file.write_bytes(b"")
    else:
        file.write_bytes(bytes(rng.randrange(256) for _ in range(max(16, len(data)))))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("driver")
    ap.add_argument("base", type=Path)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    store = robust.saved(args.base)
    if not store:
        print(f"saves: no saved store in {args.base}")
        return 1
    cases = []
    for key in sorted(store):
        for how, value in key_variants(store[key], rng):
            cases.append((f"key {key} {how}", lambda f, k=key, v=value: spoil_key(f, k, v)))
    for file in sorted(p for p in args.base.rglob("*") if p.is_file()):
        rel = file.relative_to(args.base)
        for how in ("truncated", "emptied", "garbage"):
            cases.append((f"file {rel} {how}",
                          lambda f, r=rel, h=how: spoil_file(f / r, h, rng)))
    faults, damaged_reports = [], set()
    files = {c[0].split()[1] for c in cases if c[0].startswith("file")}
    with tempfile.TemporaryDirectory() as tmp:
        for n, (name, spoil) in enumerate(cases):
            folder = Path(tmp) / f"case{n}"
            shutil.copytree(args.base, folder)
            spoil(folder)
            r = robust.play(args.driver, folder, PLAY, seed=n + 1)
            errors = [line[2:] for line in r.log.splitlines() if line.startswith("E ")]
            stops = [line for line in r.log.splitlines()
                     if line.startswith("nuppi-play: ") and "an error was logged" not in line
                     or line.startswith("-:")]
            damage = [e for e in errors if any(w in e for w in DAMAGE_WORDS)]
            other = [e for e in errors if e not in damage]
            damaged_reports.update(d[:160] for d in damage)
            if r.status != 0 and (stops or other or not errors):
                faults.append(f"{name}: status {r.status}\n{r.tail(15)}")
            shutil.rmtree(folder, ignore_errors=True)
    print(f"saves: {len(cases)} spoiled copies of one saved game ({len(store)} keys, "
          f"{len(files)} files), {len(faults)} not playable")
    for line in sorted(damaged_reports):
        print("  reported damage:", line[:200])
    if faults:
        print("saves: FAULT\n" + "\n\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
