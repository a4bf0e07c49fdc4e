"""The bake core: turns the text sources in art/ into the files the game loads from resources/.

Baked files are committed, so that playing and testing need none of the art tools. The core
decides what is stale, installs the tools of the stages that have work, bakes in parallel and
keeps a manifest of what each baked file was made from.

Interface for stage modules
---------------------------
Every module in tools/bakery/ other than this one, the tests and the kits the stages share
(``*_kit.py``) is a stage (models, pictures, music, ...). A stage module defines:

``PACKAGES: list[str]``
    Debian packages the stage needs. Before baking, the core installs those that are missing
    (with sudo when not root, saying which), and only for stages that have work to do.

``sources(repo: Path) -> list[Source]``
    What the stage can bake. It must be cheap and need none of PACKAGES: it only lists files.
    ``Source.name`` is what a user types to bake only that source; names are unique across all
    stages. ``Source.inputs`` are the paths (absolute, or relative to the repository) whose bytes
    decide staleness: the source file and everything it imports. ``Source.outputs`` are the
    paths under resources/ that the bake writes.

``bake(source: Source, repo: Path) -> None``
    Writes every output of ``source``, or raises ``BakeError`` with a message that names the
    source and says what is wrong with it. It may run in a worker thread beside other bakes, so
    it must not change the working directory or global state. It should write outputs with
    ``write_if_changed`` (or otherwise leave an identical file untouched) and produce the same
    bytes from the same inputs, so that an unchanged source never dirties the repository.
    ``run`` runs a tool and turns its failure into a ``BakeError``.

The stage module's own file counts as an input of each of its sources: a change to how a thing
is baked makes it stale like a change to the thing itself.

The manifest
------------
``resources/.bake-manifest.json`` maps each source name to its stage, the SHA-256 of each input
and the SHA-256 of each output it wrote. Keys are sorted and the layout is fixed, so the file
only changes when a source or a baked file does. A source is stale when an input hash differs
from the manifest, when an output is missing, or when an output's bytes differ from what was
baked (edited by hand). ``tools/bake --check`` reports stale sources without baking and exits 1
when there are any; tests run it so that a forgotten bake fails.

Command line
------------
``tools/bake [--check] [--force] [-j N] [NAME ...]``

NAME selects sources by name, by shell pattern (``'Nuppi*'``) or by stage (``models``); without
NAME every source is considered. ``--force`` bakes the selection even when it is fresh.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import dataclasses
import fnmatch
import hashlib
import importlib
import json
import os
import pkgutil
import subprocess
import sys
import threading
import time
import traceback
from pathlib import Path
from types import ModuleType

MANIFEST = Path("resources") / ".bake-manifest.json"

# How much of a failed tool's output a BakeError quotes: enough to see the error, not a flood.
TOOL_OUTPUT_TAIL_LINES = 30


class BakeError(Exception):
    """A source could not be baked. The message names the source and what is wrong."""


@dataclasses.dataclass
class Source:
    name: str
    inputs: list[Path]
    outputs: list[Path]
    # Set by the core: the stage that defined the source.
    stage: str = ""
    # Free for the stage's own use (the recipe file, options, ...); not hashed.
    data: dict = dataclasses.field(default_factory=dict)


@dataclasses.dataclass
class Stage:
    name: str
    module: ModuleType
    path: Path
    packages: list[str]


# Helpers for stages ---------------------------------------------------------------------------


def write_if_changed(path: Path, data: bytes) -> bool:
    """Writes ``data`` to ``path`` unless the file already holds exactly those bytes.

    Writes through a temporary file beside it, so a reader never sees half a file and a failed
    bake never leaves a truncated one. Returns whether the file was written."""
    path = Path(path)
    if path.is_file() and path.read_bytes() == data:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    tmp = path.with_name(f".{path.name}.{os.getpid()}.{threading.get_ident()}.tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)
    return True


def run(source: Source, cmd: list[str], **kwargs) -> subprocess.CompletedProcess:
    """Runs a tool for ``source``; raises BakeError quoting the end of its output on failure."""
    try:
        done = subprocess.run(
            [str(c) for c in cmd],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            errors="replace",
            **kwargs,
        )
    except FileNotFoundError as e:
        raise BakeError(f"{source.name}: tool not found: {cmd[0]}") from e
    if done.returncode != 0:
        tail = "\n".join(done.stdout.splitlines()[-TOOL_OUTPUT_TAIL_LINES:])
        raise BakeError(f"{source.name}: {Path(str(cmd[0])).name} failed (exit {done.returncode}):\n{tail}")
    return done


def file_hash(path: Path) -> str:
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


# Stages and sources ----------------------------------------------------------------------------


def load_stages() -> list[Stage]:
    """Imports every stage module of this package, in name order."""
    here = Path(__file__).resolve().parent
    stages = []
    for info in sorted(pkgutil.iter_modules([str(here)]), key=lambda i: i.name):
        if info.name == "core" or info.name.startswith(("_", "test")) or info.name.endswith("_kit"):
            continue
        module = importlib.import_module(f"{__package__}.{info.name}")
        missing = [a for a in ("PACKAGES", "sources", "bake") if not hasattr(module, a)]
        if missing:
            raise BakeError(f"stage {info.name} lacks {', '.join(missing)}")
        stages.append(Stage(info.name, module, here / f"{info.name}.py", list(module.PACKAGES)))
    return stages


def rel(repo: Path, path: Path) -> str:
    """The path as the manifest writes it: relative to the repository, with forward slashes."""
    p = Path(path)
    p = p if p.is_absolute() else repo / p
    try:
        return p.resolve().relative_to(repo.resolve()).as_posix()
    except ValueError:
        raise BakeError(f"{p} lies outside the repository") from None


def collect(stages: list[Stage], repo: Path) -> list[Source]:
    """Every source of every stage, checked for clashes; the stage file is added as an input."""
    found: dict[str, Source] = {}
    owners: dict[str, str] = {}
    for stage in stages:
        for s in stage.module.sources(repo):
            s.stage = stage.name
            if s.name in found:
                raise BakeError(f"source name {s.name} is defined by both {found[s.name].stage} and {stage.name}")
            if not s.outputs:
                raise BakeError(f"{s.name}: has no outputs")
            for o in s.outputs:
                r = rel(repo, o)
                if not r.startswith("resources/"):
                    raise BakeError(f"{s.name}: output {r} is not under resources/")
                if r in owners:
                    raise BakeError(f"{s.name}: output {r} is also written by {owners[r]}")
                owners[r] = s.name
            s.inputs = list(dict.fromkeys([*s.inputs, stage.path]))
            found[s.name] = s
    return sorted(found.values(), key=lambda s: s.name)


def select(sources: list[Source], names: list[str]) -> list[Source]:
    """The sources named on the command line: by name, shell pattern or stage."""
    if not names:
        return sources
    chosen: dict[str, Source] = {}
    for n in names:
        hits = [s for s in sources if s.name == n or s.stage == n or fnmatch.fnmatchcase(s.name, n)]
        if not hits:
            raise BakeError(f"no source or stage is called {n!r} (try tools/bake --list)")
        chosen.update((s.name, s) for s in hits)
    return sorted(chosen.values(), key=lambda s: s.name)


# The manifest ------------------------------------------------------------------------------


def read_manifest(repo: Path) -> dict:
    path = repo / MANIFEST
    if not path.is_file():
        return {}
    try:
        data = json.loads(path.read_text())
    except json.JSONDecodeError as e:
        raise BakeError(f"{MANIFEST} is not valid JSON ({e}); restore it from git or bake with --force") from e
    if not isinstance(data, dict):
        raise BakeError(f"{MANIFEST} is not a JSON object")
    return data


def manifest_text(manifest: dict) -> str:
    return json.dumps(manifest, indent=1, sort_keys=True) + "\n"


def input_hashes(source: Source, repo: Path) -> dict[str, str]:
    hashes = {}
    for p in source.inputs:
        r = rel(repo, p)
        if not (repo / r).is_file():
            raise BakeError(f"{source.name}: input {r} is missing")
        hashes[r] = file_hash(repo / r)
    return dict(sorted(hashes.items()))


def staleness(source: Source, repo: Path, manifest: dict) -> str | None:
    """Why ``source`` needs baking, or None when its outputs are up to date."""
    entry = manifest.get(source.name)
    if not isinstance(entry, dict):
        return "never baked"
    if entry.get("inputs") != input_hashes(source, repo):
        return "source changed"
    recorded = entry.get("outputs", {})
    for o in source.outputs:
        r = rel(repo, o)
        if not (repo / r).is_file():
            return f"{r} is missing"
        if recorded.get(r) != file_hash(repo / r):
            return f"{r} differs from what was baked"
    if set(recorded) != {rel(repo, o) for o in source.outputs}:
        return "outputs changed"
    return None


# Tools ------------------------------------------------------------------------------------


def installed(package: str) -> bool:
    done = subprocess.run(
        ["dpkg-query", "-W", "-f=${Status}", package], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
    )
    return done.returncode == 0 and "install ok installed" in done.stdout


def ensure_packages(packages: list[str], log=print) -> None:
    """Installs the missing Debian packages (without recommends), with sudo when not root."""
    missing = [p for p in dict.fromkeys(packages) if not installed(p)]
    if not missing:
        return
    log(f"Installing missing packages: {' '.join(missing)}")
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    for cmd in (["apt-get", "update", "-qq"], ["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing]):
        if subprocess.run(sudo + cmd, env=env, stdin=subprocess.DEVNULL).returncode != 0:
            raise BakeError(f"could not install {' '.join(missing)} ({' '.join(cmd[:2])} failed)")


# Baking -------------------------------------------------------------------------------------


def default_jobs() -> int:
    return max(1, (os.cpu_count() or 2) // 2)


def bake_all(
    to_bake: list[Source], stages: dict[str, Stage], repo: Path, manifest: dict, jobs: int, log=print
) -> list[str]:
    """Bakes ``to_bake`` with ``jobs`` workers, updating ``manifest`` for each success.

    Returns the failure messages. A failed source keeps its old manifest entry, so it stays
    stale until it bakes."""
    failures: list[str] = []
    lock = threading.Lock()
    done = 0
    width = len(str(len(to_bake)))

    def one(s: Source) -> None:
        nonlocal done
        start = time.monotonic()
        try:
            before = input_hashes(s, repo)
            stages[s.stage].module.bake(s, repo)
            missing = [rel(repo, o) for o in s.outputs if not (repo / rel(repo, o)).is_file()]
            if missing:
                raise BakeError(f"{s.name}: the bake did not write {', '.join(missing)}")
            if input_hashes(s, repo) != before:
                raise BakeError(f"{s.name}: a source file changed while it baked; bake it again")
            entry = {
                "stage": s.stage,
                "inputs": before,
                "outputs": {rel(repo, o): file_hash(repo / rel(repo, o)) for o in sorted(s.outputs)},
            }
            error = None
        except BakeError as e:
            error = str(e)
        except Exception:  # a fault in the stage itself: show where, and go on with the others
            error = f"{s.name}: the {s.stage} stage failed unexpectedly:\n{traceback.format_exc()}"
        with lock:
            done += 1
            took = time.monotonic() - start
            if error is None:
                manifest[s.name] = entry
                log(f"[{done:>{width}}/{len(to_bake)}] {s.stage}: {s.name} ({took:.1f} s)")
            else:
                failures.append(error)
                log(f"[{done:>{width}}/{len(to_bake)}] {s.stage}: {s.name} FAILED\n  " + error.replace("\n", "\n  "))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for f in [pool.submit(one, s) for s in to_bake]:
            f.result()
    return failures


def save_manifest(repo: Path, manifest: dict) -> None:
    write_if_changed(repo / MANIFEST, manifest_text(manifest).encode())


def main(argv: list[str] | None = None, repo: Path | None = None, stages: list[Stage] | None = None) -> int:
    parser = argparse.ArgumentParser(
        prog="tools/bake", description="Bake the sources in art/ into resources/ (only what is stale)."
    )
    parser.add_argument("names", nargs="*", metavar="NAME", help="source name, shell pattern or stage name")
    parser.add_argument("--check", action="store_true", help="bake nothing; exit 1 when anything is stale")
    parser.add_argument("--force", action="store_true", help="bake the selection even when it is fresh")
    parser.add_argument("--list", action="store_true", help="list the sources and whether each is fresh")
    parser.add_argument("-j", "--jobs", type=int, default=default_jobs(), help="bakes at once (default: half the cores)")
    args = parser.parse_args(argv)
    repo = (repo or Path(__file__).resolve().parents[2]).resolve()

    try:
        stages = load_stages() if stages is None else stages
        sources = collect(stages, repo)
        chosen = select(sources, args.names)
        manifest = read_manifest(repo)
        why = {s.name: staleness(s, repo, manifest) for s in chosen}
    except BakeError as e:
        print(f"bake: {e}", file=sys.stderr)
        return 1
    known = {s.name for s in sources}
    orphans = sorted(n for n in manifest if n not in known)

    if args.list:
        for s in chosen:
            print(f"{s.stage:10} {s.name:32} {why[s.name] or 'fresh'}")
        return 0

    if args.check:
        stale = [s for s in chosen if why[s.name]]
        for s in stale:
            print(f"stale: {s.stage}: {s.name}: {why[s.name]}")
        if not args.names:
            for n in orphans:
                print(f"stale: manifest lists {n}, which no stage defines")
        if stale or (orphans and not args.names):
            print("Run tools/bake to bring resources/ up to date.")
            return 1
        print(f"bake: all {len(chosen)} baked sources are fresh")
        return 0

    to_bake = [s for s in chosen if args.force or why[s.name]]
    by_name = {st.name: st for st in stages}
    if not args.names:
        for n in orphans:
            print(f"bake: dropping {n} from the manifest: no stage defines it any more")
            del manifest[n]
    if not to_bake:
        save_manifest(repo, manifest)
        print(f"bake: nothing to do ({len(chosen)} sources fresh)")
        return 0
    try:
        ensure_packages([p for st in sorted({s.stage for s in to_bake}) for p in by_name[st].packages])
    except BakeError as e:
        print(f"bake: {e}", file=sys.stderr)
        return 1
    print(f"bake: {len(to_bake)} of {len(chosen)} sources to bake, {args.jobs} at a time")
    failures = bake_all(to_bake, by_name, repo, manifest, args.jobs)
    save_manifest(repo, manifest)
    if failures:
        print(f"bake: {len(failures)} of {len(to_bake)} failed:", file=sys.stderr)
        for f in failures:
            print("  " + f.splitlines()[0], file=sys.stderr)
        return 1
    print(f"bake: done, {len(to_bake)} baked")
    return 0
