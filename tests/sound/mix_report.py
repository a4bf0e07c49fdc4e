#!/usr/bin/env python3
"""What a recorded play sounds like, measured: the play driver's recordings of one script (the
whole mix, and stems made by muting the other kinds of sound) and its log, whose audio trace
says what played when.

    mix_report.py LOG MIX.wav [--music M.wav] [--voices V.wav] [--effects E.wav] [--check] [--whole NAME]...

Reports every clipped sample (at or beyond full scale) with its time and the sounds playing
then; with the stems, every voice line's loudness against the music under it, and which stem
peaks where it clips; from the trace alone, every line stopped before its end (and by what) and
every two lines that overlap. With --check it exits 1 when the mix clips anywhere, so a test can
hold a play free of clipping; with --whole NAME it exits 1 unless the sounds so named were heard
whole.
"""
from __future__ import annotations

import argparse
import math
import re
import sys
from dataclasses import dataclass
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from bakery.sound_kit import loudness, read_wav  # noqa: E402

# Speech should stand this far above the music in the same second.
WANTED_GAP_DB = 10.0
# A 16-bit sample this far out is at full scale: the mix went past it.
FULL_SCALE = 32767 / 32768
# Samples that clip within this long of each other are one moment.
CLIP_GAP = 0.05
# A line that stops this short of its end is cut off.
CUT_MARGIN = 0.05
# Lines cut off sooner than this are too short to measure against the music.
SHORTEST = 0.3

TRACE = re.compile(
    r"Sound (?P<t>[\d.]+) (?P<kind>start|end) (?P<path>\S+)(?: on (?P<owner>.+?))?"
    r"(?: (?:gain (?P<gain>[-\d.]+) dB|gain 0|muted)(?P<loop> loop)?(?: stereo)?"
    r"| after (?P<played>[\d.]+) of (?P<length>[\d.]+) s(?:: (?P<why>.+))?)$"
)


@dataclass
class Play:
    path: str
    owner: str
    start: float
    gain_db: float | None
    loop: bool
    end: float | None = None
    played: float | None = None
    length: float | None = None
    why: str = ""

    @property
    def voice(self) -> bool:
        return self.path.startswith("VoiceOvers/")

    @property
    def name(self) -> str:
        return self.path.rsplit("/", 1)[-1]

    def cut(self) -> bool:
        return (
            self.why != ""
            and self.played is not None
            and self.length is not None
            and self.played < self.length - CUT_MARGIN
            and not self.loop
        )


def read_trace(log: Path) -> tuple[list[Play], list[tuple[float, str]]]:
    """The plays of the trace, and every other log line with the audio time it came at."""
    plays: list[Play] = []
    open_plays: dict[tuple[str, str], list[Play]] = {}
    others: list[tuple[float, str]] = []
    now = 0.0
    for line in log.read_text(errors="replace").splitlines():
        i = line.find("Sound ")
        m = TRACE.search(line[i:]) if i >= 0 else None
        if not m:
            others.append((now, line))
            continue
        now = float(m["t"])
        key = (m["path"], m["owner"] or "")
        if m["kind"] == "start":
            p = Play(m["path"], m["owner"] or "", now, float(m["gain"]) if m["gain"] else None,
                     bool(m["loop"]))
            plays.append(p)
            open_plays.setdefault(key, []).append(p)
        else:
            waiting = open_plays.get(key)
            if waiting:
                p = waiting.pop(0)
                p.end, p.played, p.length, p.why = (now, float(m["played"]), float(m["length"]),
                                                    m["why"] or "")
    return plays, others


def mono_power(x: np.ndarray) -> np.ndarray:
    return x if x.ndim == 1 else x.mean(axis=1)


def span(x: np.ndarray, rate: int, a: float, b: float) -> np.ndarray:
    return x[max(0, int(a * rate)):max(0, int(b * rate))]


def level(x: np.ndarray, rate: int, a: float, b: float) -> float:
    part = span(x, rate, a, b)
    if len(part) == 0 or not np.any(part):
        return -120.0
    return loudness(part, rate)


def clips(x: np.ndarray, rate: int) -> list[tuple[float, float, int]]:
    """Moments where the mix reaches full scale: (first, last, samples)."""
    hit = np.flatnonzero(np.any(np.abs(x) >= FULL_SCALE, axis=1))
    moments: list[list] = []
    for i in hit:
        t = i / rate
        if moments and t - moments[-1][1] <= CLIP_GAP:
            moments[-1][1] = t
            moments[-1][2] += 1
        else:
            moments.append([t, t, 1])
    return [tuple(m) for m in moments]


def sounding(plays: list[Play], t: float) -> list[Play]:
    return [p for p in plays if p.start <= t and (p.end is None or p.end >= t)]


