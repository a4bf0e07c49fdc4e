"""Toffer in the fetch game: a double woof, short and looping pants for a tummy rub, the happy
whine and the playful growl when a toy is picked up, and the crunch of a treat.
"""

from __future__ import annotations

from bakery.sound_kit import (band, EFFECT_LUFS, envelope, fade_edges, gs_sound, loop_crossfade, lowpass,
                             np, place, RATE, seconds, shape_noise)


def double_woof(rng) -> np.ndarray:
    """Two quick woofs, the second a little higher: 'woof-woof, throw it!'."""
    key = int(rng.integers(58, 63))
    x = gs_sound(1, 123, [(0, 0.18, key, 100), (0.24, 0.2, key + 2, 90)], 0.7, "dog double bark")
    return fade_edges(x)


def _breaths(rng, count: int, breath: float, length: float) -> np.ndarray:
    out = np.zeros(seconds(length))
    for i in range(count):
        m = seconds(breath * rng.uniform(0.8, 1.0))
        puff = shape_noise(rng.standard_normal(m), lambda f: band(1300, 700)(f) + 0.5 * band(2600, 900)(f))
        shape = np.sin(np.pi * np.arange(m) / m) ** 1.5
        gain = 1.0 if i % 2 == 0 else 0.55  # out-breaths louder than in-breaths
        place(out, puff * shape, i * breath * 1.1, gain)
    return out


def pant_short(rng) -> np.ndarray:
    return fade_edges(_breaths(rng, 4, 0.18, 0.9))


def pant_loop(rng) -> np.ndarray:
    """Even, happy panting that loops without a seam while a finger rubs his tummy."""
    overlap = 0.2
    return loop_crossfade(_breaths(rng, 16, 0.2, 16 * 0.22 + overlap), overlap)


def _tone(f: np.ndarray, harmonics: int = 8) -> np.ndarray:
    phase = 2 * np.pi * np.cumsum(f) / RATE
    return sum(np.sin(k * phase) / k ** 1.2 for k in range(1, harmonics + 1))


def groan(rng) -> np.ndarray:
    """A happy, eager whine through the nose: up, wobbling, and up again."""
    n = seconds(0.9)
    t = np.arange(n) / RATE
    base = rng.uniform(620, 700)
    f = base * (1 + 0.35 * np.sin(np.pi * t / t[-1]) + 0.03 * np.sin(2 * np.pi * 9 * t))
    x = shape_noise(_tone(f), lambda fr: band(1200, 900)(fr) + 0.3 * band(2600, 800)(fr))
    return fade_edges(x * envelope(n, 0.08, 0.25))


def happy_growl(rng) -> np.ndarray:
    """A playful 'rrrr' that a dog makes over a toy: a low buzz that flutters."""
    n = seconds(0.8)
    t = np.arange(n) / RATE
    f = rng.uniform(95, 115) * (1 + 0.08 * np.sin(np.pi * t / t[-1]))
    flutter = 0.55 + 0.45 * np.sin(2 * np.pi * 26 * t)
    buzz = _tone(f, 14) * flutter + 0.3 * rng.standard_normal(n) * flutter
    x = shape_noise(buzz, lambda fr: lowpass(900)(fr) + 0.25 * band(1500, 600)(fr))
    return fade_edges(x * envelope(n, 0.06, 0.2))


def chew(rng) -> np.ndarray:
    """A treat crunched: crisp little cracks in three bites, and a lick."""
    out = np.zeros(seconds(1.0))
    for bite in range(3):
        for k in range(4):
            m = seconds(0.02)
            crack = shape_noise(rng.standard_normal(m), lambda f: band(2400, 1800)(f) + 0.4 * band(600, 400)(f))
            place(out, crack * np.exp(-np.arange(m) / (0.004 * RATE)), 0.05 + bite * 0.26 + k * 0.035 + rng.uniform(0, 0.01),
                  rng.uniform(0.5, 1.0))
    m = seconds(0.12)
    lick = shape_noise(rng.standard_normal(m), band(900, 500)) * np.sin(np.pi * np.arange(m) / m)
    place(out, lick, 0.84, 0.3)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Dog_Bark_3": (double_woof, EFFECT_LUFS),
    "Dog_Pant_Short": (pant_short, EFFECT_LUFS),
    "Dog_Pant_Loop": (pant_loop, EFFECT_LUFS),
    "Dog_Groan": (groan, EFFECT_LUFS),
    "Dog_Growl_Happy": (happy_growl, EFFECT_LUFS),
    "Dog_Chew": (chew, EFFECT_LUFS),
}
