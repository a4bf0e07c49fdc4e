"""Mum's moves while she waits in the hall on the first day: a wave to Nuppi, a look round with a
paw on her hip, and a happy little bounce with her paws together when Nuppi comes near. Poses in
the manner of kit.grown (her rest arms and breathing idle), added to her clips by her model
script. Each starts and ends on her idle pose, so the game may blend in and out at any moment."""

from __future__ import annotations

from math import pi, sin

from kit import grown
from kit.rig import add, arm, envelope, follow_through, overshoot

WAVE_LENGTH = 2.6
LOOK_LENGTH = 3.4
SMILE_LENGTH = 1.8
# Waves of her paw per second while it is up.
WAVE_RATE = 2.2

WAVE_UP = arm(lower=-38, swing=28, bend=40, side=".R")
HIP = arm(lower=62, swing=-25, bend=95, side=".L")
CLASPED = arm(lower=58, swing=48, bend=82)


def towards(target: dict, k: float) -> dict:
    """The change from her rest arms to ``target``, scaled by ``k``, to lay over her idle."""
    rest = grown.REST
    return {b: tuple((x - y) * k for x, y in zip(v, rest.get(b, (0, 0, 0)))) for b, v in target.items()}


def wave(t):
    k = envelope(t, 0.45, WAVE_LENGTH - 1.05, 0.6)
    flap = 22 * sin(2 * pi * WAVE_RATE * t) * k
    return add(grown.idle(t), towards(WAVE_UP, k), {"Forearm.R": (0, 0, flap), "Head": (0, 0, 7 * k), "Torso": (0, 0, -3 * k)})


def look_round(t):
    k = envelope(t, 0.5, LOOK_LENGTH - 1.1, 0.6)
    turn = 24 * sin(2 * pi * t / LOOK_LENGTH) * k
    return add(grown.idle(t), towards(HIP, k), {"Head": (-3 * k, turn, 0), "Torso": (0, 0.3 * turn, 2 * k)})


def smile(t):
    k = overshoot(min(1.0, t / 0.45)) * envelope(t, 0.01, SMILE_LENGTH - 0.6, 0.59)
    bob = sin(2 * pi * 2 * t) * k
    return add(
        grown.idle(t),
        towards(CLASPED, k),
        {"Head": (-6 * k, 0, 9 * k), "Torso": (-4 * k, 0, 0), "Tail.1": (0, 0, 22 * bob), "Tail.2": (0, 12 * bob, 0)},
    )


CLIPS = {
    "Idle_A": (wave, WAVE_LENGTH, False),
    "Idle_B": (look_round, LOOK_LENGTH, False),
    "Smile": (smile, SMILE_LENGTH, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, grown.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
