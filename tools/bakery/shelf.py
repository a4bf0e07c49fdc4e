"""The shelf stage: art/shelf/shelf.py describes every picture of the shelf of our other apps (its
board, the brick, book and icon outlines, the straps, and each product's covers and icon) as SVG
at one size; this stage draws each at the three picture sizes into resources/QBBookshelf/.

The recipe module defines ``PICTURES``: a list of ``(path, width, height, svg)`` with the path
relative to resources/QBBookshelf/ without extension, the size at x1 in pixels, and the SVG text
drawn on a ``width`` x ``height`` view box. Entries whose path ends in ``@`` are drawn at the three
sizes (no suffix, "@2x", "@4x"); the others once at their size."""

from __future__ import annotations

import importlib.util
import tempfile
from pathlib import Path

from .core import BakeError, Source, run, write_if_changed

PACKAGES = ["librsvg2-bin", "fonts-quicksand", "fonts-comfortaa"]

RECIPE = Path("art/shelf/shelf.py")
OUT = Path("resources/QBBookshelf")
SIZES = [("", 1), ("@2x", 2), ("@4x", 4)]


def _recipe(repo: Path):
    spec = importlib.util.spec_from_file_location("shelf_recipe", repo / RECIPE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def _outputs(pictures) -> list[tuple[Path, int, int, str]]:
    out = []
    for path, w, h, svg in pictures:
        if path.endswith("@"):
            for suffix, scale in SIZES:
                out.append((OUT / f"{path[:-1]}{suffix}.png", w * scale, h * scale, svg))
        else:
            out.append((OUT / f"{path}.png", w, h, svg))
    return out


def sources(repo: Path) -> list[Source]:
    if not (repo / RECIPE).is_file():
        return []
    outputs = _outputs(_recipe(repo).PICTURES)
    return [Source("ShelfPictures", [repo / RECIPE], [o[0] for o in outputs])]


def bake(source: Source, repo: Path) -> None:
    with tempfile.TemporaryDirectory(prefix="bake-") as tmp:
        for i, (path, w, h, svg) in enumerate(_outputs(_recipe(repo).PICTURES)):
            src = Path(tmp) / f"{i}.svg"
            png = Path(tmp) / f"{i}.png"
            src.write_text(svg)
            run(source, ["rsvg-convert", "--format", "png", "-w", w, "-h", h, "--output", png, src])
            if not png.is_file():
                raise BakeError(f"{source.name}: rsvg-convert wrote no picture for {path}")
            write_if_changed(repo / path, png.read_bytes())
