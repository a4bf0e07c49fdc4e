"""Downstairs: the foot of the stairs that climb along the back wall to the landing above
(they rise to the screen's right and meet the landing's stairwell, whose top step is at
x = -1.5 upstairs),
the cupboard under the stairs, a grandfather clock, a rocking horse, a hanging lantern, and
the rug in front where the parcel crate lands.

Nodes the game moves or taps: `Stairs` (the flight, for taps that send Nuppi up),
`DeliveryCrate` holding `ClosedBox` (with its ribbon's `CrateBand`, its `CrateLid` and the lid's `CrateRibbon`; clips
`CrateOpen`, `CrateClosed`), `OpenBox` beside it (with its `OpenRibbon`), `CupboardDoor` (hinged on its left; clip `CupboardPeek`), `GrandfatherClock`
(clip `ClockWobble`) with `GrandfatherPendulum` (clip `PendulumSwing`), `RockingHorse` (clip `HorseRock`),
`Lantern` (clip `LanternSwing`), and the markers `StairsPivot` (where Nuppi starts up the
stairs), `StairsTop` and `CrateSpot`."""

from math import cos, pi, sin, tau

from kit import ground, mesh
from kit import palette as P
from kit.ground import BACK, CEILING, FRONT, Part
from kit.mesh import circle, flower, heart, star

ROOM_DETAIL = 0.4
WALL = P.linear("DDEFFB")
PANEL = P.linear("A7C7EE")
STEPS = 14
STEP_RISE = CEILING / STEPS
STAIRS_X0 = -5.75  # the first step's front edge; the flight climbs to the screen's right
STAIRS_TOP_X = -1.5  # where the flight meets the landing's stairwell above
STEP_RUN = (STAIRS_TOP_X - STAIRS_X0) / STEPS
STAIRS_DEPTH = 1.3
STAIR_Y = BACK - STAIRS_DEPTH / 2 - 0.02
RUNNER = P.linear("B58FD6")
WINDOW_X = 2.3
PORTRAITS = ((-5.0, 2.5, P.FOX, P.OAK), (-4.1, 3.7, P.RUST, P.TEAL), (-3.2, 4.95, P.FOX, P.CORAL))
CRATE = (1.35, -0.15)  # right of the middle, so Nuppi never stands in front of it


def stairs():
    p = Part("Stairs")
    x_end = STAIRS_X0 + STEPS * STEP_RUN
    for k in range(STEPS):
        x = STAIRS_X0 + k * STEP_RUN
        z = (k + 1) * STEP_RISE
        p.box((x + STEP_RUN / 2, STAIR_Y, z - 0.05), (STEP_RUN + 0.04, STAIRS_DEPTH, 0.1), 0.03, P.WOOD, step=1)
        p.box((x + 0.01, STAIR_Y, z - STEP_RISE / 2), (0.04, STAIRS_DEPTH - 0.04, STEP_RISE), 0.01, P.CREAM, step=1)
        p.box((x + STEP_RUN / 2, STAIR_Y + 0.05, z + 0.005), (STEP_RUN + 0.02, 0.8, 0.02), 0.008, RUNNER, material="Plain")
        p.box((x + 0.02, STAIR_Y + 0.05, z - STEP_RISE / 2), (0.02, 0.8, STEP_RISE - 0.05), 0.008, RUNNER, material="Plain")
        # Banister posts along the open side.
        p.tube([(x + STEP_RUN / 2, STAIR_Y - STAIRS_DEPTH / 2 + 0.08, z), (x + STEP_RUN / 2, STAIR_Y - STAIRS_DEPTH / 2 + 0.08, z + 0.85)], 0.03, P.WHITE, n=6)
    # The stringer under the open side: a panelled face from the floor up to the flight.
    def under(u, v):
        x = STAIRS_X0 + u * (x_end - STAIRS_X0)
        return (x, STAIR_Y - STAIRS_DEPTH / 2 - 0.01, v * (x - STAIRS_X0) / STEP_RUN * STEP_RISE)

    p.grid(under, 28, 4, None, "Outlined", (0, -1, 0), cell=lambda i, j: PANEL if i % 2 else P.mix(PANEL, P.WHITE, 0.35))
    p.tube([(STAIRS_X0, STAIR_Y - STAIRS_DEPTH / 2 - 0.03, 0.02), (x_end, STAIR_Y - STAIRS_DEPTH / 2 - 0.03, CEILING)], 0.06, P.WHITE, n=8, rows=8)
    rail = [(STAIRS_X0 - 0.2, STAIR_Y - STAIRS_DEPTH / 2 + 0.08, 1.0), (x_end, STAIR_Y - STAIRS_DEPTH / 2 + 0.08, CEILING + 1.0)]
    p.tube(rail, 0.05, P.OAK, n=8, rows=8)
    # The newel post at the foot with its round knob.
    with p.at(STAIRS_X0 - 0.2, STAIR_Y - STAIRS_DEPTH / 2 + 0.08, 0):
        p.box((0, 0, 0.55), (0.2, 0.2, 1.1), 0.05, P.OAK)
        p.ball((0, 0, 1.2), 0.14, P.CORAL)
    return p.build(origin=(STAIRS_X0, STAIR_Y, 0))


