"""Tests of what the sound effects depend on: each sound only on the kit and its own family's
module, so that a new or retuned recipe stales its family and nothing else.

Run with: python3 -m unittest discover -s tools -p 'test_*.py'"""

import ast
import json
import sys
import tempfile
import unittest
from pathlib import Path

from bakery import core, effects, music, voices

REPO = Path(__file__).resolve().parents[2]
KIT = "tools/bakery/sound_kit.py"
STAGE = "tools/bakery/effects.py"

# What a family module may import: the kit, and the standard library's own modules.
ALLOWED_IMPORTS = {"__future__", "bakery.sound_kit", *sys.stdlib_module_names}


def family_text(*names: str) -> str:
    table = "".join(f'    "{n}": (lambda rng: np.zeros(8), EFFECT_LUFS),\n' for n in names)
    return f"from bakery.sound_kit import EFFECT_LUFS, np\n\nSOUNDS = {{\n{table}}}\n"


class TheRecordOfASound(unittest.TestCase):
    def test_names_only_the_kit_and_its_own_family(self):
        manifest = json.loads((REPO / core.MANIFEST).read_text())
        sounds = {n: e for n, e in manifest.items() if e["stage"] == "effects"}
        self.assertTrue(sounds)
        owner = {s.name: core.rel(REPO, s.inputs[0]) for s in effects.sources(REPO)}
        self.assertEqual(set(sounds), set(owner))
        for name, entry in sounds.items():
            with self.subTest(name):
                family = owner[name]
                self.assertTrue(family.startswith("art/sounds/"), family)
                self.assertEqual(set(entry["inputs"]), {family, KIT, STAGE})

    def test_family_modules_import_only_the_kit(self):
        # An import of another family (or any other art module) would be an input the record
        # leaves out: changing it would not stale the sounds built on it.
        for path in effects.families(REPO):
            with self.subTest(path.name):
                for node in ast.walk(ast.parse(path.read_text())):
                    if isinstance(node, ast.ImportFrom):
                        self.assertEqual(node.level, 0, "relative import")
                        names = [node.module]
                    elif isinstance(node, ast.Import):
                        names = [a.name for a in node.names]
                    else:
                        continue
                    for name in names:
                        allowed = name in ALLOWED_IMPORTS or name.split(".")[0] in sys.stdlib_module_names
                        self.assertTrue(allowed, f"imports {name}")

    def test_music_and_voices_depend_on_the_kit_not_on_recipes(self):
        for stage in (music, voices):
            for s in stage.sources(REPO):
                with self.subTest(s.name):
                    inputs = {core.rel(REPO, p) for p in s.inputs}
                    self.assertIn(KIT, inputs)
                    self.assertNotIn(STAGE, inputs)
                    self.assertFalse([p for p in inputs if p.startswith("art/sounds/")], inputs)


class TheFamilies(unittest.TestCase):
    """A scratch repository with families of the stage's own format."""

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = Path(tmp.name)
        self.folder = self.root / effects.RECIPES
        self.folder.mkdir(parents=True)
        (self.folder / "steps.py").write_text(family_text("Step_1", "Step_2"))
        (self.folder / "water.py").write_text(family_text("Splash"))
        (self.folder / "_notes.py").write_text("this is not python\n")

    def hashes(self) -> dict:
        # The kit lies outside the scratch repository; it is the same for every sound anyway.
        return {s.name: {p: core.file_hash(self.root / p) for p in self.kit_free_inputs(s)}
                for s in effects.sources(self.root)}

    def kit_free_inputs(self, s: core.Source) -> list[str]:
        return [core.rel(self.root, p) for p in s.inputs if Path(p).resolve() != Path(effects.kit.__file__).resolve()]

    def test_each_sound_comes_from_its_family(self):
        found = {s.name: (self.kit_free_inputs(s), s.outputs) for s in effects.sources(self.root)}
        self.assertEqual(found, {
            "Sounds/Step_1": (["art/sounds/steps.py"], [self.root / "resources/Sounds/Step_1.ogg"]),
            "Sounds/Step_2": (["art/sounds/steps.py"], [self.root / "resources/Sounds/Step_2.ogg"]),
            "Sounds/Splash": (["art/sounds/water.py"], [self.root / "resources/Sounds/Splash.ogg"]),
        })

    def test_a_new_recipe_stales_its_family_only(self):
        before = self.hashes()
        (self.folder / "steps.py").write_text(family_text("Step_1", "Step_2", "Step_3"))
        after = self.hashes()
        changed = {n for n in before if before[n] != after[n]}
        self.assertEqual(changed, {"Sounds/Step_1", "Sounds/Step_2"})
        self.assertIn("Sounds/Step_3", after)

    def test_faulty_families_are_refused_naming_the_file(self):
        cases = [
            ("a name in two families", "more.py", family_text("Splash"), "Splash"),
            ("no table", "bare.py", "X = 1\n", "bare.py: defines no SOUNDS"),
            ("a syntax error", "broken.py", "SOUNDS = {\n", "broken.py: cannot be loaded"),
            ("an import the kit lacks", "odd.py", "from bakery.sound_kit import nothing_here\n", "odd.py: cannot be loaded"),
        ]
        for what, file, text, message in cases:
            with self.subTest(what):
                path = self.folder / file
                path.write_text(text)
                try:
                    with self.assertRaises(core.BakeError) as caught:
                        effects.sources(self.root)
                    self.assertIn(message, str(caught.exception))
                finally:
                    path.unlink()


if __name__ == "__main__":
    unittest.main()
