"""Nuppi's kitchen at the screen-left end of the house: the oven, the worktop with its sink
under the window, jar shelves, hanging spoons, the fridge, and the round table with the cake
that starts baking with Mum. Outside its end wall the house's side and its own lower roof.

Nodes the game moves or taps: `OvenDoor` (hinged at its foot; clip `OvenDoorPeek`), `Spoons`
(clip `SpoonsJingle`), `Jars` (clip `JarsWobble`), `Kettle` (clip `KettleHop`), `FridgeDoor`
(hinged on its right; clip `FridgeOpen`), `Cake` (clip `CakeWobble`), `Window` and its sky
opening `WindowPane`, and the marker `MumPosition`, where Mum stands while Nuppi is here."""

from math import cos, pi, sin, tau

from kit import ground, kitchen, mesh
from kit import palette as P
from kit.ground import BACK, FRONT, Part
from kit.mesh import circle, flower, heart, leaf, star

ROOM_DETAIL = 0.4
WALL = P.linear("FFF0BE")
PANEL = P.linear("9ED9CB")
OVEN_X = -5.35
SINK_X = -2.2
WINDOW_HALF, WINDOW_STRAIGHT, WINDOW_BASE = 0.75, 0.9, 1.65
TABLE = (2.4, 0.55)
FRIDGE_X = 5.2


