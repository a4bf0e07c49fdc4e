"""The sound kit the effects, music and voice stages share: reading and writing audio, integrated
loudness, the look-ahead limiter, Ogg encoding, filters, envelopes, noise, resonators, the additive
voice of the vocal sounds, General Sound programs played through fluidsynth, and the pieces that
effects of several families are built from.

All three groups are measured and levelled here the same way. The effect recipes themselves live
in art/sounds/, one module per family, and import only this kit, so that a new or retuned recipe
stales its own family's sounds and nothing else. A change here stales every sound.
"""

from __future__ import annotations

import hashlib
import math
import struct
import subprocess
import tempfile
import wave
import zlib
from pathlib import Path

try:
    import numpy as np
except ModuleNotFoundError:  # listing sources needs no numpy; baking runs under the system Python
    np = None

from .core import BakeError, Source, write_if_changed

RATE = 44100
GS_FONT = Path("/usr/share/sounds/sf2/FluidR3_GS.sf2")

# Loudness targets per group (LUFS, integrated and gated): voices sit above effects, effects
# above music, so a line is never lost under a tune and a tap always answers over the music.
VOICE_LUFS = -16.0
EFFECT_LUFS = -19.0
AMBIENCE_LUFS = -25.0
MUSIC_LUFS = -27.0
# Highest sample allowed before encoding; lossy coding overshoots a little, so keep room below 0 dBFS.
PEAK_CEILING_DB = -1.5
# Ogg Vorbis quality: effects are short and mono; music is stereo and long, so a lower setting.
EFFECT_QUALITY = 3
MUSIC_QUALITY = 1


# ---------------------------------------------------------------------------------------------
# Reading, writing, measuring


def db(x: float) -> float:
    return 20.0 * math.log10(max(x, 1e-12))


def write_wav(path: Path, x: np.ndarray, rate: int = RATE) -> None:
    """Writes mono (n,) or stereo (n, 2) float samples in -1..1 as 16-bit PCM."""
    data = np.clip(np.round(np.asarray(x) * 32767.0), -32767, 32767).astype("<i2")
    channels = 1 if data.ndim == 1 else data.shape[1]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_wav(path: Path) -> tuple[np.ndarray, int]:
    """Reads 16-bit PCM into float samples: (n,) for mono, (n, channels) otherwise."""
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2:
            raise BakeError(f"{path}: expected 16-bit samples")
        rate, channels = w.getframerate(), w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return (data if channels == 1 else data.reshape(-1, channels)), rate


def read_float_raw(path: Path, channels: int) -> np.ndarray:
    data = np.fromfile(path, dtype="<f4").astype(np.float64)
    return data if channels == 1 else data.reshape(-1, channels)


def decode(path: Path) -> tuple[np.ndarray, int]:
    """Decodes an .ogg (Vorbis) or .opus file to float samples."""
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "d.wav"
        if path.suffix == ".opus":
            cmd = ["opusdec", "--quiet", "--rate", "48000", "--force-wav", str(path), str(out)]
        else:
            cmd = ["sox", str(path), "-b", "16", str(out)]
        run(cmd, path.name)
        return read_wav(out)


