"""Nuppi's work in the vegetable patch, added to her clips by her model script: digging with her
paw beside the trowel, tipping the watering can, putting a seed in, patting the earth round a
plant, and three ways of pulling a plant up (`Pick_0` quick, `Pick_1` a tug with effort, `Pick_2`
a tall plant pulled and admired). Poses in the manner of kit.cub; each starts and ends at her
idle's rest, and the pick clips meet the game's pick moments (1.6, 2.18 and 2.0 s), when the
plant leaves the soil for her hand."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.rig import add, blend, envelope, follow_through, mirrored

DIG = 4.5
WATER = 4.0
SOW = 3.0
TEND = 4.0
PICKS = ((1.6, 0.2), (2.18, 1.62), (2.0, 4.7))  # (to the pick moment, from it to the end)

# Where her paws reach when she bends over the soil in front of her (torso rest frame).
LOW_RIGHT = (-0.14, -0.62, 0.36)
LOW_LEFT = cub.mirror_point(LOW_RIGHT)
SCOOP = (-0.16, -0.78, 0.3)
KNEE_LEFT = (0.16, -0.38, 0.42)
LOW_HINT = dict(lower=40, swing=70, bend=20)
UP_HIGH = (0.0, -0.45, 1.2)


def squat(k: float) -> dict:
    """Knees bent and the body lowered and leaning over the soil, by k from 0 to 1."""
    return {
        **mirrored("Thigh", -38 * k),
        **mirrored("Shin", 62 * k),
        **mirrored("Foot", -24 * k),
        "Torso": (24 * k, 0, 0),
        "Head": (10 * k, 0, 0),
        "offset": {"Hips": (0, 0, -0.1 * k)},
    }


def _bent(t, length, rise=0.5, fall=0.6):
    return envelope(t, rise, length - rise - fall - 0.05, fall)


def dig(t):
    k = _bent(t, DIG)
    scoop = 0.5 + 0.5 * sin(2 * pi * (t - 0.6) / 0.9) if 0.6 < t < DIG - 0.8 else 0.0
    right = tuple(a + (b - a) * scoop for a, b in zip(LOW_RIGHT, SCOOP))
    paws = cub.paws_at(left=KNEE_LEFT, right=right, hint=LOW_HINT)
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, k), squat(k), {"Tail.2": (0, 12 * scoop * k, 0)})


def water(t):
    """Both paws out in front round the can's handle, tipping it forward and back."""
    k = _bent(t, WATER, 0.4, 0.6)
    tip = 0.5 + 0.5 * sin(2 * pi * t / 1.3)
    paws = cub.paws_at(left=(0.08, -0.62, 0.72 - 0.06 * tip), right=(-0.1, -0.6, 0.78 - 0.08 * tip), hint=dict(lower=45, swing=70, bend=30))
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, k), cub.breathe(t, amount=0.5), {"Torso": (10 * k * tip, 0, 0), "Head": (12 * k, 0, 0)})


def sow(t):
    k = _bent(t, SOW)
    press = envelope(t - 1.2, 0.25, 0.3, 0.3) if t > 1.2 else 0.0
    right = (LOW_RIGHT[0], LOW_RIGHT[1] - 0.05 * press, LOW_RIGHT[2] - 0.06 * press)
    paws = cub.paws_at(left=KNEE_LEFT, right=right, hint=LOW_HINT)
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, k), squat(k * 0.85), {"Head": (6 * press, 0, 8 * press)})


def tend(t):
    k = _bent(t, TEND)
    pat_l = max(0.0, sin(2 * pi * (t - 0.6) / 0.7))
    pat_r = max(0.0, sin(2 * pi * (t - 0.95) / 0.7))
    left = (LOW_LEFT[0], LOW_LEFT[1], LOW_LEFT[2] + 0.08 * pat_l)
    right = (LOW_RIGHT[0], LOW_RIGHT[1], LOW_RIGHT[2] + 0.08 * pat_r)
    paws = cub.paws_at(left=left, right=right, hint=LOW_HINT)
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, k), squat(k), {"Head": (0, 0, 10 * sin(2 * pi * t / 2.0) * k)})


def pick(index: int):
    moment, after = PICKS[index]
    length = moment + after

    def pose(t):
        reach = envelope(t, 0.5, moment - 0.5, 0.3)
        grip = (cub.mirror_point(LOW_RIGHT[:1] + (-0.6, 0.34)), (LOW_RIGHT[0], -0.6, 0.34))
        # The pull: a tug with effort before the moment for the harder picks, then up.
        tug = sin(2 * pi * t / 0.35) * envelope(t - 0.8, 0.2, moment - 1.1, 0.1) if index and t > 0.8 else 0.0
        up = envelope(t - moment, 0.25, max(0.05, after - 0.55), 0.3) if t >= moment else 0.0
        lift = min(1.0, up * (1.4 if index == 2 else 1.0))
        left = tuple(a + (b - a) * lift for a, b in zip(grip[0], (0.08, -0.45, 0.95 if index == 2 else 0.8)))
        right = tuple(a + (b - a) * lift for a, b in zip(grip[1], (-0.08, -0.45, 0.95 if index == 2 else 0.8)))
        paws = cub.paws_at(left=left, right=right, hint=LOW_HINT)
        bend = max(reach, up * 0.0)
        arms = blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, max(reach, up))
        return add(arms, squat(bend * (1 - up)), {"Torso": (-4 * tug - 8 * up, 0, 0), "Head": (-10 * up, 0, 0), **mirrored("Ear", 0, -10 * up, 0), "Tail.2": (0, 15 * up, 0)})

    return pose, length


CLIPS = {
    "Dig": (dig, DIG, False),
    "WaterPlant": (water, WATER, False),
    "PlantSeed": (sow, SOW, False),
    "TendPlant": (tend, TEND, False),
    **{f"Pick_{i}": (pick(i)[0], pick(i)[1], False) for i in range(3)},
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
