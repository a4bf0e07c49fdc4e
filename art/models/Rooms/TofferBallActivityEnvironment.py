"""Toffer's lawn: a wide open lawn for fetch and for the kite, his kennel at screen left by the
vegetable patch, a washing line, a little pond with a frog at screen right, and nothing tall in
the middle, so the sky above stays open for a kite. The garden's last room (docs/rooms.md).

The lawn runs from x = LEFT_END, where the vegetable patch's lawn ends, to -HALF and on past it,
where the garden ends in a hedge and a gate. Nodes: `Kennel` (its name board swings), `DogBowl` (rattles), `WashingLine`
(the washing flaps), `Frog` (hops), `Sprinkler` (turns)."""

from math import cos, pi, sin, tau

from kit import garden as G
from kit import light, mesh
from kit import palette as P
from kit.garden import GamePart
from kit.mesh import Part, circle, heart, leaf

WORLD_X = -122.0
HALF = 14.0
# The lawn's screen-left end, where the vegetable patch's lawn begins (it is 22 from the patch).
LEFT_END = 12.0
DETAIL = 0.35
KENNEL = (10.2, 3.0)


def apron(p: Part, x0: float, x1: float, depth: float = 6.0):
    """The fetch game's camera stands further back than a room's and looks down past the lawn's
    usual front edge: one flat row of cells carries the grass that much further forward, in
    the same stripes as the lawn's front row (one cell a unit wide), so no seam shows."""
    nu = round(x1 - x0)

    def cell(i, j):
        stripe = 0.5 + 0.5 * cos((WORLD_X + x0 + (i + 0.5) * (x1 - x0) / nu) * tau / 6.0)
        return P.mix(G.GRASS, G.GRASS_DEEP, 0.25 * stripe)

    front = G.LAWN_FRONT
    p.grid(lambda u, v: (x0 + u * (x1 - x0), front - depth * (1 - v), -0.002), nu, 1, None, "Plain", (0, 0, 1), cell=cell)