def before(others: list[tuple[float, str]], t: float) -> str:
    """The last game log line at or before t (what happened as a sound was cut)."""
    last = ""
    for at, line in others:
        if at > t + 1e-6:
            break
        if "Sound " not in line and line.strip():
            last = line.strip()
    return last[-110:]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("log", type=Path)
    ap.add_argument("mix", type=Path)
    ap.add_argument("--music", type=Path)
    ap.add_argument("--voices", type=Path)
    ap.add_argument("--effects", type=Path)
    ap.add_argument("--check", action="store_true", help="fail when the mix clips")
    ap.add_argument("--whole", action="append", default=[], metavar="NAME",
                    help="fail unless every sound whose name starts so is heard whole: not cut"
                         " off, and for a line, no other line started over it (repeatable)")
    a = ap.parse_args()

    plays, others = read_trace(a.log)
    mix, rate = read_wav(a.mix)
    stems = {k: read_wav(p)[0] for k, p in (("music", a.music), ("voices", a.voices),
                                           ("effects", a.effects)) if p}
    peak = float(np.max(np.abs(mix))) if len(mix) else 0.0
    print(f"{a.mix.name}: {len(mix) / rate:.1f} s, peak {20 * math.log10(max(peak, 1e-9)):.2f} dBFS,"
          f" {len(plays)} sounds started")

    moments = clips(mix, rate)
    total = sum(m[2] for m in moments)
    print(f"\nclipped samples: {total} in {len(moments)} moments")
    for first, last, n in moments:
        names = ", ".join(sorted({p.name for p in sounding(plays, first)}))
        where = ""
        if stems:
            window = (first - 0.01, last + 0.01)
            where = " stem peaks " + " ".join(
                f"{k} {20 * math.log10(max(float(np.max(np.abs(span(s, rate, *window)), initial=0)), 1e-9)):.1f}"
                for k, s in stems.items())
        print(f"  {first:8.3f}-{last:.3f} s  {n:4d}  [{names}]{where}")

    voices = [p for p in plays if p.voice]
    if "voices" in stems and "music" in stems:
        print(f"\nvoice lines against the music under them (want +{WANTED_GAP_DB:.0f} dB):")
        gaps = []
        for p in voices:
            end = p.end if p.end is not None else p.start + (p.length or 1)
            v = level(stems["voices"], rate, p.start, end)
            mid = (p.start + end) / 2
            m = level(stems["music"], rate, min(p.start, mid - 0.5), max(end, mid + 0.5))
            if m <= -70 or v <= -70 or (p.played is not None and p.played < SHORTEST):
                continue
            gaps.append(v - m)
            flag = "  LOW" if v - m < WANTED_GAP_DB else ""
            print(f"  {p.start:8.2f} s  {p.name:42s} voice {v:6.1f}  music {m:6.1f}  "
                  f"{v - m:+5.1f} dB{flag}")
        if gaps:
            g = np.array(gaps)
            print(f"  {len(g)} lines over music: gap min {g.min():+.1f} / median "
                  f"{np.median(g):+.1f} dB; {int(np.sum(g < WANTED_GAP_DB))} under "
                  f"+{WANTED_GAP_DB:.0f} dB")

    print("\nvoice lines cut off:")
    for p in voices:
        if p.cut():
            by = [q.name for q in plays if q is not p and q.owner == p.owner
                  and abs(q.start - p.end) < 0.01]
            cause = f"replaced by {by[0]}" if by else f"{p.why}; last: {before(others, p.end)}"
            print(f"  {p.end:8.2f} s  {p.name} after {p.played:.2f} of {p.length:.2f} s ({cause})")

    print("\nvoice lines overlapping:")
    for i, p in enumerate(voices):
        for q in voices[i + 1:]:
            p_end = p.end if p.end is not None else math.inf
            if q.start < p_end - 0.02 and q.start >= p.start:
                print(f"  {q.start:8.2f} s  {q.name} ({q.owner}) over {p.name} ({p.owner})")

    broken = whole_faults(plays, a.whole)
    for fault in broken:
        print(f"FAIL: {fault}", file=sys.stderr)
    if a.check and total:
        print(f"\nFAIL: the mix clips {total} samples", file=sys.stderr)
        return 1
    return 1 if broken else 0


def whole_faults(plays: list[Play], names: list[str]) -> list[str]:
    """Why the sounds named by these prefixes were not heard whole (none is a fault too)."""
    faults = []
    for prefix in names:
        wanted = [p for p in plays if p.name.startswith(prefix)]
        if not wanted:
            faults.append(f"{prefix} never played")
        for p in wanted:
            if p.cut():
                faults.append(f"{p.name} cut off after {p.played:.2f} of {p.length:.2f} s ({p.why})")
            if not p.voice:
                continue
            end = p.end if p.end is not None else math.inf
            for q in plays:
                if q is not p and q.voice and p.start <= q.start < end - 0.02:
                    faults.append(f"{q.name} starts over {p.name} at {q.start:.2f} s")
    return faults


if __name__ == "__main__":
    sys.exit(main())
