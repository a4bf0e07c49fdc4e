"""Kitchen furniture shared by the house's kitchen and the baking room: the round-windowed
oven, the worktop with its sink, the table with a checked cloth, chairs, the jar shelves and
the hanging spoons. Each function draws into a Part at a place on the floor (Blender axes:
x to the screen's right, y into the room, z up), so both rooms lay them out their own way."""

from __future__ import annotations

from math import cos, sin, tau

from kit import ground
from kit import palette as P
from kit.mesh import Part, circle, heart, star

OVEN_RED = P.linear("EE6A55")
CABINET = P.linear("8FD3C4")
WORKTOP = P.linear("E8B67C")
CLOTH = P.linear("FF9C8C")
OVEN_WIDTH = 1.2
OVEN_HEIGHT = 1.15


def oven_body(p: Part, x, y):
    """The oven without its door: body, hob with rings, knobs, feet and the hood above."""
    W, H = OVEN_WIDTH, OVEN_HEIGHT
    with p.at(x, y, 0):
        p.box((0, 0, H / 2 + 0.08), (W, 0.85, H), 0.1, OVEN_RED, step=0.5)
        p.box((0, 0, H + 0.12), (W + 0.08, 0.9, 0.08), 0.03, P.WHITE)
        for s in (1, -1):
            p.ball((s * (W / 2 - 0.12), -0.3, 0.05), (0.08, 0.08, 0.07), P.INK, n=8)
            with p.at(s * 0.26, 0.05, H + 0.17):
                p.ring(0.16, 0.03, P.mix(P.INK, P.WHITE, 0.3), n=16)
        for k in range(4):
            p.ball((-0.39 + k * 0.26, -0.45, H - 0.05), (0.06, 0.04, 0.06), P.CREAM)
        p.box((0, -0.43, H - 0.05), (W - 0.2, 0.02, 0.14), 0.01, P.mix(OVEN_RED, P.WHITE, 0.3), step=0.5)
        # The hood, with a little shelf for the salt and pepper.
        p.box((0, 0.15, 2.35), (W + 0.3, 0.6, 0.35), 0.1, P.mix(OVEN_RED, P.WHITE, 0.15), step=0.5)
        p.box((0, 0.3, 4.3), (0.4, 0.3, 3.6), 0.06, P.mix(OVEN_RED, P.WHITE, 0.15), step=0.5)


def oven_door(name: str, x, y):
    """The oven's door as a node hinged at its bottom edge (it drops open about x)."""
    W, H = OVEN_WIDTH, OVEN_HEIGHT
    p = Part(name)
    hinge = (x, y - 0.44, 0.22)
    with p.at(x, y - 0.46, 0.22):
        p.box((0, 0, 0.35), (W - 0.16, 0.06, 0.7), 0.04, P.mix(OVEN_RED, P.WHITE, 0.1))
        p.flat(circle, (0, -0.035, 0.35), 0.25, P.linear("FFC46B"), n=24, material="Glow")
        with p.at(0, -0.04, 0.35, rx=90):
            p.ring(0.27, 0.04, P.CREAM, n=24)
        p.tube([(-0.35, -0.08, 0.75), (0.35, -0.08, 0.75)], 0.025, P.CREAM, n=6)
        for s in (1, -1):
            p.box((s * 0.35, -0.06, 0.72), (0.04, 0.06, 0.06), 0.015, P.CREAM)
    return p.build(origin=hinge)


