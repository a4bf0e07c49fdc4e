"""Baking with Mum: eggs cracking, the spoon going round the bowl, flour puffing and milk
glugging in, the dough's slow pour, the tin set down, the oven's door and its bell, the trays
arriving with a little chime, things dropped into the bowl and onto the cake, and the piping
bag's squeeze."""

from __future__ import annotations

from bakery.sound_kit import (band, bell, decay, droplet, EFFECT_LUFS, envelope, fade_edges, glass, highpass,
                             loop_crossfade, lowpass, mode_bank, np, peak, place, RATE, seconds, shape_noise,
                             wood_knock)


def _norm(x: np.ndarray) -> np.ndarray:
    return x / max(peak(x), 1e-9)


def egg_crack(rng) -> np.ndarray:
    """A shell tapped on the bowl's rim: a hollow knock, a few crackles, the halves pulled apart
    and a soft plop of the egg landing."""
    out = np.zeros(seconds(0.7))
    shell = mode_bank(seconds(0.08), rng.uniform(0.95, 1.05) * np.array([1800, 3100, 4700]), [0.02, 0.012, 0.008], [1, 0.5, 0.3])
    place(out, shell, 0.0)
    for _ in range(9):
        m = seconds(0.004)
        crack = rng.standard_normal(m) * decay(m, 0.002)
        place(out, shape_noise(crack, highpass(2500)), rng.uniform(0.02, 0.12), rng.uniform(0.2, 0.6))
    n = seconds(0.12)
    t = np.arange(n) / RATE
    plop = np.sin(2 * np.pi * (420 - 250 * t / 0.12) * t) * decay(n, 0.05)
    place(out, plop * 0.7, 0.38)
    return fade_edges(out)


def stir_loop(rng) -> np.ndarray:
    """A wooden spoon swishing round thick batter, twice a second, with little clicks on the rim."""
    length = 4.0
    n = seconds(length)
    t = np.arange(n) / RATE
    swish = shape_noise(rng.standard_normal(n), lambda f: band(700, 500)(f) + 0.4 * band(1600, 800)(f))
    sweep = 0.35 + 0.65 * np.sin(np.pi * (t * 1.0 % 1.0)) ** 2
    out = _norm(swish) * sweep * 0.6
    for k in range(int(length * 1.0)):
        place(out, wood_knock(rng, pitch=2.2, hardness=0.5) * 0.35, k + rng.uniform(0.45, 0.55))
    squelch = shape_noise(rng.standard_normal(n), band(300, 200)) * (0.5 + 0.5 * np.sin(2 * np.pi * 2 * t))
    out += _norm(squelch) * 0.25
    return loop_crossfade(out, 0.25)


def icing_squeeze_loop(rng) -> np.ndarray:
    """Icing squeezed from a bag: a soft, creamy hiss that swells with each squeeze."""
    length = 3.0
    n = seconds(length)
    t = np.arange(n) / RATE
    hiss = shape_noise(rng.standard_normal(n), lambda f: band(1100, 700)(f) * lowpass(3000)(f))
    pulse = 0.45 + 0.55 * np.sin(np.pi * (t / 0.6 % 1.0)) ** 1.5
    out = _norm(hiss) * pulse * 0.7
    for k in range(int(length / 0.6)):
        place(out, droplet(rng, rng.uniform(300, 420)) * 0.25, k * 0.6 + 0.45)
    return loop_crossfade(out, 0.2)


def milk_pour(rng) -> np.ndarray:
    """Milk glugging out of the box into the bowl."""
    length = 1.6
    n = seconds(length)
    t = np.arange(n) / RATE
    stream = shape_noise(rng.standard_normal(n), band(900, 800)) * envelope(n, 0.08, 0.4)
    out = _norm(stream) * 0.45
    at = 0.05
    while at < length - 0.3:
        place(out, droplet(rng, rng.uniform(250, 500)) * rng.uniform(0.4, 0.8), at)
        at += rng.uniform(0.08, 0.16)
    glug = np.sin(2 * np.pi * 95 * t) * (0.5 + 0.5 * np.sin(2 * np.pi * 6 * t)) * envelope(n, 0.1, 0.5)
    return fade_edges(out + glug * 0.15)


def flour_pour(rng) -> np.ndarray:
    """A puff of flour out of the paper bag, rustling."""
    length = 1.3
    n = seconds(length)
    rustle = np.zeros(n)
    for _ in range(40):
        m = seconds(0.02)
        place(rustle, rng.standard_normal(m) * decay(m, 0.01), rng.uniform(0, 0.5), rng.uniform(0.2, 1.0))
    rustle = shape_noise(rustle, band(3500, 2500))
    puff = shape_noise(rng.standard_normal(n), lambda f: lowpass(1800)(f) * highpass(200)(f)) * envelope(n, 0.15, 0.8)
    return fade_edges(_norm(rustle) * 0.5 + _norm(puff) * 0.6)


