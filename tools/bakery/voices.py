"""Bake stage for the voices: every line of the narrator, Nuppi, Mum and Dad, and the voice-over
list that names them.

art/voices/lines.tsv holds one line a row (key, speaker, the seconds the game gives it, words).
The stage speaks each line, levels it, writes VoiceOvers/<locale>/<key>.opus and writes
Data/VoiceOvers.xml, which maps every key to its speaker and its recording per locale. The table
is English; a table beside it named lines.<locale>.tsv adds that locale's recordings for the keys
it lists, and every other key falls back to English in the game.

Words in brackets, such as (giggle), are sounds made by the vocal recipes of sound_kit.py in the
speaker's voice; they are never handed to the speech synthesiser.

From tools/, `python3 -m bakery.voices --listen` has a recogniser transcribe each line in the
unshifted voice and print those it mishears (a hint of lines worth rewording), and
`python3 -m bakery.voices --fixture` bakes the two-locale voice fixture of the tests.
"""

from __future__ import annotations

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import quoteattr, escape

from . import sound_kit as kit
from .core import BakeError, Source, write_if_changed

PACKAGES = ["festival", "festvox-us-slt-hts", "htsengine", "opus-tools", "python3-numpy", "sox"]

HTS_VOICE = Path("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice")
FESTIVAL_VOICE = "voice_cmu_us_slt_arctic_hts"
BASE_LOCALE = "en"

# Each speaker's settings of the one voice: half-tones of pitch shift and the all-pass constant
# (higher sounds smaller and brighter). Nuppi's constant stays at 0.44 or more: below that she
# stops sounding like a cub. The channel is the game's voice channel for the speaker.
SPEAKERS = {
    "Narrator": {"flags": [], "channel": "Narrator", "vocal": kit.MUM},
    "Nuppi": {"flags": ["-fm", "7", "-a", "0.45"], "channel": "MainCharacter", "vocal": kit.NUPPI},
    "Mum": {"flags": ["-fm", "3", "-a", "0.47"], "channel": "SecondaryCharacter", "vocal": kit.MUM},
    "Dad": {"flags": ["-fm", "-8", "-a", "0.52"], "channel": "SecondaryCharacter", "vocal": kit.DAD},
}
KEY_PATTERN = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
SOUND_PATTERN = re.compile(r"^\((\w+)\)$")
# Silence kept before and after the words, so a line neither starts abruptly nor trails.
LEAD_IN = 0.04
TAIL = 0.12


class Line:
    def __init__(self, key: str, speaker: str, seconds: float, words: str, row: int):
        self.key, self.speaker, self.seconds, self.words, self.row = key, speaker, seconds, words, row

    @property
    def sound(self) -> str | None:
        match = SOUND_PATTERN.match(self.words)
        return match.group(1) if match else None


def read_table(path: Path) -> list[Line]:
    """Reads a voice table, refusing anything the bake could not make a file for."""
    lines: list[Line] = []
    seen: dict[str, int] = {}
    header_seen = False
    for row, text in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not text.strip() or text.startswith("#"):
            continue
        cells = text.split("\t")
        if not header_seen:
            if cells != ["key", "speaker", "seconds", "words"]:
                raise BakeError(f"{path}:{row}: expected the header key, speaker, seconds, words")
            header_seen = True
            continue
        if len(cells) != 4:
            raise BakeError(f"{path}:{row}: expected 4 tab-separated cells, found {len(cells)}")
        key, speaker, limit, words = (c.strip() for c in cells)
        if not KEY_PATTERN.match(key):
            raise BakeError(f"{path}:{row}: key {key!r} may hold only letters, digits and _")
        if key in seen:
            raise BakeError(f"{path}:{row}: key {key} is already on row {seen[key]}")
        if speaker not in SPEAKERS:
            raise BakeError(f"{path}:{row}: {key}: unknown speaker {speaker!r} (one of {', '.join(SPEAKERS)})")
        try:
            seconds = float(limit)
        except ValueError:
            raise BakeError(f"{path}:{row}: {key}: seconds {limit!r} is not a number") from None
        if not words:
            raise BakeError(f"{path}:{row}: {key}: no words")
        line = Line(key, speaker, seconds, words, row)
        if line.sound is not None and line.sound not in kit.VOCAL_SOUNDS:
            raise BakeError(f"{path}:{row}: {key}: unknown sound ({line.sound})")
        if line.sound is None and ("(" in words or ")" in words):
            raise BakeError(f"{path}:{row}: {key}: a sound stands alone, as (giggle)")
        seen[key] = row
        lines.append(line)
    if not header_seen:
        raise BakeError(f"{path}: no header")
    return lines


