"""The vegetable patch's plants, one model per kind with a node per growth level, and what the
patch is made of besides: the soil of a slot, a seed, a vase.

A plant model (`Models/Garden/Plants/<Kind>`) holds the nodes `Level0` to `Level3`, each standing
on the soil at its origin (the slot's anchor), and, for flowers, `Picked`: the cut flower that
Nuppi carries and a vase shows, its origin at the foot of the stem. Level 0 is the same two seed
leaves for every kind; level 3 is ripe. Sizes are the game's (docs/scale.md): a slot is 1.26
wide, Nuppi 1.8 tall, so a ripe sunflower stands taller than she does."""

from __future__ import annotations

from math import cos, radians, sin

from kit import food, light
from kit import palette as P
from kit.mesh import Part, circle, leaf

SOIL = P.mix(P.BROWN, P.OAK, 0.35)
SOIL_DARK = P.mix(P.BROWN, P.INK, 0.35)
STEM = P.MOSS
AO = 0.25


def _done(part: Part):
    ob = part.build()
    light.occlusion([ob], distance=AO)
    return ob


def _stem(p: Part, height: float, radius=0.025, bend=0.04):
    p.tube([(0, 0, 0), (bend, 0, height * 0.5), (0, 0, height)], radius, STEM, n=8, rows=8)


def _leaf(p: Part, z: float, turn: float, length: float, width: float, tilt=55.0, colour=P.LEAF):
    """A leaf off the stem at height z, turned ``turn`` degrees about the stem, tipped out."""
    with p.at(0, 0, z, rz=turn):
        with p.at(0, 0, 0, rx=-tilt):
            p.puff(leaf, (0, 0, length / 2), (width, length / 2), width * 0.25, colour, n=14, rows=4)


def sprout(name="Level0"):
    """Two round seed leaves on a short stem."""
    p = Part(name)
    _stem(p, 0.14, 0.02, 0.01)
    for turn in (90, -90):
        _leaf(p, 0.13, turn, 0.14, 0.07, tilt=70)
    return _done(p)


def _feathers(p: Part, count: int, length: float, spread: float):
    """Carrot tops: feathery fronds fanned round the crown."""
    for i in range(count):
        a = i * 360 / count
        lean = spread * (0.8 + 0.2 * sin(i * 2.3))
        with p.at(0, 0, 0.02, rz=a, rx=-lean):
            p.tube([(0, 0, 0), (0, 0, length)], 0.012, STEM, n=5, rows=4)
            for k in range(3):
                z = length * (0.45 + 0.22 * k)
                for s in (1, -1):
                    with p.at(0, 0, z, ry=s * 40):
                        p.puff(leaf, (0, 0, 0.05), (0.035, 0.06), 0.01, P.LEAF, n=10, rows=3)


def carrot(level: int):
    p = Part(f"Level{level}")
    if level == 1:
        _feathers(p, 3, 0.22, 20)
    elif level == 2:
        _feathers(p, 5, 0.34, 28)
    else:
        _feathers(p, 7, 0.46, 32)
        # The carrot's shoulder shows above the soil.
        p.lathe([(0.0, -0.06), (0.085, -0.05), (0.095, 0.02), (0.06, 0.05), (0.0, 0.055)], food.CARROT, rows=3)
    return _done(p)


def tomato(level: int):
    p = Part(f"Level{level}")
    height = {1: 0.35, 2: 0.6, 3: 0.8}[level]
    _stem(p, height, 0.028)
    for i in range(2 + level * 2):
        z = height * (0.25 + 0.7 * i / (1 + level * 2))
        _leaf(p, z, i * 137, 0.18 + 0.03 * level, 0.08, tilt=60, colour=P.mix(P.LEAF, P.MOSS, 0.3))
    if level >= 2:
        # A cane and its tie hold the plant up.
        p.tube([(0.09, 0.02, -0.05), (0.09, 0.02, height + 0.1)], 0.015, P.OAK, n=6, rows=3)
        p.ring(0.05, 0.01, P.WOOD)
    if level == 2:
        for i, z in enumerate((0.35, 0.5)):
            with p.at(0.1 * cos(i * 2.5), 0.1 * sin(i * 2.5), z):
                food.sunflower(p, 0.35)
    if level == 3:
        for i, (a, z) in enumerate(((30, 0.35), (160, 0.5), (270, 0.62), (90, 0.72))):
            with p.at(0.13 * cos(radians(a)), 0.13 * sin(radians(a)), z):
                food.tomato(p, 0.7 + 0.1 * (i % 2))
    return _done(p)


def _sunflower_head(p: Part, k: float):
    with p.at(rx=-15):
        for ring, count in ((1.0, 16), (0.8, 12)):
            for i in range(count):
                with p.at(ry=i * 360 / count + ring * 10):
                    p.puff(leaf, (0, 0, 0.16 * k * ring), (0.05 * k, 0.1 * k), 0.015 * k, P.SUN if ring == 1.0 else P.mix(P.SUN, P.CORAL, 0.25), n=10, rows=3)
        p.ball((0, -0.02 * k, 0), (0.11 * k, 0.04 * k, 0.11 * k), P.BROWN, n=14)


