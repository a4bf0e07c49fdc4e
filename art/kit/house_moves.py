"""Nuppi's moves about the house: working a door and climbing the stairs. Poses in the manner of
kit.cub (her proportions, rest arms and gait), added to her clips by her model script."""

from __future__ import annotations

from kit import cub
from kit.gait import biped_walk
from kit.rig import add, blend, ease, envelope, follow_through

# Working a door: her right paw reaches for the handle in front of her chest, then pushes it away
# (opening) or draws it to her (closing), leaning into it, and lets go. The game tweens her onto
# the door's pivot first and the door swings at the end of the clip.
DOOR_HANDLE = cub.paws_at(right=(-0.16, -0.62, 0.86), hint=dict(lower=25, swing=75, bend=25))
DOOR_PUSHED = cub.paws_at(right=(-0.14, -0.8, 0.9), hint=dict(lower=20, swing=85, bend=6))
DOOR_PULLED = cub.paws_at(right=(-0.13, -0.4, 0.82), hint=dict(lower=40, swing=60, bend=75))
DOOR_LENGTH = 1.5
# Climbing: how much higher than in her walk her knees come up for a step.
STAIR_LIFT = 1.7


def door(t, end, lean, length=DOOR_LENGTH):
    k = envelope(t, 0.35, length - 0.8, 0.45)
    move = ease(min(1.0, max(0.0, (t - 0.4) / 0.5)))
    hand = blend(DOOR_HANDLE, end, move)
    rest = cub.REST_ARMS
    return add(blend(rest, {**rest, **hand}, k), cub.breathe(t, amount=0.5), {"Torso": (lean * move * k, 0, -6 * k), "Head": (-5 * k, -8 * k, 0)})


def open_door(t):
    return door(t, DOOR_PUSHED, 8.0)


def close_door(t):
    return door(t, DOOR_PULLED, -6.0)


def upstairs(t):
    """The walk with her knees lifted high for the steps and a lean forward."""
    walk = biped_walk(cub.SHAPE, t, cub.WALK_SPEED, cub.WALK_CYCLE, cub.STANCE, cub.STRIDE_LIFT * STAIR_LIFT, arm_swing=cub.ARM_SWING)
    return add(walk, {"Torso": (7, 0, 0), "Head": (-6, 0, 0)})


CLIPS = {
    "OpenDoor": (open_door, DOOR_LENGTH, False),
    "CloseDoor": (close_door, DOOR_LENGTH, False),
    "Upstairs": (upstairs, cub.WALK_CYCLE, True),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
