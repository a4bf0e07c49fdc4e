"""Baking with Mum: Nuppi's moves at the kitchen table (climbing her chair, stirring, the pour
she steers with the finger, holding and setting down the tin and the plate, icing, a cheer) and
Mum's (taking the tin, carrying it in both paws, the oven, setting down, a cheer, a bite of
cake; her smile is kit.mum_moves'). Poses in the manner of kit.cub and kit.grown; merged into their clips by the model
scripts.

Where Nuppi's paws go: she stands on her chair facing the room with the table at her right,
so the bowl is 0.6 to her right and a little below her chest (torso frame: +x her left, -y
forward, +z up from her feet)."""

from __future__ import annotations

from math import pi, sin, tau

from kit import cub, grown
from kit.rig import add, arm, blend, ease, envelope, follow_through, mirrored, overshoot, reach

# --- Nuppi -----------------------------------------------------------------------------------

BOWL = (-0.58, -0.1, 0.66)  # the middle of the bowl, from her feet on the chair
STIR_RADIUS = 0.07
STIR_LENGTH = 1.0
STIR_HINT = dict(lower=55, swing=40, bend=35)
REST_LEFT = {k: v for k, v in cub.REST_ARMS.items() if k.endswith(".L")}
TRAY_HINT = dict(lower=50, swing=62, bend=62)
TRAY = cub.paws_at((cub.HOLD_WIDTH, -0.46, 0.74), (-cub.HOLD_WIDTH, -0.46, 0.74), TRAY_HINT)
TRAY_LOW = cub.paws_at((cub.HOLD_WIDTH, -0.5, 0.55), (-cub.HOLD_WIDTH, -0.5, 0.55), dict(lower=60, swing=50, bend=40))
POUR_START = cub.paws_at((-0.25, -0.25, 0.72), (-0.52, -0.2, 0.7), dict(lower=45, swing=50, bend=50))
POUR_END = cub.paws_at((-0.32, -0.22, 0.95), (-0.62, -0.1, 0.98), dict(lower=25, swing=50, bend=40))
ICING_REACH = cub.paws_at(right=(-0.55, -0.3, 0.8), hint=dict(lower=40, swing=55, bend=25))
CHEER_UP = arm(lower=-60, swing=15, bend=15)


def lean_to_bowl(k):
    """Her body turns and leans towards the bowl at her right."""
    return {"Torso": (4 * k, 0, -9 * k), "Head": (5 * k, 0, -6 * k), "Hips": (0, 0, -5 * k)}


def climb_chair(t, length=1.5):
    """Up onto the chair: a crouch, a knee high onto the seat, paws forward to steady herself,
    then upright. The game lifts her along the same 1.5 s."""
    crouch = envelope(t, 0.25, 0.1, 0.35)
    step = envelope(t - 0.25, 0.35, 0.2, 0.45) if t > 0.25 else 0.0
    reach_forward = envelope(t - 0.15, 0.3, 0.5, 0.4) if t > 0.15 else 0.0
    paws = blend(cub.REST_ARMS, cub.paws_at((0.2, -0.5, 0.6), (-0.2, -0.5, 0.6), dict(lower=55, swing=55, bend=30)), reach_forward)
    return add(
        paws,
        cub.breathe(t, amount=0.4),
        {
            "Torso": (14 * crouch + 8 * step, 0, 0),
            "Head": (-8 * crouch, 0, 0),
            "Thigh.R": (-70 * step, 0, 0),
            "Shin.R": (80 * step, 0, 0),
            "Thigh.L": (-20 * crouch, 0, 0),
            "Shin.L": (30 * crouch, 0, 0),
            "offset": {"Hips": (0, 0, -0.07 * crouch)},
        },
    )


