"""Nuppi's bedroom under the roof: the pattern every room follows.

Layout (docs/scale.md): the floor is at height 0, the room runs from x = -ROOM_HALF_WIDTH to
+ROOM_HALF_WIDTH, the back wall stands at BACK (Blender +y, the game's -z) and the open front at
FRONT; Nuppi walks along the midground line y = 0. A dolls'-house frame and the outside of the
house continue past the room's walls so that no screen shape from 4:3 to 21:9 sees a void.

Everything that never moves is merged into `Room` (one draw per material). Things the game
touches or moves are nodes of their own with their origin where they stand: `Bed`, `Lamp`,
`Wardrobe`, `WardrobeDoor.L`/`.R` (origin on the hinge), `Window`, `Mobile`, and the toys. The
toys are left out while the room's light is baked, so their shadows are not painted on the
floor: the game gives whatever moves a blob shadow."""

from math import atan2, cos, degrees, pi, sin, sqrt, tau

from mathutils import Vector

from kit import light, mesh
from kit import palette as P
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep, spline, star

ROOM_HALF_WIDTH = 6.2
BACK = 2.6
FRONT = -1.9
WALL_TOP = 3.3  # where the sloped ceiling starts
PEAK = 5.5  # the flat top of the ceiling
PANEL_TOP = 1.2
SLOPE_RUN = 2.6  # horizontal run of each sloped ceiling
FRONT_FACING = (0, -1, 0)
# A room is full of small things seen from far away: fewer segments each keeps the whole
# frame, Nuppi included, within 60,000 triangles without a facet showing at that distance.
ROOM_DETAIL = 0.4
# Roof scales are flat fans of this many segments (before ROOM_DETAIL), in rows and columns
# that cover the roof as far as a 21:9 screen sees.
TILE_SEGMENTS = 24
TILE_ROWS, TILE_COLUMNS = 9, 11
ROOF_SLOPE = 0.84  # the roof's fall per unit outwards (40 degrees, like the ceiling)
ROOF_END = 9.6  # the roof reaches this far out to each side
GABLE_TOP = 7.6  # above the top of a 21:9 view from the room camera


def roof_line(x):
    """Height of the underside of the roof's front edge over x (x >= 0)."""
    return PEAK - 0.2 - (x - (ROOM_HALF_WIDTH - 0.4)) * ROOF_SLOPE


def ceiling(x):
    """Height of the ceiling over x: flat at PEAK in the middle, sloping down to WALL_TOP."""
    edge = ROOM_HALF_WIDTH - abs(x)
    return min(PEAK, WALL_TOP + edge * (PEAK - WALL_TOP) / SLOPE_RUN)


