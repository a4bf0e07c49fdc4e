"""The painting corner: a brush picked up from the table, a wet dab of paint, a page slid onto
the easel and the eraser rubbing the page clean.
"""

from __future__ import annotations

from bakery.sound_kit import (band, decay, EFFECT_LUFS, envelope, fade_edges, highpass, lowpass, np,
                             peak, place, RATE, seconds, shape_noise, wood_knock)


def brush_pick(rng) -> np.ndarray:
    """A wooden handle knocking the table softly, then bristles brushing the air."""
    out = np.zeros(seconds(0.35))
    knock = wood_knock(rng, pitch=rng.uniform(1.6, 2.0), hardness=0.35)[:seconds(0.12)]
    place(out, knock / max(peak(knock), 1e-9) * envelope(len(knock), 0.0005, 0.05), 0.0, 0.8)
    n = seconds(0.22)
    bristles = shape_noise(rng.standard_normal(n), band(3800, 2600)) * np.sin(np.pi * np.arange(n) / n) ** 2
    place(out, bristles / max(peak(bristles), 1e-9), 0.06, 0.35)
    return fade_edges(out)


def paint_dab(rng) -> np.ndarray:
    """A soft wet blob: a falling bubble of a note under a short squelch."""
    n = seconds(0.22)
    t = np.arange(n) / RATE
    f = rng.uniform(300, 360) * np.exp(-t * 7) + 140
    blob = np.sin(2 * np.pi * np.cumsum(f) / RATE) * decay(n, 0.06)
    squelch = shape_noise(rng.standard_normal(n), band(1400, 1200)) * decay(n, 0.03)
    out = blob + 0.35 * squelch / max(peak(squelch), 1e-9)
    return fade_edges(out * envelope(n, 0.002, 0.08))


def paper_slide(rng) -> np.ndarray:
    """A sheet slid over the board: airy rustle rising and settling, a soft tap as it lands."""
    n = seconds(0.5)
    rustle = shape_noise(rng.standard_normal(n), highpass(1800))
    rustle = shape_noise(rustle, lowpass(9000)) * np.sin(np.pi * np.arange(n) / n) ** 1.5
    out = rustle / max(peak(rustle), 1e-9) * 0.6
    tap = wood_knock(rng, pitch=1.2, hardness=0.15)[:seconds(0.1)]
    place(out, tap / max(peak(tap), 1e-9) * envelope(len(tap), 0.0005, 0.05), 0.38, 0.5)
    return fade_edges(out)


def eraser_rub(rng) -> np.ndarray:
    """Three quick rubs of a rubber on paper, back and forth."""
    out = np.zeros(seconds(0.75))
    for i in range(3):
        n = seconds(rng.uniform(0.16, 0.2))
        rub = shape_noise(rng.standard_normal(n), band(rng.uniform(900, 1300), 900))
        rub *= np.sin(np.pi * np.arange(n) / n) ** 2
        place(out, rub / max(peak(rub), 1e-9), 0.04 + i * 0.23, 1 - 0.12 * i)
    return fade_edges(out)


# name -> (recipe, loudness target)
SOUNDS = {
    "Brush_Pick": (brush_pick, EFFECT_LUFS - 3),
    "Paint_Dab_1": (paint_dab, EFFECT_LUFS - 2),
    "Paint_Dab_2": (paint_dab, EFFECT_LUFS - 2),
    "Paper_Slide": (paper_slide, EFFECT_LUFS - 2),
    "Eraser_Rub": (eraser_rub, EFFECT_LUFS - 2),
}
