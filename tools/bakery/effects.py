"""Bake stage for the sound effects kit, and the sound toolkit the music and voice stages share.

Effects are recipes written here in numpy (noise, resonators, additive voices) or played from the
General Sound soundfont's effect programs, then levelled by measured loudness and written as Ogg
Vorbis under resources/Sounds/. The toolkit part (reading and writing audio, loudness, limiting,
encoding, the vocal sounds) is used by music.py and voices.py too, so that all three groups are
measured and levelled the same way.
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

PACKAGES = ["python3-numpy", "sox", "vorbis-tools", "opus-tools", "fluidsynth", "fluid-soundfont-gs"]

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


def _vlq(value: int) -> bytes:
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
        track += _vlq(tick - now) + data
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
# The kit. Each recipe takes a generator seeded from the sound's name and gives mono samples.


def _wood_knock(rng, pitch: float = 1.0, hardness: float = 1.0) -> np.ndarray:
    n = seconds(0.25)
    freqs = np.array([180, 410, 760, 1250, 2100]) * pitch * rng.uniform(0.95, 1.05, 5)
    body = mode_bank(n, freqs, [0.09, 0.06, 0.04, 0.025, 0.015], [1, 0.7, 0.45, 0.3, 0.15 * hardness])
    click = shape_noise(rng.standard_normal(n), band(2500 * pitch, 1500)) * decay(n, 0.012)
    return body + 0.5 * hardness * click / max(peak(click), 1e-9) * peak(body)


def footstep_wood(rng) -> np.ndarray:
    x = gs_sound(5, 126, [(0, 0.2, int(rng.integers(57, 64)), int(rng.integers(70, 90)))], 0.4, "footstep")
    # A little of the floorboard's own ring under the soundfont's step.
    knock = _wood_knock(rng, pitch=rng.uniform(0.8, 1.0), hardness=0.4)
    out = np.zeros(seconds(0.4))
    place(out, x * 0.8 / max(peak(x), 1e-9), 0)
    place(out, knock * 0.25 / max(peak(knock), 1e-9), 0.005)
    return fade_edges(out)


def footstep_grass(rng) -> np.ndarray:
    n = seconds(0.32)
    out = np.zeros(n)
    # Blades brushing: many tiny bright ticks over a soft thud of the foot.
    for _ in range(60):
        at = rng.uniform(0, 0.18) ** 1.3
        m = seconds(0.01)
        tick = shape_noise(rng.standard_normal(m), band(rng.uniform(3000, 7000), 1500)) * decay(m, 0.006)
        place(out, tick, at, rng.uniform(0.2, 1.0))
    thud = shape_noise(rng.standard_normal(n), lowpass(300, 3)) * decay(n, 0.08)
    out = out / max(peak(out), 1e-9) + 0.6 * thud / max(peak(thud), 1e-9)
    return fade_edges(out * envelope(n, 0.005, 0.1))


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


def whoosh(rng) -> np.ndarray:
    length = rng.uniform(0.55, 0.7)
    n = seconds(length)
    noise = rng.standard_normal(n)
    # A sweeping band: filter the noise in short overlapping frames, centre rising then falling.
    frame, hop = 1024, 256
    window = np.hanning(frame)
    out = np.zeros(n + frame)
    freqs = np.fft.rfftfreq(frame, 1 / RATE)
    for i, start in enumerate(range(0, n - frame, hop)):
        pos = start / n
        centre = 400 + 2200 * math.sin(math.pi * pos) ** 1.5
        spectrum = np.fft.rfft(noise[start:start + frame] * window) * band(centre, centre * 0.6)(freqs)
        out[start:start + frame] += np.fft.irfft(spectrum, n=frame) * window
    out = out[:n] * np.sin(np.pi * np.arange(n) / n) ** 2
    return fade_edges(out)


def _bell(freq: float, length: float, rng) -> np.ndarray:
    n = seconds(length)
    ratios = np.array([1.0, 2.76, 5.40, 8.93])
    return mode_bank(n, freq * ratios, [length, length * 0.5, length * 0.3, length * 0.2],
                     [1, 0.5, 0.25, 0.12], phases=rng.uniform(0, 2 * np.pi, 4))


def sparkle(rng) -> np.ndarray:
    length = 1.2
    out = np.zeros(seconds(length))
    scale = [0, 2, 4, 7, 9, 12, 14, 16]
    for i in range(9):
        at = i * rng.uniform(0.045, 0.07)
        f = 1568 * 2 ** (scale[int(rng.integers(0, len(scale)))] / 12)
        place(out, _bell(f, 0.5, rng) * envelope(seconds(0.5), 0.002, 0.1), at, rng.uniform(0.4, 1.0) * (1 - i / 14))
    shimmer = shape_noise(rng.standard_normal(len(out)), highpass(6000)) * decay(len(out), 0.6) * 0.05
    return fade_edges(out / max(peak(out), 1e-9) + shimmer)


def twinkle(rng) -> np.ndarray:
    out = np.zeros(seconds(0.9))
    for i, step in enumerate([0, 7, 12]):
        place(out, _bell(2093 * 2 ** (step / 12), 0.6, rng) * envelope(seconds(0.6), 0.002, 0.2), i * 0.09, 1 - 0.15 * i)
    return fade_edges(out)


def tap(rng) -> np.ndarray:
    n = seconds(0.12)
    body = _wood_knock(rng, pitch=rng.uniform(2.2, 2.6), hardness=0.5)[:n]
    return fade_edges(body * envelope(n, 0.0005, 0.06))


def click(rng) -> np.ndarray:
    n = seconds(0.06)
    freqs = [2300 * rng.uniform(0.97, 1.03), 3900, 5200]
    body = mode_bank(n, freqs, [0.02, 0.012, 0.008], [1, 0.4, 0.2])
    tick = shape_noise(rng.standard_normal(n), band(4000, 2000)) * decay(n, 0.003)
    return fade_edges((body + 0.3 * tick / max(peak(tick), 1e-9)) * envelope(n, 0.0003, 0.03))


def _droplet(rng, pitch: float) -> np.ndarray:
    n = seconds(0.05)
    t = np.arange(n) / RATE
    f = pitch * (1 + 1.5 * t / 0.05)  # a drop rings upward as its cavity closes
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.03)


def splash(rng) -> np.ndarray:
    length = 1.1
    n = seconds(length)
    wash = shape_noise(rng.standard_normal(n), lambda f: band(1200, 1500)(f) + 0.4 * band(5000, 3000)(f))
    wash = wash / max(peak(wash), 1e-9) * (decay(n, 0.5) * envelope(n, 0.004, 0.3))
    drops = np.zeros(n)
    for _ in range(40):
        place(drops, _droplet(rng, rng.uniform(700, 2400)), rng.uniform(0.02, 0.8) ** 1.4, rng.uniform(0.1, 0.5))
    return fade_edges(wash + drops * 0.6)


def bubbles(rng) -> np.ndarray:
    x = gs_sound(5, 122, [(0, 1.2, 60, 96)], 1.6, "bubbles")
    return fade_edges(x * envelope(len(x), 0.01, 0.35))


def clock_chime(rng) -> np.ndarray:
    """A tall clock's chime: four soft, low bells falling, then the deep strike."""
    out = np.zeros(seconds(2.6))
    for i, step in enumerate([7, 4, 2, -5]):
        place(out, _bell(523 * 2 ** (step / 12), 1.2, rng) * envelope(seconds(1.2), 0.003, 0.5), i * 0.32, 1 - 0.1 * i)
    place(out, _bell(196, 1.3, rng) * envelope(seconds(1.3), 0.004, 0.6), 1.3, 0.9)
    return fade_edges(out)


