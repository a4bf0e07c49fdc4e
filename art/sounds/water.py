"""Water: the bath, its toys, the tap, the toilet and the fish tank."""

from __future__ import annotations

from bakery.sound_kit import (band, decay, droplet, EFFECT_LUFS, envelope, fade_edges, gs_sound,
                             loop_crossfade, np, peak, place, RATE, seconds, shape_noise)


def splash(rng) -> np.ndarray:
    length = 1.1
    n = seconds(length)
    wash = shape_noise(rng.standard_normal(n), lambda f: band(1200, 1500)(f) + 0.4 * band(5000, 3000)(f))
    wash = wash / max(peak(wash), 1e-9) * (decay(n, 0.5) * envelope(n, 0.004, 0.3))
    drops = np.zeros(n)
    for _ in range(40):
        place(drops, droplet(rng, rng.uniform(700, 2400)), rng.uniform(0.02, 0.8) ** 1.4, rng.uniform(0.1, 0.5))
    return fade_edges(wash + drops * 0.6)


def bubbles(rng) -> np.ndarray:
    x = gs_sound(5, 122, [(0, 1.2, 60, 96)], 1.6, "bubbles")
    return fade_edges(x * envelope(len(x), 0.01, 0.35))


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
        place(gurgle, droplet(rng, rng.uniform(250, 600)), rng.uniform(1.4, 2.2), rng.uniform(0.2, 0.5))
    return fade_edges(rush + gurgle)


def water_tap_loop(rng) -> np.ndarray:
    """A tap running into a basin, as a seamless loop."""
    length, overlap = 3.0, 0.5
    n = seconds(length + overlap)
    stream = shape_noise(rng.standard_normal(n), lambda f: band(1800, 2400)(f) + 0.3 * band(600, 400)(f))
    stream = stream / max(peak(stream), 1e-9)
    drops = np.zeros(n)
    for _ in range(60):
        place(drops, droplet(rng, rng.uniform(900, 2600)), rng.uniform(0, length + overlap - 0.06), rng.uniform(0.05, 0.2))
    return loop_crossfade(stream * 0.8 + drops, overlap)


def brushing_teeth(rng) -> np.ndarray:
    """A tooth brush at work: soft bristly scrubs back and forth, three seconds of them."""
    length = 3.0
    n = seconds(length)
    t = np.arange(n) / RATE
    scrub = shape_noise(rng.standard_normal(n), lambda f: band(4200, 2600)(f) + 0.3 * band(1500, 800)(f))
    strokes = 0.35 + 0.65 * np.abs(np.sin(np.pi * 4.2 * t + 0.3 * np.sin(2 * np.pi * 0.7 * t)))
    body = scrub / max(peak(scrub), 1e-9) * strokes * envelope(n, 0.05, 0.3)
    return fade_edges(body)


def fish_bubbles(rng) -> np.ndarray:
    out = np.zeros(seconds(1.2))
    for i in range(9):
        place(out, droplet(rng, rng.uniform(600, 1400)), 0.05 + i * rng.uniform(0.08, 0.13), rng.uniform(0.4, 1.0))
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Splash": (splash, EFFECT_LUFS),
    "Bubbles": (bubbles, EFFECT_LUFS),
    "Duck_Squeak": (duck_squeak, EFFECT_LUFS),
    "Toilet_Flush": (toilet_flush, EFFECT_LUFS),
    "Water_Tap_Loop": (water_tap_loop, EFFECT_LUFS - 2),
    "Fish_Bubbles": (fish_bubbles, EFFECT_LUFS),
    "Brushing_Teeth": (brushing_teeth, EFFECT_LUFS - 4),
}
