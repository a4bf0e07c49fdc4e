"""The vegetable patch: Dad's corner of the garden, with the shed, the potting bench where the
trowel and the watering can live, and the raised bed at screen right where Nuppi digs, waters
and sows. Between the orchard (screen left) and Toffer's lawn (screen right; docs/rooms.md).

The bed lies in front of the walking line, so Nuppi stands behind a slot to work it and faces
the child. Nodes: `Trowel` and `WateringCan` (the tools, unit scale, origin where they rest on
the bench; the can's mesh is its child `WateringCanBody`, origin on the grip, clip
`WateringCan_Pour`), `ShedDoor` (origin on its hinge), `Scarecrow` (waves), `Pumpkin` (bounces),
`WindSpinner` (spins); everything else is `Room`."""

from math import cos, pi, sin, tau

from kit import garden as G
from kit import ground, light, mesh
from kit import palette as P
from kit.garden import GamePart
from kit.mesh import Part, circle, flower, leaf

WORLD_X = -100.0
HALF = 10.0
DETAIL = 0.35
# The raised bed: x from and to, and its depth in the game's z (before the walking line).
BED = (-9.2, -1.4, 0.55, 1.75)
SLOTS = 6
SHED_X = 6.6
BENCH = (3.1, 2.3)  # x, depth (Blender y) of the potting bench
GRIP = 0.58  # height of the watering can's handle over its base, where its body turns
POUR = 2.0  # seconds of the can's pour, as long as the game holds it over a slot


def slot_x(i):
    """The x of slot i, from screen left to screen right across the bed."""
    return BED[1] - 0.75 - i * (BED[1] - BED[0] - 1.5) / (SLOTS - 1)


def patch(p: Part):
    G.room_grounds(p, -HALF, HALF, WORLD_X, seed=3)
    x0, x1 = BED[0], BED[1]
    # The raised bed in front of the walking line (Blender y from -1.75 to -0.55): plank sides
    # and dark soil (each slot's own mound lies on it).
    y0, y1 = -BED[3], -BED[2]
    p.box(((x0 + x1) / 2, (y0 + y1) / 2, 0.18), (x1 - x0 - 0.1, y1 - y0 - 0.1, 0.34), 0.06, G.SOIL, step=1)
    for s, y in ((1, y0), (-1, y1)):
        p.box(((x0 + x1) / 2, y, 0.21), (x1 - x0 + 0.2, 0.14, 0.42), 0.05, P.WOOD, step=1)
    for x in (x0, x1):
        p.box((x, (y0 + y1) / 2, 0.21), (0.14, y1 - y0 + 0.14, 0.42), 0.05, P.WOOD, step=1)
        p.ball((x, y0, 0.44), 0.09, P.SUN, n=8)
        p.ball((x, y1, 0.44), 0.09, P.SUN, n=8)
    # Little wooden labels at the bed's front edge.
    for i in range(0, SLOTS, 2):
        x = slot_x(i) + 0.55
        p.box((x, y0 - 0.1, 0.55), (0.3, 0.04, 0.18), 0.03, P.CREAM, step=1)
        p.tube([(x, y0 - 0.1, 0.0), (x, y0 - 0.1, 0.47)], 0.02, P.OAK, n=4)
        p.ball((x, y0 - 0.13, 0.55), 0.045, G.FLOWER_COLOURS[i % 6], n=6, material="Plain")
    # Beans on poles, cabbages and a compost heap along the back, behind the walking line.
    for k in range(4):
        x = -8.6 + k * 0.9
        p.tube([(x - 0.25, 2.6, 0.0), (x, 2.6, 2.3)], 0.03, P.OAK, n=4)
        p.tube([(x + 0.25, 2.6, 0.0), (x, 2.6, 2.3)], 0.03, P.OAK, n=4)
        for j in range(6):
            z = 0.3 + j * 0.33
            with p.at(x + 0.12 * sin(j * 2 + k), 2.5, z, ry=j * 50 + k * 20):
                p.flat(leaf, (0, 0, 0), (0.09, 0.16), P.LEAF if (j + k) % 2 else P.MOSS, n=8)
        p.ball((x, 2.6, 2.33), 0.05, P.SUN, n=6)
    for k, x in enumerate((-4.6, -3.3, -2.0)):
        with p.at(x, 2.8, 0.0):
            for a in range(6):
                with p.at(rz=a * 60 + k * 15):
                    p.ball((0.18, 0, 0.22), (0.3, 0.18, 0.26), P.mix(P.MINT, P.LEAF, 0.3 + 0.1 * (a % 2)), n=10)
            p.ball((0, 0, 0.28), 0.24, P.mix(P.MINT, P.WHITE, 0.2), n=12)
    with p.at(-0.2, 3.6, 0.0):
        p.ball((0, 0, 0.1), (0.9, 0.7, 0.55), P.mix(G.SOIL, P.OAK, 0.3), n=14)
        for k in range(5):
            p.ball((0.5 * cos(k * 1.3), -0.3 + 0.2 * sin(k * 2.1), 0.45 + 0.06 * k), (0.16, 0.1, 0.05), [P.LEAF, P.CORAL, P.SUN, P.MOSS, P.OAK][k], n=6)
    # A low flower border at the front edge, pebbles, and a trug of carrots by the bench.
    for k in range(8):
        x = -HALF + 1.4 + k * 2.5
        if BED[0] - 0.3 < x < BED[1] + 0.3:
            continue
        G.flower_head(p, x, -3.3 - (k % 2) * 0.4, 0.0, G.FLOWER_COLOURS[(k + 4) % 6], size=0.14)
    for k in range(10):
        x = -HALF + 0.7 + k * 1.05
        p.ball((x, -2.35 - 0.25 * (k % 2), 0.05), (0.12, 0.08, 0.05), P.mix(G.PATH, G.PATH_EDGE, k % 2), n=6, material="Plain")
    with p.at(1.2, 1.7, 0):
        p.box((0, 0, 0.22), (0.9, 0.5, 0.3), 0.1, P.OAK, warp=lambda v: mesh.Vector((v.x * (0.85 + v.z), v.y * (0.85 + v.z), v.z)))
        p.tube([(-0.42, 0, 0.35), (0, 0, 0.85), (0.42, 0, 0.35)], 0.03, P.WOOD, n=6)
        for k in range(4):
            with p.at(-0.25 + k * 0.17, 0, 0.42, ry=-30 + k * 20):
                p.lathe([(0, -0.35), (0.07, -0.2), (0.06, 0.0), (0, 0.02)], P.CORAL, n=8)
                p.ball((0, 0, 0.08), (0.05, 0.03, 0.1), P.LEAF, n=6)
    G.bush(p, 9.4, 2.0, 0.0, size=1.0, berries=P.SUN)
    dressing(p)