def _k_weighting(freqs: np.ndarray, rate: int) -> np.ndarray:
    """Magnitude response of the loudness weighting (high shelf then high-pass), at any rate."""
    # Pre-filter shelf and the revised low-frequency high-pass, from their analogue prototypes.
    def biquad(b, a, f):
        z = np.exp(-2j * np.pi * f / rate)
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    f0, g, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (g / 20)
    vb = vh**0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    hp_b = [1, -2, 1]
    hp_a = [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return np.abs(biquad(shelf_b, shelf_a, freqs) * biquad(hp_b, hp_a, freqs))


def loudness(x: np.ndarray, rate: int) -> float:
    """Integrated loudness in LUFS: K-weighted, 400 ms blocks with 75% overlap, absolute gate at
    -70 LUFS and relative gate 10 LU below. A sound shorter than a block counts as one block."""
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    block = int(0.4 * rate)
    if len(x) < block:
        x = np.concatenate([x, np.zeros((block - len(x), x.shape[1]))])
    n = len(x)
    # The weighting is applied in the frequency domain; only the power per block matters here.
    spectrum = np.fft.rfft(x, axis=0)
    spectrum *= _k_weighting(np.fft.rfftfreq(n, 1.0 / rate), rate)[:, None]
    y = np.fft.irfft(spectrum, n=n, axis=0)
    power = np.sum(y * y, axis=1)
    cumulative = np.concatenate([[0.0], np.cumsum(power)])
    hop = block // 4
    starts = np.arange(0, n - block + 1, hop)
    blocks = (cumulative[starts + block] - cumulative[starts]) / block
    with np.errstate(divide="ignore"):
        lk = -0.691 + 10 * np.log10(np.maximum(blocks, 1e-20))
    kept = blocks[lk > -70]
    if len(kept) == 0:
        return -120.0
    relative = -0.691 + 10 * math.log10(np.mean(kept)) - 10
    kept = blocks[(lk > -70) & (lk > relative)]
    return -0.691 + 10 * math.log10(np.mean(kept))


def peak(x: np.ndarray) -> float:
    return float(np.max(np.abs(x))) if len(x) else 0.0


def _running_min(x: np.ndarray, width: int) -> np.ndarray:
    """Minimum over a centred window, by doubling the span (log steps, all vectorised)."""
    out = x.copy()
    span = 1
    while span < width:
        step = min(span, width - span)
        shifted = np.concatenate([out[step:], np.full(step, out[-1])])
        out = np.minimum(out, shifted)
        span += step
    half = width // 2
    return np.concatenate([np.full(half, out[0]), out[: len(out) - half]])


def limit(x: np.ndarray, rate: int, ceiling_db: float = PEAK_CEILING_DB) -> np.ndarray:
    """Keeps every sample under the ceiling with a smooth look-ahead gain (5 ms), so a loud
    consonant or a hit is tamed without clipping or an audible pump."""
    ceiling = 10 ** (ceiling_db / 20)
    level = np.abs(x) if x.ndim == 1 else np.max(np.abs(x), axis=1)
    if level.max() <= ceiling:
        return x
    gain = np.minimum(1.0, ceiling / np.maximum(level, 1e-9))
    width = max(3, int(0.005 * rate))
    gain = _running_min(gain, 2 * width)
    kernel = np.hanning(width)
    gain = np.convolve(gain, kernel / kernel.sum(), mode="same")
    y = x * (gain if x.ndim == 1 else gain[:, None])
    # The smoothing can leave a hair above the ceiling at a sharp edge: scale the rest away.
    top = peak(y)
    return y * (ceiling / top) if top > ceiling else y


def level(x: np.ndarray, rate: int, target_lufs: float) -> np.ndarray:
    """Scales to the loudness target, then limits peaks under the ceiling."""
    current = loudness(x, rate)
    if current <= -100:
        raise BakeError("sound is silent")
    y = x * 10 ** ((target_lufs - current) / 20)
    return limit(y, rate)


# ---------------------------------------------------------------------------------------------
# Tools and encoding


def run(cmd: list[str], what: str, **kwargs) -> subprocess.CompletedProcess:
    try:
        return subprocess.run(cmd, check=True, capture_output=True, **kwargs)
    except FileNotFoundError as e:
        raise BakeError(f"{what}: {cmd[0]} is not installed") from e
    except subprocess.CalledProcessError as e:
        message = (e.stderr or b"").decode(errors="replace").strip().splitlines()[-3:]
        raise BakeError(f"{what}: {cmd[0]} failed: {' '.join(message)}") from e


def serial_for(name: str) -> int:
    """A fixed Ogg stream serial per output, so that an unchanged source bakes the same bytes."""
    return zlib.crc32(name.encode()) & 0x7FFFFFFF


def encode_ogg(x: np.ndarray, rate: int, out: Path, quality: int) -> None:
    """Writes Ogg Vorbis; an unchanged file is left untouched."""
    with tempfile.TemporaryDirectory() as tmp:
        wav, ogg = Path(tmp) / "in.wav", Path(tmp) / "out.ogg"
        write_wav(wav, x, rate)
        run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial_for(out.name)),
             "-o", str(ogg), str(wav)], out.name)
        write_if_changed(out, ogg.read_bytes())


