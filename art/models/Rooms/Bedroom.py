"""Nuppi's bedroom under the roof: the pattern every room follows.

Layout (docs/scale.md, `kit/house.py`): the floor is at height 0, the room runs from
x = -ROOM_HALF_WIDTH to +ROOM_HALF_WIDTH, the back wall stands at BACK (Blender +y, the game's
-z) and the open front at FRONT; Nuppi walks along the midground line y = 0. The landing is the
neighbour on screen left; on screen right the house ends, and its end wall and roof run on so
that no screen shape from 4:3 to 21:9 sees a void. The window is an opening onto the sky.

Everything that never moves is merged into `Room` (one draw per material). Things the game
touches or moves are nodes of their own with their origin where they stand: `Bed` with its
`Duvet`, `Lamp` (and its night light `LampGlow`), `Wardrobe` with its doors `WardrobeDoor.L`/`.R`
(origin on the hinge), `Window`, `WindowPane`, `Mobile`, `Curtains`, `Picture.1` to `.3`, and the
toys. Clips: the duvet's `DuvetRest`, `DuvetTucked`, `Sit`, `Unfold`, `Fold` and `Sleep`, the wardrobe's
`WardrobeShut`, `WardrobeOpen` and `WardrobeClose`, and the tap answers `MobileSpin`,
`CurtainsSway`, `PictureWobble.1` to `.3`, `TeddySquash`, `BallBounce`, `TrainRock`, `LampNod`,
`RingsWobble`. The
toys are left out while the room's light is baked, so their shadows are not painted on the
floor: the game gives whatever moves a blob shadow."""

from math import atan2, cos, degrees, pi, sin, tau

from mathutils import Vector

import bpy

from kit import house, mesh
from kit import palette as P
from kit.house import BACK, PEAK, ROOM_HALF_WIDTH, node_clip, wobble
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep, spline, star

# A room full of small things seen from far away: fewer segments each keeps the whole frame,
# Nuppi included, within 60,000 triangles without a facet showing at that distance.
ROOM_DETAIL = 0.4
LOOK = house.Look()


def wallpaper(p: Part):
    """Little flowers and leaf pairs on the wall above the panelling, clear of the window."""

    def motif(p, i, j):
        if (i + j) % 2:
            p.flat(flower, (0, 0, 0), 0.07, P.linear("FFC9AE"), n=20)
            p.flat(circle, (0, -0.002, 0), 0.022, P.WHITE, n=8)
        else:
            for s in (1, -1):
                with p.at(s * 0.03, 0, 0, ry=s * 38):
                    p.flat(leaf, (0, 0, 0), 0.05, P.linear("CFDDA8"), n=10)

    def clear(x, z):
        return (abs(x - WINDOW_X) < 1.45 and z < 3.9) or (abs(x - WARDROBE.x) < 0.85 and z < 2.55)

    house.wallpaper(p, motif, clear)


WINDOW_X = -0.4


WINDOW_RADIUS = 0.8
WINDOW_STRAIGHT = 1.0  # the upright sides of the window, below its round top
WINDOW_BASE = 1.55
PANE_DEPTH = 0.035  # the sky's opening stands this far in front of the back wall


def window(p: Part):
    """An arched window: frame, glazing bars and sill. The sky shows through `WindowPane`."""
    R = WINDOW_RADIUS
    with p.at(WINDOW_X, BACK, WINDOW_BASE):
        frame = [(R, -0.04, 0), (R, -0.04, 0.5), (R, -0.04, 1.0)] + [(R * cos(i * pi / 10), -0.04, 1.0 + R * sin(i * pi / 10)) for i in range(11)] + [(-R, -0.04, 1.0), (-R, -0.04, 0.5), (-R, -0.04, 0)]
        p.tube(frame, 0.07, P.WHITE, n=10, rows=60)
        p.box((0, -0.045, 0.9), (0.06, 0.05, 1.8), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.045, 0.95), (1.6, 0.055, 0.06), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.1, -0.03), (1.85, 0.22, 0.1), 0.04, P.WHITE, step=0.3)


