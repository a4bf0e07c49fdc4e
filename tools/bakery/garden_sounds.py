"""The garden's sounds: what its things say when they are tapped (a frog, a bee, Toffer's bowl,
the mail box's lid). Made the same way as the effects kit, with its helpers and levels, and
baked beside it into resources/Sounds/."""

from __future__ import annotations

from pathlib import Path

from .core import BakeError, Source
from .effects import (EFFECT_LUFS, EFFECT_QUALITY, PACKAGES, RATE, _wood_knock, bake_elsewhere, band, encode_ogg,
                      envelope, fade_edges, level, lowpass, mode_bank, np, peak, place, rng_for, seconds,
                      shape_noise)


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
    knock = _wood_knock(rng, pitch=1.3, hardness=0.8)
    place(out, knock / max(peak(knock), 1e-9) * 0.8, 0)
    ring = mode_bank(seconds(0.3), 1900 * np.array([1.0, 2.4, 4.1]) * rng.uniform(0.98, 1.02, 3), [0.18, 0.09, 0.05], [1, 0.5, 0.25])
    place(out, ring * 0.35, 0.01)
    return fade_edges(out)


RECIPES = {
    "Frog_Croak": frog_croak,
    "Bee_Buzz": bee_buzz,
    "Bowl_Rattle": bowl_rattle,
    "Lid_Clack": lid_clack,
}


def sources(repo: Path) -> list[Source]:
    here = Path(__file__).resolve()
    kit = here.with_name("effects.py")
    return [Source(name=f"Sounds/{name}", inputs=[here, kit], outputs=[repo / "resources" / "Sounds" / f"{name}.ogg"])
            for name in RECIPES]


def bake_named(name: str, repo: Path) -> None:
    bake(next(s for s in sources(repo) if s.name == name), repo)


def bake(source: Source, repo: Path) -> None:
    if bake_elsewhere("garden_sounds", source, repo):
        return
    name = source.outputs[0].stem
    if name not in RECIPES:
        raise BakeError(f"{source.name}: no recipe")
    x = RECIPES[name](rng_for(name))
    if not np.all(np.isfinite(x)):
        raise BakeError(f"{source.name}: the recipe made invalid samples")
    try:
        x = level(x, RATE, EFFECT_LUFS)
    except BakeError as e:
        raise BakeError(f"{source.name}: {e}") from None
    encode_ogg(x, RATE, source.outputs[0], EFFECT_QUALITY)
