"""Footsteps: on the house's floorboards and in the garden's grass."""

from __future__ import annotations

from bakery.sound_kit import (band, decay, EFFECT_LUFS, envelope, fade_edges, gs_sound, lowpass, np, peak,
                             place, seconds, shape_noise, wood_knock)


def footstep_wood(rng) -> np.ndarray:
    x = gs_sound(5, 126, [(0, 0.2, int(rng.integers(57, 64)), int(rng.integers(70, 90)))], 0.4, "footstep")
    # A little of the floorboard's own ring under the soundfont's step.
    knock = wood_knock(rng, pitch=rng.uniform(0.8, 1.0), hardness=0.4)
    out = np.zeros(seconds(0.4))
    place(out, x * 0.8 / max(peak(x), 1e-9), 0)
    place(out, knock * 0.25 / max(peak(knock), 1e-9), 0.005)
    return fade_edges(out)


def footstep_grass(rng) -> np.ndarray:
    n = seconds(0.32)
    out = np.zeros(n)
    # Blades brushing: many tiny bright ticks over a soft thud of the foot.
    for _ in range(60):
        at = rng.uniform(0, 0.18) ** 1.3
        m = seconds(0.01)
        tick = shape_noise(rng.standard_normal(m), band(rng.uniform(3000, 7000), 1500)) * decay(m, 0.006)
        place(out, tick, at, rng.uniform(0.2, 1.0))
    thud = shape_noise(rng.standard_normal(n), lowpass(300, 3)) * decay(n, 0.08)
    out = out / max(peak(out), 1e-9) + 0.6 * thud / max(peak(thud), 1e-9)
    return fade_edges(out * envelope(n, 0.005, 0.1))


# name -> (recipe, loudness target)
SOUNDS = {
    "Footstep_Wood_1": (footstep_wood, EFFECT_LUFS),
    "Footstep_Wood_2": (footstep_wood, EFFECT_LUFS),
    "Footstep_Wood_3": (footstep_wood, EFFECT_LUFS),
    "Footstep_Grass_1": (footstep_grass, EFFECT_LUFS),
    "Footstep_Grass_2": (footstep_grass, EFFECT_LUFS),
    "Footstep_Grass_3": (footstep_grass, EFFECT_LUFS),
}
