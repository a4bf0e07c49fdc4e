#!/usr/bin/env python3
"""Checks the baked sound: no music, effect or voice file is silent or clips, every voice key of
the table has its recording and its entry in the voice-over list, and the groups keep their order
of loudness (voices above effects above music).

Uses sox and opusdec only, so it runs without the bake tools.
"""

from __future__ import annotations

import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
RESOURCES = REPO / "resources"
FIXTURE = REPO / "tests" / "data" / "voices"

SILENT_DB = -45.0  # a sound whose loudest sample is below this is taken as silent
CLIP_DB = -0.1  # a sample this close to full scale has clipped
GROUP_MARGIN_DB = 2.0  # how far apart the groups' typical levels must sit


def measure(path: Path) -> tuple[float, float]:
    """(peak dBFS, RMS dBFS) of an .ogg or .opus file, over all channels."""
    with tempfile.TemporaryDirectory() as tmp:
        source = path
        if path.suffix == ".opus":
            source = Path(tmp) / "d.wav"
            subprocess.run(["opusdec", "--quiet", "--force-wav", str(path), str(source)],
                           check=True, capture_output=True)
        report = subprocess.run(["sox", str(source), "-n", "remix", "-", "stats"],
                                check=True, capture_output=True, text=True).stderr
    values = {}
    for line in report.splitlines():
        match = re.match(r"^(Pk lev dB|RMS lev dB)\s+(\S+)", line)
        if match:
            values[match.group(1)] = float(match.group(2).replace("-inf", "-200"))
    return values["Pk lev dB"], values["RMS lev dB"]


def faults(path: Path) -> list[str]:
    peak, _ = measure(path)
    found = []
    if peak < SILENT_DB:
        found.append(f"{path.relative_to(path.parents[2])}: silent (peak {peak:.1f} dBFS)")
    if peak > CLIP_DB:
        found.append(f"{path.relative_to(path.parents[2])}: clips (peak {peak:.2f} dBFS)")
    return found


def read_table(path: Path) -> list[tuple[str, str]]:
    """(key, speaker) of every line of a voice table."""
    rows = []
    for text in path.read_text(encoding="utf-8").splitlines():
        if not text.strip() or text.startswith("#") or text.startswith("key\t"):
            continue
        cells = text.split("\t")
        rows.append((cells[0].strip(), cells[1].strip()))
    return rows


def voice_faults(table: Path, root: Path, locale: str = "en") -> list[str]:
    """Keys of the table with no recording, or missing from the voice-over list or naming a
    file that is not there."""
    found = []
    listed: dict[str, dict[str, str]] = {}
    xml = root / "Data" / "VoiceOvers.xml"
    if xml.exists():
        for item in ET.parse(xml).getroot().iter("Item"):
            key = item.findtext("Key", "")
            listed[key] = {loc.get("Key"): loc.get("Value") for loc in item.iter("Locale")}
    else:
        found.append(f"{xml} is missing")
    for key, _ in read_table(table):
        if not (root / "VoiceOvers" / locale / f"{key}.opus").exists():
            found.append(f"{key}: no baked recording")
        path = listed.get(key, {}).get(locale)
        if path is None:
            found.append(f"{key}: not in the voice-over list for {locale}")
        elif not (root / f"{path}.opus").exists():
            found.append(f"{key}: the voice-over list names {path}, which is missing")
    return found


def median(values: list[float]) -> float:
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def make_sound(folder: Path, name: str, effect: list[str], suffix: str = ".ogg") -> Path:
    wav = folder / f"{name}.wav"
    subprocess.run(["sox", "-n", "-r", "48000", "-c", "1", "-b", "16", str(wav), "synth", "0.5", *effect],
                   check=True, capture_output=True)
    out = folder / "x" / "y" / f"{name}{suffix}"
    out.parent.mkdir(parents=True, exist_ok=True)
    if suffix == ".opus":
        subprocess.run(["opusenc", "--quiet", str(wav), str(out)], check=True, capture_output=True)
    else:
        subprocess.run(["sox", str(wav), str(out)], check=True, capture_output=True)
    return out


