"""Tests of the model stage's listing: names, outputs and inputs of the model scripts.

Run with: python3 -m unittest discover -s tools -p 'test_*.py'"""

import tempfile
import unittest
from pathlib import Path

from bakery import models


class ModelSources(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.root = Path(self._tmp.name)
        self.addCleanup(self._tmp.cleanup)

    def write(self, rel: str, text: str = "def build():\n    pass\n") -> None:
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def test_names_are_stems_unless_two_scripts_share_one(self):
        # Two scripts named alike must not share a manifest entry, or each bake would overwrite
        # the other's record and one of them would always look stale.
        self.write("art/models/Items/Seed/Carrot.py")
        self.write("art/models/Items/Edible/Carrot.py")
        self.write("art/models/Items/Toy/Kite.py")
        self.write("art/models/Items/Toy/_helpers.py")
        found = {s.name: s for s in models.sources(self.root)}
        self.assertEqual(sorted(found), ["Items/Edible/Carrot", "Items/Seed/Carrot", "Kite"])
        cases = {
            "Items/Seed/Carrot": "resources/Models/Items/Seed/Carrot.glb",
            "Items/Edible/Carrot": "resources/Models/Items/Edible/Carrot.glb",
            "Kite": "resources/Models/Items/Toy/Kite.glb",
        }
        for name, out in cases.items():
            with self.subTest(name=name):
                self.assertEqual(found[name].outputs, [Path(out)])

    def test_inputs_follow_kit_imports(self):
        self.write("art/kit/items.py", "from kit import palette\n")
        self.write("art/kit/palette.py", "")
        self.write("art/models/Items/Toy/Kite.py", "from kit.items import item\n")
        (kite,) = models.sources(self.root)
        inputs = {Path(p).relative_to(self.root).as_posix() for p in kite.inputs if Path(p).is_absolute()}
        self.assertTrue({"art/kit/items.py", "art/kit/palette.py", "art/models/Items/Toy/Kite.py"} <= inputs)


if __name__ == "__main__":
    unittest.main()
