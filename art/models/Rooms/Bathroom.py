"""The bathroom upstairs: a big tub with feet, a basin with its mirror and toothbrush cup, the
toilet, a towel on its rail, a shelf of bath toys, and a shelf of folded towels under a little
boat picture over the laundry basket.

The room follows the bedroom's pattern (`kit/house.py`). The house ends on its screen left,
the landing is its neighbour on screen right. Aqua and white tiles to the dado, warm cream walls
with aqua and pink bubbles above, a checked floor, café curtains at the little window.

Nodes the game touches, each with its origin where it stands: `Bathtub`, `BathWater` (its
origin is the water's surface), `BathTap` and its running `BathTapWater`, `BathFoam.1` to `.3`,
`Soap`, `BubbleBathBottle` with its `BubbleBathFluid`, `Towel`, `BathToysShelf` with
`RubberDuck`, `ToyBoat` and `ToyWhale`, `Sink` with `SinkTap` and `SinkTapWater`, `Mirror`,
`ToothbrushCup` with `Toothbrush` and `Toothpaste`, `Toilet` with `ToiletLid`, `Window` and its
sky opening `WindowPane`. Running water rests shrunk to nothing and is grown by its clips.
Clips: `BathTapPour`, `BathTapStop`, `SinkTapPour`, `SinkTapStop`, `SinkTapQuick` (the taps'
water), `BathTapOff`, `SinkTapOff`, `WaterStill`, `WaterCalm`, `Raise`, `Idle`, `Droplets` (the bath water),
`FluidAway`, `StopPour`, `ToothbrushInCup`, `Brushteeth`, `ToiletFlush`, `TowelSway`, `DuckSqueak`, `BoatRock`,
`WhaleHop`, `MirrorShine`, `PourCurved`."""

from math import cos, pi, sin, tau

import bpy
from mathutils import Vector

from kit import ground, house, mesh
from kit import palette as P
from kit.house import BACK, node_clip, wobble
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep, star

ROOM_DETAIL = 0.4
AQUA = P.linear("7FD3D6")
LOOK = house.Look(
    wall=P.linear("FCF0DA"),
    panel=AQUA,
    panel_light=P.WHITE,
    floor_light=P.linear("FFF7EC"),
    floor_dark=P.linear("F4C9B8"),
    floor="tiles",
    panel_kind="tiles",
)
CHROME = P.linear("C9D6E0")
WATER = P.linear("8FD8F0")
TUB = Vector((-2.6, 1.35, 0))
TUB_LENGTH, TUB_WIDTH, TUB_HEIGHT = 2.7, 1.3, 0.82
WATER_LEVEL = 0.7  # just under the rim, so the room camera sees the water
SINK = Vector((1.0, BACK - 0.42, 0))
# The toilet stands at the room's end beyond the tub, so that the room camera, sliding 4 towards
# the sink while she sits there, leaves it out of view.
TOILET = Vector((-5.2, BACK - 0.55, 0))
WINDOW_X, WINDOW_Z = -3.7, 2.9
TOWEL_SHELF_X = 4.25  # over the laundry basket, clear of the cabinet and of the landing's door
# Running water rests this small, so that it is out of sight until a clip grows it.
HIDDEN = 0.001


def wallpaper(p: Part):
    """Bubbles of three sizes on the wall above the tiles."""

    def motif(p, i, j):
        r = (0.05, 0.03, 0.07)[(i * 5 + j * 3) % 3]
        p.flat(circle, (0, 0, 0), r, P.mix(P.WHITE, AQUA if (i + j) % 3 else P.PINK, 0.55), n=14)
        p.flat(circle, (r * 0.35, -0.002, r * 0.35), r * 0.28, P.WHITE, n=8)

    def clear(x, z):
        cabinet = abs(x - 2.35) < 0.4 and 1.6 < z < 2.7
        fish = abs(x - TOILET.x) < 0.4 and 2.0 < z < 2.7
        towels = abs(x - TOWEL_SHELF_X) < 0.75 and 2.0 < z < 3.75
        return (abs(x - WINDOW_X) < 0.85 and abs(z - WINDOW_Z) < 0.9) or (abs(x - SINK.x) < 0.75 and z < 3.0) or cabinet or fish or towels

    house.wallpaper(p, motif, clear)