def encode_opus(x: np.ndarray, rate: int, out: Path, kbits: int = 24) -> None:
    """Writes Ogg Opus; an unchanged file is left untouched."""
    with tempfile.TemporaryDirectory() as tmp:
        wav, opus = Path(tmp) / "in.wav", Path(tmp) / "out.opus"
        write_wav(wav, x, rate)
        run(["opusenc", "--quiet", "--bitrate", str(kbits), "--serial", str(serial_for(out.name)),
             "--padding", "0", str(wav), str(opus)], out.name)
        write_if_changed(out, opus.read_bytes())


# The Python that Debian's numpy serves. tools/bake may run under another one (a version
# manager's), which lists sources fine but cannot bake sound.
SYSTEM_PYTHON = "/usr/bin/python3"


def bake_elsewhere(stage: str, source: Source, repo: Path) -> bool:
    """Bakes `source` in the system Python when this one has no numpy; True when it did."""
    if np is not None:
        return False
    script = ("import sys, pathlib; sys.path.insert(0, sys.argv[1]); import importlib; "
              "importlib.import_module('bakery.' + sys.argv[2]).bake_named(sys.argv[3], pathlib.Path(sys.argv[4]))")
    try:
        done = subprocess.run([SYSTEM_PYTHON, "-B", "-c", script, str(repo / "tools"), stage, source.name, str(repo)],
                              capture_output=True, text=True)
    except FileNotFoundError as e:
        raise BakeError(f"{source.name}: {SYSTEM_PYTHON} is not installed") from e
    if done.returncode != 0:
        lines = (done.stderr or done.stdout).strip().splitlines()
        message = next((l for l in reversed(lines) if "BakeError" in l), lines[-1] if lines else "failed")
        raise BakeError(message.split("BakeError: ", 1)[-1])
    return True


def resample(x: np.ndarray, rate: int, new_rate: int) -> np.ndarray:
    if rate == new_rate:
        return x
    with tempfile.TemporaryDirectory() as tmp:
        a, b = Path(tmp) / "a.wav", Path(tmp) / "b.wav"
        write_wav(a, x, rate)
        run(["sox", str(a), "-r", str(new_rate), str(b)], "resample")
        return read_wav(b)[0]


# ---------------------------------------------------------------------------------------------
# Small synthesis kit


def rng_for(name: str) -> np.random.Generator:
    """A generator seeded from the sound's name: the same recipe always gives the same sound."""
    return np.random.default_rng(int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "little"))


def seconds(t: float, rate: int = RATE) -> int:
    return int(round(t * rate))


def envelope(n: int, attack: float, release: float, rate: int = RATE, curve: float = 1.0) -> np.ndarray:
    t = np.arange(n) / rate
    total = n / rate
    up = np.clip(t / max(attack, 1e-4), 0, 1)
    down = np.clip((total - t) / max(release, 1e-4), 0, 1)
    return (up * down) ** curve


def decay(n: int, time: float, rate: int = RATE) -> np.ndarray:
    """Exponential decay falling by 60 dB over `time` seconds."""
    return np.exp(-6.9 * np.arange(n) / (rate * time))


def shape_noise(noise: np.ndarray, gain_at, rate: int = RATE) -> np.ndarray:
    """Colours noise by a frequency response given as a function of frequency in Hz."""
    spectrum = np.fft.rfft(noise)
    spectrum *= gain_at(np.fft.rfftfreq(len(noise), 1.0 / rate))
    return np.fft.irfft(spectrum, n=len(noise))


def band(centre: float, width: float):
    return lambda f: 1.0 / (1.0 + ((f - centre) / width) ** 2)