def pennant(t):
    """A pennant's outline, point down: a triangle traced once round as t goes from 0 to tau."""
    corners = ((-1.0, 0.5), (1.0, 0.5), (0.0, -1.0))
    s = t / tau * 3
    i = int(s) % 3
    f = s - int(s)
    a, b = corners[i], corners[(i + 1) % 3]
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def dressing(p: Part):
    """Dad's corner made homely, all of it behind the walking line or flat on the grass, so no
    slot, tap or walk meets it: stepping stones from the shed door down to the lawn, a watering
    butt between the potting bench and the door, and bunting from the shed to a pole by the
    compost heap."""
    G.stepping_stones(p, [(6.0, 2.75), (5.7, 2.05), (5.3, 1.4), (4.75, 0.8), (4.15, 0.3)], size=0.34)
    with p.at(4.7, 3.05, 0):
        p.lathe([(0.0, 0.0), (0.28, 0.0), (0.34, 0.25), (0.35, 0.45), (0.33, 0.72), (0.0, 0.74)], P.mix(P.WOOD, P.OAK, 0.3), n=28)
        for z in (0.18, 0.58):
            p.lathe([(0.35, z - 0.04), (0.365, z), (0.35, z + 0.04)], P.mix(P.TEAL, P.INK, 0.2), n=28, rows=1)
        p.ball((0, 0, 0.75), (0.33, 0.33, 0.05), P.TEAL, n=20)
        p.ball((0, 0, 0.8), 0.05, P.SUN, n=6)
    post = (0.5, 3.3)
    p.tube([(post[0], post[1], 0.0), (post[0], post[1], 2.45)], 0.04, P.OAK, n=6)
    p.ball((post[0], post[1], 2.48), 0.07, P.SUN, n=6)
    start, end, sag = (SHED_X - 1.55, 3.12, 2.5), (post[0], post[1] - 0.05, 2.35), 0.35

    def string(t):
        return tuple(a + (b - a) * t for a, b in zip(start, end))[:2] + (start[2] + (end[2] - start[2]) * t - sag * sin(t * pi),)

    p.tube([string(i / 8) for i in range(9)], 0.012, P.CREAM, n=4, material="Plain")
    colours = (P.CORAL, P.SUN, P.TEAL, P.PINK, P.SKY, P.LILAC)
    for i in range(11):
        x, y, z = string((i + 0.5) / 11)
        p.flat(pennant, (x, y - 0.03, z - 0.12), (0.13, 0.12), colours[i % len(colours)], n=6)