def shell(p: Part):
    W, D = ROOM_HALF_WIDTH, BACK
    # Back wall above the panelling, the panelling (striped), and the floor boards.
    p.grid(lambda u, v: ((2 * u - 1) * W, D, PANEL_TOP + v * (ceiling((2 * u - 1) * W) - PANEL_TOP + 0.03)), 40, 10, P.WALL, "Plain", FRONT_FACING)
    stripes = 64
    p.grid(lambda u, v: ((2 * u - 1) * W, D - 0.01, v * PANEL_TOP), stripes * 2, 3, None, "Plain", FRONT_FACING, cell=lambda i, j: P.PANEL if i // 2 % 2 else P.mix(P.PANEL, P.WHITE, 0.16))
    boards, rows = 64, 10
    tone = [0, 0.3, 0.1, 0.42, 0.18]
    p.grid(
        lambda u, v: ((2 * u - 1) * W, FRONT + v * (D - FRONT), 0),
        boards,
        rows,
        None,
        "Plain",
        (0, 0, 1),
        cell=lambda i, j: P.mix(P.FLOOR_LIGHT, P.FLOOR_DARK, tone[((i * 8 // boards + j // 2 % 2) // 2 * 2 + j // 2 * 3) % 5]),
    )
    for j in range(1, 8):
        y = FRONT + j * (D - FRONT) / 8
        p.grid(lambda u, v, y=y: ((2 * u - 1) * W, y + v * 0.025, 0.003), 16, 1, P.FLOOR_GAP, "Plain", (0, 0, 1))
    for s in (1, -1):
        # Side walls, their panelling, and the sloped ceiling.
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), PANEL_TOP + v * (WALL_TOP - PANEL_TOP)), 12, 8, P.WALL, "Plain", (-s, 0, 0))
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), v * PANEL_TOP), 24, 2, None, "Plain", (-s, 0, 0), cell=lambda i, j: P.PANEL if i % 2 else P.mix(P.PANEL, P.WHITE, 0.16))
        p.grid(lambda u, v, s=s: (s * (W - v * SLOPE_RUN), FRONT + u * (D - FRONT), WALL_TOP + v * (PEAK - WALL_TOP)), 12, 8, P.CEILING, "Plain", (-s, 0, -1))
        p.box((s * W, (D + FRONT) / 2, PANEL_TOP), (0.1, D - FRONT, 0.1), 0.03, P.WHITE, step=0.5)
        p.box((s * W, (D + FRONT) / 2, 0.1), (0.1, D - FRONT, 0.2), 0.03, P.WHITE, step=0.5)
        p.box((s * W, (D + FRONT) / 2, WALL_TOP), (0.18, D - FRONT, 0.15), 0.04, P.WOOD, step=0.5)
    flat_half = W - SLOPE_RUN
    p.grid(lambda u, v: ((2 * u - 1) * flat_half, FRONT + v * (D - FRONT), PEAK), 20, 10, P.CEILING, "Plain", (0, 0, -1))
    p.box((0, D - 0.02, PANEL_TOP), (2 * W, 0.1, 0.09), 0.03, P.WHITE, step=0.3)
    p.box((0, D - 0.02, 0.1), (2 * W, 0.1, 0.2), 0.03, P.WHITE, step=0.3)
    # Beams under the ceiling.
    for y in (0.0, D - 0.1):
        p.box((0, y, PEAK - 0.05), (2 * flat_half + 0.2, 0.14, 0.13), 0.03, P.WOOD, step=0.5)
        for s in (1, -1):
            a = degrees(atan2(PEAK - WALL_TOP, SLOPE_RUN))
            with p.at(s * (W - SLOPE_RUN / 2), y, (WALL_TOP + PEAK) / 2 - 0.05, ry=s * a):
                p.box((0, 0, 0), (sqrt(SLOPE_RUN**2 + (PEAK - WALL_TOP) ** 2) + 0.1, 0.14, 0.13), 0.03, P.WOOD, step=0.5)


def wallpaper(p: Part):
    """Little flowers and leaf pairs on the wall above the panelling, clear of the window."""
    for j in range(9):
        for i in range(29):
            x = -ROOM_HALF_WIDTH + 0.2 + i * 0.43 + j % 2 * 0.21
            z = PANEL_TOP + 0.35 + j * 0.45
            behind_wardrobe = abs(x - WARDROBE.x) < 0.85 and z < 2.55
            if z > ceiling(x) - 0.2 or abs(x) > ROOM_HALF_WIDTH - 0.15 or (abs(x - WINDOW_X) < 1.45 and z < 3.9) or behind_wardrobe:
                continue
            with p.at(x, BACK - 0.008, z, ry=(i * 47 + j * 71) % 50 - 25):
                if (i + j) % 2:
                    p.flat(flower, (0, 0, 0), 0.07, P.linear("FFC9AE"), n=20)
                    p.flat(circle, (0, -0.002, 0), 0.022, P.WHITE, n=8)
                else:
                    for s in (1, -1):
                        with p.at(s * 0.03, 0, 0, ry=s * 38):
                            p.flat(leaf, (0, 0, 0), 0.05, P.linear("CFDDA8"), n=10)


WINDOW_X = -0.4


def window(p: Part):
    """An arched window onto a sunny garden: the view is unlit paint, so it glows like daylight."""
    R = 0.8
    base = 1.55

    def arch(x):
        return 1.0 + sqrt(max(0, R * R - x * x))

    glow = dict(material="Glow", facing=FRONT_FACING)
    with p.at(WINDOW_X, BACK, base):
        p.grid(lambda u, v: (R * cos(u * pi), -0.015, v * arch(R * cos(u * pi))), 24, 6, lambda v: P.mix(P.linear("E4F8F4"), P.linear("86D0F5"), smoothstep(0.2, 1.7, v.z)), **glow)
        p.flat(circle, (0.35, -0.02, 1.32), 0.26, P.linear("D8EEDC"), 28, "Glow")
        p.flat(circle, (0.35, -0.022, 1.32), 0.19, P.linear("FFE070"), 28, "Glow")
        for x, z, r in ((-0.46, 1.2, 0.1), (-0.33, 1.25, 0.14), (-0.19, 1.2, 0.1)):
            p.flat(circle, (x, -0.021, z), r, P.WHITE, 18, "Glow")
        for y, c, a, ph in ((-0.023, "B5E08C", 0.5, 0), (-0.03, "86C96C", 0.28, 2.6)):
            p.grid(lambda u, v, y=y, a=a, ph=ph: ((2 * u - 1) * R, y, v * (a + 0.1 * sin(u * 6 + ph))), 20, 1, P.linear(c), **glow)
        for x, z, r in ((-0.38, 0.7, 0.14), (0.38, 0.6, 0.11)):
            p.flat(circle, (x, -0.026, z - 0.17), (0.02, 0.12), P.OAK, 8, "Glow")
            p.flat(circle, (x, -0.028, z), (r, r * 1.15), P.MOSS, 18, "Glow")
        frame = [(R, -0.04, 0), (R, -0.04, 0.5), (R, -0.04, 1.0)] + [(R * cos(i * pi / 10), -0.04, 1.0 + R * sin(i * pi / 10)) for i in range(11)] + [(-R, -0.04, 1.0), (-R, -0.04, 0.5), (-R, -0.04, 0)]
        p.tube(frame, 0.07, P.WHITE, n=10, rows=60)
        p.box((0, -0.045, 0.9), (0.06, 0.05, 1.8), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.045, 0.95), (1.6, 0.055, 0.06), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.1, -0.03), (1.85, 0.22, 0.1), 0.04, P.WHITE, step=0.3)


