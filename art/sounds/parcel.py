"""Uncle Wimble's parcel: his little plane (its engine and its passes over the title), his
arrival, the parcel's crate and its paper.
"""

from __future__ import annotations

from bakery.sound_kit import (band, bell, decay, EFFECT_LUFS, envelope, fade_edges, highpass, loop_crossfade,
                             lowpass, np, peak, place, RATE, seconds, shape_noise, wood_creak)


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


def uncle_arrival(rng) -> np.ndarray:
    """Uncle Wimble's little plane passing over the house, and his bell: the parcel is here."""
    length = 3.2
    n = seconds(length)
    t = np.arange(n) / RATE
    f0 = 120 * (1 + 0.08 * np.tanh((1.4 - t) * 2.5))
    phase = 2 * np.pi * np.cumsum(f0) / RATE
    tone = sum(np.sin(k * phase) / k ** 1.2 for k in range(1, 24))
    engine = shape_noise(tone * (0.7 + 0.3 * np.sin(2 * np.pi * 23 * t)), lowpass(1600, 2))
    engine *= np.exp(-((t - 1.4) / 0.9) ** 2)
    out = engine / max(peak(engine), 1e-9) * 0.6
    for at in (2.2, 2.45):
        place(out, bell(1760, 0.7, rng) * envelope(seconds(0.7), 0.002, 0.3), at, 0.7)
    return fade_edges(out)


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


# name -> (recipe, loudness target)
SOUNDS = {
    "Crate_Creak": (wood_creak, EFFECT_LUFS),
    "Parcel_Unwrap": (parcel_unwrap, EFFECT_LUFS),
    "Plane_Engine_Loop": (plane_engine, EFFECT_LUFS - 2),
    "Plane_Flyby_1": (plane_flyby_1, EFFECT_LUFS - 2),
    "Plane_Flyby_2": (plane_flyby_2, EFFECT_LUFS - 2),
    "Uncle_Arrival": (uncle_arrival, EFFECT_LUFS),
}
