"""The garden butterfly: a round little body and four wings on one bone.

The game colours it red or yellow through its first two materials (the upper and the lower
wings, painted in light tones that the colour tints), and flaps it through its one shape key,
`Fold`, which raises the wings to meet over its back. It faces -y (the game's +z) and sits with
its feet at the origin."""

from math import cos, radians, sin, tau

from mathutils import Matrix, Vector

from kit import light
from kit import palette as P
from kit.mesh import Part
from kit.rig import Rig

# Metres: small beside Nuppi (1.8 tall), big enough to tap from the room camera.
BODY_LENGTH = 0.34
BODY_RADIUS = 0.045
WING_SPAN = 0.36  # one wing's reach from the body
HOVER = 0.12  # height of the body's axis above the feet
# How far the wings rise when folded: nearly upright, just short of touching.
FOLD_DEGREES = 80.0
AO_DISTANCE = 0.05


def upper_wing(t):
    # A rounded triangle, broad at the tip, leaning forwards.
    r = 1.0 + 0.18 * cos(2 * t) - 0.12 * sin(t)
    return (0.5 + 0.5 * cos(t) * r, 0.55 * sin(t) * r - 0.1)


def lower_wing(t):
    r = 1.0 + 0.1 * cos(3 * t)
    return (0.42 + 0.42 * cos(t) * r, 0.42 * sin(t) * r + 0.28)


def wing_colour(centre):
    """Light wings with a pale band and spots that the game's colour tints."""

    def paint(p):
        d = (Vector(p) - Vector(centre)).length
        if d < 0.045:
            return P.CREAM
        return P.WHITE if d > 0.11 else P.SUN

    return paint


def make(p: Part, fold: float):
    """The butterfly with its wings raised by ``fold`` degrees."""
    for side in (1, -1):
        # A wing turns about the body's axis (y); each is a thin cushion in the xy plane.
        lift = Matrix.Rotation(radians(-fold * side), 4, "Y")
        for outline, size, material in ((upper_wing, (WING_SPAN, WING_SPAN * 0.8), "Character"),
                                        (lower_wing, (WING_SPAN * 0.75, WING_SPAN * 0.7), "CharacterPlain")):
            n = 28
            ring = []
            for i in range(n):
                x, y = outline(i * tau / n)
                ring.append(Vector((side * (BODY_RADIUS * 0.6 + x * size[0]), y * size[1], 0)))
            centre = Vector((side * size[0] * 0.55, sum(v.y for v in ring) / n, 0))
            top = [lift @ (v + Vector((0, 0, 0.004))) + Vector((0, 0, HOVER)) for v in [centre] + ring]
            bottom = [lift @ (v - Vector((0, 0, 0.004))) + Vector((0, 0, HOVER)) for v in [centre] + ring]
            paint = wing_colour(lift @ centre + Vector((0, 0, HOVER)))
            faces = [[0, 1 + i, 1 + (i + 1) % n] for i in range(n)]
            faces += [[n + 1, n + 2 + (i + 1) % n, n + 2 + i] for i in range(n)]
            p.add(top + bottom, faces, paint, material)
    # Body, head and feelers in the dark colour, on the default material.
    with p.at(0, 0, HOVER, rx=90):
        p.lathe([(0.0, -BODY_LENGTH / 2), (BODY_RADIUS * 0.7, -BODY_LENGTH * 0.4), (BODY_RADIUS, 0.0),
                 (BODY_RADIUS * 0.8, BODY_LENGTH * 0.3), (0.0, BODY_LENGTH / 2)], P.INK, n=12)
    p.ball((0, -BODY_LENGTH / 2 - 0.02, HOVER + 0.01), 0.05, P.INK, n=12)
    for side in (1, -1):
        p.tube([(side * 0.02, -BODY_LENGTH / 2 - 0.05, HOVER + 0.04), (side * 0.05, -BODY_LENGTH / 2 - 0.12, HOVER + 0.12),
                (side * 0.08, -BODY_LENGTH / 2 - 0.15, HOVER + 0.14)], 0.008, P.INK, n=6)
        p.ball((side * 0.08, -BODY_LENGTH / 2 - 0.15, HOVER + 0.14), 0.018, P.CORAL, n=8)


def build():
    rig = Rig("Butterfly", {"Root": ((0, 0, 0), None)})
    open_wings = Part("Wings", material="Outlined", bone="Root")
    make(open_wings, 0.0)
    folded = Part("Wings", material="Outlined", bone="Root")
    make(folded, FOLD_DEGREES)
    ob = open_wings.build()
    if len(folded.vertices) != len(open_wings.vertices):
        raise ValueError("folding changed the wings' topology")
    ob.shape_key_add(name="Basis")
    key = ob.shape_key_add(name="Fold", from_mix=False)
    key.data.foreach_set("co", [x for v in folded.vertices for x in v])
    rig.skin(ob)
    light.occlusion([ob], distance=AO_DISTANCE)
