"""Nuppi in her bed: asleep, stirring, waking, sitting up and climbing out, hopping down, getting
in again, yawning and jumping out. Poses in the manner of kit.cub, added to her clips by her
model script.

The game tweens her root from pivot to pivot on a fixed schedule (the bedroom's `WakeUpPivot.*`
and `GoToBedPivot.*`); each long clip here follows that schedule, so that her body takes the
pose of the pivot she is moving to while she moves: lying on her right side with her head on
the pillow (root 0.58 above the floor, so her hips rest on the mattress at 0.76), sitting up
with her legs along the mattress, sitting on the bed's front edge with her legs dangling (root
0.36 up), landing in a crouch on the floor and standing. Her paws press on the mattress where
she pushes herself up or back."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.gait import biped_walk
from kit.rig import add, arm, blend, ease, envelope, follow_through, mirrored

# The mattress, in her rest frame when her root stands on the floor before the bed or sits on it.
MATTRESS_FROM_FLOOR = 0.76
MATTRESS_FROM_SEAT = 0.4  # her bottom: the mattress under her when she sits (root 0.36 up)


def legs(thigh, shin, foot, right=None):
    """Both legs folded at hip, knee and ankle (degrees about x; a negative thigh swings forward)."""
    pose = {**mirrored("Thigh", thigh), **mirrored("Shin", shin), **mirrored("Foot", foot)}
    if right:
        pose.update({"Thigh.R": (right[0], 0, 0), "Shin.R": (right[1], 0, 0), "Foot.R": (right[2], 0, 0)})
    return pose


# Lying on her right side, facing the room, curled up a little, her head tipped up onto the
# pillow and her paws tucked under her chin.
LYING = add(
    {"Hips": (0, -75, 0), "Torso": (4, 6, 0), "Head": (6, 18, 0)},
    legs(-72, 92, -18, right=(-60, 84, -18)),
    arm(lower=58, swing=62, bend=108, lift=10),
)
# Sitting up in bed, legs out along the mattress under the duvet, paws on the mattress.
SIT_BED = add(
    {"Torso": (-6, 0, 0), "Head": (4, 0, 0)},
    legs(-86, 4, -14),
    cub.paws_at((0.31, -0.02, MATTRESS_FROM_SEAT + 0.05), cub.mirror_point((0.31, -0.02, MATTRESS_FROM_SEAT + 0.05)), dict(lower=78, swing=5, bend=10)),
)
# Sitting on the bed's front edge, legs dangling, paws pressing on the edge beside her.
SIT_EDGE = add(
    {"Torso": (4, 0, 0), "Head": (-2, 0, 0)},
    legs(-84, 78, -6),
    cub.paws_at((0.3, 0.02, MATTRESS_FROM_SEAT + 0.05), cub.mirror_point((0.3, 0.02, MATTRESS_FROM_SEAT + 0.05)), dict(lower=80, swing=-5, bend=8)),
)
# In the air off the edge, arms up, legs reaching for the floor.
AIR = add({"Torso": (-4, 0, 0), "Head": (-8, 0, 0)}, legs(-26, 34, 8), arm(lower=-5, swing=25, bend=25))
# Landed: knees bent, arms out for balance.
CROUCH = add(
    {"Torso": (16, 0, 0), "Head": (-12, 0, 0), "offset": {"Hips": (0, 0, -0.11)}},
    legs(-58, 104, -46),
    arm(lower=35, swing=35, bend=30),
)
STAND = dict(cub.REST_ARMS)
# Before the edge, her back to the bed: paws reaching back onto the mattress behind her.
REACH_BACK = add(
    {"Torso": (10, 0, 0), "Head": (-8, 0, 0), "offset": {"Hips": (0, 0, -0.05)}},
    legs(-22, 40, -18),
    cub.paws_at((0.27, 0.26, MATTRESS_FROM_FLOOR - 0.05), cub.mirror_point((0.27, 0.26, MATTRESS_FROM_FLOOR - 0.05)), dict(lower=60, swing=-55, bend=20)),
)
# A big stretch in bed: legs straight, arms out over her head.
STRETCH_LYING = add(
    {"Hips": (0, -75, 0), "Torso": (-6, 6, 0), "Head": (-10, 22, 0)},
    legs(-30, 12, 20),
    arm(lower=-30, swing=40, bend=10),
)
# Sitting up, both paws high over her head.
STRETCH_SITTING = {**add(SIT_BED, {"Torso": (-8, 0, 0), "Head": (-16, 0, 0)}), **arm(lower=-70, swing=12, bend=8)}


def timeline(keys, t):
    """The pose at time t along (time, pose) keys: eased from each key's pose to the next one's."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, a), (t1, b) in zip(keys, keys[1:]):
        if t <= t1:
            return blend(a, b, ease((t - t0) / (t1 - t0)) if t1 > t0 else 1.0)
    return keys[-1][1]


