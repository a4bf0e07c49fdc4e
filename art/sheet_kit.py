"""What the scripts that draw docs/ pictures share: the repository, the viewer's command line, a
picture drawn through the game's own renderer, and Pillow (installed from Debian when missing)."""

from __future__ import annotations

import argparse
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tools"))
sys.dont_write_bytecode = True

from bakery import core  # noqa: E402


def arguments(description: str) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--viewer", default=str(REPO / "build/release/nuppi-view"))
    return parser.parse_args()


def render(viewer: Path, target: str, out: Path, *args: str) -> None:
    subprocess.run([str(viewer), target, "--out", str(out), *args], check=True, cwd=REPO, stdout=subprocess.DEVNULL)


def pillow():
    """The PIL package, installing Debian's python3-pil first when it is missing."""
    try:
        import PIL.Image  # noqa: F401
    except ImportError:
        core.ensure_packages(["python3-pil"])
        sys.path.append("/usr/lib/python3/dist-packages")
    import PIL.Image
    import PIL.ImageDraw
    import PIL.ImageFont

    return PIL