def lawn(p: Part):
    G.room_grounds(p, -HALF - 20, LEFT_END, WORLD_X, seed=4)
    apron(p, -HALF - 20, LEFT_END)
    # Worn paw track where Toffer runs, and a few daisies in the grass.
    for k in range(30):
        x = LEFT_END - 1 - k * 0.9
        y = -0.2 + 0.3 * sin(k * 0.7)
        p.ball((x, y, 0.0), (0.07, 0.05, 0.012), P.mix(G.GRASS, G.SOIL, 0.3), n=6, material="Plain")
    for k in range(40):
        x = -HALF - 6 + (k * 37 % 40) * 0.85
        y = -3.2 + (k * 17 % 11) * 0.55
        p.ball((x, y, 0.01), (0.05, 0.05, 0.012), P.WHITE if k % 3 else P.SUN, n=6, material="Plain")
    # The garden's far end: the hedge turns towards the front, with a gate in a picket fence.
    G.hedge(p, -HALF - 20, -HALF - 4, 8.0, height=1.6)
    G.picket_fence(p, -HALF - 4, -HALF + 3, 4.6)
    G.tree(p, -HALF - 6, 5.0, 0.0, height=7.0, crown=2.5)
    G.tree(p, -HALF - 11, 2.5, 0.0, height=8.0, crown=2.8, colour=P.mix(P.MOSS, P.LEAF, 0.3))
    G.bush(p, -HALF - 2.5, 3.4, 0.0, size=1.2, berries=P.CORAL)
    G.bush(p, -HALF - 8, -3.5, 0.0, size=1.4)
    G.tree(p, LEFT_END - 1.0, 9.0, G.ground_height(9.0) - 0.1, height=6.0, crown=2.1)
    # Low flower clumps at the back, well below the kite's sky.
    for k, x in enumerate((5.5, 1.0, -3.5, -8.0)):
        G.flower_bed(p, x - 1.0, x + 1.0, 5.0, 5, seed=k + 10, soil=False)
    for k in range(10):
        x = LEFT_END - 0.8 - k * 3.0
        G.flower_head(p, x, -3.4 - (k % 2) * 0.5, 0.0, G.FLOWER_COLOURS[(k + 1) % 6], size=0.14)
    # A bench by the hedge, a bird bath, toadstools and stepping stones to the gate: small
    # things low down, so the sky above the lawn stays open.
    with p.at(-4.8, 4.2, 0):
        p.box((0, 0, 0.55), (2.0, 0.55, 0.1), 0.04, P.mix(P.BLUE, P.WHITE, 0.3), step=0.5)
        p.box((0, 0.28, 0.95), (2.0, 0.08, 0.5), 0.04, P.mix(P.BLUE, P.WHITE, 0.3), step=0.5)
        for sx in (1, -1):
            p.box((sx * 0.85, 0, 0.27), (0.1, 0.5, 0.55), 0.03, P.OAK, step=1)
        p.puff(heart, (0, 0.23, 0.98), 0.12, 0.02, P.CORAL, n=12)
    with p.at(0.8, 3.4, 0):
        p.lathe([(0, 0), (0.3, 0.0), (0.12, 0.1), (0.1, 0.75), (0.45, 0.85), (0.5, 0.95), (0, 0.9)], P.CREAM, n=16)
        p.ball((0, 0, 0.93), (0.4, 0.4, 0.02), P.mix(P.SKY, P.TEAL, 0.3), n=14, material="Plain")
        p.ball((0.2, 0.1, 1.02), (0.07, 0.06, 0.06), P.CORAL, n=8)
        p.ball((0.26, 0.07, 1.08), 0.045, P.CORAL, n=6)
    for k, (x, y, r, c) in enumerate(((12.5, -1.8, 0.16, P.CORAL), (12.9, -1.5, 0.11, P.CORAL), (-6.4, 3.3, 0.14, P.SUN), (4.2, -2.6, 0.12, P.CORAL), (-12.3, -2.2, 0.15, P.SUN))):
        p.tube([(x, y, 0), (x, y, r * 1.4)], r * 0.35, P.CREAM, n=6)
        p.ball((x, y, r * 1.45), (r, r, r * 0.6), c, n=10)
        p.ball((x + r * 0.4, y - r * 0.6, r * 1.7), r * 0.2, P.WHITE, n=4, material="Plain")
    G.stepping_stones(p, [(-HALF + 5.5 - k * 0.9, 2.8 + k * 0.45) for k in range(5)], size=0.38)
    # Low clumps of flowers at the lawn's front, well away from the kennel end that the patch
    # sees, and stepping stones from the bench down to the pond: flat or low, so the ball, the
    # dog and the kite's sky stay clear.
    for k, (x0, x1, y) in enumerate(((-0.6, 1.4, -2.9), (-6.2, -4.4, -3.1), (-12.6, -11.0, -2.8))):
        G.flower_bed(p, x0, x1, y, 3, seed=k + 20, soil=False)
    G.stepping_stones(p, [(-5.9 - k * 0.75, 3.7 - k * 0.38) for k in range(3)], size=0.3)
    # The pond at screen right: water, stones round it, reeds and lily pads.
    with p.at(-9.5, 2.2, 0):
        p.ball((0, 0, -0.01), (1.6, 0.8, 0.03), P.mix(P.SKY, P.TEAL, 0.35), n=20, material="Plain")
        for k in range(16):
            a = k * tau / 16
            p.ball((1.7 * cos(a), 0.88 * sin(a), 0.03), (0.22, 0.14, 0.1), P.mix(G.PATH_EDGE, P.CREAM, (k % 3) * 0.3), n=8)
        for k in range(3):
            p.ball((-0.6 + k * 0.55, -0.15 + 0.2 * (k % 2), 0.025), (0.28, 0.18, 0.01), P.LEAF, n=10, material="Plain")
        p.puff(circle, (0.0, -0.35, 0.05), 0.07, 0.02, P.PINK, n=10)
        for k in range(5):
            p.tube([(1.2 + k * 0.1, 0.5, 0), (1.25 + k * 0.12, 0.5, 0.7 + (k % 2) * 0.3)], 0.02, P.MOSS, n=4)
            p.ball((1.25 + k * 0.12, 0.5, 0.75 + (k % 2) * 0.3), (0.04, 0.04, 0.12), P.BROWN, n=6)


