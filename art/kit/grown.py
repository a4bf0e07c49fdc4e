"""Mum and Dad: grown foxes of the same family as Nuppi, taller, with longer muzzles.

They share the fox builder, the face and its expressions, and the walk; their clothes are part
of their bodies (they do not change outfits)."""

from __future__ import annotations

from math import pi, sin

from kit import palette as P
from kit.fox import FoxShape, head_point, limb_weights
from kit.gait import biped_walk
from kit.mesh import heart
from kit.rig import add, arm, follow_through, mirrored

WALK_SPEED = 3.0
WALK_CYCLE = 0.8
STANCE = 0.55


def shape(height: float, broad: float, legs=None) -> FoxShape:
    k = height / 2.6
    return FoxShape(
        height=height,
        hip=0.95 * k,
        head_centre=2.17 * k,
        head_radius=(0.37 * broad, 0.34, 0.36),
        muzzle=0.2,
        shoulder=(0.2 * broad, 1.72 * k),
        arm=(0.42 * k, 0.38 * k),
        arm_radius=0.065 * broad,
        leg_radius=0.08 * broad,
        torso=[(0, 0.85 * k), (0.24 * broad, 0.86 * k), (0.3 * broad, 1.05 * k), (0.29 * broad, 1.3 * k), (0.26 * broad, 1.6 * k), (0.17, 1.78 * k), (0, 1.86 * k)],
        ear=(0.13, 0.22),
        tail=1.35,
        dark=P.RUST,
        legs=legs,
    )


# The kit's round shapes take their segments from their size, so a grown fox, twice Nuppi's
# height, would have far more triangles than she has for no more smoothness on screen: the grown
# foxes are built at this share of the kit's density.
DETAIL = 0.6

MUM = shape(2.55, 1.0)
DAD = shape(2.75, 1.15, legs=P.BLUE)


def mum_clothes(body, s):
    """A coral dress to below the knee with a white apron and a sun-yellow heart pocket."""
    body.bone = limb_weights("Hips", "Torso", 2, s.hip + 0.35, 0.15)
    with body.at(s=(1, s.belly_depth, 1)):
        body.lathe([(0.44, s.hip * 0.42), (0.4, s.hip * 0.7), (0.33, s.hip + 0.1), (0.31, 1.25), (0.3, 1.45), (0.2, 1.72), (0.14, 1.76)], P.CORAL, rows=5)
    body.bone = "Torso"
    body.ball((0, -0.26, 1.15), (0.26, 0.05, 0.4), P.WHITE, material="Character")
    with body.at(0, -0.31, 1.0):
        body.puff(heart, (0, 0, 0), 0.07, 0.015, P.SUN)
    with body.at(z=1.74):
        body.ring(0.16, 0.04, P.WHITE)
    body.bone = None


def dad_clothes(body, s):
    """A teal jumper with a sun-yellow collar, and blue trousers (the legs)."""
    body.bone = limb_weights("Hips", "Torso", 2, s.hip + 0.3, 0.15)
    with body.at(s=(1, s.belly_depth, 1)):
        body.lathe([(0.37, s.hip + 0.05), (0.36, s.hip + 0.2), (0.35, 1.3), (0.32, 1.6), (0.2, 1.84), (0.15, 1.86)], P.TEAL, rows=5)
        body.lathe([(0.33, s.hip - 0.05), (0.38, s.hip + 0.02), (0.36, s.hip + 0.12), (0.3, s.hip + 0.12)], P.BLUE, rows=2)
    body.bone = "Torso"
    with body.at(z=1.83):
        body.ring(0.18, 0.045, P.SUN)
    body.bone = "Head"
    # Round glasses.
    for side in (1, -1):
        c = head_point(s, side * 31, 4, 0.05)
        with body.at(*c, rx=90, rz=side * 31):
            body.ring(0.1, 0.012, P.BROWN, n=24)
    body.tube([tuple(head_point(s, -12, 6, 0.045)), tuple(head_point(s, 0, 7, 0.06)), tuple(head_point(s, 12, 6, 0.045))], 0.01, P.BROWN, n=6)
    body.bone = None


REST = arm(lower=74, bend=10)


def idle(t, rate=0.22):
    b = sin(2 * pi * rate * t)
    return add(
        REST,
        {
            "Torso": (1.0 * b, 0, 0),
            "Head": (-1.2 * b, 0, 2 * sin(pi * rate * t)),
            **mirrored("Ear", 0, 3 * sin(2 * pi * rate * t - 1.1), 0),
            "Tail.1": (0, 0, 6 * sin(pi * rate * t)),
            "Tail.2": (0, 6 * sin(pi * rate * t - 0.8), 0),
            "Tail.3": (0, 8 * sin(pi * rate * t - 1.6), 0),
            **mirrored("UpperArm", 0, 2 * b, 0),
        },
    )


def walk(s):
    return lambda t: biped_walk(s, t, WALK_SPEED, WALK_CYCLE, STANCE, 0.18 * s.hip, arm_swing=24)


# Ears and tail trail the head and the bounce of the step (see kit/rig.py's follow_through).
SOFT_PARTS = [
    ("Head.x", 0, "Ear.L", 0, 0.6),
    ("Head.x", 0, "Ear.R", 0, 0.6),
    ("Hips.z", 2, "Ear.L", 1, 0.8),
    ("Hips.z", 2, "Ear.R", 1, -0.8),
    ("Hips.z", 2, "Tail.2", 0, -0.8),
    ("Hips.z", 2, "Tail.3", 0, -1.1),
    ("Torso.z", 2, "Tail.2", 1, 0.6),
]


def clips(s):
    found = {"Idle": (idle, 2 / 0.22, True), "Walk": (walk(s), WALK_CYCLE, True)}
    return {name: (follow_through(pose, seconds, loops, SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in found.items()}
