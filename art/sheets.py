#!/usr/bin/env python3
"""Draws the art's show pictures in docs/ through the game's own renderer (nuppi-view):

    docs/bedroom.png   Nuppi in her dress in the bedroom, from the room camera
    docs/cast.png      Nuppi, Mum, Dad and Toffer side by side, and Nuppi's expressions
    docs/nuppi-motion.png  strips of Nuppi's main clips, from the front and from the side

Run from the repository after building the viewer (cmake --build --preset release --target
nuppi-view): python3 art/sheets.py [--viewer PATH]. Pillow composes the sheets; the script
installs Debian's python3-pil when it is missing."""

from __future__ import annotations

import sys
import tempfile
from pathlib import Path

from sheet_kit import REPO, arguments, pillow, render

EXPRESSIONS = ["PokerFace", "Smiling", "Smiling_EyesClosed", "Sad", "Mad", "HeavyEffort", "OhNoes", "Eating", "Waking", "Yawn", "Sleeping", "Blink"]
CELL = 300  # one expression's picture, square
COLUMNS = 6
# The face's share of a framed picture of the whole of Nuppi: the sheet crops to it.
FACE_BOX = (0.31, 0.17, 0.69, 0.49)
BACKGROUND = (237, 227, 214)
LABEL = (107, 74, 58)
# The motion sheet: (clip, yaw, the expression her face shows meanwhile). Yawns and giggles show
# the face that the game puts on with them.
MOTION = [
    ("Idle", 0, None),
    ("Walk", 0, None),
    ("Walk", 90, None),
    ("IdleStretch", 0, None),
    ("Yawn", 0, "Yawn"),
    ("Yawn", 70, "Yawn"),
    ("Giggle", 0, "Smiling_EyesClosed"),
    ("Giggle", 70, "Smiling_EyesClosed"),
    ("Shrug", 20, None),
    ("OutfitTwirl", 0, "Smiling"),
    ("OutfitClap", 20, "Smiling_EyesClosed"),
    ("HoldTwoHands", 40, None),
]
MOTION_FRAMES = 7
MOTION_CELL = (220, 250)
MOTION_LABEL = 150  # width of the label column


def main() -> int:
    args = arguments(__doc__.splitlines()[0])
    PIL = pillow()
    Image, ImageDraw, ImageFont = PIL.Image, PIL.ImageDraw, PIL.ImageFont
    viewer = Path(args.viewer)
    with tempfile.TemporaryDirectory(prefix="sheets-") as tmp:
        tmp = Path(tmp)
        render(viewer, "Scenes/ArtBedroom", REPO / "docs/bedroom.png", "--size", "1280x720")
        render(viewer, "Scenes/ArtCast", tmp / "cast.png", "--size", "1280x600")
        faces = []
        for name in EXPRESSIONS:
            out = tmp / f"{name}.png"
            render(viewer, "Models/Characters/Nuppi.glb", out, "--size", f"{CELL * 2}x{CELL * 2}", "--yaw", "18", "--shape", f"{name}=100")
            big = Image.open(out).convert("RGB")
            w, h = big.size
            box = tuple(int(f * s) for f, s in zip(FACE_BOX, (w, h, w, h)))
            faces.append((name, big.crop(box).resize((CELL, CELL), Image.LANCZOS)))
        cast = Image.open(tmp / "cast.png").convert("RGB").crop((0, 30, 1280, 450))
        rows = (len(faces) + COLUMNS - 1) // COLUMNS
        label_h = 28
        sheet = Image.new("RGB", (COLUMNS * CELL, cast.height * COLUMNS * CELL // cast.width + rows * (CELL + label_h)), BACKGROUND)
        cast = cast.resize((COLUMNS * CELL, cast.height * COLUMNS * CELL // cast.width), Image.LANCZOS)
        sheet.paste(cast, (0, 0))
        draw = ImageDraw.Draw(sheet)
        try:
            font = ImageFont.truetype("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 20)
        except OSError:
            font = ImageFont.load_default()
        for i, (name, face) in enumerate(faces):
            x, y = i % COLUMNS * CELL, cast.height + i // COLUMNS * (CELL + label_h)
            sheet.paste(face, (x, y))
            draw.text((x + CELL / 2, y + CELL + 2), name, fill=LABEL, font=font, anchor="ma")
        sheet.save(REPO / "docs/cast.png", optimize=True)
        cw, ch = MOTION_CELL
        motion = Image.new("RGB", (MOTION_LABEL + MOTION_FRAMES * cw, len(MOTION) * ch), BACKGROUND)
        draw = ImageDraw.Draw(motion)
        for i, (clip, yaw, face) in enumerate(MOTION):
            out = tmp / f"motion{i}.png"
            extra = ["--shape", f"{face}=100"] if face else []
            render(viewer, "Models/Characters/Nuppi.glb", out, "--clip", clip, "--frames", str(MOTION_FRAMES), "--size", f"{cw}x{ch}", "--yaw", str(yaw), *extra)
            motion.paste(Image.open(out).convert("RGB"), (MOTION_LABEL, i * ch))
            side = "front" if yaw < 45 else "side"
            draw.text((12, i * ch + ch / 2), f"{clip}\n{side}", fill=LABEL, font=font, anchor="lm")
        motion.save(REPO / "docs/nuppi-motion.png", optimize=True)
    print("wrote docs/bedroom.png, docs/cast.png and docs/nuppi-motion.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