def duck_squeak(rng) -> np.ndarray:
    """A rubber duck squeezed: a reedy tone that rises and falls as the air goes through."""
    n = seconds(0.32)
    t = np.arange(n) / RATE
    f0 = 1150 + 500 * np.sin(np.pi * t / t[-1]) + rng.uniform(-40, 40)
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    reed = sum(np.sin(k * phase) / k for k in range(1, 7))
    body = shape_noise(reed, band(2400, 1600))
    return fade_edges(body / max(peak(body), 1e-9) * envelope(n, 0.015, 0.08))


def toilet_flush(rng) -> np.ndarray:
    """The flush: a rush of water that swirls down, with a gurgle at its end."""
    length = 2.4
    n = seconds(length)
    t = np.arange(n) / RATE
    rush = shape_noise(rng.standard_normal(n), lambda f: band(700, 900)(f) + 0.5 * band(2500, 2000)(f))
    swirl = 1 + 0.35 * np.sin(2 * np.pi * (3 + 2 * t) * t)
    rush = rush / max(peak(rush), 1e-9) * swirl * envelope(n, 0.08, 0.9)
    gurgle = np.zeros(n)
    for _ in range(18):
        place(gurgle, _droplet(rng, rng.uniform(250, 600)), rng.uniform(1.4, 2.2), rng.uniform(0.2, 0.5))
    return fade_edges(rush + gurgle)


