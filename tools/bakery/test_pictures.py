"""Tests of the picture stage: what it lists, what it refuses to read, and what it bakes.

Run with: python3 -m unittest discover -s tools -p 'test_*.py'"""

import shutil
import tempfile
import unittest
from pathlib import Path

from bakery import core, pictures

SQUARE = '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="#f07a2c"/></svg>'


def svg_using(href: str) -> str:
    return f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="4" height="4"><image xlink:href="{href}" width="4" height="4"/></svg>'


class Scratch:
    def __init__(self, root: Path):
        self.root = root

    def write(self, rel: str, text: str) -> Path:
        path = self.root / "art/pictures" / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        return path


class PictureSources(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.repo = Scratch(Path(self.tmp.name))

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_svg_maps_to_a_png_of_the_same_path_and_pieces_are_skipped(self):
        self.repo.write("Splash/Logo.svg", SQUARE)
        self.repo.write("Icons/App.svg", svg_using("_badge.svg"))
        badge = self.repo.write("Icons/_badge.svg", SQUARE)
        found = {s.name: s for s in pictures.sources(self.repo.root)}
        self.assertEqual(sorted(found), ["App", "Logo"])
        self.assertEqual(found["Logo"].outputs, [Path("resources/Pictures/Splash/Logo.png")])
        self.assertIn(badge.resolve(), found["App"].inputs, "a used piece must make the picture stale")

    def test_fragments_and_inline_data_are_not_files(self):
        self.repo.write("A.svg", svg_using("#shape").replace("<image", '<use href="data:image/png;base64,AA=="/><image'))
        (source,) = pictures.sources(self.repo.root)
        self.assertEqual(len(source.inputs), 1)

    def test_references_outside_the_pictures_or_to_the_network_are_refused(self):
        (self.repo.root / "secret.png").write_bytes(b"x")
        cases = {
            "escapes the folder": "../../secret.png",
            "absolute path": str(self.repo.root / "secret.png"),
            "a URL": "https://example.invalid/x.png",
            "a file URL": "file:///etc/passwd",
            "missing file": "nothing.png",
        }
        for why, href in cases.items():
            with self.subTest(why):
                self.repo.write("Bad.svg", svg_using(href))
                with self.assertRaises(core.BakeError) as raised:
                    pictures.sources(self.repo.root)
                self.assertIn("Bad", str(raised.exception))


@unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert (librsvg2-bin) is not installed")
class PictureBake(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.repo = Scratch(Path(self.tmp.name))

    def tearDown(self):
        self.tmp.cleanup()

    def bake(self):
        (source,) = pictures.sources(self.repo.root)
        pictures.bake(source, self.repo.root)
        return (self.repo.root / source.outputs[0]).read_bytes()

    def test_bakes_a_png_of_the_svgs_size_and_the_same_bytes_twice(self):
        self.repo.write("Icons/Square.svg", SQUARE)
        first = self.bake()
        self.assertEqual(first[:8], pictures.PNG_MAGIC)
        width, height = int.from_bytes(first[16:20], "big"), int.from_bytes(first[20:24], "big")
        self.assertEqual((width, height), (8, 6))
        self.assertEqual(self.bake(), first)

    def test_a_broken_svg_fails_and_names_the_picture(self):
        self.repo.write("Broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect")
        with self.assertRaises(core.BakeError) as raised:
            self.bake()
        self.assertIn("Broken", str(raised.exception))
        self.assertFalse((self.repo.root / "resources/Pictures/Broken.png").exists())


if __name__ == "__main__":
    unittest.main()