def worktop(p: Part, x0, x1, y, sink_x=None):
    """Cabinets from x0 to x1 against the back wall with a wooden top and, optionally, a sink."""
    depth = 0.8
    with p.at(0, y, 0):
        p.box(((x0 + x1) / 2, 0, 0.5), (x1 - x0, depth, 0.84), 0.06, CABINET, step=0.5)
        p.box(((x0 + x1) / 2, -0.03, 0.05), (x1 - x0 - 0.05, depth - 0.1, 0.1), 0.03, P.mix(CABINET, P.INK, 0.2), step=0.5)
        p.box(((x0 + x1) / 2, -0.04, 0.98), (x1 - x0 + 0.1, depth + 0.08, 0.1), 0.04, WORKTOP, step=0.5)
        doors = max(1, round((x1 - x0) / 0.7))
        w = (x1 - x0) / doors
        for k in range(doors):
            cx = x0 + (k + 0.5) * w
            p.box((cx, -depth / 2 - 0.01, 0.5), (w - 0.1, 0.04, 0.66), 0.03, P.mix(CABINET, P.WHITE, 0.3))
            p.ball((cx + (0.2 if k % 2 else -0.2) * w / 0.7, -depth / 2 - 0.05, 0.68), 0.04, P.SUN)
            p.puff(heart, (cx, -depth / 2 - 0.04, 0.42), 0.07, 0.01, P.CORAL, n=12, rows=2)
        if sink_x is not None:
            p.box((sink_x, -0.02, 1.02), (0.85, 0.55, 0.04), 0.02, P.mix(P.SKY, P.WHITE, 0.5))
            p.box((sink_x, -0.02, 1.03), (0.7, 0.42, 0.02), 0.01, P.mix(P.BLUE, P.WHITE, 0.35), material="Plain")
            p.tube([(sink_x, 0.3, 1.0), (sink_x, 0.3, 1.35), (sink_x, 0.1, 1.42), (sink_x, 0.02, 1.3)], 0.035, P.WHITE, n=8)
            for s in (1, -1):
                p.ball((sink_x + s * 0.18, 0.3, 1.1), 0.05, P.CORAL if s > 0 else P.BLUE)