def curtains(p: Part):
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


def pictures(p: Part):
    for x, z, w, h, r, frame, bg, kind in ((-4.7, 2.45, 0.7, 0.82, 3, P.OAK, P.SKY, "flower"), (-3.65, 2.6, 0.62, 0.62, -4, P.TEAL, P.linear("54629E"), "stars"), (3.05, 3.25, 0.56, 0.46, 2, P.CORAL, P.MINT, "heart")):
        with p.at(x, BACK - 0.035, z, ry=r):
            p.box((0, 0, 0), (w - 0.05, 0.035, h - 0.05), 0.012, bg, material="Plain")
            for s in (1, -1):
                p.box((s * (w / 2 - 0.04), -0.025, 0), (0.08, 0.08, h), 0.03, frame, step=1)
                p.box((0, -0.025, s * (h / 2 - 0.04)), (w, 0.085, 0.08), 0.03, frame, step=1)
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


def frame_and_outside(p: Part):
    """The dolls'-house cut: cream frame, teal base with scallops, the house's outside walls and
    roof past the room's sides (seen on wide screens)."""
    W = ROOM_HALF_WIDTH
    y0 = FRONT - 0.06
    p.box((0, y0, -0.07), (2 * W + 6, 0.25, 0.14), 0.05, P.CREAM, step=1)
    p.box((0, y0 + 0.05, -0.6), (2 * W + 8, 0.12, 1.0), 0.05, P.TEAL, step=1)
    for i in range(34):
        p.puff(circle, (-W - 3.4 + i * 0.5, y0 - 0.08, -0.16), (0.26, 0.13), 0.02, P.mix(P.MINT, P.WHITE, 0.2), n=14)
    for s in (1, -1):
        p.box((s * (W + 0.1), y0, (PEAK + 0.3) / 2), (0.22, 0.22, PEAK + 0.6), 0.05, P.CREAM, step=1)
        # The house's outside wall beside the room, and a garden bush at its foot.
        p.box((s * (W + 1.7), y0 + 0.1, 2.5), (3.0, 0.14, 5.0), 0.05, P.TEAL, step=1)
        p.box((s * (W + 1.7), y0 + 0.0, WALL_TOP), (3.1, 0.18, 0.16), 0.05, P.CREAM, step=1)
        with p.at(s * (W + 1.4), y0 - 0.1, 1.9):
            p.box((0, 0, 0), (0.9, 0.1, 1.1), 0.04, P.CREAM, step=1)
            p.box((0, -0.03, 0), (0.74, 0.04, 0.94), 0.02, P.SKY, material="Glow")
            p.box((0, -0.06, 0), (0.05, 0.04, 0.94), 0.02, P.CREAM)
            p.box((0, -0.06, 0), (0.74, 0.04, 0.05), 0.02, P.CREAM)
        for k, (bx, bz, br) in enumerate(((W + 0.9, 0.45, 0.55), (W + 1.6, 0.35, 0.45), (W + 2.4, 0.5, 0.6))):
            p.ball((s * bx, y0 - 0.35, bz), (br, br * 0.7, br * 0.85), P.MOSS if k % 2 else P.LEAF, n=20)
        # Roof: tiles along the slope above the room's top corner, out past the sides.
        with p.at(s * (W - 0.4), y0 - 0.12, PEAK - 0.2, ry=s * 40):
            p.box((0, 0, 0), (6.0, 0.25, 0.22), 0.07, P.CREAM, step=1)
        for j in range(TILE_ROWS):
            for i in range(TILE_COLUMNS):
                x = W - 2.2 + i * 0.46 + j % 2 * 0.23
                z = PEAK - 1.2 + j * 0.36
                if z > roof_line(x) + 0.12:
                    # Flat scales over the darker roof: only wide screens see them, at the corners.
                    with p.at(s * x, y0 - 0.2 - j * 0.004, z, rx=-10):
                        p.flat(circle, (0, 0, 0), (0.25, 0.28), P.mix(P.CORAL, P.PINK, (i * 3 + j) % 4 * 0.1), n=TILE_SEGMENTS)
        # The gable: the house's front between the room's ceiling and the roof, and the roof
        # itself out to the sides, so no corner of a wide screen looks past the house.
        outer = W + 0.2
        p.grid(lambda u, v, s=s: (s * outer * u, y0 - 0.02, ceiling(min(W, outer * u)) + v * (min(GABLE_TOP, roof_line(outer * u)) - ceiling(min(W, outer * u)))), 16, 3, P.CREAM, "Plain", FRONT_FACING)
        eaves = W - 0.4 - (GABLE_TOP - PEAK + 0.2) / ROOF_SLOPE
        p.grid(lambda u, v, s=s, eaves=eaves: (s * (eaves + u * (ROOF_END - eaves)), y0 - 0.15, roof_line(eaves + u * (ROOF_END - eaves)) + v * (GABLE_TOP - roof_line(eaves + u * (ROOF_END - eaves)))), 12, 4, P.mix(P.CORAL, P.RUST, 0.3), "Plain", FRONT_FACING)
    p.box((0, y0, PEAK + 0.2), (2 * (W - SLOPE_RUN) + 0.6, 0.25, 0.3), 0.06, P.CREAM, step=1)