def kennel():
    x, y = KENNEL
    p = GamePart("Kennel")
    with p.at(x, y, 0, rz=-12):
        p.box((0, 0, 0.65), (1.6, 1.5, 1.3), 0.08, P.CORAL, step=0.5)
        for k in range(6):
            p.box((-0.67 + k * 0.27, -0.76, 0.65), (0.03, 0.02, 1.2), 0.01, P.mix(P.CORAL, P.RUST, 0.3), material="Plain", step=1)
        for s in (1, -1):
            with p.at(s * 0.45, 0, 1.55, ry=s * 40):
                p.box((0, 0, 0), (1.35, 1.8, 0.12), 0.05, P.SUN, step=0.5)
        p.grid(lambda u, v: ((2 * u - 1) * 0.8, -0.76, 1.3 + v * (1 - abs(2 * u - 1)) * 0.65), 6, 2, P.CORAL, "Plain", (0, -1, 0))
        # The arched doorway.
        p.grid(lambda u, v: ((2 * u - 1) * 0.38, -0.77, v * (0.65 + 0.38 * sin(u * pi))), 10, 2, P.mix(P.INK, P.BROWN, 0.4), "Plain", (0, -1, 0))
        p.tube([(0.42, -0.78, 0), (0.42, -0.78, 0.65)] + [(0.42 * cos(a * pi / 8), -0.78, 0.65 + 0.42 * sin(a * pi / 8)) for a in range(1, 8)] + [(-0.42, -0.78, 0.65), (-0.42, -0.78, 0)], 0.05, P.CREAM, n=6, rows=14)
        p.ball((0, -0.5, 0.06), (0.5, 0.35, 0.06), P.BLUE, n=12)
    ob = p.build(origin=(x, y, 0))
    board = GamePart("KennelBoard")
    with board.at(x, y - 0.82, 1.5):
        board.tube([(-0.2, 0, 0.05), (0, 0, 0.18), (0.2, 0, 0.05)], 0.012, P.INK, n=4, material="Plain")
        board.box((0, -0.02, -0.12), (0.7, 0.05, 0.26), 0.05, P.CREAM, step=1)
        board.puff(heart, (-0.22, -0.05, -0.12), 0.07, 0.015, P.CORAL, n=12)
        for k in range(3):
            board.ball((0.0 + k * 0.12, -0.05, -0.12), (0.04, 0.015, 0.05), P.BROWN, n=6, material="Plain")
    board_ob = board.build(origin=(x, y - 0.82, 1.68))
    G.attach(board_ob, ob)
    G.prop_clip(board_ob, "Kennel_Swing", 2.0, lambda t: ((0, 0, 0), (0, 25 * G.wobble(t, 2.0, 3), 0), 1.0))
    return [ob, board_ob]


def dog_bowl():
    x, y = 8.2, 1.6
    p = GamePart("DogBowl")
    with p.at(x, y, 0):
        p.lathe([(0, 0), (0.3, 0.0), (0.34, 0.08), (0.3, 0.16), (0.22, 0.13), (0, 0.1)], P.BLUE, n=16)
        p.puff(circle, (0, -0.32, 0.09), 0.05, 0.01, P.WHITE, n=8)
        for k in range(5):
            p.ball((0.1 * cos(k * 1.3), 0.1 * sin(k * 1.3), 0.13), (0.05, 0.04, 0.03), P.mix(P.OAK, P.BROWN, 0.3), n=6)
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, "DogBowl_Rattle", 1.0, lambda t: ((0.03 * sin(t * 50) * (1 - t), 0, 0.05 * abs(sin(t * 25)) * (1 - t)), (0, 5 * G.wobble(t, 1.0, 6), 0), 1.0))
    return ob


