"""The picture stage: each SVG under art/pictures/ becomes one PNG under resources/Pictures/.

`art/pictures/Splash/MakerLogo.svg` bakes to `resources/Pictures/Splash/MakerLogo.png`; the
source's name is the file's stem (`MakerLogo`), and the PNG has the size the SVG's `width` and
`height` give. Files whose names start with `_` are pieces that other pictures use, not pictures.
A picture's inputs are itself and the local files it refers to (`href="..."`), which must lie
inside art/pictures/: a picture never reads from anywhere else."""

from __future__ import annotations

import re
import tempfile
from pathlib import Path

from .core import BakeError, Source, run, write_if_changed

PACKAGES = ["librsvg2-bin", "fonts-quicksand", "fonts-comfortaa"]

PICTURES = Path("art/pictures")
OUT = Path("resources/Pictures")
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
# href and xlink:href values; fragments (#id) and inline data are not files.
HREF = re.compile(r"""(?:xlink:)?href\s*=\s*["']([^"']*)["']""")


def references(svg: Path, root: Path) -> list[Path]:
    """The local files ``svg`` refers to, followed transitively; each must lie inside ``root``."""
    seen: dict[Path, None] = {}
    pending = [svg]
    while pending:
        path = pending.pop()
        for target in HREF.findall(path.read_text(errors="replace")):
            target = target.split("#", 1)[0]
            if not target or target.startswith("data:"):
                continue
            if re.match(r"^[a-zA-Z][a-zA-Z0-9+.-]*:", target):
                raise BakeError(f"{svg.stem}: refers to {target!r}; a picture may only use files in {PICTURES}")
            file = (path.parent / target).resolve()
            if not file.is_relative_to(root.resolve()):
                raise BakeError(f"{svg.stem}: refers to {target!r}, which lies outside {PICTURES}")
            if not file.is_file():
                raise BakeError(f"{svg.stem}: refers to {target!r}, which does not exist")
            if file not in seen and file != svg.resolve():
                seen[file] = None
                if file.suffix == ".svg":
                    pending.append(file)
    return sorted(seen)


def sources(repo: Path) -> list[Source]:
    root = repo / PICTURES
    found = []
    for svg in sorted(root.rglob("*.svg")):
        if svg.name.startswith("_"):
            continue
        out = OUT / svg.relative_to(root).with_suffix(".png")
        found.append(Source(svg.stem, [svg, *references(svg, root)], [out], data={"svg": svg}))
    return found


def bake(source: Source, repo: Path) -> None:
    svg = source.data["svg"]
    with tempfile.TemporaryDirectory(prefix="bake-") as tmp:
        out = Path(tmp) / "picture.png"
        run(source, ["rsvg-convert", "--format", "png", "--output", out, svg], cwd=svg.parent)
        if not out.is_file() or out.read_bytes()[:8] != PNG_MAGIC:
            raise BakeError(f"{source.name}: rsvg-convert wrote no picture")
        write_if_changed(repo / source.outputs[0], out.read_bytes())
