"""The family's vocal sounds: Nuppi's giggles, yawn, hum, sigh and grunt, and Mum's hums.

They are sung by the kit's additive voice, the same that sings the bracketed sounds of the voice lines.
"""

from __future__ import annotations

from bakery.sound_kit import (EFFECT_LUFS, giggle, grunt, hum, MUM, np, NUPPI, sigh, yawn)


def _vocal_recipe(maker, voice):
    return lambda rng: maker(voice, rng)


def mum_acknowledge(rng) -> np.ndarray:
    return hum(MUM, rng, notes=2)


# name -> (recipe, loudness target)
SOUNDS = {
    "Giggle_1": (_vocal_recipe(giggle, NUPPI), EFFECT_LUFS),
    "Giggle_2": (_vocal_recipe(giggle, NUPPI), EFFECT_LUFS),
    "Yawn": (_vocal_recipe(yawn, NUPPI), EFFECT_LUFS),
    "Hum": (_vocal_recipe(hum, NUPPI), EFFECT_LUFS),
    "Sigh": (_vocal_recipe(sigh, NUPPI), EFFECT_LUFS),
    "Grunt": (_vocal_recipe(grunt, NUPPI), EFFECT_LUFS),
    "Mum_Hum_1": (_vocal_recipe(hum, MUM), EFFECT_LUFS),
    "Mum_Hum_2": (_vocal_recipe(hum, MUM), EFFECT_LUFS),
    "Mum_Acknowledge_1": (mum_acknowledge, EFFECT_LUFS),
    "Mum_Acknowledge_2": (mum_acknowledge, EFFECT_LUFS),
}
