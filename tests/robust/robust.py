"""What the whole-game runs share: starting the play driver on a data folder, reading the saved
store, and the rewards of Uncle Wimble's parcels as the game's own data names them."""
import os
import re
import sqlite3
import subprocess
from pathlib import Path

HERE = Path(__file__).resolve().parent
PLAYS = HERE.parent / "plays"
RESOURCES = HERE.parent.parent / "resources"


class Run:
    def __init__(self, status, out, log, seconds):
        self.status = status
        self.out = out
        self.log = log
        self.seconds = seconds

    @property
    def killed(self):
        return self.status in (-9, 137)

    def tail(self, lines=25):
        return "\n".join((self.log.splitlines() + self.out.splitlines())[-lines:])


def play(driver, data, script, seed=None, fps=None, kill_after=None, size=None):
    """Runs a script (its text) on a data folder from tests/plays, as a child's session; with
    kill_after, the process is killed (SIGKILL) after that many seconds of the wall clock."""
    import time

    cmd = [str(driver), "--data-dir", str(data)]
    if seed is not None:
        cmd += ["--seed", str(seed)]
    if fps is not None:
        cmd += ["--fps", str(fps)]
    if size is not None:
        cmd += ["--size", size]
    cmd.append("-")
    start = time.monotonic()
    p = subprocess.Popen(cmd, cwd=PLAYS, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, errors="replace")
    try:
        out, log = p.communicate(script, timeout=kill_after)
    except subprocess.TimeoutExpired:
        p.kill()
        out, log = p.communicate()
    return Run(p.returncode, out, log, time.monotonic() - start)


def saved(data):
    """The saved store of a data folder as a dict (empty when there is none or it is unreadable).
    A kill in mid-write leaves a hot journal beside the store, which only a writer may roll back:
    the store is read from a copy of both, so that the game's own folder stays as the kill left it
    for the next start to recover."""
    import shutil
    import tempfile

    file = Path(data) / "settings.db"
    if not file.exists():
        return {}
    with tempfile.TemporaryDirectory() as tmp:
        copy = Path(tmp) / file.name
        shutil.copyfile(file, copy)
        journal = file.with_name(file.name + "-journal")
        if journal.exists():
            shutil.copyfile(journal, copy.with_name(copy.name + "-journal"))
        try:
            db = sqlite3.connect(copy)
            try:
                return dict(db.execute("select key, value from settings"))
            finally:
                db.close()
        except sqlite3.DatabaseError:
            return {}


# The fields that tell one reward from another, by the kind of unlock that gives it.
IDENTITY = {
    "UnlockToy": ("ToyItemType",),
    "UnlockTofferToy": ("TofferToyType", "TofferToyMaterial"),
    "UnlockSeed": ("SeedType",),
    "UnlockClothing": ("Resource",),
    "UnlockBathToy": ("Prefab",),
    "UnlockEdible": ("Name",),
    "UnlockFishItem": ("FishItemType",),
}


def _fields(block):
    fields = dict(re.findall(r'<Property Key="(\w+)" Value="([^"]*)"', block))
    # A toy without a material is written "NONE" in the unlocks and "" once owned.
    return {k: ("" if v == "NONE" else v) for k, v in fields.items()}


def parcel_rewards():
    """Day number -> (reward name, the fields that identify it) of each morning's parcel."""
    text = (RESOURCES / "Data" / "Unlockables.xml").read_text()
    rewards = {}
    for item in re.findall(r"<Item>(.*?)</Item>", text, re.S):
        m = re.search(r"<Name>Day (\d+): (\w+)</Name>", item)
        if not m:
            continue
        for kind, block in re.findall(r'<Expression Type="(\w+)">(.*?)</Expression>', item, re.S):
            if kind in IDENTITY:
                f = _fields(block)
                rewards[int(m.group(1))] = (m.group(2), {k: f.get(k, "") for k in IDENTITY[kind]})
    return rewards


def held(text, identity):
    """How many items of a saved inventory or unlock cache (their XML text) are the reward."""
    blocks = re.findall(r"<(?:Item|Expression) Type=[^>]*>(.*?)</(?:Item|Expression)>",
                        str(text or ""), re.S)
    return sum(1 for b in blocks if all(_fields(b).get(k) == v for k, v in identity.items()))


def default_held(identity):
    """How many of the reward a new game owns before any parcel."""
    return held((RESOURCES / "Data" / "DefaultInventory.xml").read_text(), identity)