def mixture_pour(rng) -> np.ndarray:
    """The thick dough sliding out of the bowl into the tin: a slow gloop and a settling flop."""
    length = 1.4
    n = seconds(length)
    t = np.arange(n) / RATE
    f = 160 + 90 * np.exp(-t / 0.4)
    gloop = np.sin(2 * np.pi * np.cumsum(f) / RATE) * envelope(n, 0.05, 0.6) * (0.6 + 0.4 * np.sin(2 * np.pi * 3 * t))
    slide = shape_noise(rng.standard_normal(n), band(500, 350)) * envelope(n, 0.2, 0.5)
    out = gloop * 0.6 + _norm(slide) * 0.35
    flop_n = seconds(0.15)
    ft = np.arange(flop_n) / RATE
    place(out, np.sin(2 * np.pi * (180 - 80 * ft / 0.15) * ft) * decay(flop_n, 0.06) * 0.8, 1.05)
    return fade_edges(out)


def tin_down(rng) -> np.ndarray:
    """A round tin set down on the table: a light metal clunk with a short ring."""
    out = np.zeros(seconds(0.8))
    ring = mode_bank(seconds(0.6), rng.uniform(0.97, 1.03) * np.array([620, 1480, 2630, 3900]), [0.25, 0.15, 0.08, 0.05], [1, 0.6, 0.3, 0.15])
    place(out, wood_knock(rng, pitch=0.8) * 0.8, 0)
    place(out, ring * 0.35, 0.002)
    return fade_edges(out)


def oven_sequence(rng) -> np.ndarray:
    """The oven door opening with a creak of its hinge, the tin sliding in, the door shut, a
    warm hum while it bakes, and the bell when it is done."""
    length = 8.6
    out = np.zeros(seconds(length))
    n = seconds(0.5)
    hinge = shape_noise(rng.standard_normal(n), band(1300, 500)) * envelope(n, 0.05, 0.3)
    place(out, _norm(hinge) * 0.35, 0.45)
    place(out, tin_down(rng) * 0.6, 0.95)
    place(out, wood_knock(rng, pitch=0.7, hardness=1.2) * 0.9, 1.4)
    hum_n = seconds(5.2)
    t = np.arange(hum_n) / RATE
    hum = (np.sin(2 * np.pi * 110 * t) + 0.4 * np.sin(2 * np.pi * 220 * t)) * envelope(hum_n, 0.6, 0.8) * 0.12
    place(out, hum, 1.6)
    place(out, bell(1318, 1.3, rng) * envelope(seconds(1.3), 0.002, 0.5) * 0.8, 6.9)
    place(out, bell(1568, 1.1, rng) * envelope(seconds(1.1), 0.002, 0.5) * 0.6, 7.15)
    return fade_edges(out)


def items_appear(rng) -> np.ndarray:
    """A tray sliding in: a soft whoosh and three rising chimes."""
    out = np.zeros(seconds(1.4))
    n = seconds(0.5)
    whoosh = shape_noise(rng.standard_normal(n), band(1400, 900)) * envelope(n, 0.2, 0.25)
    place(out, _norm(whoosh) * 0.3, 0)
    for k, f in enumerate((1047, 1319, 1568)):
        place(out, glass(rng, f, 0.8) * 0.5, 0.25 + 0.11 * k)
    return fade_edges(out)


def place_in_bowl(rng) -> np.ndarray:
    """Something soft plopped into the batter."""
    out = np.zeros(seconds(0.5))
    n = seconds(0.14)
    t = np.arange(n) / RATE
    place(out, np.sin(2 * np.pi * (330 - 180 * t / 0.14) * t) * decay(n, 0.06), 0)
    splat = shape_noise(rng.standard_normal(seconds(0.1)), band(900, 600)) * decay(seconds(0.1), 0.03)
    place(out, _norm(splat) * 0.35, 0.01)
    return fade_edges(out)


def place_on_cake(rng) -> np.ndarray:
    """A topping set on the icing: a soft pat and a bright little sparkle."""
    out = np.zeros(seconds(0.9))
    place(out, place_in_bowl(rng) * 0.6, 0)
    for k, f in enumerate((1760, 2349)):
        place(out, glass(rng, f, 0.5) * 0.3, 0.06 + 0.07 * k)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Egg_Crack_1": (egg_crack, EFFECT_LUFS),
    "Egg_Crack_2": (egg_crack, EFFECT_LUFS),
    "Egg_Crack_3": (egg_crack, EFFECT_LUFS),
    "Stir_Loop": (stir_loop, EFFECT_LUFS - 3),
    "Icing_Squeeze_Loop": (icing_squeeze_loop, EFFECT_LUFS - 3),
    "Milk_Pour": (milk_pour, EFFECT_LUFS),
    "Flour_Pour": (flour_pour, EFFECT_LUFS),
    "Mixture_Pour": (mixture_pour, EFFECT_LUFS),
    "Tin_Down": (tin_down, EFFECT_LUFS),
    "Oven_Sequence": (oven_sequence, EFFECT_LUFS),
    "Items_Appear": (items_appear, EFFECT_LUFS),
    "Place_In_Bowl": (place_in_bowl, EFFECT_LUFS),
    "Place_On_Cake": (place_on_cake, EFFECT_LUFS),
}