def curtains():
    p = Part("Curtains")
    with p.at(WINDOW_X, BACK, 1.55):
        p.tube([(-1.3, -0.2, 1.98), (1.3, -0.2, 1.98)], 0.028, P.OAK, n=10)
        for s in (1, -1):
            p.ball((s * 1.34, -0.2, 1.98), 0.07, P.SUN)

            def drape(u, v, s=s):
                w = 0.22 + 0.45 * smoothstep(0.3, 1, v) ** 0.7 + 0.16 * smoothstep(0.3, 0, v)
                x = 0.5 + 0.5 * cos(u * tau)
                return (s * (1.22 - 0.04 * sin(v * pi) - w * x), -0.3 + 0.035 * sin(x * pi * 7) + 0.04 * sin(u * tau), -0.2 + 2.2 * v + 0.015 * sin(x * pi * 7))

            p.grid(drape, 32, 9, P.linear("B49BE0"))
            with p.at(s * 1.08, -0.3, 0.5, s=(1, 0.9, 1)):
                p.ring(0.13, 0.035, P.SUN, n=18)
    return p.build(origin=(WINDOW_X, BACK - 0.2, 1.55 + 1.98))


def bunting(p: Part):
    colours = [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC]
    for x0, x1, z0, z1 in ((-5.6, -1.9, 4.0, 4.3), (1.1, 5.6, 4.3, 4.0)):
        def f(t, x0=x0, x1=x1, z0=z0, z1=z1):
            return Vector((x0 + (x1 - x0) * t, BACK - 0.09, z0 + (z1 - z0) * t - 0.3 * sin(t * pi)))

        p.tube([f(i / 8) for i in range(9)], 0.01, P.OAK, n=6, material="Plain")
        flags = 9
        for i in range(flags):
            t = (i + 0.5) / flags
            d = f(t + 0.01) - f(t)
            with p.at(*f(t), ry=-degrees(atan2(d.z, d.x))):
                p.box((0, 0, -0.14), (0.27, 0.03, 0.29), 0.014, colours[i % len(colours)], warp=lambda v: Vector((v.x * (0.56 + v.z * 3.2), v.y, v.z)))


PICTURES = ((-4.7, 2.45, 0.7, 0.82, 3, P.OAK, P.SKY, "flower"), (-3.65, 2.6, 0.62, 0.62, -4, P.TEAL, P.linear("54629E"), "stars"), (3.05, 3.25, 0.56, 0.46, 2, P.CORAL, P.MINT, "heart"))


def pictures():
    """The three pictures, each a node hanging from its nail (the middle of its top edge)."""
    made = []
    for n, (x, z, w, h, r, frame, bg, kind) in enumerate(PICTURES, 1):
        p = Part(f"Picture.{n}")
        with p.at(x, BACK - 0.035, z, ry=r):
            house.picture(p, w, h, frame, bg)
            if kind == "flower":
                p.flat(circle, (0, -0.025, -0.15), (0.015, 0.19), P.MOSS)
                p.puff(flower, (0, -0.03, 0.1), 0.2, 0.01, P.WHITE, n=40, material="Plain")
                p.flat(circle, (0, -0.045, 0.1), 0.075, P.SUN)
                for s in (1, -1):
                    with p.at(s * 0.09, -0.025, -0.2, ry=s * 52):
                        p.flat(leaf, (0, 0, 0), 0.1, P.LEAF)
            elif kind == "stars":
                for q, k in (((-0.04, -0.025, -0.03), 0.15), ((0.15, -0.025, 0.15), 0.05), ((0.15, -0.025, -0.15), 0.04), ((-0.16, -0.025, 0.16), 0.035)):
                    p.flat(star, q, k, P.SUN, n=30, material="Glow")
            else:
                p.puff(heart, (0, -0.03, 0), 0.14, 0.012, P.CORAL, material="Plain")
        made.append(p.build(origin=(x, BACK - 0.035, z + h / 2)))
    return made


def shelf(p: Part):
    with p.at(2.1, BACK - 0.16, 2.3):
        p.box((0, 0, 0), (0.95, 0.32, 0.06), 0.025, P.WOOD)
        for s in (1, -1):
            p.box((s * 0.36, 0.08, -0.12), (0.05, 0.1, 0.22), 0.02, P.WOOD)
        for i, (h, c) in enumerate(((0.38, P.TEAL), (0.32, P.SUN), (0.35, P.LILAC), (0.3, P.CORAL))):
            p.box((-0.37 + i * 0.1, 0, 0.03 + h / 2), (0.09, 0.22, h), 0.015, c, step=1)
            p.box((-0.37 + i * 0.1, -0.11, h - 0.05), (0.07, 0.01, 0.03), 0.004, P.WHITE, material="Plain")
        with p.at(0.24, 0, 0.03):
            p.lathe([(0, 0), (0.075, 0.006), (0.11, 0.12), (0.105, 0.19), (0, 0.18)], P.PINK, n=16)
            for a in (-50, -22, 5, 30, 56):
                with p.at(0, a % 7 * 0.01 - 0.03, 0.15, ry=a):
                    p.puff(leaf, (0, 0, 0.18), (0.11, 0.16), 0.015, P.LEAF if a % 2 else P.MOSS, n=12)