def sleepy_breath(t, amount=1.0):
    """A sleeper's breath: slow and deep, the ears drooping and twitching now and then."""
    b = sin(2 * pi * 0.22 * t)
    twitch = max(0.0, sin(2 * pi * 0.5 * t - 2.0)) ** 8
    return {
        "Torso": (2.2 * b * amount, 0, 0),
        "Head": (-1.2 * b * amount, 0, 0),
        **mirrored("Ear", 0, 6 + 10 * twitch * amount, 0),
        "Tail.2": (0, 4 * sin(2 * pi * 0.11 * t), 0),
    }


SLEEP_LENGTH = 1 / 0.22 * 2


def sleep(t):
    return add(LYING, sleepy_breath(t))


def stir(t, length, big):
    """A wriggle in her sleep: a snuggle into the pillow; the bigger one stretches her legs, lifts
    her head and rubs an eye with a paw, then she settles again."""
    k = envelope(t, 0.4, length - 1.2, 0.8)
    wiggle = sin(2 * pi * 2.2 * t) * k
    pose = dict(LYING)
    if big:
        rub = cub.paws_at(left=(0.14, -0.55, 1.12), hint=dict(lower=30, swing=60, bend=110))
        lifted = add(LYING, {"Head": (-6, 14, 0), "Torso": (0, 6, 0)}, legs(-40, 40, 0))
        lifted.update(rub)
        pose = blend(LYING, lifted, k)
    return add(pose, sleepy_breath(t, 1 - k), {"Hips": (0, 0, 3 * wiggle), "Head": (0, 0, 6 * wiggle), **mirrored("Ear", 0, -12 * k, 0)})


WAKE_LENGTH = 8.0


def wake_up(t):
    """The whole getting up, on the waking schedule: eyes open at 1 s, a stretch in bed, sitting
    up with the root's tween at 3.3 s, a stretch sitting, a scoot to the edge at 5.2 s, the hop
    down at 6.35 s landing at 6.7 s, two little steps forward from 7.1 s, standing at 8 s."""
    keys = [
        (0.0, LYING),
        (1.5, LYING),
        (2.2, STRETCH_LYING),
        (2.9, STRETCH_LYING),
        (3.3, LYING),
        (4.2, SIT_BED),
        (4.5, SIT_BED),
        (4.8, STRETCH_SITTING),
        (5.05, SIT_BED),
        (5.2, SIT_BED),
        (5.8, SIT_EDGE),
        (6.05, SIT_EDGE),
        (6.35, add(SIT_EDGE, {"Torso": (16, 0, 0)})),
        (6.55, AIR),
        (6.72, CROUCH),
        (7.1, add(CROUCH, {"offset": {"Hips": (0, 0, 0.06)}}, legs(24, -50, 20))),
        (7.25, STAND),
    ]
    pose = timeline(keys, t)
    if 7.1 <= t < 7.8:
        # Two short steps onto the last pivot, 0.65 away in 0.6 s.
        k = envelope(t - 7.1, 0.12, 0.36, 0.22)
        steps = biped_walk(cub.SHAPE, t - 7.1, 1.1, 0.6, cub.STANCE, cub.STRIDE_LIFT * 0.6, arm_swing=cub.ARM_SWING * 0.5)
        pose = blend(pose, steps, k)
    breath = sleepy_breath(t, 1 - ease(min(1.0, t / 3.3))) if t < 3.3 else cub.breathe(t, amount=0.5)
    return add(pose, breath)


