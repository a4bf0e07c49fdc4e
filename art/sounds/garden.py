"""The garden's creatures and things: Toffer's bark and pant, the birds, a frog, a bee,
Toffer's bowl and the mail box's lid.
"""

from __future__ import annotations

from bakery.sound_kit import (band, bird_chirp, EFFECT_LUFS, envelope, fade_edges, gs_sound, lowpass,
                             mode_bank, np, peak, place, RATE, seconds, shape_noise, wood_knock)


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


def frog_croak(rng) -> np.ndarray:
    """Two round little croaks: a low buzzy tone that rises and pulses, like a pond frog."""
    out = np.zeros(seconds(0.8))
    for at, base in ((0.0, 180.0), (0.32, 205.0)):
        n = seconds(0.22)
        t = np.arange(n) / RATE
        f = base * (1 + 0.25 * t / t[-1]) * rng.uniform(0.97, 1.03)
        phase = 2 * np.pi * np.cumsum(f) / RATE
        tone = np.sign(np.sin(phase)) * 0.3 + np.sin(phase) + 0.4 * np.sin(2 * phase)
        pulses = 0.55 + 0.45 * np.sin(2 * np.pi * 28 * t)
        body = shape_noise(tone * pulses, lambda fr: band(600, 500)(fr) + 0.4 * lowpass(300)(fr))
        place(out, body * envelope(n, 0.02, 0.08), at)
    return fade_edges(out)


def bee_buzz(rng) -> np.ndarray:
    """A bee's buzz passing close: a bright reedy drone whose pitch wobbles, swelling and fading."""
    n = seconds(1.3)
    t = np.arange(n) / RATE
    f = 220 * (1 + 0.04 * np.sin(2 * np.pi * 5.5 * t) + 0.06 * np.sin(2 * np.pi * 0.9 * t + rng.uniform(0, 6)))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    saw = sum(np.sin(k * phase) / k for k in range(1, 12))
    buzz = shape_noise(saw, lambda fr: band(900, 700)(fr) + 0.5 * band(2400, 900)(fr))
    swell = np.sin(np.pi * np.clip(t / t[-1], 0, 1)) ** 1.5
    return fade_edges(buzz * swell)


def bowl_rattle(rng) -> np.ndarray:
    """Toffer's metal bowl wobbling to rest: quick rings that come closer together and fade."""
    out = np.zeros(seconds(0.9))
    at, gap = 0.0, 0.12
    for _ in range(9):  # the gaps shrink by a fifth each time, all within 0.55 s
        ring = mode_bank(seconds(0.25), 1150 * np.array([1.0, 2.7, 5.2]) * rng.uniform(0.98, 1.02, 3), [0.2, 0.1, 0.05], [1, 0.4, 0.2])
        place(out, ring, at, 1 - at)
        at += gap
        gap *= 0.8
    return fade_edges(out)


def lid_clack(rng) -> np.ndarray:
    """A little metal lid flipping open and tapping its stop: a soft clack and a short ring."""
    out = np.zeros(seconds(0.5))
    knock = wood_knock(rng, pitch=1.3, hardness=0.8)
    place(out, knock / max(peak(knock), 1e-9) * 0.8, 0)
    ring = mode_bank(seconds(0.3), 1900 * np.array([1.0, 2.4, 4.1]) * rng.uniform(0.98, 1.02, 3), [0.18, 0.09, 0.05], [1, 0.5, 0.25])
    place(out, ring * 0.35, 0.01)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Dog_Bark_1": (dog_bark, EFFECT_LUFS),
    "Dog_Bark_2": (dog_bark, EFFECT_LUFS),
    "Dog_Pant": (dog_pant, EFFECT_LUFS),
    "Bird_Chirp_1": (bird_chirp, EFFECT_LUFS),
    "Bird_Chirp_2": (bird_chirp, EFFECT_LUFS),
    "Frog_Croak": (frog_croak, EFFECT_LUFS),
    "Bee_Buzz": (bee_buzz, EFFECT_LUFS),
    "Bowl_Rattle": (bowl_rattle, EFFECT_LUFS),
    "Lid_Clack": (lid_clack, EFFECT_LUFS),
}
