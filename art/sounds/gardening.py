"""The vegetable patch at work: the trowel in the soil, a pat on the earth round a plant, a
plant pulled up, the can's sprinkle, a seed popping out of its bag, and Dad's hums.
"""

from __future__ import annotations

from bakery.sound_kit import (band, DAD, decay, droplet, EFFECT_LUFS, envelope, fade_edges, hum,
                              loop_crossfade, lowpass, np, peak, place, pop, RATE, seconds,
                              shape_noise)


def _grains(rng, n: int, count: int, spread: float, centre: float, width: float) -> np.ndarray:
    """Crumbs of earth falling: many tiny dull ticks."""
    out = np.zeros(n)
    for _ in range(count):
        m = seconds(0.004)
        tick = shape_noise(rng.standard_normal(m), band(centre * rng.uniform(0.8, 1.2), width)) * decay(m, 0.002)
        place(out, tick, rng.uniform(0, spread) ** 1.2, rng.uniform(0.1, 0.6))
    return out


def dig(rng) -> np.ndarray:
    """The trowel cuts into soft soil with a scrape and lifts it: a gritty push, crumbs falling."""
    n = seconds(0.9)
    out = np.zeros(n)
    m = seconds(0.28)
    scrape = shape_noise(rng.standard_normal(m), lambda f: band(700, 600)(f) + 0.5 * band(2200, 1200)(f))
    scrape *= envelope(m, 0.03, 0.15) * (0.6 + 0.4 * np.sin(np.pi * np.arange(m) / m))
    place(out, scrape / max(peak(scrape), 1e-9), 0.0)
    place(out, _grains(rng, seconds(0.55), 70, 0.5, 1500, 1200), 0.3, 0.7)
    return fade_edges(out)


def pat(rng) -> np.ndarray:
    """Two soft pats of a paw on the earth round a plant."""
    out = np.zeros(seconds(0.6))
    for at in (0.0, 0.26):
        m = seconds(0.08)
        thump = shape_noise(rng.standard_normal(m), lambda f: lowpass(350)(f) + 0.2 * band(900, 500)(f)) * decay(m, 0.03)
        place(out, thump / max(peak(thump), 1e-9), at, rng.uniform(0.8, 1.0))
        place(out, _grains(rng, seconds(0.15), 12, 0.12, 1800, 1000), at + 0.02, 0.4)
    return fade_edges(out)


def pluck(rng) -> np.ndarray:
    """A plant pulled out of the ground: the roots give with a soft pop, and earth patters off."""
    out = np.zeros(seconds(0.8))
    m = seconds(0.2)
    tug = shape_noise(rng.standard_normal(m), lambda f: band(450, 300)(f)) * envelope(m, 0.12, 0.05)
    place(out, tug / max(peak(tug), 1e-9), 0.0, 0.5)
    place(out, pop(rng), 0.18, 1.0)
    place(out, _grains(rng, seconds(0.5), 40, 0.45, 1400, 1100), 0.22, 0.6)
    return fade_edges(out)


def sprinkle_loop(rng) -> np.ndarray:
    """A watering can's rose sprinkling on leaves and soil, as a seamless loop."""
    length, overlap = 2.0, 0.4
    n = seconds(length + overlap)
    hiss = shape_noise(rng.standard_normal(n), lambda f: band(3200, 3000)(f) + 0.25 * band(900, 600)(f))
    hiss = hiss / max(peak(hiss), 1e-9)
    drops = np.zeros(n)
    for _ in range(140):
        place(drops, droplet(rng, rng.uniform(1400, 3600)), rng.uniform(0, length + overlap - 0.06), rng.uniform(0.05, 0.25))
    return loop_crossfade(hiss * 0.45 + drops, overlap)


def seed_pop(rng) -> np.ndarray:
    """A seed popping out of its paper bag: a papery crinkle and a small pop."""
    out = np.zeros(seconds(0.45))
    m = seconds(0.12)
    crinkle = shape_noise(rng.standard_normal(m), band(4200, 2500)) * (rng.uniform(0.3, 1.0, m) > 0.85) * decay(m, 0.06)
    place(out, crinkle, 0.0, 0.5)
    place(out, pop(rng), 0.06, 0.9)
    return fade_edges(out)


def _dad_hum(rng) -> np.ndarray:
    return hum(DAD, rng, notes=4)


# name -> (recipe, loudness target)
SOUNDS = {
    "Dig_1": (dig, EFFECT_LUFS),
    "Dig_2": (dig, EFFECT_LUFS),
    "Pat_1": (pat, EFFECT_LUFS),
    "Pat_2": (pat, EFFECT_LUFS),
    "Pluck": (pluck, EFFECT_LUFS),
    "Sprinkle_Loop": (sprinkle_loop, EFFECT_LUFS - 2),
    "Seed_Pop": (seed_pop, EFFECT_LUFS),
    "Dad_Hum_1": (_dad_hum, EFFECT_LUFS),
    "Dad_Hum_2": (_dad_hum, EFFECT_LUFS),
}