def table(p: Part, x, y, radius=0.95, height=1.0):
    """A round table with a scalloped, checked cloth and one turned leg."""
    with p.at(x, y, 0):
        p.lathe([(0.35, 0), (0.3, 0.06), (0.1, 0.18), (0.09, height - 0.3), (0.14, height - 0.1), (0, height - 0.05)], P.WOOD, n=16)
        p.lathe([(0, height - 0.06), (radius, height - 0.05), (radius + 0.02, height), (0, height + 0.01)], P.OAK, n=32)

        def cloth(u, v):
            a = u * tau
            r = radius * 0.98 + v * 0.18
            drop = v * 0.32 + 0.05 * v * (1 + cos(a * 12))
            return (r * cos(a), r * sin(a) * 0.99, height + 0.02 - drop)

        p.grid(cloth, 36, 2, None, "Outlined", cell=lambda i, j: CLOTH if (i + j) % 2 else P.WHITE)
        p.grid(lambda u, v: (v * radius * cos(u * tau), v * radius * sin(u * tau), height + 0.025), 24, 4, None, "Plain", (0, 0, 1), cell=lambda i, j: CLOTH if (i // 2 + j) % 2 else P.WHITE)


def chair(p: Part, x, y, turn=0.0, colour=P.SUN):
    with p.at(x, y, 0, rz=turn):
        p.box((0, 0, 0.55), (0.62, 0.6, 0.08), 0.04, colour)
        for sx in (1, -1):
            for sy in (1, -1):
                p.ball((sx * 0.24, sy * 0.22, 0.27), (0.045, 0.045, 0.28), P.OAK, n=8)
        p.box((0, 0.27, 1.05), (0.6, 0.07, 0.5), 0.05, colour)
        p.puff(heart, (0, 0.23, 1.05), 0.12, 0.02, P.WHITE, n=12)
        p.box((0, -0.02, 0.62), (0.5, 0.46, 0.08), 0.04, P.mix(P.PINK, P.WHITE, 0.2))


JAR_COLOURS = [(P.linear("F7D37A"), P.CORAL), (P.linear("FBE9D2"), P.TEAL), (P.linear("C98E5C"), P.SUN), (P.linear("F3B3C4"), P.LILAC), (P.linear("D9EFA6"), P.CORAL)]


def jars(p: Part, x0, count=5, step=0.28):
    """Glass jars with coloured lids and paper labels, standing at local z = 0."""
    for k in range(count):
        fill, lid = JAR_COLOURS[k % len(JAR_COLOURS)]
        h = 0.28 + 0.06 * ((k * 3) % 4) / 3
        with p.at(x0 + k * step, 0, 0):
            p.lathe([(0, 0), (0.1, 0.0), (0.11, 0.03), (0.11, h - 0.04), (0.08, h), (0, h)], fill, n=14, rows=1)
            p.lathe([(0.085, h - 0.02), (0.1, h), (0.095, h + 0.05), (0, h + 0.06)], lid, n=14, rows=1)
            ground.card(p, (0, -0.11, h * 0.45), (0.13, 0.09), P.WHITE)


def spoons(p: Part, x, z, y):
    """The rail of hanging spoons: a wooden spoon, a ladle and a whisk."""
    with p.at(x, y, z):
        p.tube([(-0.5, 0, 0), (0.5, 0, 0)], 0.025, P.SUN, n=6)
        for s in (1, -1):
            p.ball((s * 0.53, 0.02, 0), 0.045, P.SUN)
        # Wooden spoon.
        p.tube([(-0.32, -0.03, -0.02), (-0.32, -0.03, -0.5)], 0.02, P.WOOD, n=6)
        p.ball((-0.32, -0.03, -0.6), (0.07, 0.025, 0.1), P.WOOD)
        # Ladle.
        p.tube([(0.0, -0.03, -0.02), (0.0, -0.03, -0.5)], 0.018, P.TEAL, n=6)
        p.ball((0.0, -0.05, -0.58), (0.1, 0.08, 0.07), P.TEAL)
        # Whisk.
        p.tube([(0.32, -0.03, -0.02), (0.32, -0.03, -0.3)], 0.022, P.CORAL, n=6)
        for a in range(4):
            with p.at(0.32, -0.03, -0.45, rz=a * 45):
                p.ball((0, 0, -0.05), (0.07, 0.012, 0.16), P.mix(P.WHITE, P.SKY, 0.3), n=8)


def cake(p: Part, x, y, z):
    """A sponge cake with pink icing and a cherry on a cake stand."""
    with p.at(x, y, z):
        p.lathe([(0.12, 0), (0.08, 0.08), (0.06, 0.14), (0.34, 0.16), (0.36, 0.19), (0, 0.2)], P.mix(P.SKY, P.WHITE, 0.5), n=18)
        p.lathe([(0, 0.2), (0.28, 0.2), (0.29, 0.4), (0, 0.4)], P.linear("F5D08A"), n=20)
        p.lathe([(0, 0.38), (0.3, 0.38), (0.31, 0.46), (0.2, 0.49), (0, 0.49)], P.linear("FFB8C8"), n=20)
        for k in range(10):
            a = k * tau / 10
            p.ball((0.27 * cos(a), 0.27 * sin(a), 0.4), (0.05, 0.05, 0.07), P.linear("FFB8C8"), n=8)
        p.ball((0, 0, 0.55), 0.07, P.CORAL)
        p.tube([(0, 0, 0.6), (0.03, 0, 0.7), (0.07, 0, 0.74)], 0.01, P.MOSS, n=4, material="Plain")


def kettle(p: Part, x, y, z, colour=P.TEAL):
    with p.at(x, y, z):
        p.lathe([(0, 0), (0.2, 0.0), (0.24, 0.1), (0.2, 0.3), (0.09, 0.36), (0, 0.37)], colour, n=16)
        p.ball((0, 0, 0.4), 0.04, P.SUN)
        p.tube([(0.16, 0, 0.12), (0.3, 0, 0.22), (0.36, 0, 0.32)], lambda t: 0.05 - 0.025 * t, colour, n=8)
        p.tube([(-0.16, 0, 0.3), (-0.26, 0, 0.32), (-0.27, 0, 0.16), (-0.19, 0, 0.08)], 0.02, P.OAK, n=6)
        p.puff(star, (0, -0.2, 0.17), 0.06, 0.01, P.WHITE, n=12)



TILE_LIGHT = P.linear("FFFBF0")
TILE_BLUE = P.linear("BFE3D6")


def splashback(p: Part, x0, x1, y, z0, z1, colours=(TILE_LIGHT, TILE_BLUE), size=0.2, motif=None, motif_colour=P.CORAL):
    """Square wall tiles above a worktop, from x0 to x1 and z0 to z1 on the wall plane y: a check
    of two colours, a little painted motif on some light tiles, a rounded edge along the top."""
    nu = max(1, round((x1 - x0) / size))
    nv = max(1, round((z1 - z0) / size))
    p.grid(lambda u, v: (x0 + u * (x1 - x0), y, z0 + v * (z1 - z0)), nu, nv, None, "Plain", (0, -1, 0), cell=lambda i, j: colours[(i + j) % 2])
    if motif:
        for i in range(nu):
            for j in range(nv):
                if (i + j) % 2 == 0 and (i + 2 * j) % 3 == 1:
                    centre = (x0 + (i + 0.5) * (x1 - x0) / nu, y - 0.004, z0 + (j + 0.5) * (z1 - z0) / nv)
                    p.flat(motif, centre, size * 0.28, motif_colour, n=12)
    p.box(((x0 + x1) / 2, y - 0.012, z1), (x1 - x0 + 0.04, 0.045, 0.045), 0.018, colours[1], step=0.5)


def wall_cupboard(p: Part, x, y, z, width, height=0.8, colour=CABINET):
    """A cupboard hung on the wall plane y, its bottom at z: doors with knobs and hearts under a
    white top."""
    depth = 0.42
    with p.at(x, y - depth / 2, z):
        p.box((0, 0, height / 2), (width, depth, height), 0.05, colour, step=0.5)
        p.box((0, -0.02, height + 0.03), (width + 0.08, depth + 0.06, 0.06), 0.02, P.WHITE)
        doors = max(1, round(width / 0.5))
        w = width / doors
        for k in range(doors):
            cx = -width / 2 + (k + 0.5) * w
            p.box((cx, -depth / 2 - 0.01, height / 2), (w - 0.08, 0.04, height - 0.1), 0.03, P.mix(colour, P.WHITE, 0.3))
            p.ball((cx + (0.3 if k % 2 == 0 else -0.3) * w, -depth / 2 - 0.05, height * 0.35), 0.035, P.SUN)
            p.puff(heart, (cx, -depth / 2 - 0.04, height * 0.62), 0.07, 0.01, P.CORAL, n=12, rows=2)


def saucepan(p: Part, x, y, z, colour=P.CORAL, turn=0.0):
    """A lidded saucepan standing at z with its wooden handle along local x."""
    with p.at(x, y, z, rz=turn):
        p.lathe([(0, 0), (0.18, 0), (0.19, 0.02), (0.19, 0.2), (0.205, 0.22), (0.18, 0.22), (0, 0.21)], colour, n=36, rows=1)
        p.lathe([(0, 0.215), (0.2, 0.215), (0.16, 0.26), (0.05, 0.28), (0, 0.28)], P.mix(colour, P.WHITE, 0.35), n=36, rows=1)
        p.ball((0, 0, 0.3), 0.035, P.CREAM)
        p.tube([(0.19, 0, 0.17), (0.48, 0, 0.2)], 0.028, P.OAK, n=6)


def hanging_pans(p: Part, x, y, z, colours=(P.CORAL, P.TEAL, P.SUN)):
    """A wooden rail on the wall plane y at height z with little pans hung by their handles,
    their insides towards the room."""
    n = len(colours)
    with p.at(x, y, z):
        p.tube([(-0.3 * n, 0, 0), (0.3 * n, 0, 0)], 0.022, P.OAK, n=6)
        for s in (1, -1):
            p.ball((s * 0.3 * n, 0.01, 0), 0.04, P.OAK)
        for k, c in enumerate(colours):
            px = (k - (n - 1) / 2) * 0.58
            r = 0.17 + 0.04 * (k % 2)
            p.tube([(px, -0.03, 0.02), (px, -0.03, -0.3)], 0.022, P.OAK, n=6)
            with p.at(px, -0.05, -0.3 - r, rx=90):
                p.lathe([(0, 0), (r, 0), (r + 0.02, 0.07), (r - 0.015, 0.07), (0, 0.025)], c, n=40, rows=1)


def bread_board(p: Part, x, y, z):
    """A round loaf with slashes on its board, standing at z."""
    with p.at(x, y, z):
        p.box((0, 0, 0.02), (0.55, 0.34, 0.04), 0.015, P.OAK)
        p.tube([(0.27, 0, 0.02), (0.38, 0, 0.02)], 0.025, P.OAK, n=6)
        p.ball((0, 0, 0.12), (0.22, 0.13, 0.11), P.linear("E3A35E"), n=24)
        for k in range(3):
            p.tube([(-0.1 + k * 0.1, -0.13, 0.215), (-0.1 + k * 0.1, 0.05, 0.215)], 0.012, P.linear("F8DCA0"), n=4)


def plate_stack(p: Part, x, y, z, colours=(P.WHITE, P.SKY, P.PINK)):
    """A pile of plates standing at z."""
    for k, c in enumerate(colours):
        with p.at(x, y, z + k * 0.035):
            p.lathe([(0, 0), (0.15, 0), (0.2, 0.03), (0.17, 0.032), (0, 0.02)], c, n=36, rows=1)


def tea_towel(p: Part, x, y, z, colour=P.CORAL):
    """A checked towel hung over a rail at height z, falling towards the floor."""
    with p.at(x, y, z):
        p.grid(lambda u, v: ((u - 0.5) * 0.34, -0.005 * v, -v * 0.45), 4, 5, None, "Plain", (0, -1, 0), cell=lambda i, j: colour if (i + j) % 2 else P.WHITE)
