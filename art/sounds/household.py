"""The house's own things: doors, the tall clock, the hall's boots, the living room's book,
cushion and curtains, and the wicker basket.
"""

from __future__ import annotations

from bakery.sound_kit import (band, bell, decay, EFFECT_LUFS, envelope, fade_edges, gs_sound, highpass,
                             lowpass, mode_bank, np, peak, place, RATE, seconds, shape_noise, wood_knock)


def door_open(rng) -> np.ndarray:
    x = gs_sound(2, 124, [(0, 1.0, 62, 80)], 1.3, "door creak")
    return fade_edges(x * envelope(len(x), 0.01, 0.3))


def door_close(rng) -> np.ndarray:
    # A gentle close: the slam played softly and darkened, so it thuds rather than bangs.
    x = gs_sound(3, 124, [(0, 0.5, 55, 70)], 0.8, "door slam")
    x = shape_noise(x, lowpass(2500, 2))
    return fade_edges(x * envelope(len(x), 0.002, 0.3))


def clock_chime(rng) -> np.ndarray:
    """A tall clock's chime: four soft, low bells falling, then the deep strike."""
    out = np.zeros(seconds(2.6))
    for i, step in enumerate([7, 4, 2, -5]):
        place(out, bell(523 * 2 ** (step / 12), 1.2, rng) * envelope(seconds(1.2), 0.003, 0.5), i * 0.32, 1 - 0.1 * i)
    place(out, bell(196, 1.3, rng) * envelope(seconds(1.3), 0.004, 0.6), 1.3, 0.9)
    return fade_edges(out)


def boots_stomp(rng) -> np.ndarray:
    """Two little rubber boots landing: a soft knock each, the second answering the first."""
    out = np.zeros(seconds(0.6))
    for at, pitch in ((0.0, 0.9), (0.22, 1.05)):
        knock = wood_knock(rng, pitch=pitch, hardness=0.2)
        squeak = np.sin(2 * np.pi * np.cumsum(np.linspace(900, 1300, seconds(0.05))) / RATE) * decay(seconds(0.05), 0.04)
        place(out, knock / max(peak(knock), 1e-9), at)
        place(out, squeak, at + 0.02, 0.15)
    return fade_edges(out)


def book_page(rng) -> np.ndarray:
    """A picture book's page turning: a papery swish."""
    n = seconds(0.5)
    t = np.arange(n) / RATE
    x = shape_noise(rng.standard_normal(n), lambda f: band(3000, 2500)(f) + 0.3 * band(800, 500)(f))
    return fade_edges(x * np.sin(np.pi * t / 0.5) ** 2)


def cushion_puff(rng) -> np.ndarray:
    """A cushion plumped: a soft thump and air let out."""
    n = seconds(0.5)
    thump = shape_noise(rng.standard_normal(n), lowpass(250, 3)) * decay(n, 0.1)
    air = shape_noise(rng.standard_normal(n), band(1500, 1200)) * decay(n, 0.2)
    return fade_edges(thump / max(peak(thump), 1e-9) + 0.3 * air / max(peak(air), 1e-9))


def curtain_swish(rng) -> np.ndarray:
    n = seconds(0.7)
    t = np.arange(n) / RATE
    x = shape_noise(rng.standard_normal(n), band(1200, 1000))
    return fade_edges(x * np.sin(np.pi * t / 0.7) ** 1.5)


def basket_rustle(rng) -> np.ndarray:
    """Wicker taken up: dry twig-like ticks rung through light woven strands, and a short creak."""
    length = 0.6
    n = seconds(length)
    out = np.zeros(n)
    strand_ir = mode_bank(seconds(0.025), [1900, 3100, 4400], [0.012, 0.009, 0.006], [1, 0.7, 0.4])
    for _ in range(40):
        m = seconds(0.002)
        tick = rng.standard_normal(m) * decay(m, 0.0015)
        at = rng.uniform(0, 0.45) ** 1.3
        place(out, np.convolve(tick, strand_ir), at, rng.uniform(0.2, 1.0) ** 2)
    creak_n = seconds(0.22)
    rate_curve = 90 + 40 * np.sin(np.pi * np.arange(creak_n) / creak_n)
    phase = np.cumsum(rate_curve) / RATE
    pulses = (np.diff(np.floor(phase), prepend=0) > 0).astype(float) * rng.uniform(0.5, 1.0, creak_n)
    body_ir = mode_bank(seconds(0.04), [610, 1320, 2150], [0.03, 0.02, 0.012], [1, 0.6, 0.3])
    creak = np.convolve(pulses, body_ir)[:creak_n] * envelope(creak_n, 0.02, 0.08)
    place(out, creak / max(peak(creak), 1e-9) * 0.6 * max(peak(out), 1e-9), 0.12)
    out = shape_noise(out, highpass(300))
    return fade_edges(out * envelope(n, 0.003, 0.12))


# name -> (recipe, loudness target)
SOUNDS = {
    "Door_Open": (door_open, EFFECT_LUFS),
    "Door_Close": (door_close, EFFECT_LUFS),
    "Clock_Chime": (clock_chime, EFFECT_LUFS),
    "Boots_Stomp": (boots_stomp, EFFECT_LUFS),
    "Book_Page": (book_page, EFFECT_LUFS),
    "Cushion_Puff": (cushion_puff, EFFECT_LUFS),
    "Curtain_Swish": (curtain_swish, EFFECT_LUFS),
    "Basket_Rustle": (basket_rustle, EFFECT_LUFS),
}