def lowpass(cutoff: float, order: int = 2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass(cutoff: float, order: int = 2):
    return lambda f: 1.0 / np.sqrt(1.0 + (np.maximum(f, 1e-3) / cutoff) ** (-2 * order))


def mode_bank(n: int, freqs, decays, amps, rate: int = RATE, phases=None) -> np.ndarray:
    """A struck body: a sum of damped partials (wood, glass, metal)."""
    t = np.arange(n) / rate
    out = np.zeros(n)
    for i, (f, d, a) in enumerate(zip(freqs, decays, amps)):
        p = 0.0 if phases is None else phases[i]
        out += a * np.sin(2 * np.pi * f * t + p) * np.exp(-6.9 * t / d)
    return out


def place(out: np.ndarray, sound: np.ndarray, at: float, gain: float = 1.0, rate: int = RATE) -> None:
    start = seconds(at, rate)
    end = min(len(out), start + len(sound))
    if end > start:
        out[start:end] += gain * sound[: end - start]


def fade_edges(x: np.ndarray, rate: int = RATE, time: float = 0.004) -> np.ndarray:
    """Short fades at both ends so that no sound starts or stops with a click."""
    n = min(len(x) // 2, seconds(time, rate))
    if n == 0:
        return x
    ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n))
    y = x.copy()
    y[:n] *= ramp if y.ndim == 1 else ramp[:, None]
    y[-n:] *= ramp[::-1] if y.ndim == 1 else ramp[::-1, None]
    return y


def loop_crossfade(x: np.ndarray, overlap: float, rate: int = RATE) -> np.ndarray:
    """Makes a seamless loop: the last `overlap` seconds fade into the start."""
    n = seconds(overlap, rate)
    body, tail = x[:-n].copy(), x[-n:]
    ramp = np.linspace(0, 1, n)
    body[:n] = body[:n] * ramp + tail * (1 - ramp)
    return body


# ---------------------------------------------------------------------------------------------
# Vocal sounds: giggles, yawns, grunts, hums and sighs are sung by an additive voice (harmonics
# weighted by a moving formant envelope) rather than spelt out for the speech synthesiser.

VOWELS = {  # formant frequencies (Hz) of a child's vowels
    "i": (370, 2900, 3700),
    "e": (560, 2500, 3500),
    "a": (1000, 1550, 3300),
    "o": (640, 1050, 3100),
    "u": (420, 1100, 3000),
    "uh": (700, 1350, 3100),
    "m": (260, 1300, 2600),
}


class Voice:
    """Who is making the sound: pitch scale, formant scale and how breathy."""

    def __init__(self, pitch: float, formant: float, breath: float):
        self.pitch, self.formant, self.breath = pitch, formant, breath


NUPPI = Voice(pitch=1.0, formant=1.0, breath=0.18)
MUM = Voice(pitch=0.62, formant=0.86, breath=0.12)
DAD = Voice(pitch=0.36, formant=0.75, breath=0.10)


def vocal(f0: np.ndarray, amp: np.ndarray, formants: np.ndarray, voice: Voice, rng,
          breath: np.ndarray | None = None, rate: int = RATE) -> np.ndarray:
    """Sings a contour: per-sample pitch (Hz), amplitude and formants (n, 3) in Hz."""
    n = len(f0)
    f0 = f0 * voice.pitch * (1 + 0.004 * np.sin(2 * np.pi * 5.2 * np.arange(n) / rate))
    formants = formants * voice.formant
    widths = np.array([90.0, 130.0, 200.0]) * voice.formant
    weights = np.array([1.0, 0.55, 0.25])
    phase = 2 * np.pi * np.cumsum(f0) / rate
    out = np.zeros(n)
    top = int(6000 / max(f0.min(), 60))
    for k in range(1, top + 1):
        fk = k * f0
        gain = np.zeros(n)
        for j in range(3):
            gain += weights[j] / (1 + ((fk - formants[:, j]) / widths[j]) ** 2)
        gain *= (fk < 7000) / k ** 0.6
        out += gain * np.sin(k * phase)
    air = breath if breath is not None else np.full(n, voice.breath)
    hiss = shape_noise(rng.standard_normal(n), lambda f: band(2200 * voice.formant, 1600)(f) + 0.3 * band(600, 400)(f), rate)
    hiss /= max(peak(hiss), 1e-9)
    out = out / max(peak(out), 1e-9)
    return (out * (1 - 0.5 * air) + hiss * air) * amp


def _contour(points, n: int, rate: int = RATE) -> np.ndarray:
    """Piecewise-linear curve through (time, value) points, sampled per sample."""
    t = np.arange(n) / rate
    times, values = zip(*points)
    return np.interp(t, times, values)


def _vowel_track(points, n: int, rate: int = RATE) -> np.ndarray:
    """Formants moving between vowels: points are (time, vowel name)."""
    t = np.arange(n) / rate
    times = [p[0] for p in points]
    return np.stack([np.interp(t, times, [VOWELS[v][j] for _, v in points]) for j in range(3)], axis=1)


