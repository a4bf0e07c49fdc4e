"""Nuppi's house seen from the garden: the front wall with its door, windows and roof.

The title shows the whole model from far away (the house, its front garden and the country
behind); the front garden room shows the house's ground floor up close behind the path, without
the grounds. The front face of the wall stands at Blender y = 0 (the game's z = 0), the front
door's foot at the origin, so a scene puts the model where its wall should stand.

Nodes: `House` (the ground floor's walls and windows and the porch: never moves), `HouseUpper`
(the upper floor's front) and `Roof`, both above a garden room's view and so left undrawn
there, `FrontDoor` (origin on its hinge, at
the door's screen-left edge), `Grounds` (the lawn, path, fence, trees and hills that only the
title needs; the garden room switches it off and lays its own lawn)."""

from math import cos, pi, sin, sqrt

from kit import garden as G
from kit import light, mesh
from kit import palette as P
from kit.garden import GamePart
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep

HALF_WIDTH = 8.0
DEPTH = 9.0
GROUND_TOP = 6.0  # the band between the floors (the house's floors inside are 8 apart)
UPPER_START = 6.45  # where the upper floor's wall begins, just over the band
WALL_TOP = 11.2  # the eaves
RIDGE = 16.4
RIDGE_BACK = 4.5  # how far behind the front the ridge runs
DOOR_HALF = 0.95
DOOR_HEIGHT = 3.0  # Nuppi is 1.8 to her ears: she goes through with room to spare
WALL = P.mix(P.TEAL, P.MINT, 0.3)
WALL_SHADE = P.mix(P.TEAL, P.MINT, 0.2)
ROOF = P.mix(P.CORAL, P.RUST, 0.25)
DOOR = P.CORAL
INSIDE = P.linear("FFE3A3")  # lamplight seen through the windows
INSIDE_DEEP = P.linear("F7C27A")
# Small things everywhere, seen from the title's distance or the garden camera's: fewer segments.
DETAIL = 0.35
# The title's trees stand far off: their crowns' outlines need fewer segments than a garden room's.
SEGMENTS = 120
TILE_SEGMENTS = 12


def roof_z(y):
    """Height of the front roof slope at depth y."""
    return WALL_TOP + (RIDGE - WALL_TOP) * min(1.0, max(0.0, (y + 0.6) / (RIDGE_BACK + 0.6)))


def walls(p: Part, upper: Part):
    """The front and side walls: the ground floor up to the band between the floors into ``p``,
    the upper floor's front into ``upper`` (a garden room's camera sees only the first)."""
    W = HALF_WIDTH
    # Front wall in two storeys (checked in cells about 0.5 high), corner stones, a stone base.
    for part, z0, z1, rows in ((p, 0.5, UPPER_START, 12), (upper, UPPER_START, WALL_TOP, 10)):
        part.grid(lambda u, v, z0=z0, z1=z1: ((2 * u - 1) * W, 0.0, z0 + v * (z1 - z0)), 32, rows, None, "Plain", (0, -1, 0), cell=lambda i, j: WALL if (i + j) % 2 else WALL_SHADE)
    # The sides run back from the front; they belong with the ground floor, whose box reaches
    # back anyway, so the upper floor's node stays a thin sheet above the garden camera's view.
    for s in (1, -1):
        p.grid(lambda u, v, s=s: (s * W, u * DEPTH, v * WALL_TOP), 12, 10, WALL_SHADE, "Plain", (s, 0, 0))
    for s in (1, -1):
        for k in range(11):
            z = 0.6 + k * 0.98
            part = p if z + 0.8 <= UPPER_START else upper
            part.box((s * (W - 0.3 + (k % 2) * 0.12), -0.06, z + 0.4), (0.7 + (k % 2) * 0.24, 0.18, 0.8), 0.05, P.CREAM, step=1)
    p.box((0, -0.08, GROUND_TOP + 0.2), (2 * W + 0.3, 0.3, 0.4), 0.1, P.CREAM, step=1)
    upper.box((0, -0.12, WALL_TOP - 0.1), (2 * W + 0.6, 0.36, 0.36), 0.1, P.CREAM, step=1)
    for k in range(17):
        x = -W + 0.5 + k * 0.94
        if abs(x) < DOOR_HALF + 0.6:
            continue
        p.box((x, -0.1, 0.27), (0.88, 0.22, 0.5), 0.05, P.mix(P.WOOD, P.CREAM, 0.3 + (k % 3) * 0.2), step=1)