class CheckerCatchesFaults(unittest.TestCase):
    """The checks themselves, on sounds made to fail them."""

    def test_flags_silence_and_clipping_but_not_a_sound_at_a_sane_level(self):
        cases = [
            ("silent", ["sine", "440", "vol", "0"], ".ogg", "silent"),
            ("whisper", ["pinknoise", "vol", "0.002"], ".opus", "silent"),
            ("clipped", ["square", "220", "vol", "1.0"], ".ogg", "clips"),
            ("hot", ["sine", "300", "vol", "1.0"], ".opus", "clips"),
            ("fine", ["pinknoise", "vol", "0.3"], ".ogg", None),
            ("fine_voice", ["pinknoise", "vol", "0.3"], ".opus", None),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for name, effect, suffix, expected in cases:
                with self.subTest(name):
                    found = faults(make_sound(Path(tmp), name, effect, suffix))
                    if expected is None:
                        self.assertEqual(found, [])
                    else:
                        self.assertEqual(len(found), 1, found)
                        self.assertIn(expected, found[0])

    def test_flags_a_key_without_recording_or_list_entry(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = Path(tmp)
            table = root / "lines.tsv"
            table.write_text("key\tspeaker\tseconds\twords\nHere\tNuppi\t2\tHi!\nGone\tNuppi\t2\tBye!\n"
                             "Unlisted\tMum\t2\tHello!\n", encoding="utf-8")
            (root / "Data").mkdir()
            (root / "Data" / "VoiceOvers.xml").write_text(
                "<VoiceOvers><Item><Key>Here</Key><Source>MainCharacter</Source>"
                "<Locale Key='en' Value='VoiceOvers/en/Here'/></Item>"
                "<Item><Key>Gone</Key><Source>MainCharacter</Source>"
                "<Locale Key='en' Value='VoiceOvers/en/Gone'/></Item></VoiceOvers>", encoding="utf-8")
            (root / "VoiceOvers" / "en").mkdir(parents=True)
            for key in ("Here", "Unlisted"):
                (root / "VoiceOvers" / "en" / f"{key}.opus").write_bytes(b"")
            found = voice_faults(table, root)
            self.assertEqual(sorted(found), sorted([
                "Gone: no baked recording",
                "Gone: the voice-over list names VoiceOvers/en/Gone, which is missing",
                "Unlisted: not in the voice-over list for en",
            ]))


class BakedSound(unittest.TestCase):
    """The game's own sound files."""

    @classmethod
    def setUpClass(cls):
        cls.groups = {
            "voices": sorted((RESOURCES / "VoiceOvers").rglob("*.opus")),
            "effects": sorted((RESOURCES / "Sounds").glob("*.ogg")),
            "music": sorted((RESOURCES / "Music").glob("*.ogg")),
        }
        cls.levels = {group: [measure(p) for p in files] for group, files in cls.groups.items()}

    def test_every_group_is_baked(self):
        for group, files in self.groups.items():
            with self.subTest(group):
                self.assertTrue(files, f"no {group} baked")

    def test_nothing_is_silent_or_clips(self):
        found = []
        for group, files in self.groups.items():
            for path, (peak, _) in zip(files, self.levels[group]):
                name = path.relative_to(RESOURCES)
                if peak < SILENT_DB:
                    found.append(f"{name}: silent (peak {peak:.1f} dBFS)")
                if peak > CLIP_DB:
                    found.append(f"{name}: clips (peak {peak:.2f} dBFS)")
        self.assertEqual(found, [])

    def test_voices_sit_above_effects_above_music(self):
        typical = {group: median([rms for _, rms in levels]) for group, levels in self.levels.items()}
        self.assertGreater(typical["voices"], typical["effects"] + GROUP_MARGIN_DB, typical)
        self.assertGreater(typical["effects"], typical["music"] + GROUP_MARGIN_DB, typical)

    def test_every_voice_key_has_its_recording(self):
        self.assertEqual(voice_faults(REPO / "art" / "voices" / "lines.tsv", RESOURCES), [])

    def test_every_music_cue_is_baked(self):
        places = ["Bed", "Bath", "Kite", "Toys", "Baking", "Garden", "Parcel", "Toffer", "Environment"]
        wanted = [f"{p}_{i}" for p in places for i in (1, 2)] + ["Default"]
        missing = [w for w in wanted if not (RESOURCES / "Music" / f"{w}.ogg").exists()]
        self.assertEqual(missing, [])


class SecondLocaleFixture(unittest.TestCase):
    """The small two-locale voice set that the localisation tests load."""

    def test_fixture_keys_have_recordings_in_each_locale_they_list(self):
        source = FIXTURE / "source"
        self.assertEqual(voice_faults(source / "lines.tsv", FIXTURE, "en"), [])
        german = [key for key, _ in read_table(source / "lines.de.tsv")]
        self.assertTrue(german)
        for key in german:
            self.assertTrue((FIXTURE / "VoiceOvers" / "de" / f"{key}.opus").exists(), key)
        root = ET.parse(FIXTURE / "Data" / "VoiceOvers.xml").getroot()
        for item in root.iter("Item"):
            locales = {loc.get("Key") for loc in item.iter("Locale")}
            expected = {"en", "de"} if item.findtext("Key") in german else {"en"}
            self.assertEqual(locales, expected, item.findtext("Key"))

    def test_fixture_sounds_are_neither_silent_nor_clipped(self):
        found = [f for path in sorted(FIXTURE.rglob("*.opus")) for f in faults(path)]
        self.assertEqual(found, [])


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)
