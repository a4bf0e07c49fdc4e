"""The kite, the scooter and the fish: the kite catching the wind and its flapping in the sky,
the scooter's wheels rolling, fish food pattering on the water and the tank sparkling clean."""

from __future__ import annotations

import math

from bakery.sound_kit import (band, bell, decay, droplet, EFFECT_LUFS, envelope, fade_edges, loop_crossfade,
                             lowpass, np, peak, place, RATE, seconds, shape_noise)


def _normal(x: np.ndarray) -> np.ndarray:
    return x / max(peak(x), 1e-9)


def kite_take_off(rng) -> np.ndarray:
    """The kite catching the wind: a rising gust and the sail snapping taut twice."""
    n = seconds(1.6)
    t = np.arange(n) / RATE
    gust = _normal(shape_noise(rng.standard_normal(n), lambda f: band(500, 450)(f) + 0.4 * band(1400, 800)(f)))
    gust *= np.sin(np.pi * np.minimum(t / 1.6, 1.0)) ** 1.5
    out = gust * 0.6
    for at, pitch in ((0.35, 1.0), (0.62, 1.25)):
        m = seconds(0.09)
        snap = _normal(shape_noise(rng.standard_normal(m), band(1800 * pitch, 900))) * decay(m, 0.03)
        place(out, snap, at, 0.7)
    return fade_edges(out)


def kite_wind_loop(rng) -> np.ndarray:
    """High in the sky: soft wind with the sail's flutter coming and going, as a seamless loop."""
    length, overlap = 4.0, 0.6
    n = seconds(length + overlap)
    t = np.arange(n) / RATE
    wind = _normal(shape_noise(rng.standard_normal(n), lowpass(700, 2)))
    swell = 0.7 + 0.3 * np.sin(2 * math.pi * t / (length / 2))
    flutter = _normal(shape_noise(rng.standard_normal(n), band(950, 500)))
    flap = (0.5 + 0.5 * np.sin(2 * math.pi * 11 * t)) ** 3 * (0.5 + 0.5 * np.sin(2 * math.pi * t / length))
    return loop_crossfade(wind * swell * 0.55 + flutter * flap * 0.35, overlap)


def scooter_roll_loop(rng) -> np.ndarray:
    """Two little wheels rolling over floorboards: a low rumble with soft clicks, as a loop."""
    length, overlap = 2.0, 0.3
    n = seconds(length + overlap)
    t = np.arange(n) / RATE
    rumble = _normal(shape_noise(rng.standard_normal(n), band(180, 120)))
    hum = np.sin(2 * math.pi * 96 * t) * 0.25
    out = rumble * 0.6 + hum
    for k in range(int((length + overlap) / 0.28)):
        m = seconds(0.02)
        tick = _normal(shape_noise(rng.standard_normal(m), band(2400, 900))) * decay(m, 0.006)
        place(out, tick, k * 0.28 + rng.uniform(0, 0.02), 0.25)
    return loop_crossfade(out, overlap)


def fish_food(rng) -> np.ndarray:
    """A pinch of fish food: a shake of flakes and tiny plips on the water."""
    out = np.zeros(seconds(1.4))
    m = seconds(0.3)
    shake = _normal(shape_noise(rng.standard_normal(m), band(5200, 2500))) * envelope(m, 0.03, 0.2)
    place(out, shake, 0.0, 0.35)
    for _ in range(14):
        place(out, droplet(rng, rng.uniform(1800, 3600)), rng.uniform(0.25, 1.2), rng.uniform(0.15, 0.4))
    return fade_edges(out)


def tank_clean(rng) -> np.ndarray:
    """The tank shining clean: a rising sparkle of glassy bells."""
    out = np.zeros(seconds(1.8))
    for i, k in enumerate((0, 4, 7, 12, 16)):
        place(out, bell(1318 * 2 ** (k / 12), 0.9, rng), i * 0.11, 0.6)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Kite_TakeOff": (kite_take_off, EFFECT_LUFS),
    "Kite_Wind_Loop": (kite_wind_loop, EFFECT_LUFS - 4),
    "Scooter_Roll_Loop": (scooter_roll_loop, EFFECT_LUFS - 3),
    "Fish_Food": (fish_food, EFFECT_LUFS),
    "Tank_Clean": (tank_clean, EFFECT_LUFS),
}