def cupboard():
    """The little arched door under the stairs, with a star on it."""
    x, z0 = STAIRS_X0 + 3.2, 0
    y = STAIR_Y - STAIRS_DEPTH / 2 - 0.04
    p = Part("CupboardDoor")
    with p.at(x, y, z0):
        p.box((0, 0, 0.6), (0.9, 0.06, 1.2), 0.04, P.TEAL)
        p.puff(circle, (0, 0, 1.2), (0.45, 0.4), 0.03, P.TEAL, n=20)
        p.puff(star, (0, -0.04, 1.05), 0.13, 0.02, P.SUN, n=14)
        p.ball((0.3, -0.06, 0.7), 0.05, P.SUN)
    return p.build(origin=(x - 0.45, y, z0))


def grandfather_clock():
    x, y = 5.35, BACK - 0.4
    body = Part("GrandfatherClock")
    with body.at(x, y, 0):
        body.box((0, 0, 0.2), (0.8, 0.55, 0.4), 0.05, P.OAK)
        body.box((0, 0, 1.3), (0.62, 0.45, 1.9), 0.05, P.mix(P.OAK, P.WOOD, 0.4))
        body.box((0, -0.23, 1.2), (0.4, 0.03, 1.3), 0.03, P.mix(P.SKY, P.WHITE, 0.3), material="Plain")
        body.box((0, 0, 2.6), (0.82, 0.6, 0.75), 0.12, P.OAK)
        body.ball((0, -0.02, 3.05), (0.4, 0.28, 0.2), P.OAK)
        body.flat(circle, (0, -0.31, 2.6), 0.27, P.CREAM, n=22)
        for k in range(12):
            a = k * tau / 12
            body.flat(circle, (0.21 * sin(a), -0.315, 2.6 + 0.21 * cos(a)), 0.02, P.INK, n=6)
        body.box((0, -0.32, 2.66), (0.025, 0.01, 0.14), 0.004, P.INK, material="Plain")
        body.box((0.05, -0.322, 2.6), (0.11, 0.01, 0.022), 0.004, P.INK, material="Plain")
        body.ball((0, -0.02, 3.28), 0.07, P.SUN)
    ob = body.build(origin=(x, y, 0))
    pend = Part("GrandfatherPendulum")
    with pend.at(x, y - 0.26, 2.15):
        pend.tube([(0, 0, 0), (0, 0, -0.75)], 0.015, P.SUN, n=6)
        pend.ball((0, 0, -0.85), (0.12, 0.03, 0.12), P.SUN)
    pob = pend.build(origin=(x, y - 0.26, 2.15))
    ground.attach(pob, ob)
    return ob, pob