def water_tap_loop(rng) -> np.ndarray:
    """A tap running into a basin, as a seamless loop."""
    length, overlap = 3.0, 0.5
    n = seconds(length + overlap)
    stream = shape_noise(rng.standard_normal(n), lambda f: band(1800, 2400)(f) + 0.3 * band(600, 400)(f))
    stream = stream / max(peak(stream), 1e-9)
    drops = np.zeros(n)
    for _ in range(60):
        place(drops, _droplet(rng, rng.uniform(900, 2600)), rng.uniform(0, length + overlap - 0.06), rng.uniform(0.05, 0.2))
    return loop_crossfade(stream * 0.8 + drops, overlap)


def _vocal_recipe(maker, voice):
    return lambda rng: maker(voice, rng)


def mum_acknowledge(rng) -> np.ndarray:
    return hum(MUM, rng, notes=2)


def dog_bark(rng) -> np.ndarray:
    key = int(rng.integers(58, 66))
    x = gs_sound(1, 123, [(0, 0.3, key, 100)], 0.45, "dog bark")
    return fade_edges(x)


def dog_pant(rng) -> np.ndarray:
    length = 1.6
    n = seconds(length)
    out = np.zeros(n)
    breath = 0.2
    for i in range(7):
        m = seconds(breath * rng.uniform(0.8, 1.0))
        out_breath = shape_noise(rng.standard_normal(m), lambda f: band(1300, 700)(f) + 0.5 * band(2600, 900)(f))
        shape = np.sin(np.pi * np.arange(m) / m) ** 1.5
        gain = 1.0 if i % 2 == 0 else 0.55  # out-breaths louder than in-breaths
        place(out, out_breath * shape, i * breath * 1.1, gain)
    return fade_edges(out)


def bird_chirp(rng) -> np.ndarray:
    notes = [(i * 0.16, 0.1, int(rng.integers(72, 84)), 90) for i in range(int(rng.integers(2, 4)))]
    x = gs_sound(3, 123, notes, 0.9, "bird")
    return fade_edges(x * envelope(len(x), 0.003, 0.2))


def door_open(rng) -> np.ndarray:
    x = gs_sound(2, 124, [(0, 1.0, 62, 80)], 1.3, "door creak")
    return fade_edges(x * envelope(len(x), 0.01, 0.3))


def door_close(rng) -> np.ndarray:
    # A gentle close: the slam played softly and darkened, so it thuds rather than bangs.
    x = gs_sound(3, 124, [(0, 0.5, 55, 70)], 0.8, "door slam")
    x = shape_noise(x, lowpass(2500, 2))
    return fade_edges(x * envelope(len(x), 0.002, 0.3))


def crate_creak(rng) -> np.ndarray:
    """Stick-slip of wood on wood: a pulse train of uneven rate rung through wooden modes."""
    length = 0.9
    n = seconds(length)
    rate_curve = 70 + 60 * np.sin(np.pi * np.arange(n) / n) + 15 * shape_noise(rng.standard_normal(n), lowpass(8)) / 0.02
    phase = np.cumsum(np.maximum(rate_curve, 20)) / RATE
    pulses = (np.diff(np.floor(phase), prepend=0) > 0).astype(float) * rng.uniform(0.5, 1.0, n)
    body_ir = mode_bank(seconds(0.06), [320, 690, 1150, 1800, 2600], [0.05, 0.04, 0.03, 0.02, 0.012], [1, 0.8, 0.6, 0.4, 0.2])
    out = np.convolve(pulses, body_ir)[:n]
    return fade_edges(out * envelope(n, 0.05, 0.15))


