"""Toffer, the family's floppy-eared dog, on four legs.

Same kit and style as the foxes: round shapes, the shared palette, a face of thin shapes with
expression shape keys. Blender axes: the dog faces -y, his back is along y."""

from __future__ import annotations

import dataclasses
from math import pi, sin

from mathutils import Vector

from kit import palette as P
from kit.fox import Face, FaceMaker
from kit.mesh import Part, egg, smoothstep
from kit.rig import envelope, mirrored

COAT = P.linear("D9A066")
PATCH = P.BROWN


@dataclasses.dataclass
class DogHead:
    """The head as the face maker sees it (a centre, radii and a muzzle)."""

    head: Vector
    head_radius: tuple
    muzzle: float


HEAD = DogHead(Vector((0, -0.62, 1.02)), (0.3, 0.27, 0.28), 0.16)
SHOULDER_Y, HIP_Y, BODY_Z = -0.35, 0.35, 0.66
LEG_X = 0.17
UPPER, LOWER = 0.28, 0.26
PAW = 0.07

BONES = {
    "Hips": ((0, HIP_Y, BODY_Z), None),
    "Chest": ((0, SHOULDER_Y * 0.4, BODY_Z), "Hips"),
    "Head": ((0, HEAD.head.y + 0.15, HEAD.head.z - 0.2), "Chest"),
    "Ear.L": ((0.22, HEAD.head.y + 0.05, HEAD.head.z + 0.16), "Head"),
    "Ear.R": ((-0.22, HEAD.head.y + 0.05, HEAD.head.z + 0.16), "Head"),
    "Tail.1": ((0, HIP_Y + 0.25, BODY_Z + 0.08), "Hips"),
    "Tail.2": ((0, HIP_Y + 0.42, BODY_Z + 0.28), "Tail.1"),
}
for L, side in ((".L", 1), (".R", -1)):
    for end, y, parent in (("Front", SHOULDER_Y, "Chest"), ("Back", HIP_Y, "Hips")):
        BONES[f"{end}Upper{L}"] = ((side * LEG_X, y, BODY_Z - 0.05), parent)
        BONES[f"{end}Lower{L}"] = ((side * LEG_X, y, BODY_Z - 0.05 - UPPER), f"{end}Upper{L}")


def body() -> Part:
    p = Part("Body", material="Character")

    def trunk(q):
        t = smoothstep(SHOULDER_Y * 0.4 - 0.15, SHOULDER_Y * 0.4 + 0.25, q.y)
        return {"Chest": 1 - t, "Hips": t}

    p.bone = trunk
    p.ball((0, 0, BODY_Z + 0.05), (0.3, 0.62, 0.3), COAT)
    p.ball((0, -0.05, BODY_Z - 0.06), (0.24, 0.5, 0.2), P.CREAM, material="CharacterPlain")
    p.ball((0.16, 0.25, BODY_Z + 0.2), (0.16, 0.2, 0.12), PATCH)
    with p.at(0, SHOULDER_Y * 0.9, BODY_Z + 0.24):
        p.ring(0.2, 0.04, P.TEAL, flatten=1.2)
        p.ball((0, -0.2, -0.08), 0.06, P.SUN)
    p.bone = "Head"
    h = HEAD.head
    p.ball(h, HEAD.head_radius, COAT)
    p.ball(h + Vector((0, -0.25, -0.08)), (0.17, 0.16, 0.13), P.CREAM)
    p.ball(h + Vector((0, -0.4, -0.02)), (0.065, 0.045, 0.05), P.INK, material="CharacterPlain")
    p.ball(h + Vector((-0.12, -0.1, 0.14)), (0.1, 0.06, 0.08), PATCH, material="CharacterPlain")
    for L, side in ((".L", 1), (".R", -1)):
        p.bone = "Ear" + L
        with p.at(side * 0.27, h.y + 0.05, h.z + 0.02, ry=side * 18):
            p.puff(egg, (0, 0, -0.12), (0.12, 0.22), 0.05, PATCH, n=24)
        for end, y in (("Front", SHOULDER_Y), ("Back", HIP_Y)):
            top = BODY_Z - 0.05

            def w(q, end=end, L=L, top=top):
                k = smoothstep(top - UPPER - 0.05, top - UPPER + 0.05, q.z)
                return {f"{end}Upper{L}": k, f"{end}Lower{L}": 1 - k}

            p.bone = w
            p.tube([(side * LEG_X, y, top + 0.05), (side * LEG_X, y, top - UPPER), (side * LEG_X, y, PAW)], 0.075, COAT, n=12, rows=12)
            p.bone = f"{end}Lower{L}"
            p.ball((side * LEG_X, y - 0.04, PAW * 0.8), (0.09, 0.12, PAW), P.CREAM, squareness=0.8)
    p.bone = lambda q: {"Tail.1": 1 - smoothstep(BODY_Z + 0.12, BODY_Z + 0.25, q.z), "Tail.2": smoothstep(BODY_Z + 0.12, BODY_Z + 0.25, q.z)}
    p.tube([(0, HIP_Y + 0.22, BODY_Z + 0.08), (0, HIP_Y + 0.38, BODY_Z + 0.2), (0, HIP_Y + 0.45, BODY_Z + 0.42)], lambda t: 0.06 * (1 - 0.5 * t), COAT, n=10)
    p.ball((0, HIP_Y + 0.45, BODY_Z + 0.44), 0.05, P.CREAM)
    p.bone = None
    return p