def washing_line():
    x0, x1, y, h = 6.0, 1.6, 3.6, 2.3
    posts = GamePart("WashingLinePosts")
    for x in (x0, x1):
        posts.tube([(x, y, 0), (x, y, h + 0.2)], 0.05, P.WOOD, n=6)
        posts.ball((x, y, h + 0.25), 0.08, P.SUN, n=6)
    posts_ob = posts.build(origin=((x0 + x1) / 2, y, 0))
    p = GamePart("WashingLine")
    sag = 0.18

    def line(t):
        return (x0 + (x1 - x0) * t, y, h - sag * sin(t * pi))

    p.tube([line(i / 8) for i in range(9)], 0.012, P.WHITE, n=4, material="Plain")
    for k, (t, w, hh, c) in enumerate(((0.18, 0.6, 0.5, P.SUN), (0.42, 0.5, 0.7, P.PINK), (0.63, 0.32, 0.35, P.TEAL), (0.82, 0.45, 0.45, P.LILAC))):
        lx, ly, lz = line(t)
        with p.at(lx, ly - 0.02, lz):
            if k == 1:
                # A little dress, Nuppi's size.
                p.box((0, 0, -0.14), (0.3, 0.04, 0.28), 0.03, c, step=1)
                p.box((0, 0, -0.45), (0.5, 0.04, 0.4), 0.03, c, step=1, warp=lambda v: mesh.Vector((v.x * (0.8 - v.z * 1.2), v.y, v.z)))
            elif k == 2:
                for s in (1, -1):
                    p.box((s * 0.09, 0, -0.18), (0.12, 0.04, 0.34), 0.03, c, step=1)
            else:
                p.box((0, 0, -hh / 2), (w, 0.04, hh), 0.04, c, step=1)
                p.puff(heart, (0, -0.03, -hh / 2), 0.08, 0.01, P.WHITE, n=10)
            for s in (1, -1):
                p.box((s * 0.1, -0.02, 0.02), (0.04, 0.05, 0.1), 0.01, P.CORAL, step=1)
    ob = p.build(origin=((x0 + x1) / 2, y, h))
    G.attach(ob, posts_ob)
    G.prop_clip(ob, "WashingLine_Flap", 2.2, lambda t: ((0, -0.04 * G.wobble(t, 2.2, 4), 0), (10 * G.wobble(t, 2.2, 4), 0, 0), 1.0))
    return [posts_ob, ob]


def frog():
    x, y = -10.3, 1.7
    p = GamePart("Frog")
    with p.at(x, y, 0.04):
        p.ball((0, 0, 0.14), (0.2, 0.17, 0.14), P.mix(P.LEAF, P.MOSS, 0.3), n=12)
        p.ball((0, -0.06, 0.1), (0.15, 0.12, 0.08), P.mix(P.SUN, P.CREAM, 0.5), n=10)
        for s in (1, -1):
            p.ball((s * 0.09, -0.04, 0.29), 0.07, P.mix(P.LEAF, P.MOSS, 0.3), n=8)
            p.ball((s * 0.09, -0.1, 0.31), 0.035, P.WHITE, n=6)
            p.ball((s * 0.09, -0.125, 0.315), 0.018, P.INK, n=4, material="Plain")
            p.ball((s * 0.2, -0.1, 0.03), (0.09, 0.06, 0.03), P.mix(P.LEAF, P.MOSS, 0.4), n=6)
        p.tube([(-0.08, -0.16, 0.16), (0, -0.18, 0.14), (0.08, -0.16, 0.16)], 0.01, P.INK, n=4, material="Plain")
    ob = p.build(origin=(x, y, 0.04))
    G.prop_clip(ob, "Frog_Hop", 1.4, lambda t: ((0, 0, 0.45 * max(0.0, sin(min(t, 0.6) * pi / 0.6))), (0, 0, 360 * G.smoothstep(0.0, 0.6, t)), (1, 1, 1 + 0.15 * G.wobble(t, 1.4, 3))))
    return ob


def sprinkler():
    x, y = -2.8, 2.6
    base = GamePart("SprinklerBase")
    with base.at(x, y, 0):
        base.lathe([(0, 0), (0.2, 0.0), (0.16, 0.08), (0.05, 0.12), (0.04, 0.35), (0, 0.36)], P.SUN, n=12)
        base.tube([(0.1, 0, 0.04), (0.9, 0.2, 0.03)], 0.025, P.LEAF, n=5)
    base_ob = base.build(origin=(x, y, 0))
    p = GamePart("Sprinkler")
    with p.at(x, y, 0.38):
        for k in range(3):
            with p.at(rz=k * 120):
                p.tube([(0, 0, 0), (0.25, 0, 0.05), (0.3, 0, 0.1)], 0.025, P.CORAL, n=6)
                p.ball((0.3, 0, 0.11), 0.04, P.BLUE, n=6)
    ob = p.build(origin=(x, y, 0.38))
    G.attach(ob, base_ob)
    G.prop_clip(ob, "Sprinkler_Turn", 2.0, lambda t: ((0, 0, 0), (0, 0, 540 * (1 - (1 - t / 2.0) ** 2)), 1.0))
    return [base_ob, ob]


def build():
    mesh.DETAIL = DETAIL
    room = GamePart("Room", material="Outlined")
    lawn(room)
    room_ob = room.build()
    props = kennel() + [dog_bowl(), frog()] + washing_line() + sprinkler()
    light.occlusion([room_ob] + props, distance=0.6)
    light.sun_shadow([room_ob] + props)