def parcel_unwrap(rng) -> np.ndarray:
    """Paper crinkles: clusters of crackles, and the long rip of tearing."""
    length = 1.4
    n = seconds(length)
    out = np.zeros(n)
    for _ in range(220):
        m = seconds(0.004)
        crack = rng.standard_normal(m) * decay(m, 0.003)
        at = rng.uniform(0, 1.3)
        place(out, crack, at, rng.uniform(0.1, 1.0) ** 2)
    out = shape_noise(out, lambda f: highpass(1200)(f) * lowpass(9000)(f))
    rip_n = seconds(0.45)
    rip = shape_noise(rng.standard_normal(rip_n), band(3500, 2500)) * np.sin(np.pi * np.arange(rip_n) / rip_n)
    rip *= 1 + 0.8 * (rng.random(rip_n) > 0.97)
    place(out, rip / max(peak(rip), 1e-9) * 0.5 * peak(out), 0.55)
    return fade_edges(out)


def _propeller(rng, f0: np.ndarray) -> np.ndarray:
    """A toy plane's propeller buzz following the engine's frequency ``f0`` (one per sample)."""
    n = len(f0)
    t = np.arange(n) / RATE
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    tone = sum(np.sin(k * phase) / k ** 1.1 for k in range(1, 40))
    blades = 0.7 + 0.3 * np.sin(2 * np.pi * 23 * t)
    air = shape_noise(rng.standard_normal(n), band(700, 500))
    return shape_noise(tone * blades, lowpass(1800, 2)) + 0.15 * air / max(peak(air), 1e-9)


def plane_engine(rng) -> np.ndarray:
    """A toy plane's propeller buzz, as a seamless loop."""
    length = 4.0
    t = np.arange(seconds(length + 0.5)) / RATE
    return loop_crossfade(_propeller(rng, 92 * (1 + 0.01 * np.sin(2 * np.pi * 0.5 * t))), 0.5)


def _flyby(rng, length: float, pitch) -> np.ndarray:
    """One crossing of the title: the buzz swells in, passes and dies away over ``length``
    seconds; ``pitch(u)`` bends the engine over the way (u from 0 to 1)."""
    t = np.arange(seconds(length)) / RATE
    u = t / length
    x = _propeller(rng, 92 * pitch(u))
    swell = np.minimum(1.0, u / 0.2) * np.minimum(1.0, (1 - u) / 0.2)
    return x * (0.25 + 0.75 * np.sin(np.pi * u) ** 2) * swell


def plane_flyby_1(rng) -> np.ndarray:
    """The first pass: steady, a little higher as it comes and lower as it goes."""
    return _flyby(rng, 7.0, lambda u: 1.04 - 0.08 * (1 / (1 + np.exp(-(u - 0.5) * 12))))


def plane_flyby_2(rng) -> np.ndarray:
    """The pass with a loop half way: the engine strains up the climb and eases over the top."""
    def pitch(u):
        loop = np.clip((u - 0.4) / 0.22, 0, 1)
        return 1.0 + 0.12 * np.sin(np.pi * loop) * (loop < 0.5) - 0.06 * np.sin(np.pi * loop) * (loop >= 0.5)

    return _flyby(rng, 7.5, pitch)


def _ambience(layers, length: float = 16.0, overlap: float = 1.0) -> np.ndarray:
    n = seconds(length + overlap)
    out = np.zeros(n)
    for layer in layers:
        out += layer(n)
    return loop_crossfade(out, overlap)


def ambience_house(rng) -> np.ndarray:
    def room(n):  # the soft air of a room, darker than hiss
        x = shape_noise(rng.standard_normal(n), lambda f: lowpass(500, 2)(f) * highpass(40)(f))
        return 0.5 * x / max(peak(x), 1e-9)

    def clock(n):
        x = np.zeros(n)
        for i in range(int(n / RATE)):
            place(x, click(rng) * 0.08, i + 0.25)
        return x

    def fridge(n):
        t = np.arange(n) / RATE
        return 0.02 * (np.sin(2 * np.pi * 100 * t) + 0.5 * np.sin(2 * np.pi * 200 * t)) * (0.8 + 0.2 * np.sin(2 * np.pi * 0.0625 * t))

    return _ambience([room, clock, fridge])