def floor_plant(p: Part):
    with p.at(3.55, BACK - 0.45, 0):
        p.lathe([(0, 0), (0.22, 0.01), (0.26, 0.2), (0.3, 0.48), (0.27, 0.5), (0, 0.46)], P.CORAL, n=24)
        for i in range(9):
            a = i * 40
            with p.at(0, 0, 0.45, rz=a, rx=-18 - (i % 3) * 14):
                p.puff(leaf, (0, 0, 0.45 + (i % 3) * 0.1), (0.16, 0.45 + (i % 3) * 0.1), 0.02, P.MOSS if i % 2 else P.LEAF, n=14)


RUG_BOBBLES = 36  # the pompom trim round the rug


def rug(p: Part):
    with p.at(0.3, -0.1, 0, s=(2.3, 1.15, 1)):
        cols = [P.CREAM, P.CREAM, P.CREAM, P.CREAM, P.mix(P.SUN, P.WHITE, 0.3), P.CREAM, P.PINK, P.mix(P.CORAL, P.PINK, 0.35)]
        p.grid(lambda u, v: (v * cos(u * tau), v * sin(u * tau), 0.028 * smoothstep(1, 0.96, v) + 0.004), 40, 8, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[j])
    for i in range(RUG_BOBBLES):
        p.ball((0.3 + 2.32 * cos(i * tau / RUG_BOBBLES), -0.1 + 1.17 * sin(i * tau / RUG_BOBBLES), 0.028), (0.05, 0.05, 0.032), P.CREAM, n=8, material="Plain")


# Furniture and toys: nodes of their own ---------------------------------------------------


BED = Vector((-4.3, 1.55, 0))
# The duvet turns and gathers about its foot end, on the mattress at the bed's foot.
DUVET_FOOT = BED + Vector((1.2, 0, 0.62))


