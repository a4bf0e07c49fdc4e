"""Nuppi: her proportions, skeleton, pivots and clips, shared by her model and her garments.

She is about 1.8 tall to the tips of her ears, with a big head and short legs. Her walk is a
bouncy scurry at the game's 3 units per second: the feet are placed by inverse kinematics, so
a planted foot moves back at exactly the walking speed and never slides."""

from __future__ import annotations

from math import cos, pi, sin

from kit.fox import FoxShape, skeleton
from kit.gait import biped_walk
from kit.rig import add, arm, blend, ease, envelope, follow_through, mirrored, overshoot, reach, still_clip

SHAPE = FoxShape(
    height=1.8,
    hip=0.5,
    head_centre=1.2,
    head_radius=(0.43, 0.38, 0.39),
    # The muzzle stands well out of the head so that her face reads in profile, where she is
    # seen while she walks, and not as a flat disc laid on a ball.
    muzzle=0.2,
    shoulder=(0.17, 0.84),
    arm=(0.35, 0.31),  # long enough that her paws rise over her head when she reaches up
    arm_radius=0.066,
    leg_radius=0.092,
    stance=0.125,
    torso=[(0, 0.4), (0.22, 0.41), (0.27, 0.5), (0.265, 0.62), (0.22, 0.76), (0.16, 0.88), (0, 0.95)],
    belly_depth=1.0,  # a round tummy, as deep as it is wide: seen side-on she is a plump cub
    ear=(0.14, 0.2),
    tail=1.0,
    # Seen mostly across a room: a lighter head and tail keep the room's frame in budget
    # with no facet showing on her outline.
    head_columns=72,
    head_rows=24,
    tail_grid=(32, 24),
)
BONES = skeleton(SHAPE, sprout=True)

WALK_SPEED = 3.0  # units per second: the game's walking speed (kit/gait.py plants the feet)
WALK_CYCLE = 0.56  # seconds for two steps: long enough for a stride that reads across the room
STANCE = 0.3  # share of the cycle that each foot is on the ground; the rest is a little hop
STRIDE_LIFT = 0.19  # how high a swinging foot rises: knees up, a child's bouncy step
ARM_SWING = 58.0  # degrees each way: her arms pump with the stride
REST_ARMS = arm(lower=64, bend=22)


def pivots(rig):
    """The named attachment points the game uses."""
    sx, sz = SHAPE.shoulder
    reach = sx + SHAPE.arm[0] + SHAPE.arm[1] + 0.04
    rig.pivot("HandPivot.L", "Hand.L", (reach, -0.02, sz))
    rig.pivot("HandPivot.R", "Hand.R", (-reach, -0.02, sz))
    rig.pivot("HoldPivot", "Torso", (0, -0.42, 0.72))
    rig.pivot("Mouth", "Head", (0, -SHAPE.head_radius[1] - SHAPE.muzzle + 0.02, SHAPE.head_centre - 0.16))


# Clips -------------------------------------------------------------------------------------


def breathe(t, rate=0.28, amount=1.0):
    """The layer under every idle: breath, ears and tail drifting, the sprout nodding."""
    b = sin(2 * pi * rate * t)
    return {
        "Torso": (1.2 * b * amount, 0, 0),
        "Head": (-1.5 * b * amount, 0, 1.5 * sin(2 * pi * rate * 0.5 * t)),
        **mirrored("Ear", 0, 4 * sin(2 * pi * rate * t - 1.1) * amount, 0),
        "Tail.1": (0, 0, 6 * sin(2 * pi * rate * 0.5 * t)),
        "Tail.2": (0, 6 * sin(2 * pi * rate * 0.5 * t - 0.8), 0),
        "Tail.3": (0, 8 * sin(2 * pi * rate * 0.5 * t - 1.6), 0),
        "Sprout": (6 * sin(2 * pi * rate * t - 1.5), 0, 0),
        **mirrored("UpperArm", 0, 2 * b, 0),
    }


def idle(t):
    return add(REST_ARMS, breathe(t))


def idle_look(t, length=4.0):
    """Looks round at something off to her left, then back."""
    k = envelope(t, 0.6, 1.8, 0.8)
    return add(idle(t), {"Head": (-4 * k, 8 * k, 38 * k), "Torso": (0, 0, 10 * k)})


