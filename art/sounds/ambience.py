"""The rooms' ambiences: 16 s loops, crossfaded end into start, levelled quieter than effects."""

from __future__ import annotations

from bakery.sound_kit import (AMBIENCE_LUFS, band, bird_chirp, click, droplet, glass, gs_sound, highpass, hum,
                             loop_crossfade, lowpass, np, peak, place, RATE, seconds, shape_noise, Voice)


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
            place(x, droplet(rng, rng.uniform(900, 2200)), rng.uniform(0.3, n / RATE - 0.1), rng.uniform(0.05, 0.2))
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


def ambience_kitchen(rng) -> np.ndarray:
    """The kitchen by day: the room's air, a pot simmering, the clock and now and then a clink."""
    def room(n):
        x = shape_noise(rng.standard_normal(n), lambda f: lowpass(500, 2)(f) * highpass(40)(f))
        return 0.45 * x / max(peak(x), 1e-9)

    def simmer(n):
        x = np.zeros(n)
        for _ in range(140):
            place(x, droplet(rng, rng.uniform(300, 700)), rng.uniform(0.1, n / RATE - 0.2), rng.uniform(0.02, 0.07))
        return x

    def clock(n):
        x = np.zeros(n)
        for i in range(int(n / RATE)):
            place(x, click(rng) * 0.07, i + 0.4)
        return x

    def clinks(n):
        x = np.zeros(n)
        for at in (4.2, 11.3):
            place(x, glass(rng, rng.uniform(2000, 2600)) * 0.12, at)
        return x

    return _ambience([room, simmer, clock, clinks])


# name -> (recipe, loudness target)
SOUNDS = {
    "Ambience_House_Loop": (ambience_house, AMBIENCE_LUFS),
    "Ambience_Garden_Loop": (ambience_garden, AMBIENCE_LUFS),
    "Ambience_Rain_Loop": (ambience_rain, AMBIENCE_LUFS),
    "Ambience_Night_Loop": (ambience_night, AMBIENCE_LUFS),
    "Ambience_Kitchen_Loop": (ambience_kitchen, AMBIENCE_LUFS),
}