def bed():
    """The bed, and its duvet as a node of its own that the game folds back and spreads."""
    p = Part("Bed")
    with p.at(*BED):
        p.box((0, 0, 0.4), (2.5, 1.35, 0.22), 0.05, P.WOOD)
        p.box((0, 0, 0.62), (2.4, 1.3, 0.28), 0.11, P.WHITE, step=0.2)
        for x, h in ((-1.26, 1.5), (1.26, 1.08)):
            for y in (-0.68, 0.68):
                with p.at(x, y):
                    p.lathe([(0, 0), (0.06, 0.01), (0.075, 0.3), (0.07, h - 0.12), (0.045, h)], P.WOOD, n=14)
                    p.ball((0, 0, h + 0.07), 0.1, P.CORAL)
            p.box((x, 0, h / 2 + 0.12), (0.09, 1.34, h - 0.45), 0.04, P.WOOD, warp=lambda v: v + Vector((0, 0, 0.25 * cos(v.y * 2.3) * smoothstep(-0.25, 0.25, v.z))))
        with p.at(-0.85, -0.02, 0.93, ry=28):
            p.ball((0, 0, 0), (0.33, 0.52, 0.16), P.WHITE, squareness=0.65)
        prof = [(-0.73, 0.33), (-0.735, 0.58), (-0.64, 0.82), (-0.33, 0.9), (0.13, 0.91), (0.52, 0.86), (0.7, 0.65)]
        colours = [P.BLUE, P.WHITE, P.SUN, P.PINK, P.mix(P.BLUE, P.WHITE, 0.4)]

        def quilt(u, v):
            y, z = spline(prof, v)
            bump = 0.035 * (abs(sin(u * 6 * pi)) * abs(sin(v * 6 * pi))) ** 0.5
            return (-0.4 + u * 1.6, y - bump * smoothstep(0.45, 0.2, v), z + bump * smoothstep(0.15, 0.4, v) - 0.05 * abs(sin(u * 6 * pi)) * smoothstep(0.15, 0, v))

        duvet = Part("Duvet")
        duvet.frame = p.frame
        duvet.grid(quilt, 24, 24, None, facing=(0, -1, 1), cell=lambda i, j: colours[(i // 4 + j // 4 * 2) % 5])
        duvet.tube([(-0.44, y, z) for y, z in prof], lambda v: 0.09 * min(1, v * 14) ** 0.5, P.WHITE, n=10, up=(1, 0, 0))
    bed_ob = p.build(origin=BED)
    duvet_ob = duvet.build(origin=DUVET_FOOT)
    duvet_ob.parent = bed_ob
    duvet_ob.location = DUVET_FOOT - BED
    return bed_ob, duvet_ob


def nightstand():
    p = Part("Lamp")
    with p.at(-2.45, BACK - 0.45, 0):
        p.box((0, 0, 0.47), (0.64, 0.58, 0.56), 0.06, P.SUN)
        p.box((0, 0, 0.78), (0.74, 0.66, 0.07), 0.035, P.WHITE)
        for z in (0.35, 0.6):
            p.box((0, -0.29, z), (0.5, 0.05, 0.18), 0.025, P.mix(P.SUN, P.WHITE, 0.35))
            p.ball((0, -0.34, z), 0.035, P.CORAL)
        for x in (-0.23, 0.23):
            for y in (-0.2, 0.2):
                p.ball((x, y, 0.11), (0.05, 0.05, 0.12), P.OAK, n=8)
        with p.at(z=0.82):
            p.lathe([(0, 0), (0.1, 0.01), (0.1, 0.12), (0.06, 0.32)], P.linear("FFF3C2"), n=16, material="Glow")
            p.lathe([(0, 0.27), (0.22, 0.26), (0.27, 0.31), (0.19, 0.47), (0, 0.53)], P.linear("F25548"))
            for a, r, z in ((-40, 0.243, 0.375), (8, 0.2, 0.44), (48, 0.25, 0.36), (-75, 0.17, 0.47)):
                with p.at(rz=a), p.at(0, -r, z, rx=-38):
                    p.ball((0, 0, 0), (0.045, 0.015, 0.04), P.WHITE, n=10, material="Glow")
    lamp_ob = p.build(origin=(-2.45, BACK - 0.45, 0))
    # The night light: the mushroom shade lit from within, a shell just over the cap and its
    # spots that the game shows in the evening.
    glow = Part("LampGlow", material="Glow")
    with glow.at(-2.45, BACK - 0.45, 0.82):
        glow.lathe([(0, 0.262), (0.232, 0.252), (0.283, 0.305), (0.2, 0.482), (0, 0.545)], P.linear("FFC75A"), n=16, material="Glow")
        for a, r, z in ((-40, 0.255, 0.375), (8, 0.212, 0.44), (48, 0.262, 0.36), (-75, 0.182, 0.47)):
            with glow.at(rz=a), glow.at(0, -r, z, rx=-38):
                glow.ball((0, 0, 0), (0.05, 0.016, 0.045), P.linear("FFF6D6"), n=10, material="Glow")
    glow_ob = glow.build(origin=(-2.45, BACK - 0.45, 0))
    glow_ob.parent = lamp_ob
    glow_ob.location = (0, 0, 0)
    return lamp_ob, glow_ob



WARDROBE = Vector((4.75, BACK - 0.5, 0))


def wardrobe():
    """The wardrobe's body, and its two doors as nodes hinged at their outer edges."""
    c = P.linear("7FB4E2")
    body = Part("Wardrobe")

    def bulge(v):
        return Vector((v.x * (1 + 0.045 * v.z), v.y, v.z + 0.25 * cos(v.x * 1.9) * smoothstep(0, 1.1, v.z)))

    with body.at(*WARDROBE):
        body.box((0, 0, 1.33), (1.55, 0.85, 2.3), 0.08, c, warp=bulge)
        body.box((0, -0.03, 0.25), (1.6, 0.95, 0.14), 0.05, P.WHITE, step=0.2)
        body.box((0, -0.03, 2.5), (1.8, 1.0, 0.14), 0.06, P.WHITE, warp=lambda v: v + Vector((0, 0, 0.25 * cos(v.x * 1.85))))
        body.box((0, -0.45, 0.55), (1.26, 0.07, 0.32), 0.03, P.mix(c, P.WHITE, 0.3))
        for s in (1, -1):
            body.ball((s * 0.62, -0.31, 0.1), 0.11, P.OAK)
            body.ball((s * 0.32, -0.52, 0.55), 0.05, P.SUN)
        # Inside, seen when the doors swing open (and within the shut doors' thickness): a pale
        # back, a rail and two little dresses on hangers.
        body.box((0, -0.433, 1.5), (1.24, 0.01, 1.48), 0.004, P.mix(c, P.WHITE, 0.7), material="Plain")
        body.tube([(-0.58, -0.45, 2.1), (0.58, -0.45, 2.1)], 0.015, P.OAK, n=6)
        for x, col in ((-0.25, P.PINK), (0.2, P.SUN)):
            body.tube([(x - 0.16, -0.45, 1.98), (x, -0.45, 2.06), (x + 0.16, -0.45, 1.98)], 0.008, P.OAK, n=4, material="Plain")
            body.box((x, -0.452, 1.7), (0.34, 0.02, 0.5), 0.01, col, warp=lambda v: Vector((v.x * (1 - 0.5 * smoothstep(-0.1, 0.25, v.z)), v.y, v.z)), material="Plain")
    body_ob = body.build(origin=WARDROBE)
    for s, L in ((1, "L"), (-1, "R")):
        door = Part("WardrobeDoor." + L)
        hinge = WARDROBE + Vector((s * 0.68, -0.45, 0))
        with door.at(*WARDROBE):
            door.box((s * 0.34, -0.45, 1.5), (0.64, 0.07, 1.5), 0.035, P.mix(c, P.WHITE, 0.3))
            door.ball((s * 0.1, -0.52, 1.45), 0.055, P.SUN)
            door.puff(heart, (s * 0.36, -0.5, 2.05), 0.13, 0.03, P.WHITE)
            door.tube([(s * 0.38, -0.49, 0.95), (s * 0.37, -0.49, 1.15), (s * 0.38, -0.49, 1.33)], 0.011, P.MOSS, material="Plain")
            door.puff(flower, (s * 0.38, -0.5, 1.38), 0.1, 0.015, P.PINK, material="Plain")
            door.ball((s * 0.38, -0.51, 1.38), (0.03, 0.015, 0.03), P.SUN, material="Plain")
            for t in (1, -1):
                with door.at(s * 0.38 + t * 0.055, -0.49, 1.1, ry=t * 45):
                    door.flat(leaf, (0, 0, 0), 0.075, P.MOSS)
        door_ob = door.build(origin=hinge)
        door_ob.parent = body_ob
        door_ob.location = hinge - WARDROBE
    return body_ob


def mobile():
    p = Part("Mobile")
    top = PEAK
    with p.at(0.6, 0.4, 0):
        for x, z, k, c in ((-1.3, 4.6, 0.12, P.PINK), (-0.6, 4.5, 0.14, P.SUN), (0.3, 4.62, 0.11, P.BLUE), (1.05, 4.45, 0.15, P.SUN)):
            p.tube([(x, 0, top), (x, 0, z)], 0.006, P.OAK, n=4, material="Plain")
            with p.at(x, 0, z, ry=x * 14):
                p.puff(star, (0, 0, 0), k, 0.045, c, n=40)
    return p.build(casts_shadow=False, origin=(0.6, 0.4, top))


def toys():
    """Each toy is a node the game can move; none is part of the room's baked light."""
    made = []
    blocks = ((-2.95, -1.05, 0.16, 12, P.TEAL, star), (-2.57, -1.02, 0.16, -10, P.SUN, heart), (-2.76, -1.03, 0.48, 5, P.CORAL, flower))
    for i, (x, y, z, r, c, sign) in enumerate(blocks, 1):
        p = Part(f"Block.{i}")
        with p.at(x, y, z, rz=r):
            p.box((0, 0, 0), (0.32, 0.32, 0.32), 0.045, c)
            p.puff(sign, (0, -0.16, 0), 0.095, 0.012, P.WHITE, material="Plain")
        made.append(p.build(origin=(x, y, z - 0.16)))
    p = Part("Ball")
    n = 24
    with p.at(2.7, -0.85, 0.27, rx=55, ry=25):
        p.ball((0, 0, 0), 0.27, None, n=n, cell=lambda i, j: P.WHITE if j >= n * 2 // 3 - 1 else [P.CORAL, P.WHITE, P.TEAL, P.WHITE, P.SUN, P.WHITE][i * 6 // n])
    made.append(p.build(origin=(2.7, -0.85, 0.0)))
    p = Part("StackingRings")
    with p.at(2.95, 1.5, 0):
        for i, c in enumerate((P.LILAC, P.BLUE, P.LEAF, P.SUN)):
            with p.at(z=0.08 + i * 0.13):
                p.ring(0.2 - i * 0.04, 0.075, c)
        p.tube([(0, 0, 0.02), (0, 0, 0.55)], 0.03, P.WOOD, n=8)
        p.ball((0, 0, 0.6), 0.09, P.CORAL)
    made.append(p.build(origin=(2.95, 1.5, 0)))
    p = Part("Teddy")
    fur = P.linear("C98F62")
    with p.at(5.2, -0.55, 0, rz=-24):
        p.ball((0, 0, 0.1), (0.5, 0.45, 0.11), P.LILAC, squareness=0.75)
        with p.at(z=0.16):
            p.ball((0, 0, 0.24), (0.22, 0.2, 0.25), fur)
            p.ball((0, -0.12, 0.22), (0.14, 0.09, 0.15), P.CREAM, material="Plain")
            p.ball((0, -0.01, 0.61), (0.24, 0.2, 0.2), fur)
            p.ball((0, -0.18, 0.57), (0.095, 0.065, 0.07), P.CREAM, material="Plain")
            p.ball((0, -0.24, 0.59), (0.032, 0.02, 0.022), P.INK, material="Plain")
            for s in (1, -1):
                p.ball((s * 0.17, 0, 0.78), (0.08, 0.045, 0.08), fur)
                p.ball((s * 0.17, -0.03, 0.78), (0.045, 0.02, 0.045), P.PINK, material="Plain")
                p.ball((s * 0.1, -0.185, 0.655), 0.022, P.INK, material="Plain")
                p.ball((s * 0.16, -0.21, 0.1), (0.09, 0.15, 0.09), fur)
                p.ball((s * 0.16, -0.34, 0.105), (0.055, 0.025, 0.055), P.CREAM, material="Plain")
                with p.at(s * 0.24, -0.06, 0.3, ry=-s * 30):
                    p.ball((0, 0, 0), (0.07, 0.075, 0.14), fur)
                p.ball((s * 0.06, -0.17, 0.43), (0.06, 0.03, 0.045), P.TEAL)
    made.append(p.build(origin=(5.2, -0.55, 0)))
    p = Part("Train")
    with p.at(-5.2, -1.0, 0, rz=8):
        p.box((0, 0, 0.16), (0.75, 0.3, 0.1), 0.03, P.LEAF)
        p.box((-0.2, 0, 0.36), (0.28, 0.28, 0.34), 0.04, P.BLUE)
        p.box((-0.2, 0, 0.55), (0.38, 0.35, 0.06), 0.03, P.SUN)
        p.box((-0.2, -0.14, 0.41), (0.14, 0.015, 0.12), 0.006, P.WHITE, material="Plain")
        p.ball((0.14, 0, 0.31), (0.24, 0.12, 0.12), P.CORAL, squareness=0.7)
        with p.at(0.22, 0, 0.4):
            p.lathe([(0.04, 0), (0.045, 0.09), (0.07, 0.15), (0, 0.17)], P.SUN, n=12)
        for x in (-0.22, 0.0, 0.22):
            p.ball((x, -0.17, 0.1), (0.1, 0.03, 0.1), P.WHITE)
            p.ball((x, -0.2, 0.1), 0.03, P.CORAL)
    made.append(p.build(origin=(-5.2, -1.0, 0)))
    return made


def ease(t: float) -> float:
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


DUVET_POSES = {
    # (slide towards the foot, gathered length, lift, puff): the duvet's rest covers the bed;
    # tucked, it rises over Nuppi asleep under it (her hips lie at 1.08).
    "rest": (0.0, 1.0, 0.0, 1.0),
    "sit": (0.0, 0.78, 0.06, 1.2),
    "open": (0.0, 0.42, 0.08, 1.0),
    "tucked": (0.0, 1.02, 0.2, 1.6),
}


def duvet_clips(duvet):
    """The duvet's four moves, each from the pose the one before leaves it in."""

    def move(name, a, b, seconds):
        pa, pb = DUVET_POSES[a], DUVET_POSES[b]

        def pose(t):
            k = ease(t / seconds)
            slide, length, lift, puff = [x + (y - x) * k for x, y in zip(pa, pb)]
            bunch = (1 + 0.5 * (1 - length)) * puff  # a gathered duvet stands taller
            return {"location": (slide, 0, lift), "scale": (length, 1, bunch)}

        node_clip(duvet, name, seconds, pose)

    node_clip(duvet, "DuvetRest", 0.5, lambda t: {})
    move("DuvetTucked", "tucked", "tucked", 0.5)
    move("Sit", "tucked", "sit", 0.6)
    move("Unfold", "sit", "open", 0.7)
    move("Fold", "open", "rest", 0.9)
    move("Sleep", "open", "tucked", 0.8)


def wardrobe_clips(body):
    doors = [o for o in body.children if o.name.startswith("WardrobeDoor")]
    for door in doors:
        node_clip(door, "WardrobeShut", 0.5, lambda t: {})
    for name, a, b in (("WardrobeOpen", 0, 1), ("WardrobeClose", 1, 0)):
        for door in doors:
            s = 1 if door.name.endswith("L") else -1
            node_clip(door, name, 0.8, lambda t, a=a, b=b, s=s: {"rotation": (0, 0, s * 105 * (a + (b - a) * ease(t / 0.8)))})


def tap_clips(nodes):
    """The answers to a tap: each thing moves in its own way and comes back to rest."""
    node_clip(nodes["Mobile"], "MobileSpin", 3.0, lambda t: {"rotation": (0, 0, 360 * ease(t / 3.0) + wobble(t, 3.0, 8))})
    node_clip(nodes["Curtains"], "CurtainsSway", 2.0, lambda t: {"rotation": (wobble(t, 2.0, 4), 0, 0), "scale": (1 + 0.03 * sin(t * 9) * (1 - t / 2), 1, 1)})
    for n in (1, 2, 3):
        node_clip(nodes[f"Picture.{n}"], f"PictureWobble.{n}", 1.6, lambda t: {"rotation": (0, wobble(t, 1.6, 9), 0)})
    node_clip(nodes["Teddy"], "TeddySquash", 1.0, lambda t: {"scale": (1 + wobble(t, 1.0, 0.12, 2), 1 + wobble(t, 1.0, 0.12, 2), 1 - wobble(t, 1.0, 0.16, 2))})
    node_clip(nodes["Ball"], "BallBounce", 1.2, lambda t: {"location": (0, 0, 0.6 * abs(sin(t / 1.2 * 3 * pi)) * (1 - t / 1.2))})
    node_clip(nodes["Train"], "TrainRock", 1.4, lambda t: {"rotation": (wobble(t, 1.4, 7, 4), 0, 0), "location": (0.25 * sin(t / 1.4 * pi), 0, 0)})
    node_clip(nodes["Lamp"], "LampNod", 1.0, lambda t: {"scale": (1 - wobble(t, 1.0, 0.05, 2), 1 - wobble(t, 1.0, 0.05, 2), 1 + wobble(t, 1.0, 0.08, 2))})
    node_clip(nodes["StackingRings"], "RingsWobble", 1.2, lambda t: {"rotation": (wobble(t, 1.2, 10), wobble(t, 1.2, 6, 2), 0)})


def build():
    mesh.DETAIL = ROOM_DETAIL
    room_ob = house.room(LOOK, house.NEIGHBOUR, house.OUTSIDE, [wallpaper, shelf, floor_plant, bunting, rug])
    win_ob = house.window_node(window, (WINDOW_X, BACK, WINDOW_BASE))
    pane = house.arched_window_pane(WINDOW_RADIUS, WINDOW_STRAIGHT, (WINDOW_X, BACK - PANE_DEPTH, WINDOW_BASE))
    bed_ob, duvet = bed()
    wardrobe_ob = wardrobe()
    lamp, lamp_glow = nightstand()
    hung = pictures() + [curtains()]
    fixed = [room_ob, win_ob, bed_ob, duvet, lamp, wardrobe_ob, *wardrobe_ob.children, *hung]
    # The toys and the mobile are left out of the room's light: their shadows must not stay on
    # the floor when they move. The night light's glow takes no light at all.
    house.bake_light(room_ob, fixed, [*toys(), mobile()], [pane, lamp_glow])
    nodes = {o.name: o for o in bpy.context.scene.objects}
    duvet_clips(duvet)
    wardrobe_clips(wardrobe_ob)
    tap_clips(nodes)
