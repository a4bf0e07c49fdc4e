"""The hall: the front door in the back wall, coats on their hooks, the doormat, a bench with
boots, Nuppi's drawings taped up over it, the umbrella stand and a wall clock. Mum waits on the kitchen side (the screen's left),
so that corner is kept clear.

Nodes the game moves or taps: `FrontDoor` (origin on its hinge; clips `DoorOpen`, `DoorClose`
and `DoorShut`), `DoorPane` (the doorway's sky opening), `Clock` with `ClockPendulum` (clip
`ClockSwing`), `Coats` (clip `CoatsSwing`), `Umbrellas` (clip `UmbrellaHop`), `Boots` (clip
`BootsHop`), `HallLamp` (clip `LampWobble`), and the markers `DoorOpenPivot`, `DoorClosePivot`
and `MumPlace`."""

from math import cos, pi, sin, tau

from kit import ground, mesh
from kit import palette as P
from kit.ground import BACK, CEILING, FRONT, Part
from kit.mesh import circle, flower, heart, leaf, star

ROOM_DETAIL = 0.4
WALL = P.linear("FFE3DA")
PANEL = P.linear("F4A99B")
DOOR_X = 0.6
DRAWINGS_X = 3.15  # the middle drawing over the bench, under the clock
DOOR_HALF = 0.75
DOOR_STRAIGHT = 2.0
DOOR_RED = P.linear("E0584C")
OPEN_DEGREES = 100  # how far the front door swings into the hall


def doorway(p: Part):
    """The frame round the front door, its step and the fanlight's keystone."""
    R, H = DOOR_HALF, DOOR_STRAIGHT
    with p.at(DOOR_X, BACK, 0):
        path = [(R + 0.12, -0.05, 0), (R + 0.12, -0.05, H / 2), (R + 0.12, -0.05, H)]
        path += [((R + 0.12) * cos(i * pi / 12), -0.05, H + (R + 0.12) * sin(i * pi / 12)) for i in range(13)]
        path += [(-R - 0.12, -0.05, H), (-R - 0.12, -0.05, H / 2), (-R - 0.12, -0.05, 0)]
        p.tube(path, 0.12, P.CREAM, n=10, rows=60)
        p.box((0, -0.07, H + R + 0.14), (0.26, 0.1, 0.3), 0.05, P.SUN)
        p.box((0, -0.25, 0.03), (2 * R + 0.6, 0.5, 0.06), 0.03, P.mix(P.CREAM, P.OAK, 0.25))


def front_door():
    p = Part("FrontDoor")
    R, H = DOOR_HALF - 0.03, DOOR_STRAIGHT
    y = BACK - 0.09
    with p.at(DOOR_X, y, 0):
        p.box((0, 0, H / 2), (2 * R, 0.09, H), 0.03, DOOR_RED, step=0.4)
        p.puff(circle, (0, 0, H), (R, R), 0.045, DOOR_RED, n=28)
        # Panels, the round window with its bars, knob, knocker and letterbox.
        for x, z, w, h in ((-0.33, 0.55, 0.42, 0.75), (0.33, 0.55, 0.42, 0.75)):
            p.box((x, -0.05, z), (w, 0.03, h), 0.02, P.mix(DOOR_RED, P.WHITE, 0.2))
    with p.at(DOOR_X, y - 0.06, H + 0.1, rx=90):
        p.ring(0.3, 0.05, P.CREAM, n=20)
    with p.at(DOOR_X, y - 0.05, H + 0.1):
        p.flat(circle, (0, 0, 0), 0.29, P.linear("FFE9A8"), n=20, material="Glow")
        p.flat(heart, (0, -0.004, -0.02), 0.12, P.CORAL, n=18)
    with p.at(DOOR_X, y, 0):
        p.ball((-R + 0.18, -0.1, 1.15), 0.07, P.SUN)
        p.box((0, -0.06, 1.45), (0.4, 0.04, 0.09), 0.02, P.SUN)
        with p.at(0, -0.08, 1.72, rx=90):
            p.ring(0.08, 0.018, P.SUN, n=14)
    return p.build(origin=(DOOR_X + DOOR_HALF, y, 0))