def ambience_garden(rng) -> np.ndarray:
    def breeze(n):
        x = shape_noise(rng.standard_normal(n), lambda f: band(500, 500)(f) + 0.3 * band(2500, 1500)(f))
        slow = 0.6 + 0.4 * np.sin(2 * np.pi * np.arange(n) / n * 2)
        return 0.3 * x / max(peak(x), 1e-9) * slow

    def birds(n):
        x = np.zeros(n)
        for i in range(7):
            chirp = bird_chirp(rng)
            place(x, chirp / max(peak(chirp), 1e-9), 0.5 + i * 2.2 + rng.uniform(0, 0.8), rng.uniform(0.35, 0.7))
        return x

    return _ambience([breeze, birds])


def ambience_rain(rng) -> np.ndarray:
    def rain(n):
        x = gs_sound(1, 122, [(0, n / RATE, 60, 100)], n / RATE, "rain")
        return x / max(peak(x), 1e-9) * 0.7

    def drops(n):
        x = np.zeros(n)
        for _ in range(90):
            place(x, _droplet(rng, rng.uniform(900, 2200)), rng.uniform(0.3, n / RATE - 0.1), rng.uniform(0.05, 0.2))
        return x

    return _ambience([rain, drops])


def ambience_night(rng) -> np.ndarray:
    def crickets(n):
        t = np.arange(n) / RATE
        x = np.zeros(n)
        for base, rate_hz, depth in [(4300, 3.1, 0.6), (4700, 2.3, 0.5)]:
            chirps = (np.sin(2 * np.pi * rate_hz * t) > 0.3).astype(float)
            chirps = np.convolve(chirps, np.hanning(seconds(0.01)) / seconds(0.005), mode="same")
            trill = 0.5 + 0.5 * np.sin(2 * np.pi * 45 * t)
            x += depth * np.sin(2 * np.pi * base * t) * chirps * trill
        return 0.15 * x

    def air(n):
        x = shape_noise(rng.standard_normal(n), lambda f: lowpass(350, 2)(f) * highpass(40)(f))
        return 0.4 * x / max(peak(x), 1e-9)

    def owl(n):
        x = np.zeros(n)
        for at in (3.0, 10.5):
            h = hum(Voice(pitch=1.05, formant=0.8, breath=0.3), rng, notes=2)
            place(x, h / max(peak(h), 1e-9), at, 0.25)
        return x

    return _ambience([crickets, air, owl])


