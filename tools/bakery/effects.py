"""Bake stage for the sound effects: every recipe of art/sounds/ becomes resources/Sounds/<Name>.ogg.

The recipes are grouped by family, one module each (steps, taps, water, voices, household,
kitchen, toys, parcel, garden, ambience). A family module imports only the sound kit
(sound_kit.py) and defines ``SOUNDS``, which maps each sound's name to its recipe and its
loudness target. A recipe takes a generator seeded from the sound's name and gives mono samples;
the stage levels them by measured loudness and writes Ogg Vorbis.

A sound's inputs are its family's module and the kit, so a new or retuned recipe stales only its
own family. Modules whose names start with ``_`` are not families.
"""

from __future__ import annotations

import importlib.util
from pathlib import Path

from . import sound_kit as kit
from .core import BakeError, Source

PACKAGES = ["python3-numpy", "sox", "vorbis-tools", "opus-tools", "fluidsynth", "fluid-soundfont-gs"]

RECIPES = Path("art/sounds")


def families(repo: Path) -> list[Path]:
    return [p for p in sorted((repo / RECIPES).glob("*.py")) if not p.name.startswith("_")]


def load_family(path: Path) -> dict:
    """The ``SOUNDS`` table of one family module. Loading it only defines functions, so it needs
    no numpy: the kit stands in ``np = None`` when there is none."""
    spec = importlib.util.spec_from_file_location(f"sounds_{path.stem}", path)
    module = importlib.util.module_from_spec(spec)
    try:
        spec.loader.exec_module(module)
    except Exception as e:
        raise BakeError(f"{RECIPES / path.name}: cannot be loaded: {type(e).__name__}: {e}") from e
    table = getattr(module, "SOUNDS", None)
    if not isinstance(table, dict):
        raise BakeError(f"{RECIPES / path.name}: defines no SOUNDS table")
    return table


def sources(repo: Path) -> list[Source]:
    found: dict[str, Source] = {}
    kit_file = Path(kit.__file__).resolve()
    for path in families(repo):
        for name, (recipe, target) in load_family(path).items():
            if name in found:
                raise BakeError(f"Sounds/{name}: defined by both {found[name].inputs[0].name} and {path.name}")
            found[name] = Source(name=f"Sounds/{name}", inputs=[path, kit_file],
                                 outputs=[repo / "resources" / "Sounds" / f"{name}.ogg"],
                                 data={"recipe": recipe, "target": target})
    return list(found.values())


def bake_named(name: str, repo: Path) -> None:
    bake(next(s for s in sources(repo) if s.name == name), repo)


def bake(source: Source, repo: Path) -> None:
    if kit.bake_elsewhere("effects", source, repo):
        return
    name = source.outputs[0].stem
    x = source.data["recipe"](kit.rng_for(name))
    if not kit.np.all(kit.np.isfinite(x)):
        raise BakeError(f"{source.name}: the recipe made invalid samples")
    try:
        x = kit.level(x, kit.RATE, source.data["target"])
    except BakeError as e:
        raise BakeError(f"{source.name}: {e}") from None
    kit.encode_ogg(x, kit.RATE, source.outputs[0], kit.EFFECT_QUALITY)