def bathtub():
    """A deep roll-top tub on four golden feet; the water and the tap are nodes of their own."""
    p = Part("Bathtub")
    L, Wd, H = TUB_LENGTH, TUB_WIDTH, TUB_HEIGHT
    with p.at(*TUB):

        def outer(u, v):
            a = u * tau
            squircle = lambda c: (abs(c) ** 0.45) * (1 if c >= 0 else -1)
            x, y = L / 2 * squircle(cos(a)), Wd / 2 * squircle(sin(a))
            z = 0.16 + v * (H - 0.16)
            k = 0.93 + 0.07 * smoothstep(0, 1, v)
            return (x * k, y * k, z)

        p.grid(outer, 48, 6, P.WHITE)
        p.grid(lambda u, v: tuple(c * (1 - 0.07 * v) if i < 2 else H + 0.04 * sin(v * pi) for i, c in enumerate(outer(u, 1))), 48, 3, P.WHITE, facing=(0, 0, 1))
        # The inside narrows downwards, so that its faces all look up and inwards.
        inner = lambda u, v: tuple(c * (0.93 - 0.1 * v) if i < 2 else H - v * (H - 0.25) for i, c in enumerate(outer(u, 1)))
        p.grid(inner, 48, 4, P.mix(P.WHITE, P.SKY, 0.3), facing=(0, 0, 1))
        p.grid(lambda u, v: ((2 * u - 1) * L * 0.42, (2 * v - 1) * Wd * 0.4, 0.26), 6, 4, P.mix(P.WHITE, P.SKY, 0.3), "Plain", (0, 0, 1))
        for sx in (-1, 1):
            for sy in (-1, 1):
                with p.at(sx * (L / 2 - 0.3), sy * (Wd / 2 - 0.2), 0):
                    p.ball((0, 0, 0.1), (0.09, 0.09, 0.12), P.SUN, n=10)
                    p.ball((0, 0, 0.02), (0.1, 0.1, 0.03), P.SUN, n=10)
        p.box((0, -Wd / 2 + 0.03, 0.5), (1.6, 0.02, 0.1), 0.01, AQUA, material="Plain")
        for k in range(7):
            p.puff(star if k % 2 else heart, (-0.72 + k * 0.24, -Wd / 2 + 0.01, 0.5), 0.05, 0.01, P.SUN if k % 2 else P.CORAL, n=14, material="Plain")
    tub = p.build(origin=TUB)
    water = Part("BathWater", material="Plain")
    with water.at(TUB.x, TUB.y, WATER_LEVEL):
        water.grid(lambda u, v: (L * 0.43 * v * cos(u * tau), Wd * 0.41 * v * sin(u * tau), 0.0), 32, 3, WATER, facing=(0, 0, 1))
        for k, (x, y, r) in enumerate(((-0.6, 0.1, 0.1), (0.2, -0.2, 0.07), (0.7, 0.25, 0.09), (-0.1, 0.3, 0.06))):
            water.flat(circle, (x, y, 0.004), r, P.mix(WATER, P.WHITE, 0.5), n=12, facing=(0, 0, 1))
    water_ob = water.build(casts_shadow=False, origin=(TUB.x, TUB.y, WATER_LEVEL))
    foam = []
    for n, (x, y, r) in enumerate(((-0.55, 0.05, 0.34), (0.15, 0.15, 0.4), (0.75, -0.05, 0.3)), 1):
        f = Part(f"BathFoam.{n}")
        for k in range(6):
            a = k * tau / 6 + n
            f.ball((TUB.x + x + r * 0.55 * cos(a), TUB.y + y + r * 0.5 * sin(a), WATER_LEVEL + 0.04), (r * 0.5, r * 0.45, r * 0.32), P.WHITE, n=12)
        f.ball((TUB.x + x, TUB.y + y, WATER_LEVEL + 0.12), (r * 0.6, r * 0.55, r * 0.4), P.WHITE, n=14)
        foam.append(f.build(casts_shadow=False, origin=(TUB.x + x, TUB.y + y, WATER_LEVEL)))
    return tub, water_ob, foam


def tap(name, at, spout, height):
    """A golden tap: a pillar, a curved spout and a round handle; ``spout`` is where the water
    leaves it, relative to ``at``."""
    p = Part(name)
    with p.at(*at):
        p.lathe([(0, 0), (0.06, 0.0), (0.05, 0.05), (0.035, height)], P.SUN, n=10)
        p.tube([(0, 0, height), (0, spout.y * 0.5, height + 0.1), (0, spout.y, spout.z + 0.05)], 0.03, P.SUN, n=8)
        p.ball((0, 0, height + 0.04), (0.1, 0.1, 0.04), P.CORAL, n=10)
        p.ball((0, 0, height + 0.08), 0.03, P.WHITE, n=8)
    return p.build(origin=at)


