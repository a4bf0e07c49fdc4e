"""The kitchen: jars, spoons, the kettle, the oven's bell, and a happy munch."""

from __future__ import annotations

from bakery.sound_kit import (band, bell, click, decay, EFFECT_LUFS, envelope, fade_edges, glass, highpass,
                             lowpass, mode_bank, np, peak, place, RATE, seconds, shape_noise)


def jar_clink(rng) -> np.ndarray:
    out = np.zeros(seconds(0.8))
    for i in range(4):
        place(out, glass(rng, rng.uniform(1900, 2600)), i * rng.uniform(0.05, 0.09), 1 - 0.2 * i)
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
    place(out, bell(1318, 1.4, rng) * envelope(seconds(1.4), 0.002, 0.5), 0.12)
    return fade_edges(out)


def munch(rng) -> np.ndarray:
    """Three happy bites: a crisp crunch of crackles through a small hollow mouth, each closing on a
    soft low thump, the last one quieter."""
    length = 0.95
    n = seconds(length)
    out = np.zeros(n)
    mouth_ir = mode_bank(seconds(0.03), [520, 1250, 2300], [0.02, 0.014, 0.01], [1, 0.6, 0.3])
    for i, at in enumerate((0.0, 0.3, 0.58)):
        gain = 1.0 if i < 2 else 0.7
        crunch = np.zeros(seconds(0.16))
        for _ in range(26):
            m = seconds(0.003)
            crack = rng.standard_normal(m) * decay(m, 0.002)
            place(crunch, crack, rng.uniform(0, 0.12), rng.uniform(0.2, 1.0) ** 2)
        crunch = shape_noise(crunch, lambda f: highpass(900)(f) * lowpass(7000)(f))
        crunch = np.convolve(crunch, mouth_ir)[:len(crunch)]
        thump_n = seconds(0.09)
        t = np.arange(thump_n) / RATE
        thump = np.sin(2 * np.pi * (140 - 50 * t / 0.09) * t) * decay(thump_n, 0.06)
        place(out, crunch / max(peak(crunch), 1e-9) * gain, at)
        place(out, thump * 0.35 * gain, at + 0.09)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Jar_Clink": (jar_clink, EFFECT_LUFS),
    "Spoons_Clink_1": (spoons_clink, EFFECT_LUFS),
    "Spoons_Clink_2": (spoons_clink, EFFECT_LUFS),
    "Spoons_Clink_3": (spoons_clink, EFFECT_LUFS),
    "Kettle_Whistle": (kettle_whistle, EFFECT_LUFS),
    "Oven_Ding": (oven_ding, EFFECT_LUFS),
    "Munch": (munch, EFFECT_LUFS),
}