def giggle(voice: Voice, rng, rate: int = RATE) -> np.ndarray:
    syllables = int(rng.integers(4, 7))
    gap = rng.uniform(0.105, 0.14)
    length = 0.1 + syllables * gap + 0.15
    n = seconds(length, rate)
    out = np.zeros(n)
    start_pitch = rng.uniform(480, 560)
    for s in range(syllables):
        dur = gap * rng.uniform(0.6, 0.75)
        m = seconds(dur, rate)
        pitch = start_pitch * (1 - 0.05 * s) * rng.uniform(0.96, 1.04)
        f0 = _contour([(0, pitch * 1.06), (dur * 0.4, pitch * 1.1), (dur, pitch * 0.9)], m, rate)
        amp = envelope(m, 0.012, dur * 0.6, rate) * (1 - 0.08 * s)
        vowel = "i" if rng.random() < 0.6 else "e"
        formants = _vowel_track([(0, vowel), (dur, "e")], m, rate)
        # Each "hee" opens on a breath: the h before the vowel.
        breath = _contour([(0, 0.9), (0.025, 0.2), (dur, 0.35)], m, rate)
        place(out, vocal(f0, amp, formants, voice, rng, breath, rate), 0.05 + s * gap)
    return fade_edges(out, rate)


def yawn(voice: Voice, rng, rate: int = RATE) -> np.ndarray:
    length = rng.uniform(1.6, 2.1)
    n = seconds(length, rate)
    top = rng.uniform(430, 500)
    f0 = _contour([(0, 300), (0.35 * length, top), (0.55 * length, top * 0.9), (length, 230)], n, rate)
    amp = _contour([(0, 0), (0.15 * length, 0.6), (0.45 * length, 1), (0.8 * length, 0.55), (length, 0)], n, rate)
    formants = _vowel_track([(0, "uh"), (0.3 * length, "a"), (0.7 * length, "o"), (length, "m")], n, rate)
    breath = _contour([(0, 0.7), (0.25 * length, 0.3), (0.75 * length, 0.35), (length, 0.9)], n, rate)
    return fade_edges(vocal(f0, amp, formants, voice, rng, breath, rate), rate)


def grunt(voice: Voice, rng, rate: int = RATE) -> np.ndarray:
    length = rng.uniform(0.32, 0.45)
    n = seconds(length, rate)
    base = rng.uniform(250, 290)
    # Effort: a tight rough voice, pitch pushed up then dropping.
    jitter = 1 + 0.03 * shape_noise(rng.standard_normal(n), lowpass(60), rate) / 0.05
    f0 = _contour([(0, base * 0.9), (0.3 * length, base * 1.15), (length, base * 0.8)], n, rate) * jitter
    amp = _contour([(0, 0), (0.04, 1), (0.6 * length, 0.8), (length, 0)], n, rate)
    formants = _vowel_track([(0, "m"), (0.1, "uh"), (length, "uh")], n, rate)
    return fade_edges(vocal(f0, amp, formants, voice, rng, np.full(n, 0.3), rate), rate)


def hum(voice: Voice, rng, rate: int = RATE, notes: int = 6) -> np.ndarray:
    """A closed-mouth little tune on a pentatonic scale."""
    scale = [0, 2, 4, 7, 9, 12]
    base = rng.uniform(330, 370)
    steps = [int(rng.integers(0, len(scale))) for _ in range(notes)]
    steps[-1] = 0
    durs = [rng.choice([0.22, 0.3, 0.44]) for _ in range(notes)]
    durs[-1] = 0.55
    length = sum(durs) + 0.1
    n = seconds(length, rate)
    points, amps, t = [], [], 0.05
    for step, d in zip(steps, durs):
        f = base * 2 ** (scale[step] / 12)
        points += [(t, f), (t + d * 0.85, f)]
        amps += [(t, 0.6), (t + 0.04, 1.0), (t + d * 0.8, 0.8), (t + d, 0.55)]
        t += d
    f0 = _contour([(0, points[0][1])] + points + [(length, points[-1][1])], n, rate)
    amp = _contour([(0, 0)] + amps + [(length, 0)], n, rate)
    formants = _vowel_track([(0, "m"), (length, "m")], n, rate)
    return fade_edges(vocal(f0, amp, formants, voice, rng, np.full(n, 0.06), rate), rate)


