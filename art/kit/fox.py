"""The fox family: one builder for Nuppi, Mum and Dad, so they share one style.

A `FoxShape` holds the proportions (a cub has a big head and short legs, grown foxes are taller
with longer muzzles); `build_body` makes the furry body skinned to the family skeleton of
`skeleton`, and `FaceMaker` lays the face on the head as thin shapes that depend only on a few
numbers, so every expression is a shape key of the same topology.

Blender axes: +z up, the fox faces -y, her left is +x."""

from __future__ import annotations

import dataclasses
import math
from math import cos, exp, pi, radians, sin, sqrt, tau

from mathutils import Vector

from kit import palette as P
from kit.mesh import Part, circle, egg, leaf, smoothstep, spline


@dataclasses.dataclass
class FoxShape:
    height: float  # to the top of the head (ears reach higher)
    hip: float  # height of the hip joints
    head_centre: float
    head_radius: tuple  # (side, front-back, up)
    muzzle: float  # how far the muzzle stands out of the head sphere
    shoulder: tuple  # (x, z) of the left shoulder joint
    arm: tuple  # (upper, fore) lengths; the paw adds a little
    arm_radius: float
    leg_radius: float
    torso: list  # lathe profile (radius, height) of the body, bottom to top
    belly_depth: float = 0.86  # front-back squash of the torso
    ear: tuple = (0.16, 0.24)  # half-width, half-height
    tail: float = 1.0  # tail size factor
    fur: tuple = P.FOX
    dark: tuple = P.RUST
    belly: tuple = P.CREAM
    feet: tuple = P.INK  # dark socks and paws, like a red fox
    legs: tuple | None = None  # trousers: the legs' colour when not fur
    stance: float | None = None  # the hip joints' distance from the middle; None scales with height
    head_columns: int = 88  # the head surface's grid; fewer for a character seen mostly from afar
    head_rows: int = 28
    tail_grid: tuple = (40, 30)

    @property
    def leg_x(self) -> float:
        return self.stance if self.stance is not None else 0.11 * self.height / 1.8

    @property
    def head(self) -> Vector:
        return Vector((0, 0, self.head_centre))


# Skeleton -----------------------------------------------------------------------------------


def skeleton(s: FoxShape, sprout: bool = False) -> dict:
    """Bone heads and parents. Arms rest held out sideways, legs hang straight."""
    sx, sz = s.shoulder
    ua, fa = s.arm
    hz = s.head_centre
    bones = {
        "Hips": ((0, 0, s.hip), None),
        "Torso": ((0, 0, s.hip + 0.12 * s.height / 1.8), "Hips"),
        "Head": ((0, 0, hz - s.head_radius[2] * 0.95), "Torso"),
        "Tail.1": ((0, 0.16 * s.height / 1.8, s.hip - 0.02), "Hips"),
        "Tail.2": ((0, 0.42 * s.tail, s.hip + 0.02), "Tail.1"),
        "Tail.3": ((0, 0.58 * s.tail, s.hip + 0.3 * s.tail), "Tail.2"),
    }
    if sprout:
        bones["Sprout"] = ((0, -0.03, hz + s.head_radius[2] * 0.98), "Head")
    for side, L in ((1, ".L"), (-1, ".R")):
        lx = side * s.leg_x
        bones.update(
            {
                "Ear" + L: ((side * s.head_radius[0] * 0.62, 0.02, hz + s.head_radius[2] * 0.7), "Head"),
                "UpperArm" + L: ((side * sx, 0, sz), "Torso"),
                "Forearm" + L: ((side * (sx + ua), 0, sz), "UpperArm" + L),
                "Hand" + L: ((side * (sx + ua + fa), 0, sz), "Forearm" + L),
                "Thigh" + L: ((lx, 0, s.hip), "Hips"),
                "Shin" + L: ((lx, 0, s.hip * 0.5), "Thigh" + L),
                "Foot" + L: ((lx, 0, s.hip * 0.1), "Shin" + L),
            }
        )
    return bones


