"""Nuppi's moves in the fetch game with Toffer, added to her clips by her model script: her
eager waiting stance, bending for a toy on the lawn, the overarm throw (the toy leaves her right
paw at THROW_RELEASE, when the game lets go of it), patting her knees to call Toffer close and
waving him in from far off. Her giggle is the house's own. Poses in the manner of kit.cub."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.garden_moves import LOW_HINT, LOW_RIGHT, squat
from kit.rig import add, blend, ease, envelope, follow_through, mirrored, overshoot

PICK = 1.6
THROW = 1.3
THROW_RELEASE = 0.8  # the game lets the toy go 0.8 s into the throw
CALL_NEAR = 1.6
CALL_FAR = 1.8

CLASPED = cub.paws_at((0.07, -0.42, 0.8), (-0.07, -0.42, 0.8), dict(lower=55, swing=60, bend=95, lift=5))
# The throwing paw's path: cocked back over her shoulder, flung forward and up above her head
# (where the game lets the toy go), then following through down in front of her. The other paw
# points the way during the wind-up and swings back for balance.
COCKED = cub.paws_at(right=(-0.26, 0.26, 1.18), hint=dict(lower=-40, swing=-40, bend=120, lift=25))
FLUNG = cub.paws_at(right=(-0.12, -0.62, 1.28), hint=dict(lower=-20, swing=70, bend=5))
FOLLOW = cub.paws_at(right=(0.02, -0.52, 0.66), hint=dict(lower=40, swing=70, bend=15))
AIM = cub.paws_at(left=(0.22, -0.6, 1.02), hint=dict(lower=20, swing=70, bend=10))
BALANCE = cub.paws_at(left=(0.4, 0.05, 0.8), hint=dict(lower=40, swing=-10, bend=20))
WOUND = {**cub.REST_ARMS, **AIM, **COCKED}
RELEASED = {**cub.REST_ARMS, **BALANCE, **FLUNG}
FOLLOWED = {**cub.REST_ARMS, **BALANCE, **FOLLOW}
SWING_FROM = 0.55  # the wind-up is held until here, then the arm whips over


def ready(t, bob=0.7):
    """Waiting for a throw: paws clasped under her chin, bobbing on her toes."""
    b = abs(sin(pi * t / bob))
    return add(CLASPED, cub.breathe(t, amount=0.6), {**mirrored("Foot", 10 * b), "Head": (-4, 0, 0), "Tail.2": (0, 10 * sin(2 * pi * t / bob), 0), "offset": {"Hips": (0, 0, 0.025 * b)}})


def pick_up(t):
    """Bends down, right paw to the toy in front of her feet, and holds there for the game to
    put the toy in it."""
    k = envelope(t, 0.55, PICK, 0.1)
    paws = cub.paws_at(left=(0.16, -0.38, 0.42), right=LOW_RIGHT, hint=LOW_HINT)
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, k), squat(k))


def throw(t):
    """Winds up (the toy cocked back over her shoulder, the other paw pointing, leaning back and
    turning away), whips the arm over to let go above her head, and follows through, bending
    forward, the arm swinging down in front of her."""
    wind = min(1.0, t / 0.45)
    swing = min(1.0, max(0.0, (t - SWING_FROM) / (THROW_RELEASE - SWING_FROM)))
    follow = min(1.0, max(0.0, (t - THROW_RELEASE) / 0.3))
    settle = min(1.0, max(0.0, (t - THROW_RELEASE - 0.3) / (THROW - THROW_RELEASE - 0.3)))
    if t < SWING_FROM:
        arm = blend(cub.REST_ARMS, WOUND, overshoot(wind, 0.06))
    elif t < THROW_RELEASE:
        arm = blend(WOUND, RELEASED, swing * swing)  # speeding up to the release
    else:
        arm = blend(blend(RELEASED, FOLLOWED, ease(follow)), cub.REST_ARMS, 0.4 * ease(settle))
    back = overshoot(wind, 0.06) * (1 - swing)
    forward = swing * (1 - 0.5 * ease(settle)) + 0.3 * ease(follow) * (1 - ease(settle))
    lean = -12 * back + 22 * forward
    twist = -24 * back + 16 * forward
    step = 0.03 * forward
    return add(arm, {"Torso": (lean, 0, twist), "Head": (-0.6 * lean - 6 * back, 0, -0.5 * twist), **mirrored("Thigh", -8 * forward), "Foot.R": (14 * back, 0, 0), "Tail.2": (0, -15 * back + 25 * forward, 0), "offset": {"Hips": (0, -step, 0.015 * back)}})


def call_near(t):
    """Bends a little and pats her knees: 'come here, Toffer!'"""
    k = envelope(t, 0.25, CALL_NEAR - 0.6, 0.3)
    pat = 0.5 + 0.5 * sin(2 * pi * 3 * t)
    knees = cub.paws_at((0.2, -0.3, 0.5 + 0.05 * pat), (-0.2, -0.3, 0.5 + 0.05 * pat), dict(lower=70, swing=40, bend=20))
    return add(blend(cub.REST_ARMS, knees, k), cub.breathe(t, amount=0.4), {"Torso": (18 * k, 0, 0), "Head": (-14 * k, 0, 0), **mirrored("Thigh", -10 * k), **mirrored("Shin", 18 * k)})


def call_far(t):
    """Waves her right paw high over her head, left paw at her mouth, up on her toes."""
    k = envelope(t, 0.25, CALL_FAR - 0.6, 0.3)
    wave = sin(2 * pi * 2.2 * t)
    paws = {**cub.paws_at(right=(-0.3 - 0.12 * wave, -0.12, 1.45), hint=dict(lower=-70, swing=10, bend=20)),
            **cub.paws_at(left=(0.09, -0.42, 1.0), hint=cub.GIGGLE_HINT)}
    return add(blend(cub.REST_ARMS, paws, overshoot(min(1.0, t / 0.25), 0.06) if t < 0.5 else k), {"Torso": (-5 * k, 0, 4 * wave * k), "Head": (-10 * k, 0, 0), **mirrored("Foot", 16 * k), "offset": {"Hips": (0, 0, 0.03 * k)}})


CLIPS = {
    "FetchIdle": (ready, 1.4, True),
    "FetchPickUp": (pick_up, PICK, False),
    "FetchThrow": (throw, THROW, False),
    "FetchCallNear": (call_near, CALL_NEAR, False),
    "FetchCallFar": (call_far, CALL_FAR, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
