"""The toys: the toy chest's lid, the jack-in-the-box and the rocking horse."""

from __future__ import annotations

from bakery.sound_kit import (bell, click, decay, EFFECT_LUFS, envelope, fade_edges, loop_crossfade, np, peak,
                             place, pop, RATE, seconds, wood_creak, wood_knock)


def chest_lid(rng) -> np.ndarray:
    """The toy chest's lid: a short creak and a soft wooden knock."""
    out = np.zeros(seconds(0.9))
    creak = wood_creak(rng)[: seconds(0.45)]
    place(out, creak / max(peak(creak), 1e-9) * 0.6, 0)
    knock = wood_knock(rng, pitch=0.7, hardness=0.3)
    place(out, knock / max(peak(knock), 1e-9), 0.45)
    return fade_edges(out)


def music_box(rng) -> np.ndarray:
    """The jack-in-the-box's crank: a music-box tune of plucked bells, as a seamless loop."""
    tune = [0, 4, 7, 12, 7, 4, 0, 4, 5, 9, 12, 9, 5, 4, 2, 7]
    step = 0.25
    length = step * len(tune)
    out = np.zeros(seconds(length + 0.5))
    for i, k in enumerate(tune):
        place(out, bell(1046 * 2 ** (k / 12), 0.5, rng) * envelope(seconds(0.5), 0.001, 0.3), i * step, 0.8)
        place(out, click(rng) * 0.05, i * step + step / 2)
    return loop_crossfade(out, 0.5)


def jack_pop(rng) -> np.ndarray:
    """The jack springing out: a pop and a boing that wobbles down."""
    n = seconds(0.9)
    t = np.arange(n) / RATE
    f = 220 + 180 * np.exp(-t / 0.25) * (1 + 0.3 * np.sin(2 * np.pi * 9 * t))
    boing = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.8)
    out = np.zeros(n)
    place(out, pop(rng), 0)
    place(out, boing * 0.7, 0.03)
    return fade_edges(out)


def jack_fail(rng) -> np.ndarray:
    """A jack that does not come out: the lid clicks and a little sad slide."""
    n = seconds(0.8)
    t = np.arange(n) / RATE
    slide = np.sin(2 * np.pi * np.cumsum(520 - 260 * t / 0.8) / RATE) * envelope(n, 0.02, 0.2)
    out = np.zeros(n)
    place(out, click(rng), 0)
    place(out, slide * 0.5, 0.08)
    return fade_edges(out)


def rocking_creak(rng) -> np.ndarray:
    """A rocking horse's two slow creaks."""
    out = np.zeros(seconds(1.4))
    for at in (0.0, 0.65):
        c = wood_creak(rng)[: seconds(0.5)]
        place(out, c / max(peak(c), 1e-9), at, 0.8)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Chest_Lid": (chest_lid, EFFECT_LUFS),
    "Jack_Crank_Loop": (music_box, EFFECT_LUFS),
    "Jack_Pop": (jack_pop, EFFECT_LUFS),
    "Jack_Fail": (jack_fail, EFFECT_LUFS),
    "Rocking_Creak": (rocking_creak, EFFECT_LUFS),
}
