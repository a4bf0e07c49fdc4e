"""Answers to a tap (a pop, a swish, bells) and the interface's quiet touches."""

from __future__ import annotations

import math

from bakery.sound_kit import (band, bell, click, decay, EFFECT_LUFS, envelope, fade_edges, highpass, np, peak,
                             place, pop, RATE, seconds, shape_noise, wood_knock)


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


def sparkle(rng) -> np.ndarray:
    length = 1.2
    out = np.zeros(seconds(length))
    scale = [0, 2, 4, 7, 9, 12, 14, 16]
    for i in range(9):
        at = i * rng.uniform(0.045, 0.07)
        f = 1568 * 2 ** (scale[int(rng.integers(0, len(scale)))] / 12)
        place(out, bell(f, 0.5, rng) * envelope(seconds(0.5), 0.002, 0.1), at, rng.uniform(0.4, 1.0) * (1 - i / 14))
    shimmer = shape_noise(rng.standard_normal(len(out)), highpass(6000)) * decay(len(out), 0.6) * 0.05
    return fade_edges(out / max(peak(out), 1e-9) + shimmer)


def twinkle(rng) -> np.ndarray:
    out = np.zeros(seconds(0.9))
    for i, step in enumerate([0, 7, 12]):
        place(out, bell(2093 * 2 ** (step / 12), 0.6, rng) * envelope(seconds(0.6), 0.002, 0.2), i * 0.09, 1 - 0.15 * i)
    return fade_edges(out)


def tap(rng) -> np.ndarray:
    n = seconds(0.12)
    body = wood_knock(rng, pitch=rng.uniform(2.2, 2.6), hardness=0.5)[:n]
    return fade_edges(body * envelope(n, 0.0005, 0.06))


# name -> (recipe, loudness target)
SOUNDS = {
    "Pop_1": (pop, EFFECT_LUFS),
    "Pop_2": (pop, EFFECT_LUFS),
    "Whoosh_1": (whoosh, EFFECT_LUFS),
    "Whoosh_2": (whoosh, EFFECT_LUFS),
    "Sparkle": (sparkle, EFFECT_LUFS),
    "Twinkle": (twinkle, EFFECT_LUFS),
    "Tap_Soft": (tap, EFFECT_LUFS - 3),
    "Click_Soft": (click, EFFECT_LUFS - 3),
}