def shed(p: Part):
    x, w, d, h = SHED_X, 3.2, 2.6, 2.6
    y = 3.2 + d / 2
    front = y - d / 2
    p.box((x, y, h / 2), (w, d, h), 0.06, P.mix(P.BLUE, P.WHITE, 0.25), step=1.2)
    # The boards' seams: flat strips on the front, which is all the camera sees of them.
    for k in range(9):
        xx = x - w / 2 + 0.18 + k * (w - 0.36) / 8
        p.grid(lambda u, v, xx=xx: (xx + (u - 0.5) * 0.05, front - 0.02, 0.1 + v * (h - 0.2)), 1, 1, P.mix(P.BLUE, P.INK, 0.15), "Plain", (0, -1, 0))
    # The roof: two slopes of shingles meeting over the middle.
    for s in (1, -1):
        with p.at(x + s * (w / 4 + 0.05), y, h + 0.5, ry=s * 30):
            p.box((0, 0, 0), (w / 2 + 0.9, d + 0.6, 0.14), 0.05, P.mix(P.LEAF, P.MOSS, 0.5), step=1)
            for i in range(5):
                p.ball((-w / 4 - 0.2 + i * 0.45, -d / 2 - 0.3, 0.1), (0.2, 0.05, 0.12), P.mix(P.LEAF, P.SUN, 0.15 * (i % 2)), n=8)
    p.grid(lambda u, v: (x + (2 * u - 1) * w / 2, front - 0.02, h + v * (1 - abs(2 * u - 1)) * (w / 2 * 0.577)), 8, 2, P.mix(P.BLUE, P.WHITE, 0.35), "Plain", (0, -1, 0))
    # Window with a flower box, and the dark doorway behind the door.
    with p.at(x + 0.8, front - 0.04, 1.6):
        p.flat(circle, (0, 0, 0), (0.38, 0.38), P.linear("FFE3A3"), n=16, material="Glow")
        p.ring(0.38, 0.06, P.WHITE, n=16)
        with p.at(rx=90):
            p.ring(0.38, 0.06, P.WHITE, n=16)
        p.box((0, -0.02, 0), (0.72, 0.04, 0.05), 0.02, P.WHITE, step=1)
        p.box((0, -0.02, 0), (0.05, 0.04, 0.72), 0.02, P.WHITE, step=1)
    p.box((x - 0.55, front - 0.01, 1.0), (1.15, 0.02, 2.0), 0.01, P.mix(P.INK, P.OAK, 0.4), material="Plain", step=1)
    p.box((x - 0.55, front - 0.1, 2.08), (1.4, 0.22, 0.16), 0.05, P.WHITE, step=1)
    # Hanging tools on the side: a rake and a spade.
    p.tube([(x - w / 2 - 0.12, front + 0.6, 0.3), (x - w / 2 - 0.12, front + 0.6, 2.1)], 0.03, P.OAK, n=5)
    p.box((x - w / 2 - 0.14, front + 0.6, 2.15), (0.05, 0.5, 0.06), 0.02, P.mix(P.INK, P.BLUE, 0.3), step=1)


def bench(p: Part):
    x, y = BENCH
    p.box((x, y, 0.95), (2.2, 0.8, 0.1), 0.04, P.WOOD, step=0.5)
    p.box((x, y, 0.3), (2.0, 0.7, 0.06), 0.03, P.OAK, step=0.5)
    for sx in (1, -1):
        for sy in (1, -1):
            p.box((x + sx * 0.95, y + sy * 0.3, 0.47), (0.1, 0.1, 0.94), 0.03, P.OAK, step=1)
    p.box((x, y + 0.38, 1.4), (2.2, 0.06, 0.8), 0.03, P.WOOD, step=0.5)
    for k in range(3):
        with p.at(x - 0.7 + k * 0.5, y + 0.05, 0.33):
            p.lathe([(0, 0), (0.12, 0.0), (0.16, 0.2), (0.0, 0.2)], P.mix(P.CORAL, P.OAK, 0.4), n=12)
            p.ball((0, 0, 0.3), (0.14, 0.12, 0.14), P.LEAF, n=8)
    # Flower pots on the top shelf and the seed tins.
    for k in range(3):
        with p.at(x + 0.5 + k * 0.25, y + 0.15, 1.0):
            p.lathe([(0, 0), (0.07, 0.0), (0.09, 0.14), (0.0, 0.14)], P.mix(P.CORAL, P.OAK, 0.4), n=10)
            p.puff(flower, (0, -0.05, 0.3), 0.08, 0.02, G.FLOWER_COLOURS[k + 1], n=12)
            p.tube([(0, 0, 0.12), (0, -0.03, 0.28)], 0.012, P.MOSS, n=4, material="Plain")


