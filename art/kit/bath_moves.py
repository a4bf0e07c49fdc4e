"""Nuppi's moves in the bath: she sits on the tub's floor with her legs out in front of her, the
water up to her chest, and everything she does there is done sitting. Poses in the manner of
kit.cub (her proportions, rest arms), added to her clips by her model script; the bath's
animation controller names them."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.rig import add, blend, envelope, follow_through, mirrored

# Sitting: thighs forward, knees a little bent, hips down on the tub's floor.
SIT_DROP = 0.38
SIT = {**mirrored("Thigh", -82), **mirrored("Shin", 18), **mirrored("Foot", -15), "offset": {"Hips": (0, 0, -SIT_DROP)}}
# Her paws on the foam at her sides, a little in front, elbows out: the arms she sits with.
SIT_PAW = (0.3, -0.3, 0.5)
SIT_ARMS = cub.paws_at(SIT_PAW, cub.mirror_point(SIT_PAW), dict(lower=55, swing=30, bend=30))
# Paws rubbing her tummy (the soap), and her right paw rubbing her head (the towel).
TUMMY_RUB = cub.paws_at((0.08, -0.36, 0.74), (-0.08, -0.36, 0.74), dict(lower=60, swing=50, bend=115, lift=5))
HEAD_RUB = cub.paws_at(right=(-0.12, -0.35, 1.45), hint=dict(lower=-20, swing=40, bend=120, lift=10))
# The toy held out before her, and the fling that drops it over the edge.
TOY_OUT = cub.paws_at(right=(-0.12, -0.62, 0.86), hint=dict(lower=35, swing=75, bend=35))
FLING = cub.paws_at(right=(-0.5, -0.2, 1.1), hint=dict(lower=0, swing=20, bend=5))
SPLASH_PAW_UP = (0.28, -0.45, 1.25)
SPLASH_PAW_DOWN = (0.24, -0.5, 0.55)
SPLASH_UP = cub.paws_at(SPLASH_PAW_UP, cub.mirror_point(SPLASH_PAW_UP), dict(lower=-10, swing=50, bend=30))
SPLASH_DOWN = cub.paws_at(SPLASH_PAW_DOWN, cub.mirror_point(SPLASH_PAW_DOWN), dict(lower=60, swing=50, bend=10))


def sitting(t, amount=1.0):
    """Her sitting pose with a slow breath and a little sway on the water."""
    sway = sin(2 * pi * 0.3 * t)
    return add(SIT, cub.breathe(t, amount=amount), {"Torso": (0, 0, 2.5 * sway), "Head": (0, 0, -2 * sway)})


def arms(pose, k=1.0):
    return blend(SIT_ARMS, {**SIT_ARMS, **pose}, k)


def bath_idle(t):
    return add(sitting(t), SIT_ARMS)


def bath_tickles(t, length=1.2):
    wriggle = sin(2 * pi * t / length * 2)
    return add(sitting(t, 0.5), arms(cub.GIGGLE_BOTH), {"Torso": (4, 0, 9 * wriggle), "Head": (6, 6 * wriggle, 0), **mirrored("Ear", 0, -10 * abs(wriggle), 0)})


def bath_splash(t, length=1.4):
    up = envelope(t, 0.35, 0.1, 0.15) if t < 0.6 else 0.0
    down = envelope(t - 0.6, 0.1, 0.3, 0.4) if t >= 0.6 else 0.0
    pose = blend(blend(SIT_ARMS, SPLASH_UP, up), SPLASH_DOWN, down)
    return add(sitting(t, 0.5), pose, {"Torso": (-6 * up + 8 * down, 0, 0), "Head": (-8 * up + 4 * down, 0, 0), **mirrored("Ear", 0, 12 * down, 0)})


def bath_look(t, length=3.0):
    k = envelope(t, 0.5, length - 1.2, 0.7)
    turn = sin(2 * pi * t / length)
    return add(sitting(t), SIT_ARMS, {"Head": (-6 * k, 0, 30 * k * turn), "Torso": (0, 0, 6 * k * turn)})


def bath_dive(t, length=2.0):
    """She ducks right under the foam and comes up again, shaking her ears."""
    under = envelope(t, 0.35, 0.6, 0.45)
    shake = sin(2 * pi * 6 * t) * envelope(t - 1.4, 0.1, 0.2, 0.3) if t > 1.4 else 0.0
    return add(sitting(t, 0.3), arms(cub.GIGGLE_BOTH, under), {"Torso": (14 * under, 0, 0), "Head": (10 * under, 0, 12 * shake), **mirrored("Ear", 0, -25 * under, 0), "offset": {"Hips": (0, 0, -0.55 * under)}})


def bath_soap(t, length=1.0):
    rub = sin(2 * pi * t / length)
    return add(sitting(t, 0.5), arms(TUMMY_RUB), {"Torso": (5, 0, 5 * rub), "Head": (8, 4 * rub, 0), "offset": {"UpperArm.L": (0, 0, 0.02 * rub), "UpperArm.R": (0, 0, -0.02 * rub)}})


def bath_towel(t, length=0.9):
    rub = sin(2 * pi * t / length)
    return add(sitting(t, 0.5), arms(HEAD_RUB), {"Head": (4 + 5 * rub, 0, 6 * rub), "Torso": (0, 0, 3 * rub)})


def bath_toy(t, length=2.0):
    bob = sin(2 * pi * t / length)
    return add(sitting(t, 0.5), arms(TOY_OUT), {"Head": (10, -8, 5 * bob), "Torso": (4, 0, 3 * bob), **mirrored("Ear", 0, 6 * bob, 0)})


def bath_drop(t, length=1.2):
    k = envelope(t, 0.25, 0.3, 0.6)
    return add(sitting(t, 0.5), blend(arms(TOY_OUT), {**SIT_ARMS, **FLING}, k), {"Torso": (0, 0, -10 * k), "Head": (-6 * k, 10 * k, 0)})


CLIPS = {
    "BathIdle": (bath_idle, 1 / 0.3 * 2, True),
    "BathTickles": (bath_tickles, 1.2, True),
    "BathSplash": (bath_splash, 1.4, False),
    "BathLookAround": (bath_look, 3.0, False),
    "BathDive": (bath_dive, 2.0, False),
    "BathSoap": (bath_soap, 1.0, True),
    "BathTowel": (bath_towel, 0.9, True),
    "BathToyPlay": (bath_toy, 2.0, True),
    "BathDropToy": (bath_drop, 1.2, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
