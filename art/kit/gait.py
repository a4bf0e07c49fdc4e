"""Walks for the family: feet planted by inverse kinematics so they keep pace with the ground.

A cycle is two steps. Each foot is on the ground for ``stance`` of the cycle and slides back
under the body at exactly ``speed`` (the game moves the character at that speed, so the foot
stays put on the floor); the rest of the cycle it swings forward in an arc. Arms swing against
the legs, the body twists a little, and ears and tail follow a beat behind."""

from __future__ import annotations

from math import cos, pi, sin

from mathutils import Vector

from kit.fox import FoxShape
from kit.rig import arm, ease, mirrored, two_bone

# The hips sink this much below standing height at the ends of a stride, so the legs reach.
HIP_DROP = 0.15
HIP_BOB = 0.07


def biped_walk(s: FoxShape, t: float, speed: float, cycle: float, stance: float, lift: float, arm_swing=32.0):
    ankle = s.hip * 0.1
    thigh = s.hip - s.hip * 0.5
    shin = s.hip * 0.5 - ankle
    phase = (t / cycle) % 1.0
    half = speed * cycle * stance / 2
    out = {}
    bob = 0.5 - 0.5 * cos(4 * pi * (phase - stance / 2))
    hip_z = s.hip - HIP_DROP * s.hip + HIP_BOB * s.hip * bob
    for L, offset in ((".L", 0.0), (".R", 0.5)):
        p = (phase + offset) % 1.0
        if p < stance:  # planted: slides back under the body at exactly the walking speed
            y, z, pitch = -half + speed * cycle * p, ankle, 0.0
        else:  # swinging forward in an arc, toes dangling
            k = (p - stance) / (1 - stance)
            y, z, pitch = half - 2 * half * ease(k), ankle + lift * sin(pi * k), -25 * sin(pi * k)
        a, b = two_bone(Vector((0, 0, hip_z)), Vector((0, y, z)), thigh, shin)
        out["Thigh" + L] = (a, 0, 0)
        out["Shin" + L] = (b, 0, 0)
        out["Foot" + L] = (-(a + b) + pitch, 0, 0)
    swing = sin(2 * pi * phase)
    lag = 2 * pi * phase
    out.update(arm(lower=68, swing=-arm_swing * swing, bend=28, side=".L"))
    out.update(arm(lower=68, swing=arm_swing * swing, bend=28, side=".R"))
    out.update(
        {
            "Hips": (0, 3 * swing, 6 * swing),
            "Torso": (7, -2 * swing, -8 * swing),
            "Head": (-5 + 3 * sin(2 * lag - 1.0), 2 * swing, 3 * swing),
            **mirrored("Ear", -6 * sin(2 * lag - 1.4), 5 * sin(2 * lag - 1.2), 0),
            "Tail.1": (-10, 0, 14 * sin(lag - 0.8)),
            "Tail.2": (8 * sin(2 * lag - 1.2), 12 * sin(lag - 1.6), 0),
            "Tail.3": (8 * sin(2 * lag - 1.8), 14 * sin(lag - 2.2), 0),
            "offset": {"Hips": (0, 0, hip_z - s.hip)},
        }
    )
    return out

