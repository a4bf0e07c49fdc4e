"""The building blocks: three wooden knocks of a block landing on another, from a light tap to a
hollow clonk; the game varies their pitch and sets their loudness by how hard the blocks met."""

from __future__ import annotations

from bakery.sound_kit import EFFECT_LUFS, fade_edges, np, peak, place, seconds, wood_knock


def knock(pitch: float, hardness: float, second: float | None):
    def make(rng) -> np.ndarray:
        out = np.zeros(seconds(0.35))
        k = wood_knock(rng, pitch=pitch, hardness=hardness)
        place(out, k / max(peak(k), 1e-9), 0)
        if second is not None:
            # A little bounce: the block settles with a second, softer knock.
            k2 = wood_knock(rng, pitch=pitch * 1.05, hardness=hardness * 0.6)
            place(out, k2 / max(peak(k2), 1e-9) * 0.35, second)
        return fade_edges(out)

    return make


SOUNDS = {
    "Block_Knock_1": (knock(1.25, 0.9, None), EFFECT_LUFS),
    "Block_Knock_2": (knock(1.0, 0.7, 0.07), EFFECT_LUFS),
    "Block_Knock_3": (knock(0.8, 0.5, None), EFFECT_LUFS),
}
