"""The landing upstairs: the top of the stairs down to the hall's side of the house, a round
window onto the sky, a grandfather clock, pictures, a little table with flowers and a bench.

The room follows the bedroom's pattern (`kit/house.py`): rooms on both sides (the bathroom on
screen left, the bedroom on screen right), peach walls over sage panelling, the same floorboards
as the rest of the upstairs. The stairs go down through an opening in the floor at the back on
screen left, behind a white banister; their top step is `StairsTop`.

Nodes the game touches: `Window` and its sky opening `WindowPane`, `Curtains`, `Clock` with its
`ClockPendulum`, `Picture.1` to `.3`, `Flowers`, `Lamp`, `Bench`, `Banister`. Clips:
`PendulumSwing` (loop), `ClockChime`, `PictureWobble.1` to `.3`, `FlowersNod`, `CurtainsSway`,
`LampSwing`."""

from math import cos, pi, sin, tau

import bpy
from mathutils import Vector

from kit import house, mesh
from kit import palette as P
from kit.house import BACK, PEAK, node_clip, wobble
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep, star

ROOM_DETAIL = 0.4
LOOK = house.Look(
    wall=P.linear("FFE3CF"),
    panel=P.linear("B9D7A4"),
    panel_light=P.mix(P.linear("B9D7A4"), P.WHITE, 0.2),
    floor_light=P.mix(P.FLOOR_LIGHT, P.WHITE, 0.08),
)
# The stair opening in the floor: from STAIR_X0 (its screen-right end, where the top step is)
# out to STAIR_X1 on screen left, from the back wall to STAIR_FRONT.
STAIR_X0, STAIR_X1 = -1.5, -5.9
STAIR_FRONT = 1.15
STEP_RUN, STEP_RISE = 0.42, 0.3
WINDOW_X, WINDOW_Z, WINDOW_RADIUS = 1.3, 2.65, 0.62
CLOCK = Vector((4.6, BACK - 0.35, 0))