def coats():
    p = Part("Coats")
    x0 = -2.1
    with p.at(x0, BACK - 0.06, 2.55):
        p.box((0, 0, 0), (1.9, 0.08, 0.22), 0.04, P.OAK)
        for i, x in enumerate((-0.7, -0.1, 0.55)):
            p.tube([(x, 0, 0), (x, -0.14, -0.02), (x, -0.2, 0.06)], 0.025, P.SUN, n=6)
    # Mum's raincoat, Dad's scarf and Nuppi's little coat with its hood.
    with p.at(x0 - 0.7, BACK - 0.2, 2.45):
        p.ball((0, 0, -0.55), (0.38, 0.14, 0.6), P.SUN, squareness=0.8)
        p.ball((0, -0.02, 0.02), (0.2, 0.1, 0.12), P.SUN)
        for k in range(4):
            p.ball((0, -0.15, -0.25 - k * 0.22), 0.035, P.WHITE)
    with p.at(x0 - 0.1, BACK - 0.16, 2.45):
        # Dad's long striped scarf, hanging in two tails from its hook.
        for dx, length in ((-0.06, 1.0), (0.1, 0.8)):
            p.tube([(dx, 0, 0.05), (dx + 0.01, -0.01, -length / 2), (dx - 0.01, 0, -length)], 0.07, None, n=10, rows=16,
                   cell=lambda i, j: P.TEAL if j // 2 % 2 else P.WHITE)
            for k in range(4):
                p.tube([(dx - 0.045 + k * 0.03, 0, -length - 0.02), (dx - 0.045 + k * 0.03, 0, -length - 0.14)], 0.012, P.TEAL, n=4)
    with p.at(x0 + 0.55, BACK - 0.2, 2.45):
        p.ball((0, 0, -0.32), (0.26, 0.12, 0.36), P.BLUE, squareness=0.8)
        p.ball((0, -0.02, 0.02), (0.18, 0.12, 0.14), P.BLUE)
        p.ball((0, -0.13, -0.3), (0.1, 0.02, 0.1), P.SUN)
        for s in (1, -1):
            p.ball((s * 0.12, -0.12, 0.09), (0.05, 0.03, 0.05), P.BLUE)
    return p.build(origin=(x0, BACK - 0.06, 2.55))


def bench():
    p = Part("Bench")
    with p.at(3.2, BACK - 0.45, 0):
        p.box((0, 0, 0.5), (1.6, 0.6, 0.1), 0.04, P.WOOD)
        p.box((0, 0.25, 0.85), (1.6, 0.08, 0.55), 0.04, P.WOOD)
        for x in (-0.7, 0.7):
            for y in (-0.22, 0.22):
                p.ball((x, y, 0.23), (0.06, 0.06, 0.24), P.OAK, n=10)
        p.box((0, -0.02, 0.62), (1.4, 0.5, 0.12), 0.05, P.mix(P.LILAC, P.WHITE, 0.15))
        for x in (-0.45, 0, 0.45):
            p.ball((x, -0.26, 0.62), 0.03, P.WHITE)
    return p.build(origin=(3.2, BACK - 0.45, 0))


def boots():
    p = Part("Boots")
    with p.at(3.2, BACK - 0.55, 0):
        for k, x in enumerate((-0.42, -0.2)):
            p.box((x, -0.05, 0.18), (0.16, 0.2, 0.36), 0.07, P.SUN)
            p.box((x, -0.12, 0.05), (0.18, 0.34, 0.1), 0.05, P.SUN)
            p.box((x, -0.05, 0.36), (0.18, 0.22, 0.04), 0.02, P.WHITE)
        for k, x in enumerate((0.3, 0.55)):
            p.box((x, -0.05, 0.13), (0.13, 0.17, 0.26), 0.06, P.PINK)
            p.box((x, -0.1, 0.04), (0.15, 0.28, 0.08), 0.04, P.PINK)
            p.puff(flower, (x, -0.14, 0.16), 0.05, 0.01, P.WHITE, n=10)
    return p.build(origin=(3.2, BACK - 0.55, 0))


def umbrellas():
    p = Part("Umbrellas")
    x, y = 4.75, BACK - 0.5
    with p.at(x, y, 0):
        p.lathe([(0, 0), (0.2, 0.01), (0.22, 0.3), (0.22, 0.62), (0.25, 0.66), (0, 0.6)], P.TEAL, n=16)
        for a, c, lean in ((0, P.CORAL, 8), (120, P.SUN, -10), (240, P.LILAC, 4)):
            with p.at(0.07 * cos(a * pi / 180), 0.05 * sin(a * pi / 180), 0.2, ry=lean):
                p.tube([(0, 0, 0), (0, 0, 0.9)], 0.018, P.OAK, n=6)
                p.lathe([(0.02, 0.25), (0.11, 0.4), (0.09, 0.75), (0.02, 0.92)], c, n=10)
                p.tube([(0, 0, 0.9), (0, 0, 1.1), (0.1, 0, 1.16), (0.14, 0, 1.06)], 0.025, P.OAK, n=6)
    return p.build(origin=(x, y, 0))


def clock():
    """A round wall clock with a swinging pendulum below it."""
    body = Part("Clock")
    x, z = 2.9, 3.75
    with body.at(x, BACK - 0.12, z):
        with body.at(rx=90):
            body.lathe([(0, -0.06), (0.36, -0.06), (0.4, 0.0), (0.36, 0.07), (0, 0.07)], P.TEAL, n=24)
        body.flat(circle, (0, -0.08, 0), 0.3, P.CREAM, n=24)
        for k in range(12):
            a = k * tau / 12
            body.flat(circle, (0.24 * sin(a), -0.085, 0.24 * cos(a)), 0.025 if k % 3 else 0.04, P.INK, n=8)
        body.box((0.0, -0.09, 0.08), (0.03, 0.01, 0.18), 0.005, P.INK, material="Plain")
        body.box((0.06, -0.092, 0.0), (0.14, 0.01, 0.025), 0.005, P.INK, material="Plain")
        body.ball((0, -0.1, 0), 0.025, P.CORAL)
        body.box((0, 0.0, -0.5), (0.3, 0.1, 0.6), 0.04, P.mix(P.TEAL, P.WHITE, 0.25))
        for s in (1, -1):
            body.ball((s * 0.3, -0.04, 0.34), 0.08, P.SUN)
    ob = body.build(origin=(x, BACK - 0.12, z))
    pend = Part("ClockPendulum")
    with pend.at(x, BACK - 0.2, z - 0.25):
        pend.tube([(0, 0, 0), (0, 0, -0.45)], 0.015, P.SUN, n=6)
        pend.ball((0, 0, -0.52), (0.1, 0.03, 0.1), P.SUN)
    pob = pend.build(origin=(x, BACK - 0.2, z - 0.25))
    ground.attach(pob, ob)
    return ob, pob


def hall_lamp():
    p = Part("HallLamp")
    x = -4.6
    with p.at(x, BACK - 0.35, 0):
        p.box((0, 0, 0.42), (0.9, 0.5, 0.06), 0.03, P.WOOD)
        for s in (1, -1):
            p.box((s * 0.38, 0, 0.2), (0.06, 0.4, 0.4), 0.02, P.OAK)
        p.box((0, 0, 0.8), (1.0, 0.55, 0.08), 0.035, P.WOOD)
        p.box((0, -0.02, 0.6), (0.8, 0.45, 0.3), 0.04, P.mix(P.WOOD, P.WHITE, 0.2))
        p.ball((0, -0.25, 0.6), 0.035, P.CORAL)
        with p.at(-0.2, 0, 0.84):
            p.lathe([(0, 0), (0.1, 0.01), (0.12, 0.18), (0.05, 0.35)], P.TEAL, n=14)
            p.lathe([(0.05, 0.32), (0.26, 0.34), (0.2, 0.62), (0.05, 0.64)], P.linear("FFE7A0"), n=16, material="Glow")
        with p.at(0.25, -0.05, 0.84):
            p.box((0, 0, 0.03), (0.3, 0.22, 0.06), 0.02, P.PINK)
            p.ball((0.05, 0, 0.1), (0.06, 0.04, 0.03), P.SUN)
    return p.build(origin=(x, BACK - 0.35, 0))


def mat(p: Part):
    # A long runner from the door towards the room, under the doormat.
    with p.at(DOOR_X, 0.3, 0):
        p.box((0, 0, 0.012), (1.2, 3.4, 0.024), 0.01, P.mix(P.CORAL, P.WHITE, 0.35), material="Plain")
        p.box((0, 0, 0.026), (0.9, 3.2, 0.006), 0.003, P.mix(P.SUN, P.WHITE, 0.4), material="Plain")
        for k in range(7):
            with p.at(0, -1.4 + k * 0.45, 0.031, rx=-90):
                p.flat(heart, (0, 0, 0), 0.08, P.CORAL, n=12)
    with p.at(DOOR_X, 1.25, 0.02):
        p.box((0, 0, 0.02), (1.7, 0.85, 0.04), 0.02, P.mix(P.OAK, P.WOOD, 0.3), material="Plain")
        p.box((0, 0, 0.043), (1.5, 0.68, 0.01), 0.004, P.mix(P.OAK, P.RUST, 0.25), material="Plain")
        with p.at(0, 0, 0.05, rx=-90):
            p.flat(heart, (0, 0, 0), 0.18, P.CORAL, n=20)
            for s in (1, -1):
                p.flat(flower, (s * 0.5, 0, 0), 0.1, P.SUN, n=14)


def drawings(p: Part):
    """Nuppi's crayon drawings taped up over the bench: a smiling sun, a flower and a rainbow,
    flat paper on the wall (a few triangles each)."""
    tape = P.linear("FFF1B8")

    def sun(q):
        q.flat(circle, (0, -0.002, 0.02), 0.09, P.SUN, n=12)
        for k in range(8):
            a = k * tau / 8
            q.flat(circle, (0.14 * cos(a), -0.002, 0.02 + 0.14 * sin(a)), 0.02, P.SUN, n=6)
        q.flat(circle, (-0.03, -0.004, 0.04), 0.012, P.INK, n=6)
        q.flat(circle, (0.03, -0.004, 0.04), 0.012, P.INK, n=6)
        q.flat(circle, (0, -0.004, -0.025), (0.035, 0.014), P.CORAL, n=8)

    def flower_picture(q):
        ground.card(q, (0, -0.002, -0.06), (0.02, 0.2), P.LEAF)
        q.flat(leaf, (0.05, -0.003, -0.08), (0.03, 0.06), P.LEAF, n=8)
        q.flat(flower, (0, -0.004, 0.07), 0.09, P.PINK, n=12)
        q.flat(circle, (0, -0.006, 0.07), 0.03, P.SUN, n=8)
        ground.card(q, (0, -0.002, -0.16), (0.36, 0.03), P.mix(P.LEAF, P.MOSS, 0.4))

    def rainbow(q):
        for k, (c, r) in enumerate(((P.CORAL, 0.15), (P.SUN, 0.115), (P.SKY, 0.08), (P.WHITE, 0.045))):
            q.flat(circle, (0, -0.002 - 0.001 * k, -0.03), r, c, n=14)
        ground.card(q, (0, -0.007, -0.11), (0.42, 0.16), P.WHITE)
        q.flat(circle, (-0.13, -0.008, -0.05), (0.06, 0.03), P.mix(P.SKY, P.WHITE, 0.5), n=8)
        q.flat(circle, (0.13, -0.008, -0.05), (0.06, 0.03), P.mix(P.SKY, P.WHITE, 0.5), n=8)

    for x, z, tilt, paint in ((DRAWINGS_X - 0.85, 2.4, -4, sun), (DRAWINGS_X, 2.3, 3, flower_picture), (DRAWINGS_X + 0.85, 2.42, -2, rainbow)):
        with p.at(x, BACK - 0.012, z, ry=tilt, s=1.35):
            ground.card(p, (0, 0, 0), (0.46, 0.38), P.WHITE)
            with p.at(0, -0.004, 0):
                paint(p)
            for s in (1, -1):
                with p.at(s * 0.2, -0.012, 0.18, ry=s * 30):
                    ground.card(p, (0, 0, 0), (0.1, 0.035), tape)


def mirror(p: Part):
    with p.at(-2.1, BACK - 0.04, 4.2):
        p.flat(circle, (0, -0.02, 0), (0.42, 0.5), P.mix(P.SKY, P.WHITE, 0.4), n=24, material="Glow")
        p.flat(circle, (-0.12, -0.025, 0.15), (0.08, 0.2), P.WHITE, n=10, material="Glow")
        with p.at(rx=90):
            p.ring(0.46, 0.05, P.SUN, n=28)


def pictures(p: Part):
    def house_picture(q):
        q.flat(circle, (0, 0, -0.15), (0.3, 0.08), P.LEAF)
        q.box((0, -0.005, 0.0), (0.24, 0.01, 0.2), 0.01, P.CORAL, material="Plain")
        q.flat(star, (0.16, -0.01, 0.2), 0.05, P.SUN)

    def toffer(q):
        q.flat(circle, (0, 0, -0.02), (0.14, 0.16), P.OAK)
        for s in (1, -1):
            q.flat(circle, (s * 0.11, -0.003, 0.1), (0.05, 0.09), P.BROWN)
        q.flat(circle, (0, -0.006, -0.07), 0.04, P.INK)

    ground.picture(p, 4.4, 3.4, 0.7, 0.6, P.OAK, P.SKY, 3, house_picture)
    ground.picture(p, 5.2, 4.3, 0.5, 0.55, P.TEAL, P.CREAM, -4, toffer)
    ground.picture(p, -3.9, 3.9, 0.5, 0.5, P.CORAL, P.MINT, 2, lambda q: q.flat(heart, (0, 0, 0), 0.14, P.CORAL))


def key_rack(p: Part):
    with p.at(-0.9, BACK - 0.05, 2.3):
        p.box((0, 0, 0), (0.55, 0.05, 0.18), 0.03, P.TEAL)
        for k, c in enumerate((P.SUN, P.CORAL, P.BLUE)):
            p.tube([(-0.16 + k * 0.16, -0.03, -0.02), (-0.16 + k * 0.16, -0.03, -0.2)], 0.01, P.SUN, n=4, material="Plain")
            p.ball((-0.16 + k * 0.16, -0.04, -0.25), (0.04, 0.02, 0.05), c)


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    ground.floor_boards(room, P.linear("E9B884"), P.linear("CC915E"), P.linear("C08658"))
    ground.walls(room, WALL, PANEL)
    ground.ceiling(room)
    keep = [(DOOR_X - 1.1, DOOR_X + 1.1, 0, 3.3), (-3.2, -0.6, 1.6, 4.9), (2.4, 3.4, 2.8, 4.3), (3.9, 5.6, 2.9, 4.8), (-4.3, -3.5, 3.5, 4.3), (DRAWINGS_X - 1.25, DRAWINGS_X + 1.25, 1.95, 2.85)]
    ground.wallpaper(room, heart, P.mix(PANEL, P.WHITE, 0.35), keep, step=0.55, rows=8, size=0.06)
    doorway(room)
    mat(room)
    mirror(room)
    pictures(room)
    drawings(room)
    key_rack(room)
    ground.pot_plant(room, -5.6, BACK - 0.5, P.TEAL, 1.05)
    ground.pot_plant(room, 5.7, BACK - 0.45, P.SUN, 0.8)
    ground.bunting(room, -5.9, -0.6, 5.3, 5.35, [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC], sag=0.35)
    ground.bunting(room, 1.8, 5.9, 5.35, 5.3, [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC], sag=0.35)
    ground.pendant(room, DOOR_X, 0.4, 0.6, P.CORAL)
    ground.front(room)
    room_ob = room.build()
    pane = ground.window_pane("DoorPane", DOOR_X, 0.02, DOOR_HALF + 0.02, DOOR_STRAIGHT)
    # In front of the dado rail and skirting, which would otherwise cross the open doorway.
    pane.location = (DOOR_X, BACK - 0.085, 0.02)
    door = front_door()
    clock_ob, pendulum = clock()
    props = [coats(), bench(), boots(), umbrellas(), hall_lamp(), clock_ob, pendulum]
    ground.marker("DoorOpenPivot", (DOOR_X - 0.4, BACK - 2.0, 0))
    ground.marker("DoorClosePivot", (DOOR_X - 1.2, BACK - 2.0, 0))
    ground.marker("MumPlace", (-4.4, 0.2, 0))

    # Clips. The door swings into the hall about its hinge.
    def swing(a, b, length):
        return lambda t: (None, (0, 0, a + (b - a) * ground.ease_in_out(t / length)))

    ground.node_clip("DoorOpen", 0.9, {door: swing(0, OPEN_DEGREES, 0.9)})
    ground.node_clip("DoorClose", 0.7, {door: swing(OPEN_DEGREES, 0, 0.7)})
    ground.node_clip("DoorShut", 0.1, {door: lambda t: (None, (0, 0, 0))})
    ground.node_clip("ClockSwing", 2.4, {pendulum: lambda t: (None, (0, 24 * sin(t * tau / 0.8) * (1 - t / 2.4), 0))})
    coats_ob, bench_ob, boots_ob, umb_ob, lamp_ob = props[:5]
    ground.node_clip("CoatsSwing", 1.6, {coats_ob: lambda t: (None, (0, 6 * sin(t * tau / 0.8) * (1 - t / 1.6), 0))})
    ground.node_clip("UmbrellaHop", 0.9, {umb_ob: lambda t: ((umb_ob.location.x, umb_ob.location.y, 0.25 * sin(min(1, t / 0.5) * pi)), (0, 8 * sin(t * tau / 0.45) * (1 - t / 0.9), 0))})
    ground.node_clip("BootsHop", 0.8, {boots_ob: lambda t: ((boots_ob.location.x, boots_ob.location.y, 0.18 * abs(sin(t * tau / 0.8))), None)})
    ground.node_clip("LampWobble", 0.9, {lamp_ob: lambda t: (None, (0, 4 * sin(t * tau / 0.3) * (1 - t / 0.9), 0))})

    fixed = [room_ob, bench_ob, lamp_ob, clock_ob]
    movable = [door, coats_ob, boots_ob, umb_ob, pendulum]
    ground.bake_light(room_ob, fixed, movable, [pane])