def stream(name, top, length):
    """Running water: a wavy column from ``top`` down ``length``; it rests shrunk away."""
    p = Part(name, material="Plain")
    p.tube([top + Vector((0.005 * sin(k * 2.1), 0, -length * k / 6)) for k in range(7)], lambda v: 0.03 + 0.012 * v, P.mix(WATER, P.WHITE, 0.35), n=8)
    return p.build(casts_shadow=False, origin=top)


def bath_things():
    tap_at = TUB + Vector((-TUB_LENGTH / 2 + 0.28, 0.15, TUB_HEIGHT))
    bath_tap = tap("BathTap", tap_at, Vector((0, 0, 0.2)), 0.22)
    spout = tap_at + Vector((0.18, 0, 0.25))
    water_top = tap_at + Vector((0, 0, 0.25))
    bath_stream = stream("BathTapWater", water_top, water_top.z - WATER_LEVEL)
    soap = Part("Soap")
    soap_at = TUB + Vector((0.9, -TUB_WIDTH / 2 + 0.08, TUB_HEIGHT + 0.04))
    with soap.at(*soap_at):
        soap.ball((0, 0, 0.04), (0.13, 0.08, 0.05), P.PINK, squareness=0.7, n=12)
        soap.puff(heart, (0, 0, 0.09), 0.04, 0.005, P.WHITE, n=12, material="Plain")
    soap_ob = soap.build(origin=soap_at)
    bottle = Part("BubbleBathBottle")
    bottle_at = TUB + Vector((TUB_LENGTH / 2 - 0.2, 0.25, TUB_HEIGHT + 0.03))
    with bottle.at(*bottle_at):
        bottle.lathe([(0, 0), (0.1, 0.005), (0.12, 0.1), (0.11, 0.26), (0.05, 0.32), (0.04, 0.4), (0, 0.41)], P.WHITE, n=14)
        bottle.ball((0, 0, 0.42), (0.055, 0.055, 0.04), P.CORAL, n=10)
        bottle.flat(heart, (0, -0.12, 0.16), 0.05, P.CORAL, n=14)
    bottle_ob = bottle.build(origin=bottle_at)
    fluid = Part("BubbleBathFluid", material="Plain")
    fluid.tube([bottle_at + Vector((0, 0, 0.42)), bottle_at + Vector((0, -0.15, 0.4)), bottle_at + Vector((0, -0.3, 0.15))], 0.03, P.mix(P.PINK, P.WHITE, 0.4), n=8)
    fluid_ob = fluid.build(casts_shadow=False, origin=bottle_at + Vector((0, 0, 0.42)))
    fluid_ob.parent = bottle_ob
    fluid_ob.location = Vector((0, 0, 0.42))
    return bath_tap, bath_stream, soap_ob, bottle_ob, fluid_ob


def towel():
    """A towel over a rail on the wall beside the tub: ``Towel`` is its grip on the rail (what a
    paw or a finger moves), ``TowelCloth`` below it the cloth that sways there, so the sway keys
    only the cloth and leaves the grip free to be carried."""
    rail = Part("TowelRail")
    at = Vector((-1.45, BACK - 0.12, 1.55))
    with rail.at(*at):
        rail.tube([(-0.45, 0, 0), (0.45, 0, 0)], 0.025, P.SUN, n=8)
        for s in (1, -1):
            rail.ball((s * 0.48, 0.05, 0), 0.05, P.SUN, n=8)
    rail_ob = rail.build(origin=at)
    p = Part("TowelCloth")
    with p.at(*at):

        def drape(u, v):
            x = (2 * u - 1) * 0.36
            return (x, -0.04 - 0.03 * sin(v * pi) + 0.015 * sin(u * 14), -0.95 * v + 0.03 * cos(u * 6))

        p.grid(drape, 16, 8, None, cell=lambda i, j: P.CORAL if j in (5, 6) else P.linear("FFD6C9"))
        p.grid(lambda u, v: ((2 * u - 1) * 0.36, 0.03, -0.45 * v), 16, 4, P.linear("FFD6C9"))
        p.ball((0, -0.06, 0.02), (0.38, 0.07, 0.05), P.linear("FFD6C9"), n=12)
    cloth = p.build(origin=at)
    grip = ground.marker("Towel", at)
    cloth.parent = grip
    cloth.location = Vector((0, 0, 0))
    return rail_ob, grip, cloth