def stir(t):
    """Round and round with the spoon in her right paw, leaning to the bowl, head bobbing."""
    a = t / STIR_LENGTH * tau
    target = (BOWL[0] + STIR_RADIUS * sin(a), BOWL[1] + STIR_RADIUS * 0.8 * sin(a + pi / 2), BOWL[2] + 0.02 * sin(2 * a))
    paw = reach(cub.SHOULDER, cub.SHAPE.arm[0], cub.PAW_REACH, target, ".R", STIR_HINT)
    left = cub.paws_at(left=(0.12, -0.4, 0.62), hint=dict(lower=65, swing=40, bend=70))
    return add({**paw, **left}, lean_to_bowl(1.0), {"Head": (3 * sin(2 * a), 0, 4 * sin(a)), "Tail.2": (0, 10 * sin(a), 0)})


def baking_idle(t):
    return cub.idle(t)


def pour(t):
    """Both paws at the bowl's rim, lifting it as the finger swipes: the time is the pour's share."""
    k = ease(t)
    return add(blend(POUR_START, POUR_END, k), lean_to_bowl(0.7 + 0.3 * k), {"Head": (-4 * k, 0, 0)})


def drop_mixture(t, length=1.2):
    """The last of the dough tipped out: paws down from the rim, a happy wiggle."""
    k = ease(min(1.0, t / length))
    wiggle = sin(t / length * 2 * tau) * (1 - k)
    return add(blend(POUR_END, cub.REST_ARMS, k), lean_to_bowl(1 - k), {"Torso": (0, 0, 4 * wiggle)})


def hold_tray(t):
    """The tin (or plate) held out in both paws, turned a little towards Mum at her right."""
    return add(TRAY, cub.breathe(t, amount=0.5), {"Torso": (4, 0, -12), "Head": (0, 0, -14)})


def pick_up_tray(t, length=0.7):
    k = overshoot(min(1.0, t / length), 0.06)
    return add(blend(cub.REST_ARMS, TRAY, k), cub.breathe(t, amount=0.5), {"Torso": (4 * k, 0, -12 * k), "Head": (0, 0, -14 * k)})


def put_down_tray(t, length=1.2):
    down = envelope(t, 0.4, 0.3, 0.5)
    k = ease(min(1.0, t / length))
    return add(blend(blend(TRAY, TRAY_LOW, down), cub.REST_ARMS, max(0.0, (t - 0.7) / 0.5) if t > 0.7 else 0.0), {"Torso": (10 * down, 0, -12 * (1 - k))})


def icing(t, length=0.8):
    """The piping bag squeezed over the cake: her right paw out, pumping, tongue-out focus."""
    pump = sin(t / length * tau)
    arm_pose = add(ICING_REACH, {"Forearm.R": (0, 0, 6 * pump), "Hand.R": (10 * pump, 0, 0)})
    return add({**arm_pose, **REST_LEFT}, lean_to_bowl(0.8), {"Head": (10, 0, -6), "offset": {"Hips": (0, 0, -0.01 * abs(pump))}})


def cheer(t, length=1.6):
    """Both arms flung up and a hop: the cake is ready."""
    k = envelope(t, 0.25, 0.9, 0.45)
    hop = max(0.0, sin(min(1.0, max(0.0, (t - 0.2) / 0.5)) * pi))
    pose = blend(cub.REST_ARMS, CHEER_UP, overshoot(min(1.0, t / 0.25)) if t < 0.6 else k)
    return add(pose, {"Torso": (-6 * k, 0, 0), "Head": (-12 * k, 0, 4 * sin(t * tau * 2) * k), **mirrored("Ear", 0, -10 * k, 0), "offset": {"Hips": (0, 0, 0.12 * hop)}})


NUPPI_CLIPS = {
    "ClimbChairUp": (climb_chair, 1.5, False),
    "Stir": (stir, STIR_LENGTH, True),
    "PourMixture": (pour, 1.0, False),
    "DropMixture": (drop_mixture, 1.2, False),
    "PickUpTray": (pick_up_tray, 0.7, False),
    "HoldTray": (hold_tray, 2.0, True),
    "PutDownTray": (put_down_tray, 1.2, False),
    "Icing": (icing, 0.8, True),
    "Cheer": (cheer, 1.6, False),
}
NUPPI_CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in NUPPI_CLIPS.items()}