def rocking_horse():
    p = Part("RockingHorse")
    x, y = 2.9, 1.3
    with p.at(x, y, 0):

        def rocker(u, v):
            a = (u - 0.5) * 1.6
            return (0.95 * sin(a), (v - 0.5) * 0.5, 0.95 * (1 - cos(a)) + 0.03)

        p.tube([rocker(u / 8, 0.0) for u in range(9)], 0.04, P.CORAL, n=6)
        p.tube([rocker(u / 8, 1.0) for u in range(9)], 0.04, P.CORAL, n=6)
        for s in (1, -1):
            for t in (0.35, -0.35):
                p.tube([(t, s * 0.25, 0.1), (t * 0.7, s * 0.1, 0.55)], 0.035, P.WOOD, n=6)
        p.ball((0, 0, 0.7), (0.48, 0.22, 0.24), P.WHITE)
        for k, (bx, bz) in enumerate(((-0.2, 0.75), (0.15, 0.68), (0.3, 0.8))):
            p.flat(circle, (bx, -0.215, bz), 0.06, P.SKY, n=8)
        p.tube([(0.36, 0, 0.8), (0.48, 0, 1.05)], 0.11, P.WHITE, n=10)
        p.ball((0.6, 0, 1.1), (0.22, 0.13, 0.13), P.WHITE)
        p.ball((0.78, 0, 1.07), (0.08, 0.1, 0.08), P.PINK)
        p.ball((0.55, -0.12, 1.16), 0.025, P.INK, material="Plain")
        for s in (1, -1):
            p.ball((0.5, s * 0.07, 1.27), (0.04, 0.03, 0.08), P.WHITE)
        for k in range(5):
            p.ball((0.42 - k * 0.1, 0, 1.12 - k * 0.08), (0.07, 0.06, 0.09), P.SUN)
        p.tube([(-0.46, 0, 0.75), (-0.6, 0, 0.6), (-0.62, 0, 0.42)], lambda t: 0.08 - 0.04 * t, P.SUN, n=8)
        p.box((0, 0, 0.95), (0.3, 0.46, 0.06), 0.03, P.CORAL)
    return p.build(origin=(x, y, 0))


def lantern():
    p = Part("Lantern")
    x, y = 1.6, 0.6
    with p.at(x, y, CEILING):
        p.tube([(0, 0, 0), (0, 0, -0.8)], 0.012, P.INK, n=4, material="Plain")
        p.lathe([(0.05, -0.8), (0.28, -0.95), (0.3, -1.0), (0.05, -1.02)], P.TEAL, n=18)
        p.lathe([(0.2, -1.0), (0.24, -1.2), (0.18, -1.4), (0, -1.45)], P.linear("FFE7A0"), n=16, material="Glow")
        p.ball((0, 0, -1.46), 0.04, P.SUN)
    return p.build(origin=(x, y, CEILING))


