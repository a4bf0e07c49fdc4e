"""The things that come in Uncle Wimble's parcels: how each item model is put together.

An item is one node whose origin is where it stands on the floor, in the middle of its
footprint; food too (the hand that holds it 0.5 before Nuppi's mouth lifts it by half its
height). Items move: the parcel
lifts them out of the box and turns them, Nuppi carries them, Toffer chases them. So an item
bakes only its own ambient occlusion, never a shadow onto a floor; the game gives it a blob
shadow. Sizes are in metres at the size the game shows the thing (docs/scale.md): Nuppi is 1.8
tall, so a ball for Toffer is a little smaller than her head.

Garments are different: they carry Nuppi's skeleton and are skinned to her bones
(`garment`, below), like her dress."""

from __future__ import annotations

from math import cos, sin

from mathutils import Vector

from kit import cub, light
from kit.mesh import Part, smoothstep
from kit.rig import Rig

# How far occlusion looks on an item: creases and contact between its own pieces, nothing more.
ITEM_AO_DISTANCE = 0.12
# The size a reward shows at in the parcel (its longest side times its scale factor): big
# enough to fill the screen's middle, small enough to rise out of the box.
PARCEL_SIZE = 1.0
# A garment's occlusion looks a little further: folds, and where a strap meets the coat.
GARMENT_AO_DISTANCE = 0.15


def item(name: str, make, parcel_scale: float | None = None, material: str = "Outlined"):
    """Builds one item: ``make(part)`` adds its shapes anywhere; the result is moved to stand
    on the floor at the origin, centred across and front to back (as the item catalogue says
    every item model does). With ``parcel_scale`` (the reward's scale factor in the parcel
    data) the item is sized so that its longest side times that factor is PARCEL_SIZE."""
    part = Part(name, material=material)
    make(part)
    lo = Vector([min(v[i] for v in part.vertices) for i in range(3)])
    hi = Vector([max(v[i] for v in part.vertices) for i in range(3)])
    k = PARCEL_SIZE / (parcel_scale * max(hi - lo)) if parcel_scale else 1.0
    base = Vector(((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, lo.z))
    part.vertices = [(v - base) * k for v in part.vertices]
    ob = part.build()
    light.occlusion([ob], distance=ITEM_AO_DISTANCE * k)
    return ob


def garment(name: str, make, bone):
    """Builds a garment on its own copy of Nuppi's skeleton. ``bone`` is a bone name (a rigid
    piece that rides on it, such as a hat on `Head`) or a function of the position giving
    {bone: weight}; ``make(part)`` adds its shapes in Nuppi's rest pose."""
    rig = Rig("Skeleton", cub.BONES)
    part = Part(name, material="Character", bone=bone)
    make(part)
    ob = rig.skin(part.build())
    light.occlusion([ob], distance=GARMENT_AO_DISTANCE)
    return ob


# Where the garments go on Nuppi (Blender axes, rest pose): taken from her proportions so that
# a change to her shape moves her clothes with her.
S = cub.SHAPE
HEAD_CENTRE = S.head_centre
HEAD_RADIUS = S.head_radius
HEAD_TOP = S.head_centre + S.head_radius[2]
SHOULDER_HEIGHT = S.shoulder[1]


def head_section(z: float) -> tuple[float, float]:
    """Half-width and half-depth of her head at height z (an ellipsoid's cross-section)."""
    rx, ry, rz = HEAD_RADIUS
    k = max(0.0, 1 - ((z - HEAD_CENTRE) / rz) ** 2) ** 0.5
    return rx * k, ry * k


# Outlines for puffs (a point of a unit shape for an angle t), beside the mesh kit's.
def diamond(t):
    """A kite's rounded diamond, its cross a third of the way down."""
    x, z = sin(t), cos(t)
    return (abs(x) ** 1.25 * (1 if x >= 0 else -1) * (1 - 0.3 * z), z)



def torso_weights(hem: float):
    """Skin weights of a coat or jumper: the top on her torso, the skirt on her hips, its lower
    edge pulled along by her thighs (the middle of the hem follows both legs)."""
    def weights(p):
        torso = smoothstep(0.55, 0.7, p.z)
        leg = smoothstep(0.48, hem, p.z) * 0.55 if hem < 0.48 else 0.0
        w = {"Torso": torso, "Hips": (1 - torso) * (1 - leg)}
        if leg > 0:
            if abs(p.x) < 0.12:
                w["Thigh.L"] = w["Thigh.R"] = (1 - torso) * leg * 0.5
            else:
                w["Thigh" + (".L" if p.x > 0 else ".R")] = (1 - torso) * leg
        return w

    return weights


def crown(p, bottom: float, clearance: float, colour, top_lift: float = 0.0, rows: int = 4):
    """The crown of a hat or helmet: a shell that hugs her head from height ``bottom`` up,
    ``clearance`` off her fur. Her ears and her sprout come out through it, as through holes."""
    rx, ry, rz = HEAD_RADIUS
    profile = []
    steps = 6
    for i in range(steps + 1):
        z = bottom + (HEAD_TOP - bottom) * i / steps
        half, _ = head_section(z)
        profile.append((max(0.0, half + clearance * (1 - i / steps * 0.4)) if i < steps else 0.0, z + clearance * i / steps + top_lift * (i / steps) ** 2))
    with p.at(s=(1, ry / rx, 1)):
        p.lathe(profile, colour, rows=rows)


def front(z: float, off: float, profile=None) -> float:
    """The y of a point ``off`` in front of her tummy at height z (her front is at -y), or in
    front of a coat turned from ``profile`` ((radius, height) points): where buttons, pockets
    and badges go, so they follow the depth of her body."""
    points = profile or S.torso
    for (r0, z0), (r1, z1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            r = r0 + (r1 - r0) * (z - z0) / (z1 - z0)
            return -(r + off) * S.belly_depth
    return -off
