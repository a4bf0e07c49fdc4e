"""Dad's moves in the garden, added to his clips by his model script: two idle variations (a
look round over his patch, a stretch with his hands in the small of his back) and the nod and
wave with which he thanks Nuppi for what she puts in his basket. Poses in the manner of
kit.grown (his rest arms, his idle sway); each starts and ends in his idle's rest pose."""

from __future__ import annotations

from math import pi, sin

from kit import grown
from kit.rig import add, arm, blend, envelope, follow_through, mirrored

LOOK_ROUND = 4.0
STRETCH = 3.6
ACKNOWLEDGE = 2.2


def look_round(t):
    k = envelope(t, 0.6, LOOK_ROUND - 1.4, 0.8)
    turn = 28 * sin(2 * pi * t / (LOOK_ROUND - 0.4))
    return add(grown.idle(t), {"Head": (-4 * k, turn * k, 0), "Torso": (0, 8 * sin(2 * pi * t / LOOK_ROUND) * k, 0)})


BACK_HANDS = arm(lower=60, swing=-45, bend=70)


def stretch(t):
    k = envelope(t, 0.7, STRETCH - 1.6, 0.9)
    pose = blend(grown.REST, BACK_HANDS, k)
    return add(pose, {"Torso": (-12 * k, 0, 0), "Head": (-14 * k, 0, 0), **mirrored("Ear", 0, -6 * k, 0)})


WAVE_ARM = arm(lower=-20, swing=30, bend=40, side=".R")


def acknowledge(t):
    k = envelope(t, 0.35, ACKNOWLEDGE - 0.9, 0.55)
    nod = 12 * sin(2 * pi * t / 0.55) * k
    wave = 14 * sin(2 * pi * t / 0.45) * k
    pose = blend(grown.REST, {**grown.REST, **WAVE_ARM}, k)
    return add(pose, {"Head": (nod, 0, 0), "Forearm.R": (0, 0, wave), "Torso": (4 * k, 0, 0)})


def clips(s):
    found = {
        "IdleVariationA": (look_round, LOOK_ROUND, False),
        "IdleVariationB": (stretch, STRETCH, False),
        "Acknowledge": (acknowledge, ACKNOWLEDGE, False),
    }
    return {name: (follow_through(pose, seconds, loops, grown.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in found.items()}