# --- Mum --------------------------------------------------------------------------------------

S = grown.MUM
MUM_SHOULDER = (S.shoulder[0], 0.0, S.shoulder[1])
MUM_REACH = S.arm[1] + 0.03
HOLD_POINT = (0.0, -0.5, 1.25)  # what she carries in both paws, before her tummy
HOLD_WIDTH = 0.22


def mum_paws(left=None, right=None, hint=None):
    pose = {}
    for target, side in ((left, ".L"), (right, ".R")):
        if target is not None:
            pose.update(reach(MUM_SHOULDER, S.arm[0], MUM_REACH, target, side, hint))
    return pose


MUM_HINT = dict(lower=50, swing=60, bend=55)
MUM_TRAY = mum_paws((HOLD_WIDTH, HOLD_POINT[1], HOLD_POINT[2]), (-HOLD_WIDTH, HOLD_POINT[1], HOLD_POINT[2]), MUM_HINT)
MUM_LOW = mum_paws((HOLD_WIDTH, -0.62, 1.0), (-HOLD_WIDTH, -0.62, 1.0), dict(lower=55, swing=60, bend=30))


def mum_pivots(rig):
    """Where she holds the tin and the plate: a point before her tummy that follows her torso."""
    rig.pivot("HoldPivot", "Torso", HOLD_POINT)
    rig.pivot("MouthPivot", "Head", (0, -S.head_radius[1] - S.muzzle, S.head_centre - 0.12))


def mum_hold(t):
    """Layer 1: both paws round the tin or plate."""
    return add(MUM_TRAY, {"Torso": (2 * sin(t * tau * 0.25), 0, 0)})


def reach_down(t, length, bow=25.0):
    """Forward and down to the table or into the oven and up again, paws together."""
    k = envelope(t, length * 0.35, length * 0.25, length * 0.4)
    return add(blend(grown.REST, MUM_LOW, k), {"Torso": (bow * k, 0, 0), "Head": (-10 * k, 0, 0), "offset": {"Hips": (0, 0.03 * k, -0.04 * k)}})


def mum_cheer(t, length=1.5):
    k = envelope(t, 0.25, 0.8, 0.45)
    up = arm(lower=-55, swing=15, bend=20)
    return add(blend(grown.REST, up, overshoot(min(1.0, t / 0.25)) if t < 0.6 else k), {"Head": (-10 * k, 0, 5 * sin(t * tau * 2) * k), "offset": {"Hips": (0, 0, 0.05 * max(0.0, sin(min(1.0, t / 0.6) * pi)))}})


def mum_eat(t, length=1.5):
    """A paw to her mouth, then a happy chew with her eyes on Nuppi."""
    k = envelope(t, 0.3, 0.7, 0.5)
    paw = mum_paws(right=(-0.05, -0.42, 2.0), hint=dict(lower=20, swing=70, bend=110))
    return add(blend(grown.REST, {**grown.REST, **paw}, k), {"Head": (4 * sin(t * tau * 3) * k, 0, 0)})


MUM_CLIPS = {
    "ArmsHoldTray": (mum_hold, 4.0, True),
    "PickCake": (lambda t: reach_down(t, 1.0, 18), 1.0, False),
    "PutCakeInOven": (lambda t: reach_down(t, 1.2, 32), 1.2, False),
    "GetCakeFromOven": (lambda t: reach_down(t, 1.2, 32), 1.2, False),
    "PutDownCake": (lambda t: reach_down(t, 1.0, 22), 1.0, False),
    "Cheer": (mum_cheer, 1.5, False),
    "Eat": (mum_eat, 1.5, False),
}
MUM_CLIPS = {name: (follow_through(pose, seconds, loops, grown.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in MUM_CLIPS.items()}