def idle_hop(t, length=2.0):
    """A little happy bounce on the spot, arms flapping."""
    crouch = envelope(t, 0.25, 0.05, 0.2) if t < 0.5 else 0
    up = max(0.0, sin(pi * (t - 0.5) / 0.45)) if 0.5 <= t < 0.95 else 0
    land = envelope(t - 0.95, 0.1, 0.05, 0.35) if t >= 0.95 else 0
    squat = crouch + land * 0.8
    z = -0.06 * squat + 0.2 * up
    legs = {**mirrored("Thigh", -30 * squat), **mirrored("Shin", 55 * squat), **mirrored("Foot", -25 * squat)}
    flap = arm(lower=40 - 60 * up, bend=20)
    return add(blend(REST_ARMS, flap, max(up, crouch * 0.3)), breathe(t), legs, {"Head": (8 * squat - 6 * up, 0, 0), **mirrored("Ear", 0, -20 * up + 14 * land, 0), "Tail.2": (0, 20 * up - 10 * land, 0), "offset": {"Hips": (0, 0, z)}})


def idle_stretch(t, length=3.0):
    """Arms right up overhead, on tiptoe, then down again: shows her reach."""
    k = envelope(t, 0.9, 0.9, 0.9)
    up = arm(lower=-80, swing=6, bend=-4, lift=0)
    pose = blend(REST_ARMS, up, overshoot(min(1, t / 0.9)) if t < 1.8 else k)
    return add(pose, breathe(t, amount=0.5), {"Torso": (-6 * k, 0, 0), "Head": (-12 * k, 0, 0), **mirrored("Foot", 18 * k), "offset": {"Hips": (0, 0, 0.03 * k), "UpperArm.L": (0, 0, 0.05 * k), "UpperArm.R": (0, 0, 0.05 * k)}})


def walk(t):
    """Two steps of the scurry, in place (the game moves her at WALK_SPEED): knees up, arms
    pumping, a bounce in every step."""
    return biped_walk(SHAPE, t, WALK_SPEED, WALK_CYCLE, STANCE, STRIDE_LIFT, arm_swing=ARM_SWING)


# Where her paws go, in the torso's rest frame (+x her left, -y forward, +z up). The arm poses
# come from reach(), so the paws land there instead of near it.
SHOULDER = (SHAPE.shoulder[0], 0.0, SHAPE.shoulder[1])
PAW_REACH = SHAPE.arm[1] + 0.03  # from the wrist joint to the middle of the paw


def paws_at(left=None, right=None, hint=None) -> dict:
    """Arm poses whose paws meet the given points; a side left as None is not in the pose."""
    pose = {}
    for target, side in ((left, ".L"), (right, ".R")):
        if target is not None:
            pose.update(reach(SHOULDER, SHAPE.arm[0], PAW_REACH, target, side, hint))
    return pose


def mirror_point(p):
    return (-p[0], p[1], p[2])


YAWN_LENGTH = 4.6  # the Yawn expression shows for 5 s: the stretch and the sag fit inside it


def yawn(t, length=YAWN_LENGTH):
    """A big stretchy yawn: a breath in (shoulders up, head down a little), then head back and
    paws up and out with the mouth wide, a wobble at the top, and a sleepy sag with one paw
    rubbing an eye. The mouth is opened by the Yawn expression (on the face's own controller)."""
    breath = envelope(t, 0.5, 0.2, 0.4)  # anticipation
    k = envelope(t - 0.6, 0.7, 1.4, 0.9) if t > 0.6 else 0.0
    sag = envelope(t - 3.1, 0.4, 0.6, 0.5) if t > 3.1 else 0.0
    wobble = sin(2 * pi * 1.6 * (t - 1.3)) * k * 0.5
    up = arm(lower=-35, swing=14, bend=35, lift=25)
    rub = paws_at(left=(0.16, -0.55, 1.15), hint=dict(lower=30, swing=60, bend=110))
    pose = blend(REST_ARMS, up, overshoot(min(1.0, max(0.0, (t - 0.6) / 0.7)), 0.1) if t < 2.0 else k)
    pose = blend(pose, {**REST_ARMS, **rub}, sag)
    return add(
        pose,
        breathe(t, amount=0.3),
        {
            "Torso": (6 * breath - 10 * k + 5 * sag, 0, 3 * wobble),
            "Head": (8 * breath - 22 * k + 10 * sag, 5 * k, 4 * wobble),
            "offset": {"Hips": (0, 0, 0.025 * k - 0.01 * breath), "UpperArm.L": (0, 0, 0.03 * breath), "UpperArm.R": (0, 0, 0.03 * breath)},
        },
    )