def toys_shelf():
    """A shelf over the tub's foot with the bath toys on it."""
    at = Vector((-1.9, BACK - 0.15, 2.35))
    shelf = Part("BathToysShelf")
    with shelf.at(*at):
        shelf.box((0, 0, 0), (1.2, 0.3, 0.06), 0.025, P.WHITE)
        for s in (1, -1):
            shelf.box((s * 0.45, 0.08, -0.12), (0.05, 0.1, 0.22), 0.02, P.WHITE)
    shelf_ob = shelf.build(origin=at)
    made = [shelf_ob]
    duck = Part("RubberDuck")
    d = at + Vector((-0.35, 0, 0.03))
    with duck.at(*d):
        duck.ball((0, 0, 0.09), (0.13, 0.1, 0.09), P.SUN, n=14)
        duck.ball((-0.08, 0, 0.2), 0.075, P.SUN, n=12)
        duck.ball((-0.16, 0, 0.19), (0.045, 0.03, 0.02), P.CORAL, n=8)
        duck.ball((0.12, 0, 0.14), (0.04, 0.05, 0.05), P.SUN, n=8)
        for s in (1, -1):
            duck.ball((-0.11, s * 0.05, 0.23), 0.014, P.INK, n=6, material="Plain")
    made.append(duck.build(origin=d))
    boat = Part("ToyBoat")
    b = at + Vector((0.05, 0, 0.03))
    with boat.at(*b):
        boat.box((0, 0, 0.06), (0.32, 0.14, 0.1), 0.05, P.CORAL, warp=lambda v: Vector((v.x * (1 - 0.3 * smoothstep(0.05, -0.05, v.z)), v.y, v.z)))
        boat.tube([(0, 0, 0.1), (0, 0, 0.36)], 0.01, P.OAK, n=4)
        boat.add([(0, -0.005, 0.35), (0, -0.005, 0.14), (0.14, -0.005, 0.14)], [[0, 1, 2]], P.WHITE, "Plain", (0, -1, 0))
        boat.add([(0, 0.005, 0.35), (0, 0.005, 0.14), (0.14, 0.005, 0.14)], [[0, 1, 2]], P.WHITE, "Plain", (0, 1, 0))
    made.append(boat.build(origin=b))
    whale = Part("ToyWhale")
    w = at + Vector((0.38, 0, 0.03))
    with whale.at(*w):
        whale.ball((0, 0, 0.09), (0.15, 0.1, 0.09), P.BLUE, n=14)
        whale.ball((0.0, -0.02, 0.05), (0.12, 0.08, 0.04), P.SKY, n=10)
        whale.ball((0.17, 0, 0.15), (0.04, 0.07, 0.02), P.BLUE, n=8)
        whale.ball((-0.08, -0.09, 0.12), 0.015, P.INK, n=6, material="Plain")
        whale.tube([(-0.02, 0, 0.18), (-0.02, 0, 0.27)], 0.008, P.SKY, n=4, material="Plain")
        whale.ball((-0.02, 0, 0.29), (0.04, 0.04, 0.015), P.SKY, n=8)
    made.append(whale.build(origin=w))
    for o in made[1:]:
        o.parent = shelf_ob
        o.location = o.location - at
    return made