# name -> (recipe, loudness target)
KIT = {}
for _name, _recipe, _target in [
    ("Footstep_Wood_1", footstep_wood, EFFECT_LUFS),
    ("Footstep_Wood_2", footstep_wood, EFFECT_LUFS),
    ("Footstep_Wood_3", footstep_wood, EFFECT_LUFS),
    ("Footstep_Grass_1", footstep_grass, EFFECT_LUFS),
    ("Footstep_Grass_2", footstep_grass, EFFECT_LUFS),
    ("Footstep_Grass_3", footstep_grass, EFFECT_LUFS),
    ("Pop_1", pop, EFFECT_LUFS),
    ("Pop_2", pop, EFFECT_LUFS),
    ("Whoosh_1", whoosh, EFFECT_LUFS),
    ("Whoosh_2", whoosh, EFFECT_LUFS),
    ("Sparkle", sparkle, EFFECT_LUFS),
    ("Twinkle", twinkle, EFFECT_LUFS),
    ("Tap_Soft", tap, EFFECT_LUFS - 3),
    ("Click_Soft", click, EFFECT_LUFS - 3),
    ("Splash", splash, EFFECT_LUFS),
    ("Bubbles", bubbles, EFFECT_LUFS),
    ("Giggle_1", _vocal_recipe(giggle, NUPPI), EFFECT_LUFS),
    ("Giggle_2", _vocal_recipe(giggle, NUPPI), EFFECT_LUFS),
    ("Yawn", _vocal_recipe(yawn, NUPPI), EFFECT_LUFS),
    ("Hum", _vocal_recipe(hum, NUPPI), EFFECT_LUFS),
    ("Sigh", _vocal_recipe(sigh, NUPPI), EFFECT_LUFS),
    ("Grunt", _vocal_recipe(grunt, NUPPI), EFFECT_LUFS),
    ("Mum_Hum_1", _vocal_recipe(hum, MUM), EFFECT_LUFS),
    ("Mum_Hum_2", _vocal_recipe(hum, MUM), EFFECT_LUFS),
    ("Mum_Acknowledge_1", mum_acknowledge, EFFECT_LUFS),
    ("Mum_Acknowledge_2", mum_acknowledge, EFFECT_LUFS),
    ("Dog_Bark_1", dog_bark, EFFECT_LUFS),
    ("Dog_Bark_2", dog_bark, EFFECT_LUFS),
    ("Dog_Pant", dog_pant, EFFECT_LUFS),
    ("Bird_Chirp_1", bird_chirp, EFFECT_LUFS),
    ("Bird_Chirp_2", bird_chirp, EFFECT_LUFS),
    ("Door_Open", door_open, EFFECT_LUFS),
    ("Door_Close", door_close, EFFECT_LUFS),
    ("Crate_Creak", crate_creak, EFFECT_LUFS),
    ("Parcel_Unwrap", parcel_unwrap, EFFECT_LUFS),
    ("Plane_Engine_Loop", plane_engine, EFFECT_LUFS - 2),
    ("Plane_Flyby_1", plane_flyby_1, EFFECT_LUFS - 2),
    ("Plane_Flyby_2", plane_flyby_2, EFFECT_LUFS - 2),
    ("Ambience_House_Loop", ambience_house, AMBIENCE_LUFS),
    ("Ambience_Garden_Loop", ambience_garden, AMBIENCE_LUFS),
    ("Ambience_Rain_Loop", ambience_rain, AMBIENCE_LUFS),
    ("Ambience_Night_Loop", ambience_night, AMBIENCE_LUFS),
    ("Clock_Chime", clock_chime, EFFECT_LUFS),
    ("Duck_Squeak", duck_squeak, EFFECT_LUFS),
    ("Toilet_Flush", toilet_flush, EFFECT_LUFS),
    ("Water_Tap_Loop", water_tap_loop, EFFECT_LUFS - 2),
]:
    KIT[_name] = (_recipe, _target)


# The ground floor's rooms: their taps, toys and the kitchen's ambience.


def boots_stomp(rng) -> np.ndarray:
    """Two little rubber boots landing: a soft knock each, the second answering the first."""
    out = np.zeros(seconds(0.6))
    for at, pitch in ((0.0, 0.9), (0.22, 1.05)):
        knock = _wood_knock(rng, pitch=pitch, hardness=0.2)
        squeak = np.sin(2 * np.pi * np.cumsum(np.linspace(900, 1300, seconds(0.05))) / RATE) * decay(seconds(0.05), 0.04)
        place(out, knock / max(peak(knock), 1e-9), at)
        place(out, squeak, at + 0.02, 0.15)
    return fade_edges(out)


def _glass(rng, freq: float, length: float = 0.5) -> np.ndarray:
    n = seconds(length)
    return mode_bank(n, freq * np.array([1.0, 2.32, 4.25, 6.63]) * rng.uniform(0.98, 1.02, 4), [length, length * 0.6, length * 0.35, length * 0.2], [1, 0.5, 0.3, 0.15])


def jar_clink(rng) -> np.ndarray:
    out = np.zeros(seconds(0.8))
    for i in range(4):
        place(out, _glass(rng, rng.uniform(1900, 2600)), i * rng.uniform(0.05, 0.09), 1 - 0.2 * i)
    return fade_edges(out)