# Both paws over her mouth; with one hand, the other rests on her tummy.
GIGGLE_LEFT = (0.07, -0.6, 1.05)
GIGGLE_ONE = (0.0, -0.62, 1.04)
TUMMY = (-0.14, -0.33, 0.58)
GIGGLE_HINT = dict(lower=35, swing=70, bend=100, lift=10)
GIGGLE_BOTH = paws_at(GIGGLE_LEFT, mirror_point(GIGGLE_LEFT), GIGGLE_HINT)
GIGGLE_SINGLE = {**paws_at(left=GIGGLE_ONE, hint=GIGGLE_HINT), **paws_at(right=TUMMY, hint=dict(lower=70, swing=40, bend=70))}


def giggle(t, length=1.5, one_hand=False):
    """Paws to the mouth, shoulders bouncing, head tipped: a little squeeze down first. The
    paws meet in front of her muzzle (and never inside her head), and the head stays still
    against them while the shoulders bounce."""
    k = envelope(t, 0.22, 0.9, 0.35)
    shake = sin(2 * pi * 6 * t) * k
    pose = blend(REST_ARMS, GIGGLE_SINGLE if one_hand else GIGGLE_BOTH, overshoot(min(1.0, t / 0.22), 0.06) if t < 0.5 else k)
    return add(pose, {"Torso": (4 * k + 1.5 * shake, 0, 0), "Head": (0, 8 * k, 0), "offset": {"Hips": (0, 0, 0.014 * abs(shake) - 0.02 * k)}})


def shrug(t, length=1.2):
    k = envelope(t, 0.25, 0.5, 0.4)
    up = arm(lower=55, swing=25, bend=70, lift=40)
    return add(blend(REST_ARMS, up, overshoot(min(1, t / 0.25)) * k), breathe(t, amount=0.5), {"Head": (0, 14 * k, 0), **mirrored("Ear", 0, -12 * k, 0), "offset": {"UpperArm.L": (0, 0, 0.05 * k), "UpperArm.R": (0, 0, 0.05 * k)}})


def nod(t, length=1.2):
    k = envelope(t, 0.15, 0.8, 0.25)
    return add(idle(t), {"Head": (14 * k * (0.5 + 0.5 * sin(2 * pi * 2.5 * t - pi / 2)), 0, 0), "Sprout": (-10 * k * sin(2 * pi * 2.5 * t), 0, 0)})


# Arm poses for holding: short clips that settle into the pose and hold it. The paws go where
# the held thing is: two paws either side of the carried-thing point in front of her tummy,
# one paw forward (a toy held out), one low at her side (a bag), the can's handle.
HOLD_WIDTH = 0.19  # half the gap between her paws round a thing held in both
HOLD_POSES = {
    "ReleaseHands": REST_ARMS,
    "HoldOneHand": {**arm(lower=72, bend=12, side=".R"), **paws_at(left=(0.26, -0.46, 0.72), hint=dict(lower=55, swing=40, bend=65))},
    "HoldSide": {**arm(lower=72, bend=12, side=".R"), **paws_at(left=(0.33, -0.08, 0.3), hint=dict(lower=80, swing=-5, bend=8))},
    "HoldTwoHands": paws_at((HOLD_WIDTH, -0.44, 0.72), (-HOLD_WIDTH, -0.44, 0.72), dict(lower=50, swing=62, bend=62)),
    "HoldWateringCan": {**arm(lower=72, bend=12, side=".R"), **paws_at(left=(0.3, -0.4, 0.62), hint=dict(lower=48, swing=50, bend=35))},
    "ReachUp": arm(lower=-78, swing=8, bend=-4),
}


def hold(name):
    target = HOLD_POSES[name]

    def pose(t):
        return add(blend(REST_ARMS, target, overshoot(min(1.0, t / 0.35), 0.08)), breathe(t, amount=0.6))

    return pose


# Reactions to a newly worn item: the game picks one of five (its states 30 to 34) and holds
# the expression for about as long as each lasts.
def outfit_twirl(t, length=3.0):
    """Spins round once to show off the outfit, arms out."""
    k = envelope(t, 0.4, 2.0, 0.6)
    spin = 360 * ease(min(1, max(0, (t - 0.5) / 1.8)))
    return add(blend(REST_ARMS, arm(lower=25, bend=20), k), breathe(t, amount=0.5), {"Hips": (0, 0, spin), "Head": (-6 * k, 0, 0), **mirrored("Ear", 0, 10 * sin(pi * min(1, t / 2.3)), 0), "Tail.1": (0, 0, -25 * sin(pi * min(1, t / 2.3)))})