def window(p: Part, x, z, w, h, arched=False, box_colour=None):
    """A lit window: warm glow, curtains, white frame and bars, a sill and a flower box."""
    top = h + (w / 2 if arched else 0)

    def shape(u, v):
        xx = (2 * u - 1) * w / 2
        return (x + xx, -0.05, z + v * (h + (sqrt(max(0.0, (w / 2) ** 2 - xx * xx)) if arched else 0)))

    p.grid(shape, 10, 4, lambda v: P.mix(INSIDE, INSIDE_DEEP, smoothstep(z, z + top, v.z)), "Glow", (0, -1, 0))
    for s in (1, -1):
        p.grid(lambda u, v, s=s: (x + s * (w / 2 - 0.02 - u * w * 0.28 * (1 - 0.35 * v)), -0.08, z + 0.05 + v * (h * 0.95)), 4, 3, P.mix(P.PINK, P.CORAL, 0.3), "Plain", (0, -1, 0))
    frame = [(x + w / 2, -0.12, z), (x + w / 2, -0.12, z + h)]
    if arched:
        frame += [(x + w / 2 * cos(i * pi / 8), -0.12, z + h + w / 2 * sin(i * pi / 8)) for i in range(1, 8)]
    else:
        frame += [(x + w / 4, -0.12, z + h), (x - w / 4, -0.12, z + h)]
    frame += [(x - w / 2, -0.12, z + h), (x - w / 2, -0.12, z)]
    p.tube(frame, 0.1, P.WHITE, n=6, rows=24)
    p.box((x, -0.12, z + h / 2), (0.08, 0.08, h), 0.03, P.WHITE, step=1)
    p.box((x, -0.12, z + h * 0.55), (w, 0.08, 0.08), 0.03, P.WHITE, step=1)
    p.box((x, -0.22, z - 0.06), (w + 0.5, 0.4, 0.14), 0.05, P.CREAM, step=1)
    # Shutters.
    for s in (1, -1):
        p.box((x + s * (w / 2 + 0.45), -0.08, z + h / 2), (0.62, 0.1, h + 0.1), 0.06, P.mix(P.SUN, P.WOOD, 0.3), step=1)
        for k in range(3):
            # Slats too thin for a rounded edge to show: square boxes of twelve triangles.
            p.box((x + s * (w / 2 + 0.45), -0.14, z + 0.35 + k * h / 3.6), (0.5, 0.03, 0.05), 0.0, P.mix(P.SUN, P.OAK, 0.4), step=1)
        p.puff(heart, (x + s * (w / 2 + 0.45), -0.14, z + h - 0.3), 0.12, 0.02, P.CORAL, n=16)
    # Flower box below.
    c = box_colour or P.WOOD
    p.box((x, -0.38, z - 0.35), (w + 0.2, 0.5, 0.42), 0.08, c, step=1)
    for k in range(6):
        fx = x - w / 2 + 0.15 + k * (w - 0.3) / 5
        p.ball((fx, -0.4, z - 0.05), (0.22, 0.18, 0.16), G.HEDGE if k % 2 else P.LEAF, n=6)
        with p.at(fx + 0.05, -0.58, z + 0.06, rx=-20):
            p.puff(flower, (0, 0, 0), 0.12, 0.025, G.FLOWER_COLOURS[k % 6], n=10, rows=4)
            p.ball((0, -0.03, 0), 0.04, P.SUN, n=6, material="Plain")


