"""The dream: ten star chimes that climb a pentatonic scale with the length of the trail, the
special star's sparkle and its reveal, the ring closing, the shooting star's swish and a cloud's
soft boing."""

from __future__ import annotations

import math

from bakery.sound_kit import (bell, decay, EFFECT_LUFS, envelope, fade_edges, highpass, lowpass, np, peak,
                             place, RATE, seconds, shape_noise)

# The chimes climb a major pentatonic scale from G5, one step per star in the trail.
PENTATONIC = [0, 2, 4, 7, 9]
CHIME_ROOT = 784.0


def chime_frequency(step: int) -> float:
    octave, degree = divmod(step, len(PENTATONIC))
    return CHIME_ROOT * 2 ** (octave + PENTATONIC[degree] / 12)


def chime(step: int):
    def recipe(rng) -> np.ndarray:
        f = chime_frequency(step)
        out = np.zeros(seconds(1.4))
        place(out, bell(f, 1.3, rng) * envelope(seconds(1.3), 0.002, 0.6), 0.0, 1.0)
        # A softer octave above and a fifth, for a music-box shimmer.
        place(out, bell(f * 2, 0.8, rng) * envelope(seconds(0.8), 0.002, 0.3), 0.0, 0.25)
        place(out, bell(f * 1.5, 0.9, rng) * envelope(seconds(0.9), 0.002, 0.4), 0.03, 0.18)
        return fade_edges(out / max(peak(out), 1e-9))

    return recipe


def sparkle_run(notes, gap, length):
    def recipe(rng) -> np.ndarray:
        out = np.zeros(seconds(length))
        for i, step in enumerate(notes):
            f = chime_frequency(step)
            place(out, bell(f, 0.7, rng) * envelope(seconds(0.7), 0.002, 0.3), i * gap, 1 - 0.05 * i)
        shimmer = shape_noise(rng.standard_normal(len(out)), highpass(7000)) * decay(len(out), length * 0.5) * 0.04
        return fade_edges(out / max(peak(out), 1e-9) + shimmer)

    return recipe


def ring_close(rng) -> np.ndarray:
    """The ring closing: a rising glissando of chimes, all ten steps, then a held shimmer."""
    out = np.zeros(seconds(2.4))
    for i in range(10):
        f = chime_frequency(i)
        place(out, bell(f, 1.0, rng) * envelope(seconds(1.0), 0.002, 0.5), i * 0.17, 0.7 + 0.03 * i)
    n = len(out)
    shimmer = shape_noise(rng.standard_normal(n), highpass(6000)) * np.sin(np.pi * np.arange(n) / n) ** 2 * 0.05
    return fade_edges(out / max(peak(out), 1e-9) + shimmer)


def swish(rng) -> np.ndarray:
    """The shooting star rushing past: a bright band of air sweeping up, bells scattered in it."""
    length = 1.6
    n = seconds(length)
    t = np.arange(n) / RATE
    air = shape_noise(rng.standard_normal(n), highpass(2500)) * np.sin(np.pi * t / length) ** 3
    out = air / max(peak(air), 1e-9) * 0.45
    for i in range(7):
        f = chime_frequency(5 + int(rng.integers(0, 6)))
        place(out, bell(f, 0.6, rng) * envelope(seconds(0.6), 0.002, 0.25), 0.15 + i * 0.13, 0.5)
    return fade_edges(out / max(peak(out), 1e-9))


def boing(rng) -> np.ndarray:
    """A soft cloud bounce: a low round tone bending down and up, with a breath of air."""
    length = 0.6
    n = seconds(length)
    t = np.arange(n) / RATE
    f = 220 * (1 + 0.35 * np.exp(-t * 9) * np.cos(2 * math.pi * 5 * t)) * rng.uniform(0.92, 1.08)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    tone = (np.sin(phase) + 0.3 * np.sin(2 * phase)) * envelope(n, 0.01, 0.35)
    air = shape_noise(rng.standard_normal(n), lowpass(900)) * decay(n, 0.15) * 0.2
    return fade_edges(tone + air)


# name -> (recipe, loudness target)
SOUNDS = {
    **{f"Dream_Star_{i + 1}": (chime(i), EFFECT_LUFS - 2) for i in range(10)},
    "Dream_SpecialStar": (sparkle_run([10, 12, 14, 12, 14, 16], 0.06, 1.3), EFFECT_LUFS - 2),
    "Dream_SpecialStarRevealed": (sparkle_run([5, 7, 9, 10, 12, 14, 15, 17], 0.05, 1.5), EFFECT_LUFS),
    "Dream_StarCircle": (ring_close, EFFECT_LUFS),
    "Dream_ShootingStar": (swish, EFFECT_LUFS),
    "Dream_Cloud_1": (boing, EFFECT_LUFS - 3),
    "Dream_Cloud_2": (boing, EFFECT_LUFS - 3),
}