def spoons_clink(rng) -> np.ndarray:
    """Metal and wood spoons knocking together on their rail."""
    out = np.zeros(seconds(0.7))
    for i in range(3):
        n = seconds(0.45)
        f = rng.uniform(1200, 2000)
        metal = mode_bank(n, f * np.array([1.0, 2.7, 5.1, 8.3]), [0.3, 0.2, 0.12, 0.08], [1, 0.6, 0.35, 0.2], phases=rng.uniform(0, 2 * np.pi, 4))
        place(out, metal, i * rng.uniform(0.06, 0.1), 1 - 0.25 * i)
    return fade_edges(out)


def kettle_whistle(rng) -> np.ndarray:
    """A little kettle's whistle rising and falling, with its breath."""
    length = 1.3
    n = seconds(length)
    t = np.arange(n) / RATE
    f = 1700 + 250 * np.sin(np.pi * t / length) + 25 * np.sin(2 * np.pi * 6 * t)
    tone = np.sin(2 * np.pi * np.cumsum(f) / RATE)
    breath = shape_noise(rng.standard_normal(n), band(2200, 900))
    x = (tone + 0.6 * breath / max(peak(breath), 1e-9)) * np.sin(np.pi * t / length) ** 0.7
    return fade_edges(x)


def oven_ding(rng) -> np.ndarray:
    out = np.zeros(seconds(1.6))
    place(out, click(rng) * 0.5, 0)
    place(out, _bell(1318, 1.4, rng) * envelope(seconds(1.4), 0.002, 0.5), 0.12)
    return fade_edges(out)


def chest_lid(rng) -> np.ndarray:
    """The toy chest's lid: a short creak and a soft wooden knock."""
    out = np.zeros(seconds(0.9))
    creak = crate_creak(rng)[: seconds(0.45)]
    place(out, creak / max(peak(creak), 1e-9) * 0.6, 0)
    knock = _wood_knock(rng, pitch=0.7, hardness=0.3)
    place(out, knock / max(peak(knock), 1e-9), 0.45)
    return fade_edges(out)


def music_box(rng) -> np.ndarray:
    """The jack-in-the-box's crank: a music-box tune of plucked bells, as a seamless loop."""
    tune = [0, 4, 7, 12, 7, 4, 0, 4, 5, 9, 12, 9, 5, 4, 2, 7]
    step = 0.25
    length = step * len(tune)
    out = np.zeros(seconds(length + 0.5))
    for i, k in enumerate(tune):
        place(out, _bell(1046 * 2 ** (k / 12), 0.5, rng) * envelope(seconds(0.5), 0.001, 0.3), i * step, 0.8)
        place(out, click(rng) * 0.05, i * step + step / 2)
    return loop_crossfade(out, 0.5)


def jack_pop(rng) -> np.ndarray:
    """The jack springing out: a pop and a boing that wobbles down."""
    n = seconds(0.9)
    t = np.arange(n) / RATE
    f = 220 + 180 * np.exp(-t / 0.25) * (1 + 0.3 * np.sin(2 * np.pi * 9 * t))
    boing = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.8)
    out = np.zeros(n)
    place(out, pop(rng), 0)
    place(out, boing * 0.7, 0.03)
    return fade_edges(out)


def jack_fail(rng) -> np.ndarray:
    """A jack that does not come out: the lid clicks and a little sad slide."""
    n = seconds(0.8)
    t = np.arange(n) / RATE
    slide = np.sin(2 * np.pi * np.cumsum(520 - 260 * t / 0.8) / RATE) * envelope(n, 0.02, 0.2)
    out = np.zeros(n)
    place(out, click(rng), 0)
    place(out, slide * 0.5, 0.08)
    return fade_edges(out)


def book_page(rng) -> np.ndarray:
    """A picture book's page turning: a papery swish."""
    n = seconds(0.5)
    t = np.arange(n) / RATE
    x = shape_noise(rng.standard_normal(n), lambda f: band(3000, 2500)(f) + 0.3 * band(800, 500)(f))
    return fade_edges(x * np.sin(np.pi * t / 0.5) ** 2)


def rocking_creak(rng) -> np.ndarray:
    """A rocking horse's two slow creaks."""
    out = np.zeros(seconds(1.4))
    for at in (0.0, 0.65):
        c = crate_creak(rng)[: seconds(0.5)]
        place(out, c / max(peak(c), 1e-9), at, 0.8)
    return fade_edges(out)