RUG_BOBBLES = 36  # the pompom trim round the rug


def rug(p: Part):
    with p.at(0.3, -0.1, 0, s=(2.3, 1.15, 1)):
        cols = [P.CREAM, P.CREAM, P.CREAM, P.CREAM, P.mix(P.SUN, P.WHITE, 0.3), P.CREAM, P.PINK, P.mix(P.CORAL, P.PINK, 0.35)]
        p.grid(lambda u, v: (v * cos(u * tau), v * sin(u * tau), 0.028 * smoothstep(1, 0.96, v) + 0.004), 40, 8, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[j])
    for i in range(RUG_BOBBLES):
        p.ball((0.3 + 2.32 * cos(i * tau / RUG_BOBBLES), -0.1 + 1.17 * sin(i * tau / RUG_BOBBLES), 0.028), (0.05, 0.05, 0.032), P.CREAM, n=8, material="Plain")


# Furniture and toys: nodes of their own ---------------------------------------------------


def bed():
    p = Part("Bed")
    with p.at(-4.3, 1.55, 0):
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

        p.grid(quilt, 24, 24, None, facing=(0, -1, 1), cell=lambda i, j: colours[(i // 4 + j // 4 * 2) % 5])
        p.tube([(-0.44, y, z) for y, z in prof], lambda v: 0.09 * min(1, v * 14) ** 0.5, P.WHITE, n=10, up=(1, 0, 0))
    return p.build(origin=(-4.3, 1.55, 0))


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
    return p.build(origin=(-2.45, BACK - 0.45, 0))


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
    body.build(origin=WARDROBE)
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
        door.build(origin=hinge)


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


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    shell(room)
    wallpaper(room)
    pictures(room)
    shelf(room)
    floor_plant(room)
    bunting(room)
    curtains(room)
    rug(room)
    frame_and_outside(room)
    room_ob = room.build()
    win = Part("Window")
    window(win)
    win_ob = win.build(origin=(WINDOW_X, BACK, 1.55))
    fixed = [room_ob, win_ob, bed(), nightstand()]
    wardrobe()
    fixed += [o for o in __import__("bpy").context.scene.objects if o.name.startswith("Wardrobe")]
    mob = mobile()
    movable = toys()
    # Bake the room's light without the toys in it: their shadows must not stay on the floor.
    for o in movable + [mob]:
        o.hide_render = True
    light.occlusion(fixed, distance=0.6)
    light.sun_shadow(fixed, blockers_off=[room_ob])
    for o in movable + [mob]:
        o.hide_render = False
    # Each toy's own occlusion (its creases, where it sits on the floor) travels with it.
    light.occlusion(movable + [mob], distance=0.25)
