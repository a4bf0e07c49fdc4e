"""Bake stage for the music: each tune in art/music/*.abc becomes a seamless loop
resources/Music/<name>.ogg, which the game configuration names as "Music/<name>".

A tune is written in ABC with its melody, chord symbols and the MIDI directives that pick gentle
instruments for the harmony and the bass. abc2midi makes MIDI, fluidsynth plays it with the
General MIDI soundfont, and the loop is cut at the tune's exact length in bars: the sound that
rings on after the last bar (up to TAIL seconds) is laid over the start, so the end runs into the
beginning without a seam or a gap.

A tune whose name ends in "_Intro" is played once before a loop instead (the dream's music
starts so): it is cut at its exact length too, and its ring-out fades within INTRO_FADE seconds
before the cut, so that the loop can follow it the moment it ends.
"""

from __future__ import annotations

import re
import struct
import tempfile
from pathlib import Path

from . import sound_kit as kit
from .core import BakeError, Source

PACKAGES = ["abcmidi", "fluidsynth", "fluid-soundfont-gm", "vorbis-tools", "python3-numpy", "sox"]

GM_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
TAIL = 3.0  # seconds of ring-out laid back over the start of the loop
SHORTEST, LONGEST = 30.0, 60.0  # the span a loop must fall in, seconds
INTRO_SHORTEST, INTRO_LONGEST = 4.0, 30.0  # the span an intro must fall in, seconds
INTRO_SUFFIX = "_Intro"
INTRO_FADE = 0.25  # seconds over which an intro's last sound fades before its cut


def _vlq(data: bytes, at: int) -> tuple[int, int]:
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


class Song:
    """What the bake needs to know of a MIDI file: its timing and where it ends."""

    def __init__(self, data: bytes, what: str):
        if data[:4] != b"MThd":
            raise BakeError(f"{what}: abc2midi wrote no MIDI file")
        _, _, tracks, self.division = struct.unpack(">IHHH", data[4:14])
        if self.division & 0x8000:
            raise BakeError(f"{what}: time-code MIDI timing is not supported")
        self.data = data
        self.tempo = 500_000  # microseconds a quarter, until the file says otherwise
        self.tempos = 0
        self.meter: tuple[int, int] | None = None
        self.end = 0
        at = 14
        for _ in range(tracks):
            if data[at:at + 4] != b"MTrk":
                raise BakeError(f"{what}: malformed MIDI track")
            length = struct.unpack(">I", data[at + 4:at + 8])[0]
            self._scan(data[at + 8:at + 8 + length], what)
            at += 8 + length

    def _scan(self, track: bytes, what: str) -> None:
        at, tick, status = 0, 0, 0
        while at < len(track):
            delta, at = _vlq(track, at)
            tick += delta
            if track[at] & 0x80:
                status = track[at]
                at += 1
            if status == 0xFF:
                kind = track[at]
                length, at = _vlq(track, at + 1)
                body = track[at:at + length]
                if kind == 0x51:
                    self.tempo = int.from_bytes(body, "big")
                    self.tempos += 1
                elif kind == 0x58:
                    self.meter = (body[0], 2 ** body[1])
                at += length
            elif status in (0xF0, 0xF7):
                length, at = _vlq(track, at)
                at += length
            else:
                at += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
            self.end = max(self.end, tick)

    @property
    def bar_ticks(self) -> int:
        if self.meter is None:
            raise BakeError("tune has no metre")
        beats, unit = self.meter
        return self.division * 4 * beats // unit

    def seconds(self, ticks: int) -> float:
        return ticks * self.tempo / 1e6 / self.division

    def with_tail(self, extra_ticks: int) -> bytes:
        """The same file with one more track that ends later, so the player runs on and lets the
        last notes and the reverb ring out."""
        track = kit.vlq(extra_ticks) + b"\xff\x2f\x00"
        head = bytearray(self.data[:14])
        head[10:12] = struct.pack(">H", struct.unpack(">H", self.data[10:12])[0] + 1)
        return bytes(head) + self.data[14:] + b"MTrk" + struct.pack(">I", len(track)) + track


def render_tune(abc: Path) -> tuple:
    """Plays a tune and folds its tail over its start: (stereo samples, loop seconds)."""
    what = f"music {abc.stem}"
    with tempfile.TemporaryDirectory() as tmp:
        mid = Path(tmp) / "tune.mid"
        kit.run(["abc2midi", str(abc), "-o", str(mid)], what)
        if not mid.exists():
            raise BakeError(f"{what}: abc2midi wrote nothing (is there an X: field?)")
        song = Song(mid.read_bytes(), what)
    if song.tempos != 1:
        raise BakeError(f"{what}: a loop needs one steady tempo, found {song.tempos} tempo marks")
    bars = song.end / song.bar_ticks
    # abc2midi ends the file at the end of the last bar; a part bar would break the loop.
    loop_ticks = round(bars) * song.bar_ticks
    if abs(song.end - loop_ticks) > song.division // 8:
        raise BakeError(f"{what}: tune ends {song.end} ticks in, not on a bar line ({bars:.2f} bars)")
    length = song.seconds(loop_ticks)
    intro = abc.stem.endswith(INTRO_SUFFIX)
    shortest, longest = (INTRO_SHORTEST, INTRO_LONGEST) if intro else (SHORTEST, LONGEST)
    if not shortest <= length <= longest:
        kind = "intro" if intro else "loop"
        raise BakeError(f"{what}: {kind} lasts {length:.1f} s, outside {shortest:g} to {longest:g} s")
    extra = int((TAIL + 0.5) / song.seconds(1))
    x = kit.render_midi(song.with_tail(loop_ticks + extra), GM_FONT, length + TAIL, what=what, gain=0.5)
    n = kit.seconds(length)
    if intro:
        once = x[:n].copy()
        fade = kit.seconds(INTRO_FADE)
        once[-fade:] *= kit.np.linspace(1.0, 0.0, fade)[:, None] if once.ndim == 2 else kit.np.linspace(1.0, 0.0, fade)
        return once, length
    looped = x[:n].copy()
    tail = x[n:n + kit.seconds(TAIL)]
    looped[: len(tail)] += tail
    return looped, length


def sources(repo: Path) -> list[Source]:
    here = [Path(__file__).resolve(), Path(kit.__file__).resolve()]
    return [Source(name=f"Music/{abc.stem}", inputs=[abc] + here,
                   outputs=[repo / "resources" / "Music" / f"{abc.stem}.ogg"])
            for abc in sorted((repo / "art" / "music").glob("*.abc"))]


def bake_named(name: str, repo: Path) -> None:
    bake(next(s for s in sources(repo) if s.name == name), repo)


def bake(source: Source, repo: Path) -> None:
    if kit.bake_elsewhere("music", source, repo):
        return
    abc = Path(source.inputs[0])
    if not re.match(r"^[A-Za-z][A-Za-z0-9_]*$", abc.stem):
        raise BakeError(f"{source.name}: a tune's file name may hold only letters, digits and _")
    x, _ = render_tune(abc)
    if kit.peak(x) == 0:
        raise BakeError(f"{source.name}: the tune is silent")
    try:
        x = kit.level(x, kit.RATE, kit.MUSIC_LUFS)
    except BakeError as e:
        raise BakeError(f"{source.name}: {e}") from None
    kit.encode_ogg(x, kit.RATE, source.outputs[0], kit.MUSIC_QUALITY)