def tongue() -> Part:
    """His pink tongue, lolling out at the side of his mouth; its own mesh, so that the game can
    tuck it in while he runs or carries a toy."""
    p = Part("Tongue", material="CharacterPlain")
    p.bone = "Head"
    h = HEAD.head
    p.ball(h + Vector((0.05, -0.33, -0.21)), (0.045, 0.065, 0.018), P.PINK, n=12)
    p.ball(h + Vector((0.06, -0.36, -0.25)), (0.04, 0.045, 0.016), P.PINK, n=10)
    p.bone = None
    return p


def face_maker() -> FaceMaker:
    return FaceMaker(HEAD, eye_az=30, eye_el=8, eye_size=(9, 11))


EXPRESSIONS = {
    "PokerFace": Face(),
    "Happy": Face(smile=1, open=0.6, happy=0.3),
    "Sleeping": Face(close=1),
    "Sad": Face(brow_worry=1, frown=0.8),
    "Blink": Face(close=1),
}


# Gaits: each leg swings forward and back; phase offsets make the footfall pattern.
GAITS = {
    # name: (cycle seconds, swing degrees, bounce, {leg: phase}, body flex)
    "Walk": (0.9, 22, 0.015, {"Back.L": 0.0, "Front.L": 0.25, "Back.R": 0.5, "Front.R": 0.75}, 0),
    "Trot": (0.5, 28, 0.03, {"Front.L": 0.0, "Back.R": 0.0, "Front.R": 0.5, "Back.L": 0.5}, 0),
    "Run": (0.42, 42, 0.07, {"Front.L": 0.0, "Front.R": 0.1, "Back.L": 0.5, "Back.R": 0.6}, 10),
}


def gait(name):
    cycle, swing, bounce, phases, flex = GAITS[name]

    def pose(t):
        out = {}
        for leg, ph in phases.items():
            end, L = leg.split(".")
            a = 2 * pi * (t / cycle + ph)
            out[f"{end}Upper.{L}"] = (-swing * sin(a), 0, 0)
            out[f"{end}Lower.{L}"] = (swing * 0.9 * max(0, -sin(a - 0.6)) * (1 if end == "Back" else -1), 0, 0)
        a = 2 * pi * t / cycle
        out.update(
            {
                "Chest": (flex * sin(a), 0, 0),
                "Hips": (-flex * sin(a) * 0.5, 0, 2 * sin(a)),
                "Head": (-4 * sin(2 * a - 0.8), 0, 2 * sin(a)),
                **mirrored("Ear", -12 * sin(2 * a - 1.2), 8 * sin(2 * a - 1.4), 0),
                "Tail.1": (0, 0, 20 * sin(2 * a)),
                "Tail.2": (0, 0, 18 * sin(2 * a - 1)),
                "offset": {"Hips": (0, 0, bounce * abs(sin(2 * a)))},
            }
        )
        return out

    return pose, cycle, True


def idle(t, rate=0.35):
    b = sin(2 * pi * rate * t)
    return {
        "Chest": (1.5 * b, 0, 0),
        "Head": (-2 * b, 0, 4 * sin(pi * rate * t)),
        **mirrored("Ear", 0, 4 * sin(2 * pi * rate * t - 1), 0),
        "Tail.1": (0, 0, 25 * sin(2 * pi * 1.4 * t)),
        "Tail.2": (0, 0, 20 * sin(2 * pi * 1.4 * t - 1)),
    }


def wag(t, rate=3.0, amount=35.0):
    """A fast happy tail wag."""
    return {"Tail.1": (0, 0, amount * sin(2 * pi * rate * t)), "Tail.2": (0, 0, amount * 0.8 * sin(2 * pi * rate * t - 1))}


def legs(front=(0.0, 0.0), back=(0.0, 0.0)) -> dict:
    """Both front and both back legs: (upper, lower) degrees about x, + swings the paw back."""
    return {**mirrored("FrontUpper", front[0]), **mirrored("FrontLower", front[1]), **mirrored("BackUpper", back[0]), **mirrored("BackLower", back[1])}