def cushion_puff(rng) -> np.ndarray:
    """A cushion plumped: a soft thump and air let out."""
    n = seconds(0.5)
    thump = shape_noise(rng.standard_normal(n), lowpass(250, 3)) * decay(n, 0.1)
    air = shape_noise(rng.standard_normal(n), band(1500, 1200)) * decay(n, 0.2)
    return fade_edges(thump / max(peak(thump), 1e-9) + 0.3 * air / max(peak(air), 1e-9))


def curtain_swish(rng) -> np.ndarray:
    n = seconds(0.7)
    t = np.arange(n) / RATE
    x = shape_noise(rng.standard_normal(n), band(1200, 1000))
    return fade_edges(x * np.sin(np.pi * t / 0.7) ** 1.5)


def fish_bubbles(rng) -> np.ndarray:
    out = np.zeros(seconds(1.2))
    for i in range(9):
        place(out, _droplet(rng, rng.uniform(600, 1400)), 0.05 + i * rng.uniform(0.08, 0.13), rng.uniform(0.4, 1.0))
    return fade_edges(out)


def ambience_kitchen(rng) -> np.ndarray:
    """The kitchen by day: the room's air, a pot simmering, the clock and now and then a clink."""
    def room(n):
        x = shape_noise(rng.standard_normal(n), lambda f: lowpass(500, 2)(f) * highpass(40)(f))
        return 0.45 * x / max(peak(x), 1e-9)

    def simmer(n):
        x = np.zeros(n)
        for _ in range(140):
            place(x, _droplet(rng, rng.uniform(300, 700)), rng.uniform(0.1, n / RATE - 0.2), rng.uniform(0.02, 0.07))
        return x

    def clock(n):
        x = np.zeros(n)
        for i in range(int(n / RATE)):
            place(x, click(rng) * 0.07, i + 0.4)
        return x

    def clinks(n):
        x = np.zeros(n)
        for at in (4.2, 11.3):
            place(x, _glass(rng, rng.uniform(2000, 2600)) * 0.12, at)
        return x

    return _ambience([room, simmer, clock, clinks])


for _name, _recipe in [
    ("Boots_Stomp", boots_stomp),
    ("Jar_Clink", jar_clink),
    ("Spoons_Clink_1", spoons_clink),
    ("Spoons_Clink_2", spoons_clink),
    ("Spoons_Clink_3", spoons_clink),
    ("Kettle_Whistle", kettle_whistle),
    ("Oven_Ding", oven_ding),
    ("Chest_Lid", chest_lid),
    ("Jack_Crank_Loop", music_box),
    ("Jack_Pop", jack_pop),
    ("Jack_Fail", jack_fail),
    ("Book_Page", book_page),
    ("Rocking_Creak", rocking_creak),
    ("Cushion_Puff", cushion_puff),
    ("Curtain_Swish", curtain_swish),
    ("Fish_Bubbles", fish_bubbles),
]:
    KIT[_name] = (_recipe, EFFECT_LUFS)
KIT["Ambience_Kitchen_Loop"] = (ambience_kitchen, AMBIENCE_LUFS)


def sources(repo: Path) -> list[Source]:
    here = Path(__file__).resolve()
    return [Source(name=f"Sounds/{name}", inputs=[here], outputs=[repo / "resources" / "Sounds" / f"{name}.ogg"])
            for name in KIT]


def bake_named(name: str, repo: Path) -> None:
    bake(next(s for s in sources(repo) if s.name == name), repo)


def bake(source: Source, repo: Path) -> None:
    if bake_elsewhere("effects", source, repo):
        return
    name = source.outputs[0].stem
    if name not in KIT:
        raise BakeError(f"{source.name}: no recipe")
    recipe, target = KIT[name]
    x = recipe(rng_for(name))
    if not np.all(np.isfinite(x)):
        raise BakeError(f"{source.name}: the recipe made invalid samples")
    try:
        x = level(x, RATE, target)
    except BakeError as e:
        raise BakeError(f"{source.name}: {e}") from None
    encode_ogg(x, RATE, source.outputs[0], EFFECT_QUALITY)
