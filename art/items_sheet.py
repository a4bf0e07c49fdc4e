#!/usr/bin/env python3
"""Draws docs/items.png, the contact sheet of everything the parcels bring, through the game's
own renderer (nuppi-view): every item model on its own, and every garment on Nuppi, each
labelled with its name.

Run from the repository after building the viewer (cmake --build --preset release --target
nuppi-view): python3 art/items_sheet.py [--viewer PATH]. Pillow composes the sheet; the script
installs Debian's python3-pil when it is missing."""

from __future__ import annotations

import sys
import tempfile
from pathlib import Path

from sheet_kit import REPO, arguments, pillow, render

CELL = 220  # one picture, square
COLUMNS = 10
LABEL_HEIGHT = 26
BACKGROUND = (237, 227, 214)
LABEL = (107, 74, 58)
# The share of a framed picture of the whole of Nuppi that each kind of garment is seen in.
HEAD_BOX = (0.2, 0.02, 0.8, 0.5)
BODY_BOX = (0.15, 0.22, 0.85, 0.78)
HEAD_BONE_GARMENTS = {"StrawHat", "WoollyHat", "PartyHat", "HairBow", "FlowerClip", "Bunches", "ScooterHelmet", "SpaceHelmet"}
# Things worn on the back are seen from behind.
BACK_GARMENTS = {"Backpack", "FairyWings", "SuperCape"}
# Nuppi in one garment, for the viewer: a scene beside the game's resources.
SCENE = """objects:
  - name: Nuppi
    rotation: [0, {yaw}, 0]
    model: Models/Characters/Nuppi
    children:
      - name: Garment
        model: Models/Characters/Garments/{name}
  - name: Camera
    tag: MainCamera
    position: [0, 0.95, 11]
    rotation: [1, 180, 0]
    components:
      - type: Camera
        fieldOfView: 17
        backgroundColor: [0.93, 0.89, 0.84, 1]
"""


def main() -> int:
    args = arguments(__doc__.splitlines()[0])
    PIL = pillow()
    Image, ImageDraw, ImageFont = PIL.Image, PIL.ImageDraw, PIL.ImageFont
    viewer = Path(args.viewer)
    resources = REPO / "resources"
    items = sorted((resources / "Models/Items").glob("*/*.glb"))
    garments = sorted((resources / "Models/Characters/Garments").glob("*.glb"))
    cells = []
    with tempfile.TemporaryDirectory(prefix="items-sheet-") as tmp:
        tmp = Path(tmp)
        for glb in items:
            out = tmp / f"{glb.parent.name}_{glb.stem}.png"
            render(viewer, str(glb.relative_to(resources)), out, "--size", f"{CELL * 2}x{CELL * 2}", "--yaw", "-25", "--pitch", "12")
            cells.append((f"{glb.parent.name}/{glb.stem}", Image.open(out).convert("RGB").resize((CELL, CELL), Image.LANCZOS)))
        # The viewer reads scenes from a resource folder: the game's, with one scene added.
        overlay = tmp / "resources"
        overlay.mkdir()
        for entry in resources.iterdir():
            if entry.name != "Scenes":
                (overlay / entry.name).symlink_to(entry)
        (overlay / "Scenes").mkdir()
        for glb in garments:
            back = glb.stem in BACK_GARMENTS
            (overlay / "Scenes/Garment.yaml").write_text(SCENE.format(name=glb.stem, yaw=200 if back else 20))
            out = tmp / f"Garment_{glb.stem}.png"
            render(viewer, "Scenes/Garment", out, "--resources", str(overlay), "--size", f"{CELL * 3}x{CELL * 3}")
            big = Image.open(out).convert("RGB")
            w, h = big.size
            box = HEAD_BOX if glb.stem in HEAD_BONE_GARMENTS else BODY_BOX
            crop = big.crop(tuple(int(f * s) for f, s in zip(box, (w, h, w, h))))
            cells.append((f"Garments/{glb.stem}", crop.resize((CELL, CELL), Image.LANCZOS)))
    rows = (len(cells) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * CELL, rows * (CELL + LABEL_HEIGHT)), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    try:
        font = ImageFont.truetype("DejaVuSans.ttf", 14)
    except OSError:
        font = ImageFont.load_default()
    for i, (name, picture) in enumerate(cells):
        x, y = i % COLUMNS * CELL, i // COLUMNS * (CELL + LABEL_HEIGHT)
        sheet.paste(picture, (x, y))
        draw.text((x + CELL // 2, y + CELL + LABEL_HEIGHT // 2), name, fill=LABEL, font=font, anchor="mm")
    sheet.save(REPO / "docs/items.png", optimize=True)
    print(f"docs/items.png: {len(cells)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