def porch(p: Part):
    """The doorway: an arched opening, the step, lanterns and a little canopy."""
    top = DOOR_HEIGHT
    # The dark doorway behind the door (seen when it swings open): warm hall light.
    p.grid(lambda u, v: ((2 * u - 1) * DOOR_HALF, 0.05, v * (top - 0.1 + sqrt(max(0.0, DOOR_HALF**2 - ((2 * u - 1) * DOOR_HALF) ** 2)) * 0.5)), 10, 3, P.mix(INSIDE_DEEP, P.WOOD, 0.4), "Glow", (0, -1, 0))
    arch = [(DOOR_HALF + 0.15, -0.1, 0.0), (DOOR_HALF + 0.15, -0.1, top - 0.3)] + [((DOOR_HALF + 0.15) * cos(i * pi / 10), -0.1, top - 0.3 + (DOOR_HALF + 0.15) * 0.75 * sin(i * pi / 10)) for i in range(1, 10)] + [(-DOOR_HALF - 0.15, -0.1, top - 0.3), (-DOOR_HALF - 0.15, -0.1, 0.0)]
    p.tube(arch, 0.16, P.CREAM, n=8, rows=50)
    # Steps.
    p.box((0, -0.45, 0.09), (2 * DOOR_HALF + 1.4, 0.9, 0.18), 0.06, P.mix(P.CREAM, P.WOOD, 0.35), step=1)
    # Canopy: a little roof on two brackets.
    with p.at(0, -0.75, top + 0.75):
        for s in (1, -1):
            with p.at(s * 0.85, 0, 0, ry=s * 28):
                p.box((0, 0, 0), (1.95, 1.3, 0.14), 0.06, ROOF, step=0.5)
            p.tube([(s * 1.35, 0.75, -0.7), (s * 1.3, 0.3, -0.45), (s * 1.2, -0.1, -0.15)], 0.05, P.CREAM, n=6)
        p.ball((0, -0.05, 0.5), 0.13, P.SUN)
    # Lanterns either side: glowing glass in a dark frame.
    for s in (1, -1):
        with p.at(s * (DOOR_HALF + 0.75), -0.2, 2.2):
            p.box((0, 0.1, 0.35), (0.08, 0.25, 0.08), 0.02, P.INK, step=1)
            p.lathe([(0, -0.3), (0.15, -0.28), (0.17, 0.0), (0.14, 0.2), (0, 0.22)], P.linear("FFE9A0"), n=10, material="Glow")
            p.lathe([(0, 0.2), (0.22, 0.18), (0.05, 0.4), (0, 0.42)], P.INK, n=10)
    # The house number on a heart.
    p.puff(heart, (1.9, -0.08, 3.4), 0.28, 0.04, P.SUN, n=20)
    p.puff(circle, (1.9, -0.12, 3.36), 0.07, 0.02, P.CORAL, n=10)
    # Doormat.
    p.box((0, -1.25, 0.015), (1.8, 0.8, 0.03), 0.01, P.mix(P.SUN, P.OAK, 0.5), material="Plain", step=1)
    # Climbing rose up the door's screen-right side.
    pts = [(-DOOR_HALF - 0.55, -0.1, 0.1), (-DOOR_HALF - 0.7, -0.12, 1.2), (-DOOR_HALF - 0.45, -0.12, 2.4), (-DOOR_HALF - 0.4, -0.13, 3.4), (-0.3, -0.15, 3.85)]
    p.tube(pts, 0.035, P.MOSS, n=5, rows=24, material="Plain")
    for k in range(14):
        x, y, z = mesh.spline(pts, k / 13)
        with p.at(x + 0.12 * sin(k * 2.1), y - 0.05, z + 0.05, ry=k * 47):
            p.flat(leaf, (0, 0, 0), (0.08, 0.14), P.LEAF if k % 2 else P.MOSS, n=8)
        if k % 3 == 1:
            p.puff(flower, (x - 0.1, y - 0.09, z + 0.1), 0.13, 0.03, P.PINK, n=14, rows=4)