def sigh(voice: Voice, rng, rate: int = RATE) -> np.ndarray:
    length = rng.uniform(1.1, 1.4)
    n = seconds(length, rate)
    f0 = _contour([(0, 420), (0.3 * length, 380), (length, 250)], n, rate)
    amp = _contour([(0, 0), (0.1, 0.7), (0.35 * length, 1), (length, 0)], n, rate)
    formants = _vowel_track([(0, "a"), (0.6 * length, "uh"), (length, "uh")], n, rate)
    breath = _contour([(0, 0.8), (0.3 * length, 0.55), (length, 0.95)], n, rate)
    return fade_edges(vocal(f0, amp, formants, voice, rng, breath, rate), rate)


def gasp(voice: Voice, rng, rate: int = RATE) -> np.ndarray:
    length = 0.42
    n = seconds(length, rate)
    f0 = _contour([(0, 500), (length, 640)], n, rate)
    amp = _contour([(0, 0), (0.05, 0.8), (0.25, 1), (length, 0)], n, rate)
    formants = _vowel_track([(0, "a"), (length, "o")], n, rate)
    breath = _contour([(0, 0.95), (0.15, 0.7), (length, 0.8)], n, rate)
    return fade_edges(vocal(f0, amp, formants, voice, rng, breath, rate), rate)


VOCAL_SOUNDS = {"giggle": giggle, "yawn": yawn, "grunt": grunt, "hum": hum, "sigh": sigh, "gasp": gasp}


# ---------------------------------------------------------------------------------------------
# The General Sound effect programs, played through fluidsynth from a small MIDI file.


