"""The model stage: each Python script under art/models/ becomes one .glb under resources/Models/.

`art/models/Characters/Nuppi.py` bakes to `resources/Models/Characters/Nuppi.glb`; the source's
name is the file's stem (`Nuppi`). Scripts build their model with the kit in art/kit/ inside
Blender (see art/kit/run.py); files whose names start with `_` are helpers, not models. A
script's inputs are itself and every module of art/ that it imports, directly or not."""

from __future__ import annotations

import ast
import os
import tempfile
from pathlib import Path

from .core import BakeError, Source, run, write_if_changed

PACKAGES = ["blender", "python3-numpy"]

MODELS = Path("art/models")
OUT = Path("resources/Models")
RUNNER = Path("art/kit/run.py")
GLB_MAGIC = b"glTF"


def blender_env() -> dict:
    """The environment for Blender. Its embedded Python takes its library from the first
    python3 on PATH; a version manager's or a virtual environment's would hide Debian's numpy,
    so the system's comes first."""
    env = {k: v for k, v in os.environ.items() if k not in ("PYTHONHOME", "PYTHONPATH", "VIRTUAL_ENV")}
    env["PATH"] = "/usr/bin:/bin:" + env.get("PATH", "")
    return env


def imports(script: Path, art: Path) -> list[Path]:
    """The modules under ``art`` that ``script`` imports, followed transitively."""
    seen: dict[Path, None] = {}
    pending = [script]
    while pending:
        path = pending.pop()
        try:
            tree = ast.parse(path.read_text(), str(path))
        except SyntaxError as e:
            raise BakeError(f"{script.stem}: {path.relative_to(art.parent)}:{e.lineno}: {e.msg}") from e
        for node in ast.walk(tree):
            names = []
            if isinstance(node, ast.Import):
                names = [a.name for a in node.names]
            elif isinstance(node, ast.ImportFrom) and node.module and node.level == 0:
                names = [node.module] + [f"{node.module}.{a.name}" for a in node.names]
            for name in names:
                base = art.joinpath(*name.split("."))
                for candidate in (base.with_suffix(".py"), base / "__init__.py"):
                    if candidate.is_file() and candidate not in seen and candidate != script:
                        seen[candidate] = None
                        pending.append(candidate)
    return sorted(seen)


def sources(repo: Path) -> list[Source]:
    art = repo / "art"
    found = []
    scripts = [s for s in sorted((repo / MODELS).rglob("*.py")) if not s.name.startswith("_")]
    # A name shared by two scripts (the carrot seeds and the carrot) is told apart by its path.
    stems = [s.stem for s in scripts]
    for script in scripts:
        relative = script.relative_to(repo / MODELS).with_suffix("")
        name = script.stem if stems.count(script.stem) == 1 else relative.as_posix()
        out = OUT / relative.with_suffix(".glb")
        deps = [script, repo / RUNNER, *imports(script, art)]
        found.append(Source(name, list(dict.fromkeys(deps)), [out], data={"script": script}))
    return found


def bake(source: Source, repo: Path) -> None:
    script = source.data["script"]
    with tempfile.TemporaryDirectory(prefix="bake-") as tmp:
        out = Path(tmp) / "model.glb"
        done = run(
            source,
            ["blender", "-b", "--factory-startup", "-noaudio", "-t", "1", "--python-exit-code", "1",
             "-P", repo / RUNNER, "--", script, out],
            cwd=tmp,
            env=blender_env(),
        )
        if not out.is_file() or out.read_bytes()[:4] != GLB_MAGIC:
            tail = "\n".join(done.stdout.splitlines()[-20:])
            raise BakeError(f"{source.name}: Blender wrote no model:\n{tail}")
        write_if_changed(repo / source.outputs[0], out.read_bytes())
