"""The animation controllers agree with the baked models and with the names the game's code uses.

A controller names clips by model and clip name, masks by node name and conditions by parameter
name; the engine drops what it cannot find with only a warning, so a typo would show as a
character that stands still. These tests read the controllers and the baked .glb files."""

from __future__ import annotations

import json
import re
import struct
import unittest
from pathlib import Path

import yaml

REPO = Path(__file__).resolve().parents[2]
CONTROLLERS = REPO / "resources/AnimationController"

# What the character code fires on every one of Nuppi's body controllers.
NUPPI_PARAMETERS = {
    "State": "int",
    "RandomValue": "float",
    **{t: "trigger" for t in ("Idle", "Walking", "IdleVariation", "Yawn", "Giggle", "GiggleOneHand", "Shrug",
                              "ReleaseHands", "HoldOneHand", "HoldSide", "HoldTwoHands", "HoldWateringCan")},
}
NUPPI_BODIES = ("NuppiController", "NuppiController_Bath", "NuppiController_Baking")
EXPRESSION_TRIGGERS = ["Expression_" + n for n in ("PokerFace", "Sleeping", "Smiling", "Smiling_EyesClosed", "Sad",
                                                   "HeavyEffort", "Mad", "Chew", "Waking", "Yawn", "OhNoes")]
COMPARISON = re.compile(r"^\s*(\w+)\s*(==|!=|<|>)\s*(-?[\d.]+)\s*$")


def glb(path: Path) -> dict:
    data = path.read_bytes()
    length = struct.unpack("<I", data[12:16])[0]
    return json.loads(data[20 : 20 + length])


def load(name: str) -> dict:
    return yaml.safe_load((CONTROLLERS / f"{name}.yaml").read_text())


def clip_channels(path: str):
    """The (node name, property) pairs a clip "Models/...#Clip" drives, or None without it."""
    model, clip = path.split("#")
    doc = glb(REPO / "resources" / f"{model}.glb")
    for a in doc.get("animations", []):
        if a["name"] == clip:
            return {(doc["nodes"][c["target"]["node"]]["name"], c["target"]["path"]) for c in a["channels"]}
    return None


def clip_seconds(path: str) -> float:
    """How long a clip "Models/...#Clip" lasts: its last key."""
    model, clip = path.split("#")
    doc = glb(REPO / "resources" / f"{model}.glb")
    a = next(a for a in doc["animations"] if a["name"] == clip)
    return max(doc["accessors"][s["input"]]["max"][0] for s in a["samplers"])


class ControllerFiles(unittest.TestCase):
    def test_every_state_plays_a_clip_of_its_model_and_every_condition_names_a_parameter(self):
        files = sorted(CONTROLLERS.glob("*.yaml"))
        self.assertTrue(files)
        for f in files:
            doc = yaml.safe_load(f.read_text())
            kinds = {p["name"]: p["type"] for p in doc.get("parameters") or []}
            for layer in doc["layers"]:
                states = {s["name"] for s in layer["states"]}
                for s in layer["states"]:
                    with self.subTest(controller=f.stem, state=s["name"]):
                        # A state without a clip is a still one; a named clip must exist.
                        if "clip" in s:
                            self.assertIsNotNone(clip_channels(s["clip"]), f"no clip {s['clip']}")
                for t in layer.get("transitions") or []:
                    with self.subTest(controller=f.stem, transition=f"{t['from']} -> {t['to']}"):
                        self.assertIn(t["to"], states)
                        self.assertTrue(t["from"] == "Any" or t["from"] in states)
                        for c in t.get("when") or []:
                            m = COMPARISON.match(c)
                            if m:
                                self.assertIn(kinds.get(m.group(1)), ("int", "float"), c)
                            else:
                                self.assertIn(kinds.get(c.lstrip("!")), ("trigger", "bool"), c)

    def test_every_event_falls_inside_its_clip(self):
        # An event timed past its clip's end is never sent: the clip stops or wraps first.
        for f in sorted(CONTROLLERS.rglob("*.yaml")):
            for layer in yaml.safe_load(f.read_text())["layers"]:
                for s in layer["states"]:
                    for e in s.get("events") or []:
                        with self.subTest(controller=f.stem, state=s["name"], event=e["function"]):
                            self.assertIn("clip", s)
                            self.assertTrue(0 <= e["time"] <= clip_seconds(s["clip"]), e)

    def test_at_the_basin_brushing_and_washing_each_play_their_own_clip(self):
        # Both verbs fire BathroomTap; only the bool Toothbrush tells them apart.
        base = load("NuppiController")["layers"][0]
        clips = {s["name"]: s.get("clip") for s in base["states"]}
        entered = {}
        for t in base["transitions"]:
            when = t.get("when") or []
            if "BathroomTap" in when:
                entered["brush" if "Toothbrush" in when else "wash" if "!Toothbrush" in when else "either"] = clips[t["to"]]
        self.assertEqual(set(entered), {"brush", "wash"})
        self.assertNotEqual(entered["brush"], entered["wash"])
        self.assertNotIn("OpenDoor", entered["brush"] + entered["wash"])

    def test_nuppis_body_controllers_take_every_name_her_code_fires(self):
        for name in NUPPI_BODIES:
            doc = load(name)
            kinds = {p["name"]: p["type"] for p in doc["parameters"]}
            with self.subTest(controller=name):
                for p, kind in NUPPI_PARAMETERS.items():
                    self.assertEqual(kinds.get(p), kind, p)
                base, arms = doc["layers"][0], doc["layers"][1]
                # Going upstairs plays "Walking" by name; the watering-can pose is tested by name on
                # layer 1.
                self.assertIn("Walking", {s["name"] for s in base["states"]})
                self.assertIn("Hold_WateringCan", {s["name"] for s in arms["states"]})
                self.assertTrue(arms["mask"])

    def test_the_arms_layer_frees_the_arms_with_a_clip_that_drives_none_of_them(self):
        # A free state that keyed the arms would hold them at rest, straight out sideways, over
        # every body clip.
        for name in NUPPI_BODIES:
            arms = load(name)["layers"][1]
            free = next(s for s in arms["states"] if s["name"] == arms["default"])
            driven = {node for node, _ in clip_channels(free["clip"])}
            self.assertFalse(driven & set(arms["mask"]), name)
            for s in arms["states"]:
                if s is not free:
                    self.assertTrue({n for n, _ in clip_channels(s["clip"])} & set(arms["mask"]), s["name"])

    def test_face_controllers_drive_only_shape_keys_and_nuppis_takes_every_expression(self):
        # A face animator sits on the Face node: any bone channel of its clips would bind to that
        # node itself and drag the face off her head.
        for f in sorted(CONTROLLERS.glob("*Face.yaml")):
            for layer in yaml.safe_load(f.read_text())["layers"]:
                for s in layer["states"]:
                    with self.subTest(controller=f.stem, state=s["name"]):
                        self.assertEqual(clip_channels(s["clip"]), {("Face", "weights")})
        kinds = {p["name"]: p["type"] for p in load("NuppiFace")["parameters"]}
        self.assertEqual(sorted(k for k, v in kinds.items() if v == "trigger"), sorted(EXPRESSION_TRIGGERS))


if __name__ == "__main__":
    unittest.main()