def roof(p: Part):
    W = HALF_WIDTH + 0.7
    # The front slope, its scales in rows, and the ridge.
    p.grid(lambda u, v: ((2 * u - 1) * W, -0.6 + v * (RIDGE_BACK + 0.6), WALL_TOP + 0.05 + v * (RIDGE - WALL_TOP)), 12, 6, P.mix(ROOF, P.RUST, 0.3), "Plain", (0, -1, 1))
    rows = 11
    for j in range(rows):
        t = (j + 0.4) / rows
        y = -0.6 + t * (RIDGE_BACK + 0.6) - 0.05
        z = WALL_TOP + 0.12 + t * (RIDGE - WALL_TOP)
        cols = 19
        for i in range(cols + (j % 2)):
            x = -W + 0.35 + i * (2 * W - 0.7) / cols - (j % 2) * 0.45
            if abs(x) > W - 0.2:
                continue
            with p.at(x, y - 0.03, z, rx=-45):
                p.flat(circle, (0, 0, -0.2), (0.52, 0.45), P.mix(ROOF, P.CORAL, ((i * 3 + j) % 4) * 0.12), n=TILE_SEGMENTS, facing=None)
    p.tube([(-W - 0.2, RIDGE_BACK, RIDGE + 0.1), (W + 0.2, RIDGE_BACK, RIDGE + 0.1)], 0.22, P.CREAM, n=10)
    # The back slope (seen only from high up) and the side gables.
    p.grid(lambda u, v: ((2 * u - 1) * W, RIDGE_BACK + v * (DEPTH - RIDGE_BACK + 0.6), RIDGE - v * (RIDGE - WALL_TOP)), 6, 3, ROOF, "Plain", (0, 1, 1))
    for s in (1, -1):
        p.grid(lambda u, v, s=s: (s * HALF_WIDTH, u * DEPTH, WALL_TOP + v * (roof_z(u * DEPTH) - WALL_TOP if u * DEPTH <= RIDGE_BACK else (RIDGE - (u * DEPTH - RIDGE_BACK) / (DEPTH - RIDGE_BACK) * (RIDGE - WALL_TOP)) - WALL_TOP)), 10, 3, WALL_SHADE, "Plain", (s, 0, 0))
        p.box((s * (W - 0.05), (RIDGE_BACK - 0.6) / 2, (WALL_TOP + RIDGE) / 2 + 0.1), (0.25, sqrt((RIDGE_BACK + 0.6) ** 2 + 0.01), 0.25), 0.08, P.CREAM, warp=lambda v: v + mesh.Vector((0, 0, v.y * (RIDGE - WALL_TOP) / (RIDGE_BACK + 0.6))))
    p.box((0, -0.7, WALL_TOP + 0.05), (2 * W + 0.2, 0.3, 0.22), 0.08, P.CREAM, step=1)
    # A dormer with a round window in the middle of the slope.
    with p.at(0, 1.2, WALL_TOP + 1.55):
        p.box((0, 0.4, 0.7), (2.4, 1.6, 1.9), 0.1, WALL, step=0.5)
        p.flat(circle, (0, -0.42, 0.75), 0.62, INSIDE, n=20, material="Glow")
        p.ring(0.62, 0.1, P.WHITE, n=22)
        with p.at(0, -0.44, 0.75, rx=90):
            p.ring(0.62, 0.1, P.WHITE, n=22)
        p.box((0, -0.46, 0.75), (1.2, 0.06, 0.06), 0.02, P.WHITE, step=1)
        p.box((0, -0.46, 0.75), (0.06, 0.06, 1.2), 0.02, P.WHITE, step=1)
        for s in (1, -1):
            with p.at(s * 0.72, 0.3, 1.95, ry=s * 38):
                p.box((0, 0, 0), (1.75, 2.0, 0.14), 0.06, ROOF, step=0.5)
        p.ball((0, -0.5, 2.55), 0.12, P.SUN)
    # Chimney with a wisp of smoke.
    with p.at(-4.6, 3.0, roof_z(3.0) - 0.4):
        p.box((0, 0, 1.1), (1.0, 1.0, 2.4), 0.08, P.mix(P.CORAL, P.WOOD, 0.45), step=0.5)
        p.box((0, 0, 2.35), (1.25, 1.25, 0.3), 0.08, P.CREAM, step=1)
        for k, (dx, dz, r) in enumerate(((0.1, 3.0, 0.35), (0.45, 3.55, 0.45), (0.2, 4.2, 0.55))):
            p.ball((dx, 0, dz), (r, r * 0.6, r * 0.85), P.mix(P.WHITE, P.SKY, 0.25), n=10, material="Plain")


def grounds(p: Part):
    """What the title sees round the house: lawn, the path to the door, the fence and gate,
    flower beds, trees and bushes, and the hills behind. The fence and the flowers are a few
    pixels high at the title's distance, so they are the kit's far kind."""
    G.lawn(p, -48, 48, front=-56, back=10, cell_size=2.4, rise=False)
    G.lawn(p, -48, 48, front=10, back=30, cell_size=2.4)
    # Path from the gate to the door.
    for k in range(12):
        y = -1.7 - k * 0.85
        G.stepping_stones(p, [(0.35 * sin(k * 0.9), y)], size=0.55)
    G.picket_fence(p, -16, 16, -11.5, height=1.0, gap=(-1.2, 1.2), far=True)
    for s in (1, -1):
        G.flower_bed(p, s * 2.2, s * 7.0, -1.8, 9, seed=3 if s > 0 else 4, far=True)
        G.bush(p, s * 9.4, -0.6, 0.0, size=1.5, berries=P.PINK if s > 0 else None)
        G.tree(p, s * 12.5, 1.5, 0.0, height=9.0, crown=3.2, segments=SEGMENTS)
        G.tree(p, s * 19.0, 4.0, 0.0, height=7.5, crown=2.6, colour=P.mix(P.MOSS, P.LEAF, 0.4), segments=SEGMENTS)
        G.bush(p, s * 15.5, -8.5, 0.0, size=1.2)
        G.hedge(p, s * 16.5, s * 40.0, 6.0, height=1.8, segments=24)
        G.flower_bed(p, s * 3.0, s * 9.0, -12.3, 10, seed=5 if s > 0 else 6, soil=False, far=True)
        for k in range(3):
            G.tree(p, s * (26 + k * 7), 14 + k * 3, G.ground_height(14 + k * 3), height=7 + k, crown=2.6 + k * 0.3, colour=P.mix(P.MOSS, G.HEDGE, k * 0.3), segments=SEGMENTS)
    # Gate posts.
    for s in (1, -1):
        p.box((s * 1.3, -11.5, 0.6), (0.24, 0.24, 1.2), 0.06, P.WHITE, step=1)
        p.ball((s * 1.3, -11.5, 1.3), 0.15, P.SUN)
    # The near half of the lawn, towards the title's camera: the path winds on between flower
    # clumps, bushes and a pair of trees at the corners, so the foreground is never bare.
    G.stepping_stones(p, [(1.2 * sin(k * 0.45) + 0.4, -12.6 - k * 1.5) for k in range(26)], size=0.75)
    for k in range(26):
        s = 1 if k % 2 else -1
        x = s * (4.5 + (k * 7 % 11) * 1.6)
        y = -16 - (k * 5 % 13) * 2.6
        G.flower_bed(p, x - 1.4, x + 1.4, y, 5, seed=k, soil=False, far=True)
    for s in (1, -1):
        G.bush(p, s * 22, -18, 0.0, size=2.2, berries=P.PINK if s > 0 else P.WHITE)
        G.bush(p, s * 13, -26, 0.0, size=1.6)
        G.tree(p, s * 28, -8, 0.0, height=10, crown=3.6, colour=P.mix(P.MOSS, P.LEAF, 0.2), segments=SEGMENTS)
        G.bush(p, s * 8, -36, 0.0, size=1.3, berries=P.CORAL)
    G.far_hills(p, -80, 80, y=42, seed=1.3)