def crate():
    """Uncle Wimble's parcel crate: the closed crate with its lid, and the opened crate."""
    root = ground.marker("DeliveryCrate", (CRATE[0], CRATE[1], 0))
    closed = Part("ClosedBox")
    with closed.at(CRATE[0], CRATE[1], 0):
        closed.box((0, 0, 0.4), (1.1, 0.9, 0.78), 0.06, P.WOOD)
        for z in (0.18, 0.62):
            closed.box((0, -0.46, z), (1.12, 0.04, 0.12), 0.02, P.OAK)
        for s in (1, -1):
            closed.box((s * 0.5, -0.46, 0.4), (0.1, 0.04, 0.78), 0.02, P.OAK)
        closed.puff(star, (0, -0.5, 0.4), 0.13, 0.02, P.SUN, n=14)
    cob = closed.build(origin=(CRATE[0], CRATE[1], 0))
    lid = Part("CrateLid")
    with lid.at(CRATE[0], CRATE[1], 0.8):
        lid.box((0, 0, 0.04), (1.2, 1.0, 0.09), 0.04, P.OAK)
    lob = lid.build(origin=(CRATE[0], CRATE[1], 0.8))
    # The ribbon and bow are white: the game ties them in the day's colour.
    ribbon = Part("CrateRibbon")
    with ribbon.at(CRATE[0], CRATE[1], 0.8):
        ribbon.box((0, 0, 0.09), (0.18, 1.02, 0.03), 0.01, P.WHITE)
        ribbon.box((0, 0, 0.09), (1.22, 0.18, 0.03), 0.01, P.WHITE)
        for s in (1, -1):
            with ribbon.at(s * 0.17, 0, 0.2, ry=s * 35):
                ribbon.ball((0, 0, 0), (0.2, 0.08, 0.11), P.WHITE)
        ribbon.ball((0, 0, 0.17), 0.08, P.WHITE)
    rob = ribbon.build(origin=(CRATE[0], CRATE[1], 0.8))
    # The ribbon's bands down the crate's sides, so that it reads as a present from the room.
    band = Part("CrateBand")
    with band.at(CRATE[0], CRATE[1], 0):
        for s in (1, -1):
            band.box((0, s * 0.455, 0.4), (0.18, 0.03, 0.8), 0.01, P.WHITE)
            band.box((s * 0.555, 0, 0.4), (0.03, 0.18, 0.8), 0.01, P.WHITE)
    bob = band.build(origin=(CRATE[0], CRATE[1], 0))
    opened = Part("OpenBox")
    with opened.at(CRATE[0], CRATE[1], 0):
        opened.box((0, 0, 0.04), (1.1, 0.9, 0.08), 0.03, P.WOOD)
        for s in (1, -1):
            opened.box((s * 0.52, 0, 0.4), (0.06, 0.9, 0.72), 0.03, P.WOOD)
            opened.box((0, s * 0.43, 0.4), (1.1, 0.06, 0.72), 0.03, P.WOOD)
        for k in range(7):
            a = k * tau / 7
            opened.ball((0.3 * cos(a), 0.25 * sin(a), 0.62), (0.16, 0.12, 0.08), P.mix(P.WOOD, P.WHITE, 0.45))
        with opened.at(0.85, 0.1, 0.0, ry=-70):
            opened.box((0.42, 0, 0), (0.9, 1.0, 0.08), 0.03, P.OAK)
    oob = opened.build(origin=(CRATE[0], CRATE[1], 0))
    # The untied ribbon hangs over the opened crate's front, white like the closed crate's.
    loose = Part("OpenRibbon")
    with loose.at(CRATE[0], CRATE[1], 0):
        loose.tube([(-0.3, -0.2, 0.78), (-0.25, -0.47, 0.74), (-0.2, -0.49, 0.45), (-0.28, -0.5, 0.16), (-0.2, -0.62, 0.02)], 0.035, P.WHITE, n=8)
        loose.tube([(0.3, 0.1, 0.78), (0.36, -0.2, 0.77), (0.25, -0.47, 0.7), (0.32, -0.5, 0.4)], 0.035, P.WHITE, n=8)
    lrob = loose.build(origin=(CRATE[0], CRATE[1], 0))
    # Only the closed crate is the crate's own: the opened one stays when the crate has gone.
    ground.attach(cob, root)
    ground.attach(bob, cob)
    ground.attach(lob, cob)
    ground.attach(rob, lob)
    ground.attach(lrob, oob)
    return root, cob, bob, lob, rob, oob, lrob


def window(p: Part):
    ground.window(p, WINDOW_X, 1.7, 0.6, 0.9)
    with p.at(WINDOW_X, BACK - 0.2, 1.7):
        p.tube([(-0.95, 0, 1.7), (0.95, 0, 1.7)], 0.022, P.OAK, n=6)
        for s in (1, -1):
            p.ball((s * 1.0, 0, 1.7), 0.05, P.SUN)

            def drape(u, v, s=s):
                w = 0.18 + 0.2 * smooth(v)
                x = 0.5 + 0.5 * cos(u * tau)
                return (s * (0.88 - w * x), -0.05 * sin(u * tau), 1.65 - 1.75 * v)

            p.grid(drape, 20, 6, P.linear("FFD27A"))


def smooth(v):
    return v * v * (3 - 2 * v)


def portraits(p: Part):
    """Family pictures climbing with the stairs."""
    def fox(q, c):
        q.flat(circle, (0, 0, -0.03), (0.13, 0.12), c, n=14)
        for s in (1, -1):
            q.flat(circle, (s * 0.09, -0.002, 0.09), (0.04, 0.07), c, n=8)
        q.flat(circle, (0, -0.004, -0.08), (0.07, 0.04), P.CREAM, n=10)

    for k, (x, z, c, f) in enumerate(PORTRAITS):
        ground.picture(p, x, z, 0.55, 0.62, f, P.mix(P.SUN, P.WHITE, 0.5), (k * 7) % 9 - 4, lambda q, c=c: fox(q, c))
    ground.picture(p, 0.6, 3.6, 0.7, 0.5, P.CORAL, P.SKY, 2, lambda q: q.flat(star, (0, 0, 0), 0.15, P.SUN))
    ground.picture(p, 4.2, 3.9, 0.5, 0.6, P.TEAL, P.CREAM, -3, lambda q: q.flat(heart, (0, 0, 0), 0.13, P.CORAL))