def window_frame(p: Part):
    ground.window(p, SINK_X, WINDOW_BASE, WINDOW_HALF, WINDOW_STRAIGHT)
    # A café curtain on a thin rod and a pot of herbs on the sill.
    with p.at(SINK_X, BACK - 0.12, WINDOW_BASE):
        p.tube([(-0.85, 0, 0.6), (0.85, 0, 0.6)], 0.018, P.OAK, n=6)

        def curtain(u, v):
            x = (2 * u - 1) * 0.82
            return (x, -0.02 * sin(u * tau * 6), 0.6 - v * 0.55)

        p.grid(curtain, 24, 2, None, cell=lambda i, j: P.CORAL if (i // 2 + j) % 2 else P.WHITE)
    with p.at(SINK_X, BACK - 0.16, WINDOW_BASE + 0.02):
        for k, x in enumerate((-0.45, 0.42)):
            with p.at(x, 0, 0):
                p.lathe([(0, 0), (0.1, 0.0), (0.12, 0.16), (0, 0.15)], P.SUN if k else P.CORAL, n=12)
                for a in range(5):
                    with p.at(0, 0, 0.14, rz=a * 72, rx=-25):
                        p.puff(leaf, (0, 0, 0.12), (0.05, 0.12), 0.01, P.LEAF, n=10)


def shelves(p: Part):
    def top_items(q):
        kitchen.jars(q, -0.55, 5, 0.27)

    def low_items(q):
        for k, c in enumerate((P.WHITE, P.SKY, P.PINK)):
            with q.at(-0.5 + k * 0.3, 0, 0):
                q.lathe([(0, 0), (0.1, 0), (0.12, 0.12), (0.11, 0.15), (0, 0.14)], c, n=14, rows=1)
        ground.books(q, 0.35, (P.CORAL, P.TEAL, P.SUN))

    ground.shelf(p, 0.25, 3.35, 1.6, lambda q: None)
    ground.shelf(p, 0.25, 2.55, 1.6, low_items)


def jars_node():
    p = Part("Jars")
    with p.at(0.25, BACK - 0.18, 3.41):
        kitchen.jars(p, -0.55, 5, 0.27)
    return p.build(origin=(0.25, BACK - 0.18, 3.38))


def fridge():
    body = Part("Fridge")
    x, y = FRIDGE_X, BACK - 0.5
    c = P.linear("C9EBDD")
    with body.at(x, y, 0):
        body.box((0, 0, 1.25), (1.2, 0.85, 2.3), 0.16, c, step=0.5)
        for s in (1, -1):
            body.ball((s * 0.45, -0.2, 0.06), (0.08, 0.08, 0.07), P.INK, n=8)
    ob = body.build(origin=(x, y, 0))
    door = Part("FridgeDoor")
    hinge = (x + 0.6, y - 0.43, 0)
    with door.at(x, y - 0.45, 0):
        door.box((0, 0, 1.6), (1.14, 0.06, 1.3), 0.06, P.mix(c, P.WHITE, 0.3))
        door.box((0, 0, 0.55), (1.14, 0.06, 0.7), 0.06, P.mix(c, P.WHITE, 0.3))
        for z in (1.15, 0.4):
            door.box((-0.45, -0.06, z + 0.25), (0.06, 0.06, 0.4), 0.03, P.CREAM)
        # Magnets and a drawing of the family.
        ground.card(door, (0.1, -0.045, 1.75), (0.5, 0.4), P.WHITE)
        door.flat(circle, (-0.02, -0.05, 1.75), 0.08, P.FOX, n=12)
        door.flat(circle, (0.2, -0.05, 1.72), 0.06, P.FOX, n=12)
        door.flat(star, (0.22, -0.052, 1.88), 0.05, P.SUN, n=12)
        door.puff(heart, (0.1, -0.06, 1.97), 0.05, 0.015, P.CORAL, n=12)
        door.puff(flower, (0.35, -0.06, 1.2), 0.07, 0.02, P.SUN, n=12)
        door.puff(circle, (-0.1, -0.06, 0.95), 0.06, 0.02, P.TEAL, n=12)
    dob = door.build(origin=hinge)
    return ob, dob


def cake_node():
    p = Part("Cake")
    kitchen.cake(p, TABLE[0], TABLE[1], 1.05)
    return p.build(origin=(TABLE[0], TABLE[1], 1.05))


def spoons_node():
    p = Part("Spoons")
    kitchen.spoons(p, -3.9, 2.4, BACK - 0.08)
    return p.build(origin=(-3.9, BACK - 0.08, 2.4))


def kettle_node():
    p = Part("Kettle")
    kitchen.kettle(p, OVEN_X + 0.26, BACK - 0.5 + 0.05, 1.31, P.TEAL)
    return p.build(origin=(OVEN_X + 0.26, BACK - 0.45, 1.31))


def pictures(p: Part):
    def pear(q):
        q.flat(circle, (0, 0, -0.06), (0.12, 0.13), P.LEAF, n=16)
        q.flat(circle, (0, -0.001, 0.07), (0.08, 0.09), P.LEAF, n=14)
        q.flat(leaf, (0.05, -0.002, 0.17), 0.05, P.MOSS, n=10)

    ground.picture(p, 3.9, 3.6, 0.6, 0.7, P.TEAL, P.CREAM, -3, pear)
    ground.picture(p, 4.9, 4.4, 0.45, 0.45, P.CORAL, P.SKY, 4, lambda q: q.flat(heart, (0, 0, 0), 0.12, P.CORAL))
    # A plate rack of painted plates above the oven's hood.
    for k, c in enumerate((P.SUN, P.CORAL, P.TEAL)):
        with p.at(-4.2 + (k - 1) * 0.55, BACK - 0.06, 4.3, rx=90):
            p.lathe([(0, 0), (0.22, 0.0), (0.25, 0.04), (0, 0.03)], P.WHITE, n=40, rows=1)
        p.flat(flower, (-4.2 + (k - 1) * 0.55, BACK - 0.1, 4.3), 0.1, c, n=14)
    p.box((-4.2, BACK - 0.1, 4.0), (1.8, 0.2, 0.05), 0.02, P.WOOD)


def rug(p: Part):
    with p.at(TABLE[0], TABLE[1] - 0.1, 0, s=(1.9, 1.05, 1)):
        cols = [P.mix(P.SUN, P.WHITE, 0.35), P.mix(P.SUN, P.WHITE, 0.35), P.CORAL, P.mix(P.SUN, P.WHITE, 0.35), P.TEAL]
        p.grid(lambda u, v: (v * 1.0 * cos(u * tau), v * sin(u * tau), 0.02 * (1 - v ** 8) + 0.004), 32, 5, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[j])


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    ground.floor_tiles(room, P.linear("FFF4E2"), P.linear("F6B7A6"))
    ground.walls(room, WALL, PANEL)
    ground.ceiling(room)
    keep = [(SINK_X - 1.05, SINK_X + 1.05, 1.2, 3.6), (-6.3, -4.3, 1.2, 4.6), (-0.6, 1.1, 2.2, 3.95), (-4.6, -3.2, 1.5, 2.6), (3.4, 4.4, 3.1, 4.1), (4.6, 5.2, 4.1, 4.7), (4.5, 6.3, 0, 2.7), (-4.5, -3.3, 2.6, 3.75), (1.3, 3.5, 2.7, 3.4)]
    ground.wallpaper(room, flower, P.mix(P.SUN, P.WHITE, 0.3), keep, step=0.5, rows=8, size=0.06)
    kitchen.oven_body(room, OVEN_X, BACK - 0.45)
    kitchen.worktop(room, -4.65, -0.4, BACK - 0.42, sink_x=SINK_X)
    kitchen.splashback(room, -4.65, -0.4, BACK - 0.08, 1.04, 1.58, motif=flower)
    kitchen.wall_cupboard(room, -3.9, BACK, 2.75, 1.1, 0.8)
    kitchen.hanging_pans(room, 2.4, BACK - 0.04, 3.3)
    kitchen.saucepan(room, OVEN_X - 0.26, BACK - 0.4, 1.31, P.SUN, turn=200)
    kitchen.bread_board(room, -3.55, BACK - 0.5, 1.03)
    kitchen.plate_stack(room, -4.35, BACK - 0.45, 1.03)
    kitchen.tea_towel(room, -3.0, BACK - 0.88, 0.95)
    window_frame(room)
    shelves(room)
    pictures(room)
    kitchen.table(room, *TABLE)
    kitchen.chair(room, TABLE[0] - 1.2, TABLE[1] + 0.1, turn=-80, colour=P.SUN)
    kitchen.chair(room, TABLE[0] + 1.2, TABLE[1] + 0.1, turn=80, colour=P.TEAL)
    rug(room)
    ground.pot_plant(room, 3.95, BACK - 0.4, P.SUN, 0.75)
    with room.at(-1.1, BACK - 0.45, 1.03):
        for k, c in enumerate((P.CORAL, P.SUN, P.LEAF)):
            room.ball((k * 0.14, 0, 0.07), 0.07, c, n=10)
        room.lathe([(0, 0), (0.18, 0.0), (0.22, 0.06), (0, 0.04)], P.WOOD, n=14)
    ground.bunting(room, -4.2, 2.0, 5.2, 5.3, [P.CORAL, P.WHITE, P.SUN, P.WHITE, P.TEAL, P.WHITE], sag=0.4, flags=13)
    ground.pendant(room, TABLE[0], TABLE[1], 1.8, P.CORAL)
    ground.front(room, ends=(True, False))
    ground.outside(room, -1, roof=True)
    ground.lower_roof(room, -1)
    room_ob = room.build()
    pane = ground.window_pane("WindowPane", SINK_X, WINDOW_BASE, WINDOW_HALF + 0.02, WINDOW_STRAIGHT)
    oven_door = kitchen.oven_door("OvenDoor", OVEN_X, BACK - 0.45)
    fridge_ob, fridge_door = fridge()
    spoons = spoons_node()
    jars = jars_node()
    kettle = kettle_node()
    cake = cake_node()
    ground.marker("MumPosition", (-2.6, 0.9, 0))

    ground.node_clip("OvenDoorPeek", 1.6, {oven_door: lambda t: (None, (-55 * sin(min(1.0, t / 1.6) * pi), 0, 0))})
    ground.node_clip("FridgeOpen", 1.8, {fridge_door: lambda t: (None, (0, 0, -70 * sin(min(1.0, t / 1.8) * pi)))})
    ground.node_clip("SpoonsJingle", 1.2, {spoons: lambda t: (None, (0, 10 * sin(t * tau / 0.4) * (1 - t / 1.2), 0))})
    ground.node_clip("JarsWobble", 0.8, {jars: lambda t: (None, (0, 3 * sin(t * tau / 0.2) * (1 - t / 0.8), 0))})
    ground.node_clip("KettleHop", 1.0, {kettle: lambda t: ((kettle.location.x, kettle.location.y, 1.31 + 0.12 * abs(sin(t * tau / 0.5)) * (1 - t)), (0, 6 * sin(t * tau / 0.25) * (1 - t), 0))})
    ground.node_clip("CakeWobble", 0.8, {cake: lambda t: (None, (0, 5 * sin(t * tau / 0.4) * (1 - t / 0.8), 0))})

    fixed = [room_ob, fridge_ob]
    movable = [oven_door, fridge_door, spoons, jars, kettle, cake]
    ground.bake_light(room_ob, fixed, movable, [pane])