def outfit_show_off(t, length=3.2):
    """Paws on hips, chin up, a proud little sway."""
    k = envelope(t, 0.4, 2.2, 0.6)
    hips = arm(lower=70, swing=-30, bend=95, lift=-20)
    return add(blend(REST_ARMS, hips, k), breathe(t), {"Torso": (-4 * k, 6 * k * sin(2 * pi * 0.6 * t), 0), "Head": (-8 * k, -8 * k * sin(2 * pi * 0.6 * t), 0)})


def outfit_hop(t, length=2.1):
    return idle_hop(t)


# A self-hug: paws pressed together against her chest, under her chin.
HUG = paws_at((0.06, -0.36, 0.8), (-0.06, -0.36, 0.8), dict(lower=60, swing=55, bend=120, lift=5))


def outfit_hug(t, length=1.2):
    """Hugs herself, delighted: paws to her chest, a squeeze and a wiggle."""
    k = envelope(t, 0.3, 0.6, 0.3)
    return add(blend(REST_ARMS, HUG, overshoot(min(1.0, t / 0.3), 0.08) if t < 0.6 else k), {"Torso": (6 * k, 0, 8 * k * sin(2 * pi * 1.5 * t)), "Head": (6 * k, 12 * k, 0), "offset": {"UpperArm.L": (0, 0, 0.03 * k), "UpperArm.R": (0, 0, 0.03 * k)}})


CLAP_APART = paws_at((0.2, -0.5, 0.92), (-0.2, -0.5, 0.92), dict(lower=40, swing=70, bend=45, lift=15))
CLAP_TOGETHER = paws_at((0.065, -0.52, 0.92), (-0.065, -0.52, 0.92), dict(lower=40, swing=70, bend=85, lift=15))


def outfit_clap(t, length=1.0):
    """Four quick claps, paws really meeting in front of her chest."""
    k = envelope(t, 0.2, 0.6, 0.2)
    clap = 0.5 + 0.5 * cos(2 * pi * 4 * (t - 0.2)) if 0.2 < t < 0.8 else 0.0
    hands = blend(CLAP_APART, CLAP_TOGETHER, clap)
    return add(blend(REST_ARMS, hands, k), {"Head": (-6 * k, 0, 0), "offset": {"Hips": (0, 0, 0.02 * k * clap)}})


# Follow-through: ears and sprout trail the head, the tail trails the hips, and a bounce flops
# the ears and the tail. (driver, axis, follower, axis, gain)
SOFT_PARTS = [
    ("Head.x", 0, "Ear.L", 0, 0.7),
    ("Head.x", 0, "Ear.R", 0, 0.7),
    ("Head.z", 2, "Ear.L", 2, 0.5),
    ("Head.z", 2, "Ear.R", 2, 0.5),
    ("Hips.z", 2, "Ear.L", 1, 1.2),
    ("Hips.z", 2, "Ear.R", 1, -1.2),
    ("Head.x", 0, "Sprout", 0, 1.2),
    ("Hips.z", 2, "Sprout", 0, 1.0),
    ("Hips.z", 2, "Tail.2", 0, -1.0),
    ("Hips.z", 2, "Tail.3", 0, -1.4),
    ("Torso.z", 2, "Tail.2", 1, 0.8),
    ("Hips.z", 2, "Tail.1", 0, -0.5),
]

CLIPS = {
    # name: (pose, seconds, loops)
    "Idle": (idle, 1 / 0.28 * 2, True),
    "IdleLook": (idle_look, 4.0, False),
    "IdleHop": (idle_hop, 2.0, False),
    "IdleStretch": (idle_stretch, 3.0, False),
    "Walk": (walk, WALK_CYCLE, True),
    "Yawn": (yawn, YAWN_LENGTH, False),
    "Giggle": (giggle, 1.5, False),
    "GiggleOneHand": (lambda t: giggle(t, one_hand=True), 1.5, False),
    "Shrug": (shrug, 1.2, False),
    "Nod": (nod, 1.2, False),
    **{name: (hold(name), 0.5, False) for name in HOLD_POSES},
    "OutfitTwirl": (outfit_twirl, 3.0, False),
    "OutfitShowOff": (outfit_show_off, 3.2, False),
    "OutfitHop": (outfit_hop, 2.1, False),
    "OutfitHug": (outfit_hug, 1.2, False),
    "OutfitClap": (outfit_clap, 1.0, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}


def hands_free(rig):
    """The arms layer's free state: a clip that keys no bone (only HoldPivot, which the layer's
    mask leaves out), so her arms move as the body's own clip moves them."""
    still_clip("HandsFree", "HoldPivot", 0.5)