def vlq(value: int) -> bytes:
    """A MIDI variable-length number."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_file(bank: int, program: int, notes, ticks_per_second: int = 1000) -> bytes:
    """A one-track MIDI file at 60 bpm (one tick a millisecond): notes are (start s, length s,
    key, velocity)."""
    events = []
    for start, length, key, velocity in notes:
        events.append((int(start * ticks_per_second), 1, bytes([0x90, key, velocity])))
        events.append((int((start + length) * ticks_per_second), 0, bytes([0x80, key, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray()
    track += b"\x00\xff\x51\x03" + (1_000_000).to_bytes(3, "big")  # one beat a second
    track += b"\x00" + bytes([0xB0, 0, bank]) + b"\x00" + bytes([0xB0, 32, 0])
    track += b"\x00" + bytes([0xC0, program])
    now = 0
    for tick, _, data in events:
        track += vlq(tick - now) + data
        now = tick
    track += b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks_per_second)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def render_midi(midi: bytes, font: Path, length: float, rate: int = RATE, what: str = "midi",
                gain: float = 0.6, effects: bool = True) -> np.ndarray:
    """Renders MIDI bytes with fluidsynth to stereo float samples of exactly `length` seconds."""
    if not font.exists():
        raise BakeError(f"{what}: soundfont {font} is not installed")
    with tempfile.TemporaryDirectory() as tmp:
        mid, raw = Path(tmp) / "in.mid", Path(tmp) / "out.raw"
        mid.write_bytes(midi)
        flags = ["-R", "1" if effects else "0", "-C", "0"]
        run(["fluidsynth", "-ni", "-q", *flags, "-g", str(gain), "-r", str(rate), "-O", "float",
             "-T", "raw", "-F", str(raw), str(font), str(mid)], what)
        x = read_float_raw(raw, 2)
    n = seconds(length, rate)
    if len(x) < n:
        x = np.concatenate([x, np.zeros((n - len(x), 2))])
    return x[:n]


def gs_sound(bank: int, program: int, notes, length: float, what: str) -> np.ndarray:
    """A General Sound effect program as mono samples."""
    x = render_midi(midi_file(bank, program, notes), GS_FONT, length, what=what, effects=False)
    return x.mean(axis=1)



# ---------------------------------------------------------------------------------------------
# Pieces that sounds of several families are built from: knocks, bells, glass, drops, the tap's
# click and pop, a wooden creak and a bird's call. Each takes the sound's seeded generator.


def wood_knock(rng, pitch: float = 1.0, hardness: float = 1.0) -> np.ndarray:
    n = seconds(0.25)
    freqs = np.array([180, 410, 760, 1250, 2100]) * pitch * rng.uniform(0.95, 1.05, 5)
    body = mode_bank(n, freqs, [0.09, 0.06, 0.04, 0.025, 0.015], [1, 0.7, 0.45, 0.3, 0.15 * hardness])
    click = shape_noise(rng.standard_normal(n), band(2500 * pitch, 1500)) * decay(n, 0.012)
    return body + 0.5 * hardness * click / max(peak(click), 1e-9) * peak(body)


def bell(freq: float, length: float, rng) -> np.ndarray:
    n = seconds(length)
    ratios = np.array([1.0, 2.76, 5.40, 8.93])
    return mode_bank(n, freq * ratios, [length, length * 0.5, length * 0.3, length * 0.2],
                     [1, 0.5, 0.25, 0.12], phases=rng.uniform(0, 2 * np.pi, 4))


def glass(rng, freq: float, length: float = 0.5) -> np.ndarray:
    n = seconds(length)
    return mode_bank(n, freq * np.array([1.0, 2.32, 4.25, 6.63]) * rng.uniform(0.98, 1.02, 4), [length, length * 0.6, length * 0.35, length * 0.2], [1, 0.5, 0.3, 0.15])


def droplet(rng, pitch: float) -> np.ndarray:
    n = seconds(0.05)
    t = np.arange(n) / RATE
    f = pitch * (1 + 1.5 * t / 0.05)  # a drop rings upward as its cavity closes
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.03)


def click(rng) -> np.ndarray:
    n = seconds(0.06)
    freqs = [2300 * rng.uniform(0.97, 1.03), 3900, 5200]
    body = mode_bank(n, freqs, [0.02, 0.012, 0.008], [1, 0.4, 0.2])
    tick = shape_noise(rng.standard_normal(n), band(4000, 2000)) * decay(n, 0.003)
    return fade_edges((body + 0.3 * tick / max(peak(tick), 1e-9)) * envelope(n, 0.0003, 0.03))


def pop(rng) -> np.ndarray:
    """A bubble-gum pop: a resonance whose pitch drops fast, and a burst of air."""
    n = seconds(0.16)
    t = np.arange(n) / RATE
    start, end = rng.uniform(900, 1200), rng.uniform(300, 380)
    freq = end + (start - end) * np.exp(-t / 0.018)
    body = np.sin(2 * np.pi * np.cumsum(freq) / RATE) + 0.3 * np.sin(4 * np.pi * np.cumsum(freq) / RATE)
    body *= decay(n, 0.09) * envelope(n, 0.001, 0.02)
    air = shape_noise(rng.standard_normal(n), band(1800, 1200)) * decay(n, 0.02)
    return fade_edges(body + 0.5 * air / max(peak(air), 1e-9))


def wood_creak(rng) -> np.ndarray:
    """Stick-slip of wood on wood: a pulse train of uneven rate rung through wooden modes."""
    length = 0.9
    n = seconds(length)
    rate_curve = 70 + 60 * np.sin(np.pi * np.arange(n) / n) + 15 * shape_noise(rng.standard_normal(n), lowpass(8)) / 0.02
    phase = np.cumsum(np.maximum(rate_curve, 20)) / RATE
    pulses = (np.diff(np.floor(phase), prepend=0) > 0).astype(float) * rng.uniform(0.5, 1.0, n)
    body_ir = mode_bank(seconds(0.06), [320, 690, 1150, 1800, 2600], [0.05, 0.04, 0.03, 0.02, 0.012], [1, 0.8, 0.6, 0.4, 0.2])
    out = np.convolve(pulses, body_ir)[:n]
    return fade_edges(out * envelope(n, 0.05, 0.15))


def bird_chirp(rng) -> np.ndarray:
    notes = [(i * 0.16, 0.1, int(rng.integers(72, 84)), 90) for i in range(int(rng.integers(2, 4)))]
    x = gs_sound(3, 123, notes, 0.9, "bird")
    return fade_edges(x * envelope(len(x), 0.003, 0.2))