def rug(p: Part):
    with p.at(CRATE[0], CRATE[1] + 0.05, 0, s=(1.7, 1.05, 1)):
        cols = [P.mix(P.LILAC, P.WHITE, 0.5), P.LILAC, P.mix(P.LILAC, P.WHITE, 0.5), P.SUN, P.mix(P.LILAC, P.WHITE, 0.5)]
        p.grid(lambda u, v: (v * cos(u * tau), v * sin(u * tau), 0.02 * (1 - v ** 8) + 0.004), 32, 5, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[j])


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    ground.floor_boards(room)
    ground.walls(room, WALL, PANEL)
    ground.ceiling(room)
    keep = [(WINDOW_X - 0.9, WINDOW_X + 0.9, 1.3, 4.0), (4.8, 5.9, 0, 3.4), (0.1, 1.1, 3.2, 4.0), (3.8, 4.6, 3.4, 4.4)]
    keep += [(x - 0.45, x + 0.45, z - 0.5, z + 0.5) for x, z, _, _ in PORTRAITS]
    ground.wallpaper(room, star, P.mix(P.SUN, P.WHITE, 0.45), keep, step=0.55, rows=8, size=0.06)
    window(room)
    portraits(room)
    rug(room)
    ground.pot_plant(room, 4.3, BACK - 0.45, P.BLUE, 0.8)
    ground.bunting(room, -0.6, 5.9, 5.2, 5.3, [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC], sag=0.35)
    ground.front(room)
    room_ob = room.build()
    pane = ground.window_pane("WindowPane", WINDOW_X, 1.7, 0.62, 0.9)
    flight = stairs()
    door = cupboard()
    clock_ob, pendulum = grandfather_clock()
    horse = rocking_horse()
    lamp = lantern()
    _, closed, band, lid, ribbon, opened, loose = crate()
    ground.marker("StairsPivot", (STAIRS_X0 + 0.4, 0.7, 0))
    ground.marker("StairsTop", (STAIRS_TOP_X - 0.3, STAIR_Y, CEILING))
    ground.marker("CrateSpot", (CRATE[0], CRATE[1] - 1.2, 0))

    ground.node_clip("CupboardPeek", 1.6, {door: lambda t: (None, (0, 0, 75 * sin(min(1.0, t / 1.6) * pi)))})
    ground.node_clip("PendulumSwing", 3.2, {pendulum: lambda t: (None, (0, 7 * sin(t * tau / 1.6), 0))}, loop=True)
    ground.node_clip("ClockWobble", 1.2, {clock_ob: lambda t: (None, (0, 3 * sin(t * tau / 0.3) * (1 - t / 1.2), 0))})
    ground.node_clip("HorseRock", 2.0, {horse: lambda t: (None, (0, 12 * sin(t * tau / 1.0) * (1 - t / 2.0), 0))})
    ground.node_clip("LanternSwing", 2.0, {lamp: lambda t: (None, (10 * sin(t * tau / 1.0) * (1 - t / 2.0), 0, 0))})
    lid_rest = lid.location.copy()

    def lid_pop(t):
        up = ground.ease_out(t / 0.35) * (1 - ground.ease_in_out((t - 0.35) / 0.45))
        return ((lid_rest.x + 0.6 * ground.ease_in_out((t - 0.3) / 0.5), lid_rest.y, lid_rest.z + 0.6 * up), (0, 40 * ground.ease_in_out((t - 0.2) / 0.6), 0))

    ground.node_clip("CrateOpen", 0.9, {lid: lid_pop, closed: lambda t: (None, (0, 4 * sin(t * tau / 0.3) * (1 - t / 0.9), 0))})
    ground.node_clip("CrateClosed", 0.1, {lid: lambda t: (lid_rest, (0, 0, 0)), closed: lambda t: (None, (0, 0, 0))})

    fixed = [room_ob, flight, clock_ob]
    movable = [door, pendulum, horse, lamp, closed, band, lid, ribbon, opened, loose]
    ground.bake_light(room_ob, fixed, movable, [pane])