# The head surface -------------------------------------------------------------------------------


def head_point(s: FoxShape, az: float, el: float, off: float = 0.0) -> Vector:
    """A point on the head at azimuth ``az`` (degrees, 0 = front, + = her left) and elevation
    ``el`` (degrees), lifted ``off`` off the surface. The muzzle is a bump at the front, low."""
    a, e = radians(az), radians(el)
    d = Vector((sin(a) * cos(e), -cos(a) * cos(e), sin(e)))
    rx, ry, rz = s.head_radius
    jowl = 1 + 0.10 * exp(-(((el + 20) / 24) ** 2))  # fuller cheeks low down
    muzzle = s.muzzle * exp(-((az / 20) ** 2) - ((el + 16) / 14) ** 2)
    p = Vector((d.x * rx * jowl, d.y * ry - muzzle, d.z * rz))
    return s.head + p + d * off


def mask_edge(az: float) -> float:
    """Elevation of the edge between the cream face mask (below) and the fur (above)."""
    a = abs(az)
    return (
        -12
        + 36 * sqrt(max(0, 1 - ((a - 31) / 27) ** 2)) * smoothstep(0, 12, a) * smoothstep(64, 46, a)
        + 4 * smoothstep(30, 55, a)
        - 62 * smoothstep(70, 135, a)
    )


# Skin weights --------------------------------------------------------------------------------


def limb_weights(a: str, b: str, axis: int, joint: float, soft: float, sign: float = 1):
    """Weights that pass from bone ``a`` to ``b`` across ``joint`` along world ``axis``."""

    def w(p):
        t = smoothstep(joint - soft, joint + soft, sign * p[axis])
        return {a: 1 - t, b: t}

    return w