def trowel():
    x, y = BENCH[0] - 0.55, BENCH[1] - 0.1
    p = GamePart("Trowel")
    with p.at(x, y, 1.0, rz=20):
        p.tube([(0, 0.18, 0.04), (0, -0.1, 0.04)], 0.04, P.CORAL, n=8)
        p.tube([(0, -0.1, 0.04), (0, -0.18, 0.03)], 0.015, P.mix(P.WHITE, P.BLUE, 0.2), n=6)
        p.ball((0, -0.33, 0.025), (0.09, 0.17, 0.02), P.mix(P.WHITE, P.BLUE, 0.25), n=10)
    return p.build(origin=(x, y, 1.0))


def watering_can():
    x, y = BENCH[0] + 0.1, BENCH[1] - 0.05
    p = GamePart("WateringCanBody")
    with p.at(x, y, 1.0):
        p.lathe([(0, 0), (0.2, 0.0), (0.22, 0.15), (0.2, 0.36), (0.0, 0.38)], P.TEAL, n=16)
        p.tube([(-0.15, 0, 0.12), (-0.35, 0, 0.32), (-0.45, 0, 0.48)], 0.04, P.TEAL, n=8)
        with p.at(-0.47, 0, 0.5, ry=-40):
            p.lathe([(0.02, 0), (0.08, 0.06), (0.0, 0.07)], P.SUN, n=10)
        p.tube([(0.1, 0, 0.38), (0.1, 0, 0.58), (-0.1, 0, 0.58), (-0.1, 0, 0.38)], 0.03, P.TEAL, n=6)
        p.puff(flower, (0, -0.215, 0.2), 0.08, 0.015, P.SUN, n=12)
    # The game moves the can by its node (a drag, a paw); its body is a child turning about the
    # grip, so the pour's tilt never fights them. The pour tips the rose further down and rocks
    # it as the water runs, then rights it.
    body = p.build(origin=(x, y, 1.0 + GRIP))
    can = ground.marker("WateringCan", (-x, y, 1.0))  # a part is mirrored in x, an empty is not
    G.attach(body, can)

    def pour(t):
        tip = G.smoothstep(0, 0.35, t) * G.smoothstep(POUR, POUR - 0.4, t)
        return (0, 0, 0), (0, (18 + 6 * sin(t * tau * 1.5)) * tip, 0), 1.0

    G.prop_clip(body, "WateringCan_Pour", POUR, pour)
    return can, body


def shed_door():
    x, front, h = SHED_X, 3.2, 2.0
    hinge = (x - 0.55 + 0.58, front - 0.03, 0)
    p = GamePart("ShedDoor")
    with p.at(x - 0.55, front - 0.03, 0):
        p.box((0, -0.03, 1.0), (1.12, 0.07, 1.98), 0.03, P.SUN, step=0.5)
        for z in (0.4, 1.6):
            p.box((0, -0.08, z), (1.0, 0.04, 0.12), 0.02, P.mix(P.SUN, P.OAK, 0.4), step=1)
        p.ball((-0.42, -0.1, 1.0), 0.05, P.INK, n=6)
        p.puff(flower, (0, -0.09, 1.0), 0.16, 0.02, P.WHITE, n=14)
    ob = p.build(origin=hinge)
    G.prop_clip(ob, "ShedDoor_Swing", 2.4, lambda t: ((0, 0, 0), (0, 0, 70 * G.smoothstep(0, 0.5, t) * G.smoothstep(2.4, 1.6, t) + 5 * G.wobble(max(0.0, t - 0.5), 0.8)), 1.0))
    return ob