def floor_with_opening(p: Part):
    """Floorboards everywhere but over the stairwell."""
    W = house.ROOM_HALF_WIDTH
    tone = [0, 0.3, 0.1, 0.42, 0.18]
    boards, rows = 64, 10

    def colour(i, j):
        return P.mix(LOOK.floor_light, LOOK.floor_dark, tone[((i * 8 // boards + j // 2 % 2) // 2 * 2 + j // 2 * 3) % 5])

    # In front of the opening, across the whole room.
    p.grid(lambda u, v: ((2 * u - 1) * W, house.FRONT + v * (STAIR_FRONT - house.FRONT), 0), boards, 6, None, "Plain", (0, 0, 1), cell=colour)
    # Beside it, behind: from the opening's screen-right end to the right wall.
    p.grid(lambda u, v: (STAIR_X0 + u * (W - STAIR_X0), STAIR_FRONT + v * (BACK - STAIR_FRONT), 0), 40, 3, None, "Plain", (0, 0, 1), cell=colour)
    p.grid(lambda u, v: (-W + u * (STAIR_X1 + W), STAIR_FRONT + v * (BACK - STAIR_FRONT), 0), 2, 3, None, "Plain", (0, 0, 1), cell=colour)
    for j in range(1, 4):
        y = house.FRONT + j * (STAIR_FRONT - house.FRONT) / 4
        p.grid(lambda u, v, y=y: ((2 * u - 1) * W, y + v * 0.025, 0.003), 16, 1, LOOK.floor_gap, "Plain", (0, 0, 1))
    # The stairwell: its walls go down into the dark of the floor below, with the steps.
    deep = -1.6
    p.grid(lambda u, v: (STAIR_X1 + u * (STAIR_X0 - STAIR_X1), STAIR_FRONT, deep * (1 - v)), 8, 2, P.mix(LOOK.wall, P.OAK, 0.35), "Plain", (0, 1, 0))
    p.grid(lambda u, v: (STAIR_X1 + u * (STAIR_X0 - STAIR_X1), BACK - 0.01, deep * (1 - v)), 8, 2, P.mix(LOOK.panel, P.OAK, 0.2), "Plain", (0, -1, 0))
    p.grid(lambda u, v: (STAIR_X1, STAIR_FRONT + u * (BACK - STAIR_FRONT), deep * (1 - v)), 2, 2, P.mix(LOOK.wall, P.OAK, 0.35), "Plain", (1, 0, 0))
    p.box(((STAIR_X0 + STAIR_X1) / 2, STAIR_FRONT, -0.06), (STAIR_X0 - STAIR_X1 + 0.1, 0.1, 0.12), 0.03, P.OAK, step=0.4)
    for k in range(5):
        x = STAIR_X0 - (k + 0.5) * STEP_RUN
        z = -k * STEP_RISE
        p.box((x, (STAIR_FRONT + BACK) / 2, z - 0.06), (STEP_RUN + 0.02, BACK - STAIR_FRONT - 0.04, 0.12), 0.03, P.WOOD, step=0.4)
        p.box((x, (STAIR_FRONT + BACK) / 2, z + 0.005), (STEP_RUN - 0.08, 0.6, 0.02), 0.01, P.CORAL, material="Plain")


def banister():
    """White posts with ball tops along the stairwell's front, an oak rail, and a rail that
    goes down the stairs along the back wall."""
    p = Part("Banister")
    rail = 0.95
    posts = 13
    for i in range(posts + 1):
        x = STAIR_X1 + 0.08 + i * (STAIR_X0 - STAIR_X1 - 0.16) / posts
        end = i in (0, posts)
        if end:
            with p.at(x, STAIR_FRONT - 0.05, 0):
                p.lathe([(0, 0), (0.08, 0.01), (0.07, 0.2), (0.06, rail + 0.05)], P.WHITE, n=12)
                p.ball((0, 0, rail + 0.12), 0.09, P.CORAL)
        else:
            with p.at(x, STAIR_FRONT - 0.05, 0):
                p.lathe([(0, 0), (0.035, 0.02), (0.025, 0.5), (0.032, 0.7), (0.022, rail)], P.WHITE, n=8)
    p.box(((STAIR_X0 + STAIR_X1) / 2, STAIR_FRONT - 0.05, rail + 0.02), (STAIR_X0 - STAIR_X1, 0.1, 0.07), 0.03, P.OAK, step=0.4)
    p.tube([(STAIR_X0 - 0.1, BACK - 0.08, rail), (STAIR_X1 + 0.3, BACK - 0.08, rail - 4.4 * STEP_RISE / STEP_RUN * 0.42)], 0.035, P.OAK, n=8)
    return p.build(origin=((STAIR_X0 + STAIR_X1) / 2, STAIR_FRONT - 0.05, 0))


def stair_pictures(p: Part):
    """Little frames that step down the wall with the stairs, so the stairwell reads as a way down."""
    colours = [(P.OAK, P.MINT, P.SUN), (P.CORAL, P.CREAM, P.TEAL), (P.TEAL, P.PINK, P.CORAL), (P.SUN, P.SKY, P.WHITE)]
    for k, (frame, ground, mark) in enumerate(colours):
        x = STAIR_X0 - 0.6 - k * 1.0
        z = 2.25 - k * 0.3
        with p.at(x, BACK - 0.035, z, ry=(k % 2) * 6 - 3):
            house.picture(p, 0.42, 0.5, frame, ground)
            p.flat(heart if k % 2 else circle, (0, -0.03, 0), 0.09, mark)


def wallpaper(p: Part):
    """Small hearts and dots, clear of the window and the clock."""

    def motif(p, i, j):
        if (i + j) % 2:
            p.flat(heart, (0, 0, 0), 0.055, P.linear("F7B7A3"), n=16)
        else:
            p.flat(circle, (0, 0, 0), 0.03, P.linear("C8DDB0"), n=10)

    def clear(x, z):
        stairs = STAIR_X1 < x < STAIR_X0 - 0.2 and abs(z - (2.25 - (STAIR_X0 - 0.6 - x) * 0.3)) < 0.4
        return (abs(x - WINDOW_X) < 1.0 and abs(z - WINDOW_Z) < 1.0) or (abs(x - CLOCK.x) < 0.7 and z < 3.05) or stairs

    house.wallpaper(p, motif, clear)


def window(p: Part):
    """A round window: a white frame with a cross of glazing bars and a little sill."""
    R = WINDOW_RADIUS
    with p.at(WINDOW_X, BACK, WINDOW_Z):
        p.tube([(R * cos(i * tau / 24), -0.04, R * sin(i * tau / 24)) for i in range(25)], 0.075, P.WHITE, n=10, rows=60)
        p.box((0, -0.045, 0), (0.05, 0.05, 2 * R), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.045, 0), (2 * R, 0.05, 0.05), 0.02, P.WHITE, step=0.4)
        p.box((0, -0.1, -R - 0.05), (1.5, 0.22, 0.09), 0.04, P.WHITE, step=0.3)
        with p.at(0.45, -0.14, -R):
            p.lathe([(0, 0), (0.07, 0.005), (0.09, 0.12), (0.08, 0.15), (0, 0.14)], P.TEAL, n=12)
            for a in (-40, 0, 40):
                with p.at(0, 0, 0.13, ry=a):
                    p.puff(leaf, (0, 0, 0.1), (0.05, 0.1), 0.01, P.LEAF, n=10)


def curtains():
    """Short gathered curtains on a rod over the round window."""
    p = Part("Curtains")
    top = WINDOW_Z + WINDOW_RADIUS + 0.25
    with p.at(WINDOW_X, BACK, top):
        p.tube([(-1.0, -0.18, 0), (1.0, -0.18, 0)], 0.025, P.OAK, n=10)
        for s in (1, -1):
            p.ball((s * 1.04, -0.18, 0), 0.06, P.CORAL)

            def drape(u, v, s=s):
                w = 0.16 + 0.2 * smoothstep(0.2, 1, v)
                x = 0.5 + 0.5 * cos(u * tau)
                return (s * (0.92 - w * x), -0.26 + 0.03 * sin(x * pi * 6) + 0.03 * sin(u * tau), -1.25 + 1.25 * v)

            p.grid(drape, 24, 6, P.linear("F6C453"))
            with p.at(s * 0.78, -0.27, -0.75):
                p.ring(0.1, 0.03, P.CORAL, n=14)
    return p.build(origin=(WINDOW_X, BACK - 0.18, top))


def clock():
    """A tall clock: painted face, a glass door onto the pendulum, a little bird on top."""
    body = Part("Clock")
    wood = P.linear("D88C5A")
    with body.at(*CLOCK):
        body.box((0, 0, 0.08), (0.78, 0.5, 0.16), 0.05, P.OAK)
        body.box((0, 0, 1.0), (0.6, 0.42, 1.75), 0.06, wood, warp=lambda v: Vector((v.x * (1 - 0.06 * smoothstep(-0.5, 0.4, v.z)), v.y, v.z)))
        body.box((0, -0.22, 0.95), (0.4, 0.03, 1.1), 0.02, P.mix(P.linear("54629E"), P.SKY, 0.3), material="Plain")
        body.ball((0, 0, 2.18), (0.45, 0.3, 0.45), wood, squareness=0.8)
        body.flat(circle, (0, -0.31, 2.18), 0.3, P.CREAM, n=32)
        for k in range(12):
            a = k * tau / 12
            body.ball((0.24 * sin(a), -0.32, 2.18 + 0.24 * cos(a)), 0.022, P.INK, n=6, material="Plain")
        body.box((0.05, -0.33, 2.21), (0.15, 0.01, 0.025), 0.008, P.INK, material="Plain")
        with body.at(0, -0.33, 2.18, ry=-30):
            body.box((0, 0, 0.09), (0.02, 0.01, 0.2), 0.008, P.INK, material="Plain")
        body.ball((0, -0.33, 2.18), 0.03, P.CORAL, n=8)
        body.box((0, 0, 2.62), (0.7, 0.4, 0.1), 0.04, P.OAK)
        with body.at(0.1, 0, 2.68):
            body.ball((0, 0, 0.1), (0.1, 0.08, 0.09), P.SKY)
            body.ball((-0.09, 0, 0.18), 0.06, P.SKY)
            body.ball((-0.15, 0, 0.18), (0.035, 0.02, 0.015), P.SUN)
            body.ball((-0.1, -0.05, 0.2), 0.012, P.INK, n=6, material="Plain")
            body.ball((0.11, 0, 0.12), (0.06, 0.03, 0.03), P.BLUE)
    clock_ob = body.build(origin=CLOCK)
    pend = Part("ClockPendulum")
    pivot = CLOCK + Vector((0, -0.26, 1.55))  # in front of the glass door
    with pend.at(*pivot):
        pend.box((0, 0, -0.4), (0.03, 0.02, 0.8), 0.01, P.SUN)
        pend.ball((0, -0.02, -0.85), (0.12, 0.04, 0.12), P.SUN)
        pend.flat(star, (0, -0.065, -0.85), 0.07, P.WHITE, n=20)
    pend_ob = pend.build(origin=pivot)
    pend_ob.parent = clock_ob
    pend_ob.location = pivot - CLOCK
    return clock_ob, pend_ob


PICTURES = (
    # x, z, width, height, tilt, frame, ground, what
    (-0.6, 2.75, 0.64, 0.78, -3, P.SUN, P.linear("FFF0D0"), "fox"),
    (3.0, 2.4, 0.56, 0.56, 4, P.TEAL, P.linear("FDE6EC"), "house"),
    (2.85, 3.35, 0.42, 0.42, -5, P.CORAL, P.SKY, "balloon"),
)


def pictures():
    made = []
    for n, (x, z, w, h, r, frame, bg, kind) in enumerate(PICTURES, 1):
        p = Part(f"Picture.{n}")
        with p.at(x, BACK - 0.035, z, ry=r):
            house.picture(p, w, h, frame, bg)
            if kind == "fox":
                # A child's painting of the family: three round fox faces.
                for fx, fz, k in ((-0.15, 0.02, 0.1), (0.12, 0.05, 0.12), (0.0, -0.2, 0.07)):
                    p.flat(circle, (fx, -0.025, fz), k, P.FOX)
                    for s in (1, -1):
                        p.flat(leaf, (fx + s * k * 0.7, -0.026, fz + k * 0.9), k * 0.45, P.FOX)
                    p.flat(circle, (fx, -0.03, fz - k * 0.3), k * 0.3, P.CREAM)
                p.flat(circle, (0.2, -0.025, 0.25), 0.06, P.SUN)
            elif kind == "house":
                p.flat(circle, (0, -0.025, -0.17), (0.22, 0.05), P.LEAF)
                p.box((0, -0.03, -0.04), (0.24, 0.01, 0.2), 0.01, P.CORAL, material="Plain")
                p.puff(heart, (0, -0.035, 0.12), (0.16, 0.1), 0.005, P.TEAL, material="Plain")
                p.box((0, -0.04, -0.07), (0.06, 0.01, 0.1), 0.01, P.SUN, material="Plain")
            else:
                p.flat(circle, (0, -0.025, 0.05), (0.1, 0.12), P.CORAL)
                p.flat(circle, (-0.13, -0.025, -0.02), (0.07, 0.085), P.SUN)
                p.tube([(0, -0.028, -0.07), (0.02, -0.028, -0.15), (-0.04, -0.028, -0.19)], 0.005, P.INK, n=4, material="Plain")
        made.append(p.build(origin=(x, BACK - 0.035, z + h / 2)))
    return made


def table_and_flowers():
    """A little round table against the back wall and a jug of flowers on it (`Flowers`)."""
    t = Part("Table")
    x, y = -0.6, BACK - 0.45
    with t.at(x, y, 0):
        t.lathe([(0, 0.86), (0.42, 0.86), (0.45, 0.9), (0.42, 0.95), (0, 0.95)], P.WHITE, n=24)
        t.lathe([(0.2, 0), (0.22, 0.03), (0.05, 0.2), (0.04, 0.7), (0.08, 0.86)], P.WHITE, n=14)
        t.lathe([(0, 0.82), (0.43, 0.84), (0.44, 0.7), (0, 0.72)], P.linear("F7B7A3"), n=24, material="Plain")
    table_ob = t.build(origin=(x, y, 0))
    f = Part("Flowers")
    with f.at(x, y, 0.95):
        f.lathe([(0, 0), (0.1, 0.01), (0.13, 0.12), (0.08, 0.26), (0.1, 0.3), (0, 0.29)], P.BLUE, n=16)
        f.flat(circle, (0, -0.125, 0.13), 0.04, P.WHITE)
        for k, (a, tilt, c) in enumerate(((-60, 22, P.PINK), (-20, 12, P.SUN), (20, 15, P.WHITE), (65, 24, P.CORAL), (0, 4, P.LILAC))):
            with f.at(0, 0, 0.27, ry=a * 0.5, rx=-tilt * 0.3):
                top = 0.32 + k % 2 * 0.08
                f.tube([(0, 0, 0), (0.1 * sin(a / 57), 0, top)], 0.008, P.MOSS, n=4, material="Plain")
                f.puff(flower, (0.1 * sin(a / 57), -0.01, top), 0.075, 0.02, c, n=20)
                f.ball((0.1 * sin(a / 57), -0.03, top), 0.025, P.SUN, n=8)
                f.puff(leaf, (0.05 * sin(a / 57), -0.01, top * 0.55), (0.03, 0.06), 0.01, P.LEAF, n=10)
    flowers_ob = f.build(origin=(x, y, 0.95))
    return table_ob, flowers_ob


def bench():
    """A cushioned bench on screen right, with a sleepy toy cat on it."""
    p = Part("Bench")
    x, y = 3.1, BACK - 0.55
    with p.at(x, y, 0):
        p.box((0, 0, 0.45), (1.5, 0.5, 0.1), 0.04, P.WOOD)
        p.box((0, 0, 0.56), (1.42, 0.46, 0.14), 0.07, P.linear("9FC7E8"))
        for i in range(4):
            p.ball((-0.53 + i * 0.35, -0.2, 0.6), 0.03, P.WHITE, n=6)
        for sx in (-0.65, 0.65):
            for sy in (-0.18, 0.18):
                p.box((sx, sy, 0.2), (0.07, 0.07, 0.4), 0.025, P.WOOD)
        with p.at(0.45, 0, 0.62):
            p.ball((0, 0, 0.1), (0.17, 0.13, 0.11), P.LILAC)
            p.ball((-0.16, -0.02, 0.16), (0.1, 0.09, 0.09), P.LILAC)
            for s in (1, -1):
                p.ball((-0.16 + s * 0.06, -0.02, 0.25), (0.03, 0.02, 0.04), P.LILAC, n=6)
            p.tube([(0.15, 0, 0.05), (0.25, -0.08, 0.04), (0.2, -0.15, 0.05)], 0.03, P.LILAC, n=6)
            for s in (1, -1):
                p.ball((-0.2 + s * 0.035, -0.1, 0.17), (0.02, 0.01, 0.006), P.INK, n=6, material="Plain")
        with p.at(-0.4, 0.05, 0.63, ry=-10):
            p.ball((0, 0, 0.16), (0.25, 0.1, 0.2), P.CORAL, squareness=0.6)
            p.puff(heart, (0, -0.1, 0.16), 0.08, 0.01, P.WHITE, material="Plain")
    return p.build(origin=(x, y, 0))


def lamp():
    """A hanging lamp from the ceiling beam: a cord and a flowered shade (`Lamp`, swings)."""
    p = Part("Lamp")
    x, y = 2.4, 0.4
    with p.at(x, y, PEAK):
        p.tube([(0, 0, 0), (0, 0, -1.15)], 0.012, P.INK, n=4, material="Plain")
        p.lathe([(0, -1.5), (0.36, -1.5), (0.38, -1.46), (0.24, -1.2), (0.07, -1.12), (0, -1.11)], P.linear("9FD6C8"), n=24)
        p.ball((0, 0, -1.42), (0.09, 0.09, 0.11), P.linear("FFF3C2"), n=12, material="Glow")
        for k in range(6):
            a = k * tau / 6
            with p.at(0.3 * cos(a), 0.3 * sin(a), -1.36, rz=a * 57.3 + 90, rx=-30):
                p.flat(flower, (0, 0, 0), 0.05, P.WHITE, n=14)
    return p.build(casts_shadow=False, origin=(x, y, PEAK))


def runner(p: Part):
    """A long striped runner along the walking line, lying flat on the boards."""
    cols = [P.CORAL, P.CREAM, P.SUN, P.CREAM, P.TEAL, P.CREAM, P.PINK, P.CREAM]
    half_length, half_width = 3.75, 0.6
    with p.at(0.6, -0.15, 0):
        p.grid(lambda u, v: ((2 * u - 1) * half_length, (2 * v - 1) * half_width, 0.006), 24, 3, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[i % len(cols)] if j == 1 else P.CORAL)
        for s in (1, -1):
            for k in range(14):
                p.ball((s * (half_length + 0.03), -half_width + k * 2 * half_width / 13, 0.02), 0.03, P.CREAM, n=6, material="Plain")


def garland(p: Part):
    """Paper stars and hearts on a string under each slope of the ceiling."""
    colours = [P.SUN, P.CORAL, P.TEAL, P.PINK, P.LILAC, P.LEAF]
    for x0, x1, z0, z1 in ((-5.5, -2.2, 3.75, 4.45), (2.2, 5.5, 4.45, 3.75)):

        def f(t, x0=x0, x1=x1, z0=z0, z1=z1):
            return Vector((x0 + (x1 - x0) * t, BACK - 0.09, z0 + (z1 - z0) * t - 0.25 * sin(t * pi)))

        p.tube([f(i / 8) for i in range(9)], 0.01, P.OAK, n=6, material="Plain")
        for i in range(7):
            t = (i + 0.5) / 7
            c = f(t) - Vector((0, 0, 0.14))
            p.tube([f(t), c + Vector((0, 0, 0.08))], 0.004, P.OAK, n=4, material="Plain")
            with p.at(*c, ry=(i * 23) % 30 - 15):
                p.puff(star if i % 2 else heart, (0, 0, 0), 0.1, 0.015, colours[i % len(colours)], n=20)


def plant(p: Part):
    """A tall plant in a striped pot beside the bench."""
    with p.at(2.0, BACK - 0.45, 0):
        p.lathe([(0, 0), (0.2, 0.01), (0.24, 0.2), (0.26, 0.42), (0.23, 0.44), (0, 0.4)], None, n=20, cell=lambda i, j: P.SUN if j // 3 % 2 else P.WHITE)
        for i in range(7):
            with p.at(0, 0, 0.4, rz=i * 51, rx=-12 - (i % 3) * 12):
                p.puff(leaf, (0, 0, 0.38 + (i % 3) * 0.1), (0.14, 0.38 + (i % 3) * 0.1), 0.02, P.MOSS if i % 2 else P.LEAF, n=12)


def build():
    mesh.DETAIL = ROOM_DETAIL
    room_ob = house.room(LOOK, house.NEIGHBOUR, house.NEIGHBOUR, [floor_with_opening, wallpaper, stair_pictures, runner, garland, plant], floor=False)
    win_ob = house.window_node(window, (WINDOW_X, BACK, WINDOW_Z))
    pane = house.round_window_pane(WINDOW_RADIUS, (WINDOW_X, BACK - 0.035, WINDOW_Z))
    clock_ob, pendulum = clock()
    table_ob, flowers = table_and_flowers()
    bench_ob = bench()
    rail = banister()
    hung = pictures() + [curtains()]
    lamp_ob = lamp()
    fixed = [room_ob, win_ob, clock_ob, pendulum, table_ob, flowers, bench_ob, rail, *hung]
    house.bake_light(room_ob, fixed, [lamp_ob], [pane])
    nodes = {o.name: o for o in bpy.context.scene.objects}
    node_clip(pendulum, "PendulumSwing", 2.0, lambda t: {"rotation": (0, 14 * sin(t / 2.0 * tau), 0)}, loop=True)
    node_clip(clock_ob, "ClockChime", 1.4, lambda t: {"scale": (1 + 0.6 * wobble(t, 1.4, 0.05, 3), 1, 1 + wobble(t, 1.4, 0.04, 3))})
    for n in (1, 2, 3):
        node_clip(nodes[f"Picture.{n}"], f"PictureWobble.{n}", 1.6, lambda t: {"rotation": (0, wobble(t, 1.6, 9), 0)})
    node_clip(flowers, "FlowersNod", 1.5, lambda t: {"rotation": (wobble(t, 1.5, 8), wobble(t, 1.5, 6, 2), 0)})
    node_clip(nodes["Curtains"], "CurtainsSway", 2.0, lambda t: {"rotation": (wobble(t, 2.0, 4), 0, 0), "scale": (1 + 0.04 * sin(t * 9) * (1 - t / 2), 1, 1)})
    node_clip(lamp_ob, "LampSwing", 2.4, lambda t: {"rotation": (wobble(t, 2.4, 10, 2.5), wobble(t, 2.4, 5, 2), 0)})