# The fetch game's moves. The play bow and the hops when somebody picks a toy up; the dip of
# the head that takes the toy in his mouth; rolled over for a tummy rub; eating a treat off the
# lawn; asleep curled up by his kennel.
def play_bow(t, cycle=0.8):
    """Chest down, paws out in front, bottom up, head up at the toy; a bouncy wiggle."""
    k = envelope(t, 0.25, 1e9, 0.1)
    b = abs(sin(2 * pi * t / cycle))
    return {
        "Hips": (16 * k, 0, 4 * sin(2 * pi * t / cycle)),
        **legs(front=(-52 * k, 40 * k), back=(-16 * k, 6 * k)),
        "Head": (-28 * k, 0, 6 * sin(2 * pi * t / cycle)),
        **mirrored("Ear", -10 * k, 10 * b, 0),
        **wag(t),
        "offset": {"Hips": (0, 0, (-0.12 + 0.04 * b) * k)},
    }


def hop(t, cycle=0.5):
    """Little hops on the spot, nose up at the toy, front paws tucking in the air."""
    up = abs(sin(2 * pi * t / cycle))
    return {
        "Hips": (-8 * up, 0, 0),
        **legs(front=(-30 * up, 55 * up), back=(10 * up, -20 * up)),
        "Head": (-30, 0, 5 * sin(2 * pi * t / cycle / 2)),
        **mirrored("Ear", -18 * up, 14 * up, 0),
        **wag(t, 3.5),
        "offset": {"Hips": (0, 0, 0.14 * up)},
    }


PICK = 0.5


def pick(t):
    """Head down to the toy on the lawn and up again with it; the front legs bend as his chest
    dips, so that his paws stay on the grass."""
    k = sin(pi * min(1.0, t / PICK))
    return {"Chest": (22 * k, 0, 0), "Head": (38 * k, 0, 0), **legs(front=(-50 * k, 60 * k)), **mirrored("Ear", 14 * k, 0, 0), **wag(t)}


def rolled(t, cycle=1.4):
    """Lying on his back, tummy up, paws up and paddling, his head turned to the side on the
    grass, tail swishing."""
    paddle = sin(2 * pi * t / cycle)
    return {
        "Hips": (0, 135, 0),
        "Chest": (-6, -40, 0),
        **{"FrontUpper.L": (-70 + 10 * paddle, 0, 0), "FrontUpper.R": (-64 - 10 * paddle, 0, 0)},
        **mirrored("FrontLower", 80),
        **{"BackUpper.L": (-48 - 8 * paddle, 0, 0), "BackUpper.R": (-42 + 8 * paddle, 0, 0)},
        **mirrored("BackLower", -40),
        "Head": (-14, 0, 10 * sin(2 * pi * t / cycle / 2)),
        **mirrored("Ear", 30, 20, 0),
        **wag(t, 2.0, 30),
        "offset": {"Hips": (0, 0, -0.36)},
    }


EAT = 2.6


def eat(t):
    """Nose down to the treat, chewing with little nods, then up, licking his chops."""
    k = envelope(t, 0.4, EAT - 1.0, 0.5)
    chew = sin(2 * pi * 3.2 * t) * envelope(t - 0.6, 0.2, EAT - 1.6, 0.3) if t > 0.6 else 0.0
    return {"Chest": (20 * k, 0, 0), "Head": (34 * k + 7 * chew, 0, 0), **legs(front=(-48 * k, 58 * k)), **mirrored("Ear", 12 * k, 6 * chew, 0), **wag(t, 2.0, 25)}


def sleep(t, cycle=4.0):
    """Lying down curled by his kennel, chin on his paws, his tail laid round him on the grass,
    breathing slowly."""
    b = sin(2 * pi * t / cycle)
    return {
        "Hips": (0, 8, 0),
        "Chest": (4 + 1.5 * b, 0, 0),
        **legs(front=(-84, 6), back=(-80, 120)),
        "Head": (18, 0, 22),
        **mirrored("Ear", 24, 10, 0),
        "Tail.1": (-75, 0, 55),
        "Tail.2": (-15, 0, 35),
        "offset": {"Hips": (0, 0, -0.4 + 0.006 * b)},
    }


CLIPS = {
    "Idle": (idle, 2 / 0.35, True),
    **{n: gait(n) for n in GAITS},
    "Excitement_0": (play_bow, 0.8 * 3, True),
    "Excitement_1": (hop, 0.5 * 2, True),
    "PickBall": (pick, PICK, False),
    "Petting": (rolled, 1.4 * 2, True),
    "Eat": (eat, EAT, False),
    "Sleep": (sleep, 4.0, True),
}


def pivots(rig):
    rig.pivot("Mouth", "Head", tuple(HEAD.head + Vector((0, -0.4, -0.14))))
    rig.pivot("HoldPivot", "Head", tuple(HEAD.head + Vector((0, -0.42, -0.16))))
