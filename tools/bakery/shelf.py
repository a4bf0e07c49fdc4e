"""The shelf stage: art/shelf/shelf.py describes every picture of the shelf of our other apps (its
board, the brick, book and icon outlines, the straps, and each product's covers and icon) as SVG
at one size; this stage draws each at the three picture sizes into resources/QBBookshelf/.

The recipe module defines ``PICTURES``: a list of ``(path, width, height, svg)`` with the path
relative to resources/QBBookshelf/ without extension, the size at x1 in pixels, and the SVG text
drawn on a ``width`` x ``height`` view box. Entries whose path ends in ``@`` are drawn at the three
sizes (no suffix, "@2x", "@4x"); the others once at their size."""

from __future__ import annotations

import importlib.util
import json
import struct
import tempfile
from pathlib import Path

from .core import BakeError, Source, run, write_if_changed

PACKAGES = ["librsvg2-bin", "fonts-quicksand", "fonts-comfortaa"]

RECIPE = Path("art/shelf/shelf.py")
OUT = Path("resources/QBBookshelf")
QUAD = Path("resources/Models/Online/ShelfQuad.glb")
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
    return [Source("ShelfPictures", [repo / RECIPE], [o[0] for o in outputs] + [QUAD])]


def quad_glb() -> bytes:
    """A unit square in the x-y plane with normals, white vertex colours and texture coordinates
    (0, 0 at the top left, as glTF has them)."""
    positions = [(-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0)]
    normals = [(0, 0, 1)] * 4
    colours = [(1, 1, 1, 1)] * 4
    # Mirrored across, as the import turns the right-handed file into the left-handed game.
    uvs = [(1, 1), (0, 1), (0, 0), (1, 0)]
    indices = [0, 1, 2, 0, 2, 3]
    blob = b"".join(struct.pack("<3f", *p) for p in positions)
    blob += b"".join(struct.pack("<3f", *n) for n in normals)
    blob += b"".join(struct.pack("<4f", *c) for c in colours)
    blob += b"".join(struct.pack("<2f", *t) for t in uvs)
    blob += struct.pack("<6H", *indices)
    views = [(0, 48), (48, 48), (96, 64), (160, 32), (192, 12)]
    doc = {
        "asset": {"version": "2.0", "generator": "tools/bakery/shelf.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Quad", "mesh": 0}],
        "materials": [{"name": "ShelfPicture", "doubleSided": True}],
        "meshes": [{"name": "Quad", "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2, "TEXCOORD_0": 3},
            "indices": 4, "material": 0}]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": [{"buffer": 0, "byteOffset": o, "byteLength": n} for o, n in views],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
             "min": [-0.5, -0.5, 0], "max": [0.5, 0.5, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5126, "count": 4, "type": "VEC2"},
            {"bufferView": 4, "componentType": 5123, "count": 6, "type": "SCALAR"},
        ],
    }
    text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
    text += b" " * (-len(text) % 4)
    chunks = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(blob), b"BIN\0") + blob
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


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
    write_if_changed(repo / QUAD, quad_glb())