def build_body(s: FoxShape, name: str = "Body", outfit=None, sprout: bool = False) -> Part:
    """The furry body: head, ears, torso, arms, legs and tail, skinned by bone name.

    ``outfit(part, shape)`` may add clothes painted onto the body (the grown foxes wear theirs;
    Nuppi's dress is a garment of its own)."""
    body = Part(name, material="Character")
    rx, ry, rz = s.head_radius
    # Head: the grid splits at the mask edge so the cream-fur border follows grid lines.
    rows = s.head_rows

    def head(u, v):
        t = 2 * u - 1
        az = 180 * t * (0.4 + 0.6 * t * t)  # more columns at the front, where the face is
        edge = mask_edge(az)
        el = -90 + (edge + 90) * v * 2 if v <= 0.5 else edge + (90 - edge) * (v * 2 - 1)
        return head_point(s, az, el)

    body.bone = "Head"
    body.grid(head, s.head_columns, rows, None, cell=lambda i, j: s.belly if j < rows // 2 else s.fur)
    # Nose at the tip of the muzzle, and a tuft of cheek fluff on each side.
    body.ball(head_point(s, 0, -11, 0.012), (0.05 * rx / 0.44, 0.04, 0.036), P.INK, material="CharacterPlain")
    for side, L in ((1, "L"), (-1, "R")):
        for el, ry_ in ((-16, 82), (-30, 106)):
            with body.at(*head_point(s, side * 82, el, -0.006), ry=side * ry_):
                body.puff(leaf, (0, 0, 0), (0.1 * rx / 0.44, 0.09 * rx / 0.44), 0.045, s.belly, n=16)
        # Ears: a puff of fur with a pink inside, rust at the tip.
        body.bone = "Ear." + L
        ex, ez = s.ear
        with body.at(side * rx * 0.62, 0.03, s.head_centre + rz * 0.78 + ez * 0.55, ry=side * 28):
            tip = s.head_centre + rz * 0.78 + ez * 0.55
            body.puff(egg, (0, 0, 0), (ex, ez), 0.07, lambda v, tip=tip: P.mix(s.fur, s.dark, smoothstep(0.1, 0.2, v.z / ez)), n=30)
            body.puff(egg, (0, -0.05, -0.015), (ex * 0.58, ez * 0.62), 0.035, P.PINK, n=24, material="CharacterPlain")
        body.bone = "Head"
    # Sprout: Nuppi's leaf on top of her head.
    if sprout:
        body.bone = "Sprout"
        top = s.head_centre + rz * 0.96
        body.tube([(0, -0.03, top - 0.03), (0, -0.03, top + 0.08), (0.03, -0.03, top + 0.15)], 0.015, P.MOSS, n=8)
        for x, z, r, k in ((0.1, top + 0.19, 58, 0.09), (-0.04, top + 0.165, -55, 0.068)):
            with body.at(x, -0.03, z, ry=r):
                body.puff(leaf, (0, 0, 0), (k * 1.15, k), 0.018, P.LEAF, n=16)
    # Torso.
    hz = s.hip + 0.12 * s.height / 1.8
    body.bone = limb_weights("Hips", "Torso", 2, hz + 0.05, 0.12)
    with body.at(s=(1, s.belly_depth, 1)):
        body.lathe(s.torso, lambda v: s.belly if v.y < -0.1 * s.height / 1.8 and v.z > s.hip + 0.05 else s.fur, rows=4)
    # Arms: a tube out to the side from the shoulder, a paw at the end.
    sx, sz = s.shoulder
    ua, fa = s.arm
    for side, L in ((1, ".L"), (-1, ".R")):
        elbow = sx + ua
        wrist = sx + ua + fa

        def arm_w(p, side=side, L=L, elbow=elbow, wrist=wrist):
            x = side * p.x
            e = smoothstep(elbow - 0.06, elbow + 0.06, x)
            h = smoothstep(wrist - 0.04, wrist + 0.03, x)
            root = smoothstep(sx - 0.1, sx + 0.04, x)
            return {"Torso": 1 - root, "UpperArm" + L: root * (1 - e), "Forearm" + L: e * (1 - h), "Hand" + L: h}

        body.bone = arm_w
        path = [(side * (sx - 0.06), 0, sz), (side * (sx + ua * 0.5), 0, sz), (side * elbow, 0, sz), (side * (wrist - 0.02), 0, sz)]
        body.tube(path, lambda t: s.arm_radius * (1.08 - 0.18 * t), s.fur, n=14, rows=16)
        body.ball((side * (sx + 0.02), 0, sz), (s.arm_radius * 1.45, s.arm_radius * 1.35, s.arm_radius * 1.4), s.fur)
        body.ball((side * (wrist + 0.03), 0, sz), (s.arm_radius * 1.35, s.arm_radius * 1.1, s.arm_radius * 1.25), s.feet)
        body.ball((side * (wrist + 0.01), -0.012, sz + s.arm_radius * 1.1), (0.028, 0.028, 0.036), s.feet)
        # Legs.
        lx = side * s.leg_x
        knee = s.hip * 0.5
        ankle = s.hip * 0.1

        def leg_w(p, L=L, knee=knee, ankle=ankle):
            k = smoothstep(knee - 0.06, knee + 0.06, p.z)
            a = smoothstep(ankle - 0.02, ankle + 0.06, p.z)
            top = smoothstep(s.hip - 0.1, s.hip + 0.02, p.z)
            return {"Hips": top, "Thigh" + L: (1 - top) * k, "Shin" + L: (1 - k) * a, "Foot" + L: 1 - a}

        body.bone = leg_w
        # Sturdy legs: thick at the thigh, a little slimmer at the ankle.
        body.tube([(lx, 0, s.hip + 0.05), (lx, 0, knee), (lx, 0, ankle + 0.03)], lambda t: s.leg_radius * (1.15 - 0.25 * t), s.legs or s.fur, n=14, rows=14)
        body.bone = "Foot" + L
        with body.at(lx, 0, 0, rz=side * 10):
            # A round, chunky foot that plants well, toes a little forward of the ankle.
            body.ball((0, -0.045, 0.065), (s.leg_radius * 1.4, s.leg_radius * 1.85, 0.07), s.feet, squareness=0.85)
            body.ball((0, -0.005, ankle + 0.015), (s.leg_radius * 1.0, s.leg_radius * 1.0, 0.055), s.feet)
    # Tail: a bushy plume that curls up behind, with a cream tip.
    k = s.tail
    hip = s.hip
    path = [(0, 0.12, hip - 0.02), (-0.2 * k, 0.32 * k, hip - 0.06), (-0.42 * k, 0.4 * k, hip + 0.08), (-0.52 * k, 0.38 * k, hip + 0.36 * k), (-0.48 * k, 0.35 * k, hip + 0.66 * k)]

    def tail_w(p):
        t1 = smoothstep(0.2 * k, 0.36 * k, p.y) if p.z < hip + 0.1 * k else 1
        t2 = smoothstep(hip + 0.15 * k, hip + 0.4 * k, p.z)
        return {"Hips": 1 - smoothstep(0.1, 0.2, p.y), "Tail.1": smoothstep(0.1, 0.2, p.y) * (1 - t1), "Tail.2": t1 * (1 - t2), "Tail.3": t2}

    body.bone = tail_w

    def plume(u, v):
        v2 = v + 0.035 * cos(u * tau * 6) * max(0, 1 - abs(v - 0.72) / 0.2)
        tan = (spline(path, min(1, v2 + 0.002)) - spline(path, max(0, v2 - 0.002))).normalized()
        side = tan.cross(Vector((0, 1, 0))).normalized()
        r = 0.19 * k * max(0, sin(pi * v2**1.2)) ** 0.9
        return spline(path, v2) + (side * cos(u * tau) + tan.cross(side) * sin(u * tau)) * r

    cols, rows = s.tail_grid
    body.grid(plume, cols, rows, None, cell=lambda i, j: s.belly if j >= rows * 7 // 10 else s.fur)
    body.bone = None
    if outfit:
        outfit(body, s)
    return body


# The face -------------------------------------------------------------------------------------


@dataclasses.dataclass
class Face:
    """The numbers an expression is made of; all 0 is the calm default face (PokerFace)."""

    close: float = 0.0  # eyelids shut, curved like sleep
    happy: float = 0.0  # eyes shut in happy arcs
    squeeze: float = 0.0  # eyes screwed up with effort
    wide: float = 0.0  # eyes opened wide
    brow_worry: float = 0.0  # inner ends of the brows up (sad, worried); negative frowns (mad)
    brow_up: float = 0.0  # both brows raised
    smile: float = 0.0
    frown: float = 0.0
    open: float = 0.0  # mouth open
    round: float = 0.0  # mouth an O
    wide_mouth: float = 0.0  # mouth stretched (effort)
    chew: float = 0.0  # mouth full, lips pressed and lopsided


EXPRESSIONS = {
    "PokerFace": Face(),
    "Sleeping": Face(close=1, brow_up=-0.3, smile=0.2),
    "Smiling": Face(smile=1, open=0.45, brow_up=0.3),
    "Smiling_EyesClosed": Face(happy=1, smile=1, open=0.55, brow_up=0.4),
    "Sad": Face(close=0.25, brow_worry=1, frown=1),
    "HeavyEffort": Face(squeeze=1, brow_worry=-0.6, wide_mouth=1, open=0.25),
    "Mad": Face(close=0.2, brow_worry=-1, frown=0.7),
    "Eating": Face(happy=0.7, chew=1, smile=0.4),
    "Waking": Face(close=0.55, brow_up=0.2, open=0.2, round=0.4),
    "Yawn": Face(close=0.9, brow_worry=0.5, open=1.7, round=0.8),  # wide open: it reads from across the room
    "OhNoes": Face(wide=1, brow_worry=1, brow_up=0.8, open=0.5, round=1),
    "Blink": Face(close=1),
}


class FaceMaker:
    """Lays the face on a head of shape ``s``. ``eye_az`` places the eyes round the head: far
    enough to the side that an eye reads in profile, near enough that both read from the front."""

    def __init__(self, s: FoxShape, eye_az=33.0, eye_el=4.0, eye_size=(9.5, 12.5), lashes=False, brows=P.BROWN):
        self.s = s
        self.eye_az = eye_az
        self.eye_el = eye_el
        self.eye_size = eye_size
        self.lashes = lashes
        self.brows = brows

    def make(self, f: Face) -> Part:
        s = self.s
        part = Part("Face", material="CharacterPlain", bone="Head", weld=False)
        facing = (0, -1, 0)

        def oval(az, el, w, h, off, colour, bend=0.0, tilt=0.0, rows=2, cols=18):
            """An oval patch (w, h in degrees) on the head; ``bend`` curves it, ``tilt`` slants it."""

            def at(u, v):
                x = v * cos(u * tau)
                return head_point(s, az + w * x, el + h * v * sin(u * tau) + bend * x * x + tilt * x, off)

            part.grid(at, cols, rows, colour, facing=facing)

        shut = max(f.close, f.happy, f.squeeze)
        for side in (1, -1):
            az = side * self.eye_az
            w, h = self.eye_size
            w *= 1 + 0.12 * f.wide
            h *= 1 + 0.15 * f.wide
            # An open eye is a tall oval; shut, it flattens to a curved line: down for sleep,
            # up in an arc for joy, slanted for effort.
            bend = 4.5 * f.close - 6 * f.happy - 3 * f.squeeze
            tilt = side * 4 * f.squeeze
            eh = h * (1 - 0.88 * shut)
            oval(az, self.eye_el - 4 * f.close + 3 * f.happy, w + 0.3 * shut, eh, 0.005, P.INK, bend, tilt)
            k = 1 - 0.98 * shut
            oval(az - side * 2.4, self.eye_el + 4.5, 3.6 * k, 4.0 * k, 0.008, P.WHITE)
            oval(az + side * 3, self.eye_el - 5, 1.4 * k, 1.6 * k, 0.008, P.WHITE)
            if self.lashes:
                for i, a in enumerate((0.55, 0.8)):
                    oval(az + side * w * a, self.eye_el + h * 0.55 * (1 - shut) + 2 + i, 1.8, 0.8, 0.006, P.INK, tilt=side * 2)
            # Blush and freckles.
            oval(side * 48, -17 + 2 * f.smile, 9, 6.5, 0.004, P.PINK)
            for a, e in ((45, -14), (51, -14), (48, -18.5)):
                oval(side * a, e + 2 * f.smile, 0.8, 0.9, 0.007, P.CORAL)
            # Brows: the inner end (nearer the middle) rises with worry and falls when mad.
            worry = f.brow_worry
            brow_el = self.eye_el + h + 8 + 5 * f.brow_up
            oval(az, brow_el, 5.8, 1.4, 0.004, self.brows, bend=-1.8, tilt=-side * 4.5 * worry)
        # Mouth: a dark shape between an upper and a lower lip line, under the nose.
        width = 9 + 4 * f.smile + 5 * f.wide_mouth - 5 * f.round - 2 * f.chew
        depth_open = 2.5 + 14 * f.open + 4 * f.round * f.open

        def upper(x):
            return -24 + (3 + 2.8 * f.smile - 3.5 * f.frown - 1.5 * f.open) * x * x + 1.5 * f.chew * sin(x * 3)

        def lower(x):
            o = depth_open * max(0.0, 1 - x * x) ** (0.5 + 0.4 * f.round)
            return upper(x) - o - 1.5 * f.frown * (1 - x * x)

        def mouth(u, v):
            x = cos(u * pi)
            return head_point(s, width * x, upper(x) + (lower(x) - upper(x)) * v, 0.004)

        part.grid(mouth, 16, 4, P.MOUTH, facing=facing)
        oval(0, lower(0) + 1.2 + 2.6 * f.open, 0.1 + 5.5 * f.open * (1 - 0.4 * f.round), 0.1 + 2.6 * f.open, 0.007, P.TONGUE)
        return part