def locale_tables(folder: Path) -> dict[str, Path]:
    """The base table and every lines.<locale>.tsv beside it, by locale code."""
    tables = {BASE_LOCALE: folder / "lines.tsv"}
    for path in sorted(folder.glob("lines.*.tsv")):
        code = path.name[len("lines."):-len(".tsv")]
        if not re.match(r"^[a-z]{2}(-[A-Z]{2})?$", code):
            raise BakeError(f"{path}: {code!r} is not a locale code")
        tables[code] = path
    return tables


# ---------------------------------------------------------------------------------------------
# The synthesiser. Everything that knows how words become sound is in this one function, so that
# a better synthesiser can replace it without touching the rest of the stage.


def _scheme_string(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def synthesise(texts: list[str], flags: list[list[str]]) -> list[tuple]:
    """Speaks each text with its synthesiser flags; gives (samples, rate) per text, in order."""
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        script = [f"({FESTIVAL_VOICE})"]
        for i, text in enumerate(texts):
            script.append(f"(set! u (Utterance Text {_scheme_string(text)}))")
            script.append("(utt.synth u)")
            script.append(f"(hts_dump_feats u hts_feats_list {_scheme_string(str(work / f'{i}.lab'))})")
        (work / "labels.scm").write_text("\n".join(script) + "\n", encoding="utf-8")
        kit.run(["festival", "-b", str(work / "labels.scm")], "voices: festival")

        def speak(i: int) -> tuple:
            label, wav = work / f"{i}.lab", work / f"{i}.wav"
            if not label.exists() or label.stat().st_size == 0:
                raise BakeError(f"voices: festival wrote no labels for {texts[i]!r}")
            kit.run(["hts_engine", "-m", str(HTS_VOICE), *flags[i], "-ow", str(wav), str(label)],
                    f"voices: hts_engine for {texts[i]!r}")
            return kit.read_wav(wav)

        workers = max(1, min(4, os.cpu_count() or 1))
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            return list(pool.map(speak, range(len(texts))))


# ---------------------------------------------------------------------------------------------


def trim(x, rate: int, threshold_db: float = -50.0):
    np = kit.np
    """Cuts the synthesiser's leading and trailing pause down to a short margin."""
    frame = max(1, int(0.01 * rate))
    frames = len(x) // frame
    if frames == 0:
        return x
    energy = np.sqrt(np.mean(x[: frames * frame].reshape(frames, frame) ** 2, axis=1))
    loud = np.nonzero(energy > energy.max() * 10 ** (threshold_db / 20))[0]
    start = max(0, loud[0] * frame - kit.seconds(LEAD_IN, rate))
    end = min(len(x), (loud[-1] + 1) * frame + kit.seconds(TAIL, rate))
    return kit.fade_edges(x[start:end], rate)


def render_lines(lines: list[Line]) -> dict[str, tuple]:
    """Every line's levelled samples, by key."""
    spoken = [line for line in lines if line.sound is None]
    voiced = synthesise([line.words for line in spoken], [SPEAKERS[line.speaker]["flags"] for line in spoken])
    out: dict[str, tuple] = {}
    for line, (x, rate) in zip(spoken, voiced):
        out[line.key] = (trim(x, rate), rate)
    for line in lines:
        if line.sound is not None:
            maker = kit.VOCAL_SOUNDS[line.sound]
            out[line.key] = (maker(SPEAKERS[line.speaker]["vocal"], kit.rng_for(line.key)), kit.RATE)
    for line in lines:
        x, rate = out[line.key]
        length = len(x) / rate
        if length > line.seconds:
            raise BakeError(f"voices: {line.key} lasts {length:.2f} s, more than its {line.seconds:g} s")
        try:
            out[line.key] = (kit.level(x, rate, kit.VOICE_LUFS), rate)
        except BakeError as e:
            raise BakeError(f"voices: {line.key}: {e}") from None
    return out


def voice_list_xml(lines: list[Line], paths: dict[str, dict[str, str]]) -> str:
    """The voice-over list: each key, its speaker's channel and its recording per locale."""
    out = ["<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<VoiceOvers>"]
    for line in lines:
        out.append("  <Item>")
        out.append(f"    <Key>{escape(line.key)}</Key>")
        out.append(f"    <Source>{SPEAKERS[line.speaker]['channel']}</Source>")
        for code, path in paths[line.key].items():
            out.append(f"    <Locale Key={quoteattr(code)} Value={quoteattr(path)} />")
        out.append("  </Item>")
    out.append("</VoiceOvers>")
    return "\n".join(out) + "\n"


def bake_voices(table_folder: Path, out_root: Path) -> None:
    """Bakes the tables of one folder into a resource root: recordings and the voice-over list."""
    tables = locale_tables(table_folder)
    base = read_table(tables[BASE_LOCALE])
    base_keys = {line.key: line for line in base}
    paths: dict[str, dict[str, str]] = {line.key: {} for line in base}
    for code, table in tables.items():
        lines = base if code == BASE_LOCALE else read_table(table)
        for line in lines:
            if line.key not in base_keys:
                raise BakeError(f"{table}:{line.row}: {line.key} is not in the English table")
            if line.speaker != base_keys[line.key].speaker:
                raise BakeError(f"{table}:{line.row}: {line.key} is said by {base_keys[line.key].speaker} in English")
        folder = out_root / "VoiceOvers" / code
        folder.mkdir(parents=True, exist_ok=True)
        rendered = render_lines(lines)
        wanted = {f"{line.key}.opus" for line in lines}
        for stale in folder.glob("*.opus"):
            if stale.name not in wanted:
                stale.unlink()
        for line in lines:
            x, rate = rendered[line.key]
            kit.encode_opus(x, rate, folder / f"{line.key}.opus")
            paths[line.key][code] = f"VoiceOvers/{code}/{line.key}"
    xml = out_root / "Data" / "VoiceOvers.xml"
    write_if_changed(xml, voice_list_xml(base, paths).encode("utf-8"))


# The game's voices. The two-locale fixture of the tests is baked the same way, by hand (it lies
# outside resources/): python3 -m bakery.voices --fixture, from tools/.
GROUPS = {"VoiceOvers": ("art/voices", "resources")}
FIXTURE = ("tests/data/voices/source", "tests/data/voices")


def _outputs(repo: Path, tables: Path, root: Path) -> list[Path]:
    outputs = [root / "Data" / "VoiceOvers.xml"]
    for code, table in locale_tables(tables).items():
        for line in read_table(table):
            outputs.append(root / "VoiceOvers" / code / f"{line.key}.opus")
    return outputs


def sources(repo: Path) -> list[Source]:
    found = []
    for name, (tables, root) in GROUPS.items():
        folder = repo / tables
        if not (folder / "lines.tsv").exists():
            continue
        inputs = sorted(locale_tables(folder).values()) + [Path(__file__).resolve(), Path(kit.__file__).resolve()]
        found.append(Source(name=name, inputs=inputs, outputs=_outputs(repo, folder, repo / root)))
    return found


def bake_named(name: str, repo: Path) -> None:
    bake(next(s for s in sources(repo) if s.name == name), repo)


def bake(source: Source, repo: Path) -> None:
    if kit.bake_elsewhere("voices", source, repo):
        return
    tables, root = GROUPS[source.name]
    try:
        bake_voices(repo / tables, repo / root)
    except BakeError as e:
        raise BakeError(f"{source.name}: {e}") from None


# ---------------------------------------------------------------------------------------------


def listen(repo: Path) -> int:
    """Transcribes every spoken line in the unshifted voice and prints the ones misheard."""
    lines = [line for line in read_table(repo / "art/voices/lines.tsv") if line.sound is None]
    voiced = synthesise([line.words for line in lines], [[] for _ in lines])
    misheard = 0
    words_total = words_missed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for line, (x, rate) in zip(lines, voiced):
            wav = Path(tmp) / f"{line.key}.wav"
            kit.write_wav(wav, kit.resample(trim(x, rate), rate, 16000), 16000)
            heard = subprocess.run(["pocketsphinx_continuous", "-infile", str(wav), "-logfn", "/dev/null"],
                                   capture_output=True, text=True).stdout.strip().lower()
            said = re.findall(r"[a-z']+", line.words.lower())
            got = re.findall(r"[a-z']+", heard)
            missed = sum(1 for w in said if w not in got)
            words_total += len(said)
            words_missed += missed
            if missed:
                misheard += 1
                print(f"{line.key}: said {' '.join(said)!r}, heard {heard!r}")
    print(f"{misheard} of {len(lines)} lines misheard; {words_missed} of {words_total} words missed")
    return 0


if __name__ == "__main__":
    repo = Path(__file__).resolve().parents[2]
    if sys.argv[1:] == ["--listen"]:
        sys.exit(listen(repo))
    if sys.argv[1:] == ["--fixture"]:
        bake_voices(repo / FIXTURE[0], repo / FIXTURE[1])
        sys.exit(0)
    print("usage (from tools/): python3 -m bakery.voices --listen | --fixture", file=sys.stderr)
    sys.exit(2)