def front_door():
    """The door: coral planks under a round top, a heart window, a knob and a knocker."""
    p = GamePart("FrontDoor")
    top = DOOR_HEIGHT - 0.3
    w = 2 * DOOR_HALF - 0.1

    def shape(u, v):
        x = (2 * u - 1) * w / 2
        return (x, -0.02, 0.05 + v * (top + sqrt(max(0.0, (w / 2) ** 2 - x * x)) * 0.75 - 0.05))

    p.grid(shape, 12, 6, None, "Plain", (0, -1, 0), cell=lambda i, j: DOOR if i // 3 % 2 else P.mix(DOOR, P.PINK, 0.25))
    p.grid(lambda u, v: shape(u, v)[:1] + (0.06,) + shape(u, v)[2:], 6, 3, P.mix(DOOR, P.RUST, 0.3), "Plain", (0, 1, 0))
    for k in range(1, 4):
        x = -w / 2 + k * w / 4
        p.box((x, -0.04, (top + 0.3) / 2), (0.04, 0.03, top + 0.1), 0.01, P.mix(DOOR, P.RUST, 0.35), material="Plain", step=1)
    p.puff(heart, (0, -0.06, 2.15), 0.3, 0.03, P.WHITE, n=20)
    p.puff(heart, (0, -0.08, 2.15), 0.22, 0.02, INSIDE, n=20, material="Glow")
    p.ball((-0.62, -0.12, 1.3), 0.11, P.SUN)
    p.ring(0.14, 0.035, P.SUN, n=14)
    with p.at(0, -0.09, 1.65, rx=90):
        p.ring(0.14, 0.035, P.SUN, n=14)
    p.box((0, -0.06, 0.35), (w - 0.1, 0.05, 0.12), 0.03, P.SUN, step=1)
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        for z in (0.6, 2.2):
            if x > 0:
                p.box((x - 0.15, -0.06, z), (0.4, 0.03, 0.12), 0.03, P.INK, step=1)
    # The hinge is on the door's screen-left edge (the game's +x, Blender +x).
    return p.build(origin=(DOOR_HALF - 0.05, 0, 0))


def build():
    mesh.DETAIL = DETAIL
    house = GamePart("House")
    upper = GamePart("HouseUpper")
    walls(house, upper)
    for x in (-5.2, 5.2):
        window(house, x, 1.5, 2.3, 2.2)
    for x in (-5.2, 0.0, 5.2):
        window(upper, x, 7.3, 2.0, 2.0, arched=True, box_colour=P.mix(P.SUN, P.WOOD, 0.4) if x else None)
    porch(house)
    top = GamePart("Roof")
    roof(top)
    built = [house.build(), upper.build(), top.build(), front_door()]
    ground = GamePart("Grounds")
    grounds(ground)
    built.append(ground.build())
    light.occlusion(built, distance=0.8)
    light.sun_shadow(built)