def sunflower(level: int):
    p = Part(f"Level{level}")
    height = {1: 0.45, 2: 0.95, 3: 1.45}[level]
    _stem(p, height, 0.03 + 0.008 * level)
    for i in range(1 + level):
        _leaf(p, height * (0.2 + 0.6 * i / (1 + level)), 90 + 180 * i, 0.22 + 0.04 * level, 0.11, tilt=62)
    if level == 2:
        with p.at(0, 0, height + 0.04):
            p.ball((0, 0, 0), 0.08, P.MOSS, n=12)
            for i in range(6):
                with p.at(rz=i * 60, rx=-30):
                    p.puff(leaf, (0, 0, 0.06), (0.03, 0.05), 0.01, P.LEAF, n=8, rows=3)
    if level == 3:
        with p.at(0, -0.03, height + 0.05):
            _sunflower_head(p, 1.7)
    return _done(p)


def tulip(level: int):
    p = Part(f"Level{level}")
    for turn, length in ((40, 0.2 + 0.08 * level), (220, 0.18 + 0.07 * level)):
        _leaf(p, 0.01, turn, length, 0.08 + 0.01 * level, tilt=20, colour=P.mix(P.LEAF, P.MOSS, 0.45))
    if level >= 2:
        height = 0.32 if level == 2 else 0.42
        _stem(p, height, 0.02, 0.015)
        with p.at(0, 0, height + 0.05):
            if level == 2:
                p.ball((0, 0, 0), (0.045, 0.045, 0.07), P.mix(P.LEAF, P.PINK, 0.3), n=12)
            else:
                food.tulip(p, 1.8)
    return _done(p)


def picked_tulip():
    """A cut tulip, standing on the foot of its stem."""
    p = Part("Picked")
    with p.at(0, 0, 0.25):
        food.tulip(p, 1.8)
    _stem(p, 0.1, 0.02, 0.0)
    return _done(p)


def picked_sunflower():
    p = Part("Picked")
    _stem(p, 0.55, 0.03, 0.02)
    _leaf(p, 0.22, 90, 0.2, 0.09, tilt=62)
    with p.at(0, -0.03, 0.6):
        _sunflower_head(p, 1.1)
    return _done(p)


def soil_mound():
    """A slot's raked soil, a low rounded bed."""
    p = Part("Mound")
    p.ball((0, 0, 0), (0.5, 0.4, 0.08), SOIL, n=18)
    # Crumbs of darker earth, flat on its top: only ever seen from above.
    for i in range(5):
        a = i * 1.3
        x, y = 0.3 * cos(a), 0.22 * sin(a)
        with p.at(x, y, 0.08 * (1 - (x / 0.5) ** 2 - (y / 0.4) ** 2) ** 0.5 + 0.004, rx=-90):
            p.flat(circle, (0, 0, 0), 0.04, SOIL_DARK, n=8)
    return _done(p)


def soil_hole():
    """A freshly dug hole: a ring of turned earth round a dark middle."""
    p = Part("Hole")
    with p.at(z=0.03):
        p.ring(0.3, 0.1, SOIL, flatten=0.6)
    p.ball((0, 0, 0), (0.28, 0.22, 0.03), SOIL_DARK, n=14, material="Plain")
    for i in range(6):
        a = i * 1.05 + 0.3
        p.ball((0.42 * cos(a), 0.34 * sin(a), 0.05), (0.07, 0.06, 0.05), SOIL, n=8)
    return _done(p)


def seed():
    """One plump seed, big enough for a small finger to drag."""
    p = Part("Seed")
    p.ball((0, 0, 0.07), (0.06, 0.05, 0.08), P.mix(P.OAK, P.WOOD, 0.4), n=12)
    p.ball((0.015, -0.03, 0.1), (0.02, 0.02, 0.03), P.CREAM, n=6, material="Plain")
    return _done(p)


def vase():
    """A round pottery vase with a painted heart, water showing at its mouth."""
    p = Part("Vase")
    p.lathe([(0.0, 0.0), (0.13, 0.0), (0.2, 0.12), (0.19, 0.26), (0.1, 0.36), (0.11, 0.44), (0.0, 0.42)], P.TEAL, rows=4)
    with p.at(0, -0.19, 0.17, rx=90):
        from kit.mesh import heart

        p.flat(heart, (0, 0, 0), 0.07, P.PINK, n=16, facing=(0, 0, 1))
    p.ball((0, 0, 0.415), (0.08, 0.08, 0.01), P.SKY, n=10, material="Plain")
    return _done(p)


def seed_bag(what: str):
    """A seed packet standing at the patch's edge (`SeedBag`), bigger than the parcel's so that it
    is easy to tap, with `Puff`: it squashes and springs back as a seed pops out."""
    from kit import garden as G
    from kit.items import item
    from kit.seeds import packet

    ob = item("SeedBag", lambda p: packet(p, what))
    ob.scale = (1.6, 1.6, 1.6)
    import bpy

    bpy.context.view_layer.update()
    bpy.ops.object.select_all(action="DESELECT")
    ob.select_set(True)
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)

    def puff(t):
        squash = G.wobble(t, 0.6, swings=2.0)
        return ((0, 0, 0), (0, 0, 0), (1 + 0.12 * squash, 1 + 0.12 * squash, 1 - 0.15 * squash))

    G.prop_clip(ob, "Puff", 0.6, puff)