def sink_things():
    """A pedestal basin with its tap, a round mirror above, and the toothbrush cup."""
    p = Part("Sink")
    with p.at(*SINK):
        p.lathe([(0.22, 0), (0.2, 0.05), (0.12, 0.2), (0.11, 0.6), (0.16, 0.72)], P.WHITE, n=16)
        p.lathe([(0.1, 0.66), (0.45, 0.74), (0.52, 0.86), (0.5, 0.92), (0.42, 0.9), (0.1, 0.78)], P.WHITE, n=24)
        p.flat(circle, (0, 0, 0.8), (0.38, 0.3), P.mix(P.WHITE, P.SKY, 0.35), n=20, facing=(0, 0, 1))
        p.box((0, 0.28, 0.92), (0.9, 0.14, 0.05), 0.02, P.WHITE)
    sink = p.build(origin=SINK)
    tap_at = SINK + Vector((0, 0.26, 0.94))
    sink_tap = tap("SinkTap", tap_at, Vector((0, -0.2, 0.05)), 0.12)
    top = tap_at + Vector((0, -0.2, 0.13))
    sink_stream = stream("SinkTapWater", top, top.z - (SINK.z + 0.8))
    m = Part("Mirror")
    at = Vector((SINK.x, BACK - 0.04, 2.05))
    with m.at(*at):
        m.flat(circle, (0, -0.01, 0), (0.48, 0.56), P.mix(P.SKY, P.WHITE, 0.45), n=32)
        for k, (x, z, w) in enumerate(((-0.15, 0.2, 0.22), (-0.05, 0.08, 0.14))):
            with m.at(x, -0.015, z, ry=-35):
                m.box((0, 0, 0), (w, 0.005, 0.035), 0.01, P.WHITE, material="Glow")
        m.tube([(0.53 * cos(i * tau / 24), -0.03, 0.61 * sin(i * tau / 24)) for i in range(25)], 0.05, P.CORAL, n=8, rows=48)
        for k in range(8):
            a = k * tau / 8
            m.flat(flower if k % 2 else circle, (0.55 * cos(a), -0.08, 0.63 * sin(a)), 0.05 if k % 2 else 0.025, P.WHITE if k % 2 else P.SUN, n=12)
    mirror = m.build(origin=at)
    cup = Part("ToothbrushCup")
    cup_at = SINK + Vector((0.33, 0.28, 0.945))
    with cup.at(*cup_at):
        cup.lathe([(0, 0), (0.06, 0.0), (0.07, 0.14), (0.065, 0.15), (0, 0.03)], P.TEAL, n=12)
    cup_ob = cup.build(origin=cup_at)
    brush = Part("Toothbrush")
    with brush.at(*cup_at, ry=12):
        brush.tube([(0, 0, 0.03), (0, 0, 0.3)], 0.012, P.PINK, n=6)
        brush.box((-0.012, 0, 0.27), (0.03, 0.03, 0.07), 0.008, P.WHITE)
    brush_ob = brush.build(origin=cup_at)
    paste = Part("Toothpaste")
    with paste.at(*cup_at, ry=-18):
        paste.box((0.02, 0, 0.14), (0.05, 0.035, 0.2), 0.015, P.WHITE)
        paste.box((0.02, 0, 0.25), (0.025, 0.025, 0.03), 0.01, P.BLUE)
        paste.box((0.02, -0.019, 0.12), (0.04, 0.005, 0.06), 0.005, P.BLUE, material="Plain")
    paste_ob = paste.build(origin=cup_at)
    for o in (brush_ob, paste_ob):
        o.parent = cup_ob
        o.location = Vector((0, 0, 0))
    return sink, sink_tap, sink_stream, mirror, cup_ob, brush_ob, paste_ob


def toilet():
    p = Part("Toilet")
    with p.at(*TOILET):
        p.lathe([(0.2, 0), (0.2, 0.05), (0.14, 0.2), (0.16, 0.3), (0.3, 0.42), (0.32, 0.48), (0, 0.5)], P.WHITE, n=20)
        p.box((0, 0.32, 0.85), (0.62, 0.24, 0.62), 0.07, P.WHITE)
        p.ball((0, 0.2, 1.1), (0.08, 0.03, 0.05), P.SUN, n=8)
        p.flat(flower, (0.18, 0.19, 0.85), 0.07, P.PINK, n=14)
        p.flat(circle, (0.18, 0.185, 0.85), 0.02, P.SUN, n=8)
    body = p.build(origin=TOILET)
    lid = Part("ToiletLid")
    hinge = TOILET + Vector((0, 0.2, 0.52))
    with lid.at(*TOILET):
        lid.ball((0, -0.04, 0.53), (0.31, 0.34, 0.035), P.linear("9FD6C8"), n=18)
    lid_ob = lid.build(origin=hinge)
    lid_ob.parent = body
    lid_ob.location = hinge - TOILET
    roll = Part("ToiletPaper")
    at = TOILET + Vector((0.7, 0.45, 0.8))
    with roll.at(*at):
        roll.box((0, 0.05, 0.12), (0.08, 0.04, 0.04), 0.015, P.SUN)
        with roll.at(0, -0.05, 0, rx=90):
            roll.lathe([(0.02, -0.08), (0.1, -0.08), (0.1, 0.08), (0.02, 0.08)], P.WHITE, n=14)
        roll.box((0.1, -0.05, -0.14), (0.01, 0.16, 0.25), 0.004, P.WHITE)
    return body, lid_ob, roll.build(origin=at)


