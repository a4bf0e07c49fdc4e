"""Nuppi's moves in the dream, where she floats through the night sky: a curled, sitting float
(`DreamSit`, her pose for most of the flight) and an arm stretched out ahead at a shooting star
(`DreamPoint`). The game turns her side-on and tilts her as she climbs and dives; these clips
give the body its float, its bob and the drift of ears and tail."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.rig import add, arm, blend, follow_through, mirrored, overshoot

FLOAT_CYCLE = 3.2  # seconds of one slow bob: dreamy, slower than a breath
SIT_ARMS = arm(lower=28, swing=18, bend=34, lift=10)  # arms open a little, as if on the air
POINT_ARM = arm(lower=-18, swing=82, bend=4, lift=0, side=".R")  # straight out ahead, a little up


def float_sit(t):
    """Sitting on nothing: knees up, shins hanging, a slow bob with the tail and ears trailing."""
    w = 2 * pi * t / FLOAT_CYCLE
    bob = sin(w)
    legs = {
        **mirrored("Thigh", -72 + 6 * sin(w + 0.6)),
        **mirrored("Shin", 70 + 10 * sin(w + 1.4)),
        **mirrored("Foot", -18 + 8 * sin(w + 2.0)),
    }
    return add(
        SIT_ARMS,
        legs,
        cub.breathe(t, rate=1 / FLOAT_CYCLE, amount=0.8),
        {
            "Torso": (-8 + 3 * bob, 0, 0),
            "Head": (4 - 3 * bob, 0, 0),
            **mirrored("Ear", 0, -14 + 6 * sin(w - 0.9), 0),
            "Tail.1": (12 * sin(w - 0.5), 0, 0),
            "Tail.2": (0, 14 * sin(w - 1.1), 0),
            "Tail.3": (0, 18 * sin(w - 1.8), 0),
            **mirrored("UpperArm", 0, 5 * sin(w + 0.3), 0),
            "offset": {"Hips": (0, 0, 0.06 * bob)},
        },
    )


def point(t):
    """The right arm swings out ahead with a little snap; she leans towards what she points at."""
    k = overshoot(min(1.0, t / 0.45), 0.1)
    body = float_sit(t)
    reach = blend({k_: v for k_, v in SIT_ARMS.items() if k_.endswith(".R")}, POINT_ARM, k)
    return add({**body, **reach}, {"Torso": (6 * k, 0, 4 * k), "Head": (-8 * k, 0, 0)})


CLIPS = {
    "DreamSit": (float_sit, FLOAT_CYCLE, True),
    "DreamPoint": (point, FLOAT_CYCLE, True),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