INTO_BED_LENGTH = 3.3


def into_bed(t):
    """Getting into bed from beside it: she turns her back to the bed, reaches back onto the
    mattress, hops up onto the edge as the root rises (1.8 s), swings her legs in and lies down
    (2 s to 3 s) as the root goes to the lying pivot."""
    keys = [
        (0.0, STAND),
        (0.6, STAND),
        (1.4, REACH_BACK),
        (1.75, add(REACH_BACK, {"offset": {"Hips": (0, 0, -0.05)}}, legs(-36, 62, -28))),
        (2.05, SIT_EDGE),
        (2.9, LYING),
    ]
    return add(timeline(keys, t), cub.breathe(t, amount=0.4))


IN_BED_LENGTH = 1 / 0.28 * 2


def in_bed(t):
    """Lying awake in bed, waiting to fall asleep: the breath of the day, ears up."""
    return add(LYING, cub.breathe(t, amount=0.8), mirrored("Ear", 0, -4, 0))


BED_YAWN_LENGTH = 3.0


def bed_yawn(t):
    """A yawn lying down: a breath in, head back and one paw stretched up, then a sleepy sag."""
    k = envelope(t - 0.3, 0.6, 1.2, 0.8) if t > 0.3 else 0.0
    breath = envelope(t, 0.3, 0.1, 0.4)
    up = add(LYING, {"Head": (-18, 10, 0), "Torso": (-6, 0, 0)})
    up.update(arm(lower=-40, swing=30, bend=20, side=".L"))
    return add(blend(LYING, up, k), {"Torso": (5 * breath, 0, 0)}, sleepy_breath(t, 0.5))


JUMP_LENGTH = 4.8


def jump_out(t):
    """Out of bed in a rush: up onto the edge as the root goes there (0.2 s), a bounce, the hop
    down (1.25 s) and landing (1.6 s), two steps forward (2 s), and a happy little hop."""
    keys = [
        (0.0, LYING),
        (0.2, LYING),
        (0.7, SIT_EDGE),
        (1.0, SIT_EDGE),
        (1.25, add(SIT_EDGE, {"Torso": (16, 0, 0)})),
        (1.42, AIR),
        (1.6, CROUCH),
        (2.0, add(CROUCH, {"offset": {"Hips": (0, 0, 0.06)}}, legs(24, -50, 20))),
        (2.15, STAND),
    ]
    pose = timeline(keys, t)
    if 2.0 <= t < 2.7:
        k = envelope(t - 2.0, 0.12, 0.36, 0.22)
        steps = biped_walk(cub.SHAPE, t - 2.0, 1.1, 0.6, cub.STANCE, cub.STRIDE_LIFT * 0.6, arm_swing=cub.ARM_SWING * 0.5)
        pose = blend(pose, steps, k)
    if 3.0 <= t < 3.9:
        # A happy little hop, arms flapping up: she is up!
        up = max(0.0, sin(pi * (t - 3.15) / 0.45)) if 3.15 <= t < 3.6 else 0.0
        squat = envelope(t - 3.0, 0.15, 0.0, 0.1) if t < 3.25 else envelope(t - 3.6, 0.08, 0.0, 0.25) * 0.8
        pose = add(blend(pose, {**pose, **arm(lower=10, bend=20)}, up), legs(-30 * squat, 55 * squat, -25 * squat), {"offset": {"Hips": (0, 0, 0.16 * up - 0.06 * squat)}})
    return add(pose, cub.breathe(t, amount=0.5))


CLIPS = {
    "Sleep": (sleep, SLEEP_LENGTH, True),
    "WakeStir1": (lambda t: stir(t, 2.0, False), 2.0, False),
    "WakeStir2": (lambda t: stir(t, 2.4, True), 2.4, False),
    "WakeUpFromBed": (wake_up, WAKE_LENGTH, False),
    "GetIntoBed": (into_bed, INTO_BED_LENGTH, False),
    "InBed": (in_bed, IN_BED_LENGTH, True),
    "BedYawn": (bed_yawn, BED_YAWN_LENGTH, False),
    "JumpOutOfBed": (jump_out, JUMP_LENGTH, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