def window(p: Part):
    """A little arched window over the tub, with frosted squares below its glass."""
    R = 0.5
    with p.at(WINDOW_X, BACK, WINDOW_Z - 0.55):
        frame = [(R, -0.04, 0), (R, -0.04, 0.6)] + [(R * cos(i * pi / 10), -0.04, 0.6 + R * sin(i * pi / 10)) for i in range(11)] + [(-R, -0.04, 0.6), (-R, -0.04, 0)]
        p.tube(frame, 0.06, P.WHITE, n=10, rows=48)
        p.box((0, -0.045, 0.55), (0.05, 0.05, 1.1), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.1, -0.03), (1.2, 0.2, 0.08), 0.04, P.WHITE, step=0.3)
        with p.at(0.3, -0.13, 0.01):
            p.lathe([(0, 0), (0.06, 0), (0.07, 0.1), (0, 0.1)], P.CORAL, n=10)
            p.ball((0, 0, 0.16), (0.07, 0.06, 0.07), P.MOSS, n=10)
        p.ball((-0.3, -0.13, 0.08), (0.07, 0.05, 0.06), P.SKY, n=10)
        # Café curtains on a thin rod across the lower glass, in coral gingham.
        p.tube([(-0.6, -0.12, 0.36), (0.6, -0.12, 0.36)], 0.016, P.OAK, n=6)
        for s in (1, -1):
            p.ball((s * 0.62, -0.12, 0.36), 0.03, P.SUN, n=8)

        def curtain(u, v):
            return ((2 * u - 1) * 0.56, -0.13 - 0.016 * sin(u * tau * 6), 0.35 - v * 0.28)

        p.grid(curtain, 24, 2, None, cell=lambda i, j: P.PINK if (i // 2 + j) % 2 else P.WHITE)


def dressing(p: Part):
    """The rest of the room: bath mat, a plant, a laundry basket, a stool, bunting of bubbles."""
    with p.at(TUB.x + 0.2, 0.05, 0):
        p.ball((0, 0, 0.015), (0.9, 0.45, 0.02), P.linear("F7B7A3"), squareness=0.4, n=20, material="Plain")
        for k in range(9):
            p.ball((-0.8 + k * 0.2, -0.46, 0.02), 0.035, P.WHITE, n=6, material="Plain")
    with p.at(5.35, BACK - 0.55, 0):
        p.lathe([(0, 0), (0.3, 0.0), (0.34, 0.55), (0.36, 0.6), (0, 0.58)], P.linear("E8C48C"), n=20)
        p.ball((0.05, 0, 0.6), (0.28, 0.26, 0.1), P.BLUE, n=12)
        p.ball((-0.1, 0.05, 0.65), (0.16, 0.16, 0.08), P.PINK, n=10)
    with p.at(-0.2, BACK - 0.35, 0):
        p.lathe([(0, 0), (0.18, 0.01), (0.22, 0.3), (0.26, 0.45), (0, 0.44)], P.TEAL, n=16)
        for i in range(8):
            with p.at(0, 0, 0.42, rz=i * 45, rx=-20 - (i % 3) * 12):
                p.puff(leaf, (0, 0, 0.3 + (i % 3) * 0.08), (0.11, 0.3 + (i % 3) * 0.08), 0.015, P.MOSS if i % 2 else P.LEAF, n=12)
    with p.at(2.35, 0.2, 0):
        p.lathe([(0, 0.42), (0.25, 0.42), (0.26, 0.48), (0, 0.5)], P.SUN, n=16)
        for k in range(3):
            a = k * tau / 3 + 0.4
            p.tube([(0.15 * cos(a), 0.15 * sin(a), 0.42), (0.21 * cos(a), 0.21 * sin(a), 0.0)], 0.025, P.SUN, n=6)
    # A picture of a fish over the toilet, and a little cabinet with a plant beside the mirror.
    with p.at(TOILET.x, BACK - 0.035, 2.35, ry=3):
        house.picture(p, 0.62, 0.5, P.SUN, P.mix(P.SKY, P.WHITE, 0.3))
        p.flat(circle, (0.02, -0.03, 0.0), (0.14, 0.09), P.CORAL)
        p.flat(heart, (-0.15, -0.03, 0.0), (0.06, 0.07), P.CORAL)
        p.flat(circle, (0.1, -0.035, 0.02), 0.015, P.INK)
        for k in range(3):
            p.flat(circle, (0.2 + k * 0.03, -0.03, 0.08 + k * 0.06), 0.012 + k * 0.004, P.WHITE)
    with p.at(2.35, BACK - 0.15, 2.05):
        p.box((0, 0, 0), (0.6, 0.28, 0.7), 0.04, P.WHITE)
        p.box((0, -0.15, 0), (0.5, 0.02, 0.58), 0.02, AQUA)
        p.ball((0.17, -0.17, 0), 0.03, P.SUN, n=8)
        p.box((0, 0, 0.37), (0.66, 0.32, 0.04), 0.015, P.WHITE)
        with p.at(-0.12, 0, 0.39):
            p.lathe([(0, 0), (0.07, 0.0), (0.08, 0.1), (0, 0.1)], P.CORAL, n=10)
            for a in (-35, 0, 35):
                with p.at(0, 0, 0.09, ry=a):
                    p.puff(leaf, (0, 0, 0.09), (0.04, 0.09), 0.01, P.LEAF, n=10)
        with p.at(0.14, 0, 0.39):
            p.lathe([(0, 0), (0.04, 0.0), (0.045, 0.11), (0.02, 0.16), (0, 0.16)], P.PINK, n=10)
    towel_shelf(p)
    colours = [AQUA, P.PINK, P.SUN, P.LILAC, P.WHITE]
    for k in range(22):
        x = -5.6 + k * 0.53
        z = 4.15 - 0.22 * sin((k % 11) / 10 * pi)
        if abs(x) < 5.5:
            p.ball((x, BACK - 0.08, z), 0.08 + 0.03 * (k % 2), colours[k % len(colours)], n=10)


def towel_shelf(p: Part):
    """A shelf of folded towels with a jar of bath salts, and a little boat picture above it."""
    with p.at(TOWEL_SHELF_X, BACK - 0.17, 2.3):
        p.box((0, 0, 0), (1.2, 0.32, 0.06), 0.025, P.WHITE)
        for s in (1, -1):
            p.box((s * 0.45, 0.08, -0.12), (0.05, 0.12, 0.22), 0.02, P.WHITE)
        for k, (c, h) in enumerate(((P.PINK, 0.1), (P.SUN, 0.09), (AQUA, 0.1))):
            x, z, w = -0.22 + 0.02 * (k % 2), 0.08 + k * 0.1, 0.5 - 0.04 * k
            p.box((x, 0, z), (w, 0.26, h), 0.04, c, step=1)
            ground.card(p, (x, -0.132, z), (w - 0.06, 0.015), P.WHITE)
        with p.at(0.35, 0, 0.03):
            p.lathe([(0, 0), (0.09, 0), (0.1, 0.16), (0.07, 0.2), (0, 0.2)], P.mix(P.LILAC, P.WHITE, 0.35), n=12, rows=2)
            p.lathe([(0.06, 0.19), (0.075, 0.2), (0.07, 0.25), (0, 0.26)], P.CORAL, n=12, rows=1)
    with p.at(TOWEL_SHELF_X, BACK - 0.035, 3.3, ry=-3):
        house.picture(p, 0.7, 0.55, P.TEAL, P.mix(P.SKY, P.WHITE, 0.45))
        p.flat(circle, (0, -0.03, -0.14), (0.27, 0.06), P.mix(P.SKY, P.BLUE, 0.4))
        p.puff(circle, (0, -0.035, -0.07), (0.16, 0.05), 0.01, P.CORAL, n=12, rows=2)
        ground.card(p, (0, -0.04, 0.03), (0.02, 0.2), P.OAK)
        p.flat(star, (0.05, -0.045, 0.06), (0.08, 0.1), P.WHITE, n=6)
        p.flat(circle, (-0.18, -0.035, 0.12), 0.05, P.SUN, n=10)


def build():
    mesh.DETAIL = ROOM_DETAIL
    room_ob = house.room(LOOK, house.OUTSIDE, house.NEIGHBOUR, [wallpaper, dressing])
    win_ob = house.window_node(window, (WINDOW_X, BACK, WINDOW_Z - 0.55))
    pane = house.arched_window_pane(0.5, 0.6, (WINDOW_X, BACK - 0.035, WINDOW_Z - 0.55))
    tub, water, foam = bathtub()
    bath_tap, bath_stream, soap, bottle, fluid = bath_things()
    rail, _towel, towel_cloth = towel()
    shelf = toys_shelf()
    sink, sink_tap, sink_stream, mirror, cup, brush, paste = sink_things()
    seat, lid, roll = toilet()
    fixed = [room_ob, win_ob, tub, bath_tap, rail, towel_cloth, *shelf, sink, sink_tap, mirror, cup, brush, paste, seat, lid, roll, soap, bottle]
    # Water, foam and poured bubble bath come and go: they take no part in the room's light.
    house.bake_light(room_ob, fixed, [], [pane, water, *foam, bath_stream, sink_stream, fluid])
    # Running water and poured bubble bath rest shrunk away; their clips grow them.
    for o in (bath_stream, sink_stream, fluid):
        o.scale = (HIDDEN, HIDDEN, HIDDEN)

    def pour(t, seconds, a, b):
        k = a + (b - a) * smoothstep(0, seconds, t)
        s = max(HIDDEN, k)
        return {"scale": (s / HIDDEN, s / HIDDEN, s / HIDDEN)}

    for o, name in ((bath_stream, "BathTap"), (sink_stream, "SinkTap")):
        node_clip(o, name + "Off", 0.5, lambda t: {})
        node_clip(o, name + "Pour", 0.4, lambda t: pour(t, 0.4, 0, 1))
        node_clip(o, name + "Stop", 0.4, lambda t: pour(t, 0.4, 1, 0))
    node_clip(sink_stream, "SinkTapQuick", 2.0, lambda t: pour(t, 0.3, 0, 1) if t < 1.6 else pour(t - 1.6, 0.4, 1, 0))
    node_clip(fluid, "FluidAway", 0.5, lambda t: {})
    node_clip(fluid, "PourCurved", 0.5, lambda t: pour(t, 0.5, 0, 1))
    node_clip(fluid, "StopPour", 0.3, lambda t: pour(t, 0.3, 1, 0))
    node_clip(water, "WaterStill", 0.5, lambda t: {})
    node_clip(water, "Idle", 3.0, lambda t: {"location": (0, 0, 0.01 * sin(t / 3.0 * tau))}, loop=True)
    node_clip(water, "Raise", 2.0, lambda t: {"location": (0, 0, -0.25 + 0.25 * smoothstep(0, 2.0, t))})
    # The splash layer keys only the water's scale, so the rise and the idle bob show under it.
    node_clip(water, "WaterCalm", 0.5, lambda t: {}, paths=("scale",))
    node_clip(water, "Droplets", 0.8, lambda t: {"scale": (1 + wobble(t, 0.8, 0.03, 3), 1 + wobble(t, 0.8, 0.03, 3), 1)}, paths=("scale",))
    node_clip(brush, "ToothbrushInCup", 0.5, lambda t: {})
    node_clip(brush, "Brushteeth", 2.0, lambda t: {"location": (0.04 * sin(t * 20) * smoothstep(0, 0.3, t) * (1 - smoothstep(1.7, 2.0, t)), 0, 0.12 * smoothstep(0, 0.3, t) * (1 - smoothstep(1.7, 2.0, t)))})
    node_clip(lid, "ToiletFlush", 2.0, lambda t: {"rotation": (-95 * (smoothstep(0, 0.4, t) - smoothstep(1.4, 2.0, t)), 0, 0)})
    node_clip(towel_cloth, "TowelSway", 1.8, lambda t: {"rotation": (wobble(t, 1.8, 10), 0, 0)})
    nodes = {o.name: o for o in bpy.context.scene.objects}
    node_clip(nodes["RubberDuck"], "DuckSqueak", 0.9, lambda t: {"location": (0, 0, 0.2 * sin(min(1, t / 0.5) * pi)), "scale": (1 + wobble(t, 0.9, 0.15, 2), 1, 1 - wobble(t, 0.9, 0.15, 2))})
    node_clip(nodes["ToyBoat"], "BoatRock", 1.6, lambda t: {"rotation": (0, wobble(t, 1.6, 14, 3), 0)})
    node_clip(nodes["ToyWhale"], "WhaleHop", 1.0, lambda t: {"location": (0, 0, 0.15 * abs(sin(t / 1.0 * 2 * pi)) * (1 - t))})
    node_clip(mirror, "MirrorShine", 1.2, lambda t: {"scale": (1 + wobble(t, 1.2, 0.05, 2), 1, 1 + wobble(t, 1.2, 0.05, 2))})