def scarecrow():
    x, y = -7.6, 3.4
    p = GamePart("Scarecrow")
    with p.at(x, y, 0):
        p.tube([(0, 0, 0), (0, 0, 1.9)], 0.05, P.OAK, n=6)
        p.ball((0, 0, 1.35), (0.3, 0.2, 0.4), P.mix(P.CORAL, P.SUN, 0.3), n=12)
        p.ball((0, -0.1, 1.35), (0.12, 0.1, 0.1), P.SUN, n=8)
        p.ball((0, 0, 2.0), 0.24, P.mix(P.CREAM, P.WOOD, 0.4), n=12)
        for s in (1, -1):
            p.ball((s * 0.09, -0.21, 2.04), 0.03, P.INK, n=6, material="Plain")
        p.tube([(-0.1, -0.22, 1.93), (0, -0.24, 1.9), (0.1, -0.22, 1.93)], 0.012, P.INK, n=4, material="Plain")
        p.lathe([(0.42, 0.0), (0.4, 0.04), (0.2, 0.08), (0.18, 0.3), (0.0, 0.32)], P.mix(P.SUN, P.WOOD, 0.3), n=14)
    ob = p.build(origin=(x, y, 0))
    arms = GamePart("ScarecrowArms")
    with arms.at(x, y, 1.6):
        arms.tube([(-0.9, 0, 0), (0.9, 0, 0)], 0.05, P.mix(P.CORAL, P.SUN, 0.3), n=8)
        for s in (1, -1):
            arms.ball((s * 0.95, 0, 0), (0.08, 0.06, 0.12), P.SUN, n=8)
    arms_ob = arms.build(origin=(x, y, 1.6))
    G.attach(arms_ob, ob)
    G.prop_clip(arms_ob, "Scarecrow_Wave", 2.0, lambda t: ((0, 0, 0), (0, 14 * G.wobble(t, 2.0, 3), 0), 1.0))
    G.prop_clip(ob, "Scarecrow_Wave", 2.0, lambda t: ((0, 0, 0), (0, 3 * G.wobble(t, 2.0, 2), 0), 1.0))
    return [ob, arms_ob]


def pumpkin():
    x, y = -0.4, 2.0
    p = GamePart("Pumpkin")
    with p.at(x, y, 0):
        for k in range(8):
            a = k * tau / 8
            p.ball((0.16 * cos(a), 0.14 * sin(a), 0.3), (0.26, 0.24, 0.28), P.mix(P.CORAL, P.SUN, 0.45 + 0.1 * (k % 2)), n=12)
        p.tube([(0, 0, 0.55), (0.04, 0, 0.7), (0.1, 0, 0.74)], 0.04, P.MOSS, n=6)
        with p.at(0.12, 0, 0.66, ry=30):
            p.flat(leaf, (0, 0, 0), (0.1, 0.16), P.LEAF, n=8)
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, "Pumpkin_Bounce", 1.2, lambda t: ((0, 0, 0.3 * max(0, sin(min(t, 0.8) * pi / 0.4)) * (t < 0.8) * (1 - t)), (0, 6 * G.wobble(t, 1.2, 3), 0), (1 + 0.08 * G.wobble(t, 1.2, 3), 1 + 0.08 * G.wobble(t, 1.2, 3), 1 - 0.08 * G.wobble(t, 1.2, 3))))
    return ob


def wind_spinner():
    x, y = -9.0, 1.2
    post = GamePart("WindSpinnerPost")
    with post.at(x, y, 0):
        post.tube([(0, 0, 0), (0, 0, 1.5)], 0.03, P.WHITE, n=6)
    post_ob = post.build(origin=(x, y, 0))
    p = GamePart("WindSpinner")
    with p.at(x, y - 0.06, 1.5):
        for k in range(6):
            with p.at(ry=k * 60):
                p.puff(leaf, (0, 0, 0.2), (0.09, 0.2), 0.015, G.FLOWER_COLOURS[k], n=10)
        p.ball((0, -0.03, 0), 0.05, P.SUN, n=6)
    ob = p.build(origin=(x, y - 0.06, 1.5))
    G.attach(ob, post_ob)
    G.prop_clip(ob, "WindSpinner_Spin", 2.0, lambda t: ((0, 0, 0), (0, 720 * (1 - (1 - t / 2.0) ** 2), 0), 1.0))
    return [post_ob, ob]


def build():
    mesh.DETAIL = DETAIL
    room = GamePart("Room", material="Outlined")
    patch(room)
    shed(room)
    bench(room)
    room_ob = room.build()
    fixed = [room_ob, shed_door(), pumpkin()] + scarecrow() + wind_spinner()
    can, can_body = watering_can()
    tools = [trowel(), can_body]
    # The tools leave their bench: no shadow of theirs is painted on it.
    for o in tools:
        o.hide_render = True
    light.occlusion(fixed, distance=0.6)
    light.sun_shadow(fixed)
    for o in tools:
        o.hide_render = False
    light.occlusion(tools, distance=0.2)
