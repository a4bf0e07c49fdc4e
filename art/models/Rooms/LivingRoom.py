"""The living room at the screen-right end of the house: the couch under the window with the
picture book on its side table, the toy chest, the easel, the fish tank, a bookshelf, a big
round rug where the building blocks and the jack-in-the-box stand when they are out, and the
house's outside past the end wall.

Nodes the game moves or taps: `Couch` with the markers `Seat.1`, `Seat.2` and their
`FrontPivot.1`, `FrontPivot.2`; `Book` with `BookCover` and `BookPage` (clips `BookRead`,
`BookTurnPage`, `BookClose`, `BookRest`); `ToyChest` with `LidMount` and `ChestLid` (the lid
opens by its own local rotation about x; the mount turns it to face the room) and the marker
`ToyPivot`; `JackInTheBox` with `JackLid`, `Jack` and `JackCrank` (clips `JackCrank`,
`JackPop`, `JackFail`, `JackRest`) and the marker `JackPivot`; `BuildingBlocks`; `Easel` with
`Canvas`; `FishBowl` and `FishTank`, each with `FishPivot.1` to `.3`, `FishEatingPivot`,
`FeedingPivot`, `DirtSpot.1` to `.4` and `SparklePivot`; and the tap toys `TableLamp` (clip
`LampWobble`), `Curtains` (clip `CurtainsSway`), `Cushion` (clip `CushionBounce`) and
`Bookshelf` (clip `BooksWobble`)."""

from math import cos, pi, sin, tau

from kit import ground, mesh
from kit import palette as P
from kit.ground import BACK, FRONT, Part
from kit.mesh import circle, flower, heart, leaf, star

ROOM_DETAIL = 0.4
WALL = P.linear("E4F2D2")
PANEL = P.linear("F3C58F")
COUCH = P.linear("F08D7E")
COUCH_X = -3.2
WINDOW_X, WINDOW_HALF, WINDOW_STRAIGHT, WINDOW_BASE = -3.2, 0.8, 0.9, 2.1
TOY_SHELF = (1.85, 2.9)  # x and height of the little shelf over the toy chest, clear of the easel
CHEST_X = 0.7
EASEL_X = 2.9
TANK_X = 5.0
SIDE_TABLE_X = -1.15


def couch():
    p = Part("Couch")
    x, y = COUCH_X, BACK - 0.6
    with p.at(x, y, 0):
        p.box((0, 0, 0.35), (2.9, 0.95, 0.45), 0.15, COUCH, step=0.5)
        p.box((0, 0.38, 0.95), (2.9, 0.3, 0.95), 0.15, COUCH, step=0.5)
        for s in (1, -1):
            p.box((s * 1.42, 0, 0.65), (0.32, 1.0, 0.75), 0.15, P.mix(COUCH, P.RUST, 0.2))
            p.box((s * 0.62, -0.06, 0.64), (1.18, 0.8, 0.2), 0.09, P.mix(COUCH, P.WHITE, 0.2))
            for t in (1, -1):
                p.ball((s * 1.3, t * 0.35, 0.06), (0.07, 0.07, 0.07), P.OAK, n=8)
        for k in range(5):
            p.ball((-1.0 + k * 0.5, 0.25, 1.2), 0.035, P.mix(COUCH, P.RUST, 0.3))
        # A knitted blanket over the left arm, falling over its front, with bobbles on the hem.
        p.grid(lambda u, v: (-1.42 + 0.22 * cos(v * pi), -0.52 + u * 1.04, 0.62 + 0.42 * sin(v * pi)), 8, 6, None, cell=lambda i, j: P.MINT if (i + j) % 2 else P.mix(P.MINT, P.WHITE, 0.4))
        for k in range(5):
            p.ball((-1.62, -0.48 + k * 0.24, 0.6), 0.045, P.WHITE, n=8)
        # Two round pillows against the back.
        for px, c in ((-0.95, P.SUN), (0.2, P.TEAL)):
            with p.at(px, 0.15, 0.95, rx=-15):
                p.puff(circle, (0, 0, 0), 0.24, 0.09, c, n=20)
                p.puff(flower, (0, -0.09, 0), 0.1, 0.02, P.WHITE, n=14)
    ob = p.build(origin=(x, y, 0))
    for i, dx in ((1, -0.62), (2, 0.62)):
        seat = ground.marker(f"Seat.{i}", (x + dx, y, 0.74), ob)
        ground.marker(f"FrontPivot.{i}", (x + dx, y - 0.15, 0.55), seat)
    return ob


def cushion():
    p = Part("Cushion")
    x, y = COUCH_X + 0.95, BACK - 0.5
    with p.at(x, y, 0.78, ry=-12):
        p.puff(heart, (0, 0, 0.22), 0.3, 0.1, P.SUN, n=22)
    return p.build(origin=(x, y, 0.78))


def side_table():
    p = Part("SideTable")
    with p.at(SIDE_TABLE_X, BACK - 0.55, 0):
        p.lathe([(0.25, 0), (0.2, 0.05), (0.06, 0.15), (0.06, 0.75), (0.1, 0.8), (0, 0.81)], P.WOOD, n=14)
        p.lathe([(0, 0.78), (0.4, 0.79), (0.42, 0.84), (0, 0.85)], P.TEAL, n=20)
    return p.build(origin=(SIDE_TABLE_X, BACK - 0.55, 0))


def table_lamp():
    p = Part("TableLamp")
    with p.at(SIDE_TABLE_X + 0.15, BACK - 0.45, 0.85):
        p.lathe([(0, 0), (0.12, 0.01), (0.14, 0.12), (0.06, 0.2), (0.03, 0.5)], P.SUN, n=14)
        p.lathe([(0.05, 0.42), (0.3, 0.45), (0.24, 0.8), (0.05, 0.82)], P.linear("FFE7A0"), n=16, material="Glow")
        for a in (0, 90, 180, 270):
            with p.at(rz=a), p.at(0, -0.27, 0.62, rx=-10):
                p.flat(circle, (0, 0, 0), 0.035, P.CORAL, n=8)
    return p.build(origin=(SIDE_TABLE_X + 0.15, BACK - 0.45, 0.85))


def book():
    """The picture book on the side table: its pages, a cover and one page that turn at the
    spine (the book's left edge)."""
    x, y, z = SIDE_TABLE_X - 0.18, BACK - 0.7, 0.86
    root = Part("Book")
    with root.at(x, y, z, rz=10):
        root.box((0, 0, 0.025), (0.5, 0.38, 0.05), 0.02, P.CREAM)
        root.box((0, 0, 0.005), (0.52, 0.4, 0.012), 0.005, P.BLUE)
        root.box((-0.255, 0, 0.03), (0.02, 0.4, 0.06), 0.008, P.BLUE)
    rob = root.build(origin=(x, y, z))
    spine = (x - 0.26, y, z + 0.05)
    cover = Part("BookCover")
    with cover.at(*spine):
        cover.box((0.26, 0, 0.006), (0.52, 0.4, 0.012), 0.005, P.BLUE)
        cover.flat(star, (0.26, 0, 0.014), 0.1, P.SUN, n=14, facing=(0, 0, 1))
    cob = cover.build(origin=spine)
    page = Part("BookPage")
    with page.at(*spine):
        page.box((0.25, 0, 0.0), (0.49, 0.37, 0.006), 0.003, P.WHITE, material="Plain")
    pob = page.build(origin=spine)
    ground.attach(cob, rob)
    ground.attach(pob, rob)
    return rob, cob, pob


def toy_chest():
    x, y = CHEST_X, BACK - 0.55
    body = Part("ToyChest")
    with body.at(x, y, 0):
        body.box((0, 0, 0.42), (1.5, 0.8, 0.75), 0.08, P.BLUE, step=0.5)
        body.box((0, 0, 0.08), (1.56, 0.86, 0.16), 0.05, P.mix(P.BLUE, P.INK, 0.2))
        for s in (1, -1):
            body.box((s * 0.55, -0.41, 0.45), (0.14, 0.04, 0.6), 0.02, P.SUN)
        body.puff(star, (0, -0.42, 0.45), 0.18, 0.03, P.SUN, n=16)
        for k, c in enumerate((P.CORAL, P.LEAF, P.PINK)):
            body.puff(circle, (-0.32 + k * 0.32, -0.42, 0.2), 0.05, 0.015, c, n=10)
    ob = body.build(origin=(x, y, 0))
    hinge = (x, y + 0.4, 0.8)
    mount = ground.hinge("LidMount", hinge, turn_z=180, parent=ob)
    lid = Part("ChestLid")
    # The lid is drawn in the mount's frame: under its half turn, local +y reaches towards the
    # room, so the lid lies from the hinge at the back over the chest's mouth.
    with lid.at(0, 0.4, 0.05):
        lid.box((0, 0, 0), (1.58, 0.84, 0.1), 0.05, P.mix(P.BLUE, P.WHITE, 0.2))
        lid.box((0, 0.1, 0.08), (1.2, 0.5, 0.06), 0.03, P.SUN)
        lid.ball((0, 0.1, 0.13), (0.1, 0.1, 0.04), P.CORAL)
    lob = lid.build()
    lob.parent = mount
    ground.marker("ToyPivot", (x, y, 0.8), ob)
    return ob, mount, lob


def jack_in_the_box():
    x, y = 2.2, 0.9
    box = Part("JackInTheBox")
    with box.at(x, y, 0, rz=-15):
        box.box((0, 0, 0.24), (0.48, 0.48, 0.48), 0.05, P.CORAL)
        for k, c in enumerate((P.SUN, P.TEAL, P.SUN, P.TEAL)):
            with box.at(rz=k * 90):
                box.puff(star, (0, -0.245, 0.24), 0.12, 0.015, c, n=12)
    ob = box.build(origin=(x, y, 0))
    crank = Part("JackCrank")
    with crank.at(x + 0.23, y - 0.06, 0.28):
        crank.tube([(0, 0, 0), (0.12, 0, 0)], 0.02, P.SUN, n=6)
        crank.tube([(0.12, 0, 0), (0.12, 0, -0.14)], 0.02, P.SUN, n=6)
        crank.ball((0.16, 0, -0.14), 0.04, P.TEAL)
    cob = crank.build(origin=(x + 0.23, y - 0.06, 0.28))
    lid = Part("JackLid")
    with lid.at(x, y, 0.49):
        lid.box((0, 0, 0.02), (0.5, 0.5, 0.05), 0.02, P.SUN)
    lob = lid.build(origin=(x - 0.24, y, 0.49))
    jack = Part("Jack")
    with jack.at(x, y, -0.33):
        for k in range(5):
            with jack.at(z=0.05 + k * 0.05):
                jack.ring(0.1, 0.025, P.WHITE if k % 2 else P.SKY, n=12)
        jack.ball((0, 0, 0.4), 0.15, P.CREAM)
        jack.ball((0, -0.13, 0.4), 0.035, P.CORAL)
        for s in (1, -1):
            jack.ball((s * 0.06, -0.125, 0.45), 0.018, P.INK, material="Plain")
            jack.ball((s * 0.1, 0, 0.56), (0.05, 0.05, 0.08), P.LILAC)
        jack.lathe([(0.15, 0.5), (0.1, 0.62), (0.0, 0.75)], P.LILAC, n=12)
        jack.ball((0, 0, 0.76), 0.04, P.SUN)
    job = jack.build(origin=(x, y, -0.33))
    for o in (cob, lob, job):
        ground.attach(o, ob)
    ground.marker("JackPivot", (x - 0.9, y - 0.4, 0), ob)
    return ob, cob, lob, job


def building_blocks():
    p = Part("BuildingBlocks")
    x, y = -1.7, 1.0
    with p.at(x, y, 0):
        for k, (bx, by, bz, c, r) in enumerate(((-0.2, 0, 0.16, P.TEAL, 5), (0.15, 0.05, 0.16, P.SUN, -8), (-0.03, 0.02, 0.48, P.CORAL, 12), (0.45, -0.2, 0.12, P.LEAF, 20))):
            with p.at(bx, by, bz, rz=r):
                size = 0.24 if k == 3 else 0.32
                p.box((0, 0, 0), (size, size, size), 0.045, c)
                p.puff((star, heart, flower, circle)[k], (0, -size / 2, 0), 0.09, 0.012, P.WHITE, material="Plain")
    return p.build(origin=(x, y, 0))


def easel():
    x, y = EASEL_X, BACK - 0.9
    p = Part("Easel")
    with p.at(x, y, 0):
        for s in (1, -1):
            p.tube([(s * 0.45, -0.1, 0), (s * 0.15, 0.05, 2.1)], 0.04, P.WOOD, n=6)
        p.tube([(0, 0.5, 0), (0, 0.1, 1.9)], 0.035, P.WOOD, n=6)
        p.box((0, -0.12, 0.72), (1.1, 0.14, 0.06), 0.02, P.OAK)
        for k, c in enumerate((P.CORAL, P.SUN, P.TEAL, P.LILAC)):
            p.ball((-0.4 + k * 0.2, -0.16, 0.77), (0.04, 0.04, 0.03), c)
    ob = p.build(origin=(x, y, 0))
    canvas = Part("Canvas")
    with canvas.at(x, y - 0.08, 1.35, rx=-8):
        canvas.box((0, 0, 0), (1.0, 0.05, 0.85), 0.02, P.WHITE)
        canvas.flat(circle, (0.2, -0.03, 0.15), 0.14, P.SUN, n=14)
        canvas.flat(heart, (-0.22, -0.03, -0.05), 0.16, P.CORAL, n=16)
        canvas.grid(lambda u, v: (-0.45 + u * 0.9, -0.028, -0.35 + v * 0.12 + 0.04 * sin(u * 9)), 10, 1, P.LEAF, "Plain", (0, -1, 0))
    cob = canvas.build(origin=(x, y - 0.08, 1.35))
    ground.attach(cob, ob)
    return ob, cob


def fish_place(name, x, y, z, width, height, ob, bowl):
    """The pivots of one fish place (bowl or tank) under its node."""
    for i in range(3):
        ground.marker(f"FishPivot.{i + 1}" if not bowl else f"BowlFishPivot.{i + 1}", (x + (i - 1) * width * 0.25, y - 0.02 * i, z + height * (0.35 + 0.15 * (i % 2))), ob)
    ground.marker("FishEatingPivot" if not bowl else "BowlFishEatingPivot", (x, y, z + height * 0.85), ob)
    ground.marker("FeedingPivot" if not bowl else "BowlFeedingPivot", (x - 0.3, y - 1.6, 0), ob)
    for i in range(4):
        ground.marker(f"DirtSpot.{i + 1}" if not bowl else f"BowlDirtSpot.{i + 1}", (x + ((i % 2) - 0.5) * width * 0.5, y - 0.35, z + height * (0.3 + 0.35 * (i // 2))), ob)
    ground.marker("SparklePivot" if not bowl else "BowlSparklePivot", (x, y - 0.35, z + height * 0.5), ob)


def fish_cabinet(p: Part):
    with p.at(TANK_X, BACK - 0.45, 0):
        p.box((0, 0, 0.45), (1.7, 0.75, 0.82), 0.07, P.WOOD, step=0.5)
        for s in (1, -1):
            p.box((s * 0.42, -0.38, 0.45), (0.75, 0.04, 0.62), 0.03, P.mix(P.WOOD, P.WHITE, 0.3))
            p.ball((s * 0.1, -0.42, 0.55), 0.04, P.CORAL)
        p.box((0, 0, 0.9), (1.8, 0.82, 0.07), 0.03, P.OAK)


def fish_tank():
    x, y, z = TANK_X, BACK - 0.45, 0.94
    p = Part("FishTank")
    with p.at(x, y, z):
        p.box((0, 0.28, 0.5), (1.5, 0.04, 1.0), 0.02, P.linear("7FD0E0"), material="Glow")
        p.grid(lambda u, v: (-0.72 + u * 1.44, 0.26, 0.05 + v * 0.5 + 0.08 * sin(u * 7) * v), 12, 3, P.linear("9EE0EC"), "Glow", (0, -1, 0))
        p.box((0, 0, 0.06), (1.56, 0.64, 0.12), 0.03, P.mix(P.SUN, P.WHITE, 0.35))
        for k in range(6):
            p.ball((-0.6 + k * 0.24, 0.05, 0.14), (0.1, 0.08, 0.06), (P.CORAL, P.PINK, P.SUN)[k % 3])
        for k, h in enumerate((0.7, 0.5, 0.8)):
            p.tube([(-0.5 + k * 0.45, 0.15, 0.1), (-0.45 + k * 0.45, 0.15, h * 0.5), (-0.52 + k * 0.45, 0.15, h)], 0.025, P.MOSS, n=6)
        for s in (1, -1):
            p.box((s * 0.77, 0, 0.55), (0.06, 0.64, 1.1), 0.02, P.TEAL)
        p.box((0, 0, 1.08), (1.6, 0.66, 0.08), 0.03, P.TEAL)
        for k in range(4):
            p.ball((0.5 + 0.04 * k, 0.1, 0.3 + k * 0.17), 0.03 + 0.008 * k, P.WHITE, material="Plain")
    ob = p.build(origin=(x, y, z))
    fish_place("FishTank", x, y + 0.05, z, 1.4, 1.0, ob, bowl=False)
    return ob


def fish_bowl():
    x, y, z = TANK_X, BACK - 0.45, 0.94
    p = Part("FishBowl")
    with p.at(x, y, z):
        p.lathe([(0, 0), (0.25, 0.0), (0.42, 0.25), (0.4, 0.5), (0.3, 0.65), (0.32, 0.7)], P.linear("A8E4EE"), n=20, material="Glow")
        p.lathe([(0, 0.02), (0.24, 0.03), (0.3, 0.08), (0, 0.1)], P.SUN, n=16)
    ob = p.build(origin=(x, y, z))
    fish_place("FishBowl", x, y - 0.05, z, 0.6, 0.6, ob, bowl=True)
    return ob


def bookshelf():
    x, y = -5.45, BACK - 0.35
    p = Part("Bookshelf")
    with p.at(x, y, 0):
        p.box((0, 0, 1.3), (1.1, 0.6, 2.6), 0.06, P.WOOD, step=0.5)
        p.box((0, -0.31, 1.3), (0.95, 0.02, 2.45), 0.01, P.mix(P.WOOD, P.OAK, 0.5), material="Plain")
        for k, z in enumerate((0.15, 0.8, 1.45, 2.1)):
            p.box((0, -0.06, z), (1.0, 0.52, 0.05), 0.02, P.WOOD)
            cols = [(P.CORAL, P.TEAL, P.SUN, P.LILAC, P.BLUE, P.LEAF), (P.SUN, P.PINK, P.TEAL, P.CORAL), (P.BLUE, P.SUN, P.LEAF, P.CORAL, P.PINK), (P.TEAL, P.LILAC, P.SUN)][k]
            with p.at(-0.4, -0.36, z + 0.025):
                ground.books(p, 0, cols)
        with p.at(0.3, -0.1, 2.135):
            p.ball((0, 0, 0.15), 0.15, P.SUN)
            p.ball((0, -0.12, 0.17), 0.03, P.INK)
    return p.build(origin=(x, y, 0))


def curtains():
    p = Part("Curtains")
    with p.at(WINDOW_X, BACK - 0.2, WINDOW_BASE):
        p.tube([(-1.3, 0, 1.95), (1.3, 0, 1.95)], 0.025, P.OAK, n=8)
        for s in (1, -1):
            p.ball((s * 1.34, 0, 1.95), 0.06, P.SUN)

            def drape(u, v, s=s):
                w = 0.2 + 0.32 * v * v * (3 - 2 * v)
                x = 0.5 + 0.5 * cos(u * tau)
                return (s * (1.2 - w * x), -0.1 + 0.03 * sin(x * pi * 6) + 0.04 * sin(u * tau), 1.9 - 1.9 * v)

            p.grid(drape, 24, 6, None, cell=lambda i, j: P.TEAL if (i // 3) % 2 else P.mix(P.TEAL, P.WHITE, 0.3))
    return p.build(origin=(WINDOW_X, BACK - 0.2, WINDOW_BASE + 1.95))


def pictures(p: Part):
    def sun(q):
        q.flat(circle, (0, 0, 0), 0.12, P.SUN)
        for k in range(8):
            a = k * tau / 8
            q.flat(circle, (0.18 * cos(a), -0.001, 0.18 * sin(a)), 0.03, P.SUN, n=6)

    ground.picture(p, -0.2, 3.4, 0.6, 0.7, P.CORAL, P.SKY, -3, sun)
    ground.picture(p, 0.9, 4.1, 0.5, 0.5, P.TEAL, P.CREAM, 4, lambda q: q.flat(flower, (0, 0, 0), 0.15, P.PINK))
    ground.picture(p, 4.2, 3.4, 0.8, 0.55, P.OAK, P.MINT, 2, lambda q: q.flat(leaf, (0, 0, 0), (0.12, 0.2), P.MOSS))
    ground.picture(p, 5.4, 4.1, 0.45, 0.55, P.SUN, P.mix(P.LILAC, P.WHITE, 0.4), -5, lambda q: q.flat(heart, (0, 0, 0), 0.12, P.CORAL))


def toy_shelf(p: Part):
    """A little shelf over the toy chest: picture books, a pot of trailing leaves, a ball and a
    wooden star."""

    def things(q):
        ground.books(q, -0.5, (P.SUN, P.CORAL, P.TEAL, P.LILAC))
        with q.at(0.05, 0, 0):
            q.lathe([(0, 0), (0.1, 0), (0.12, 0.16), (0, 0.15)], P.PINK, n=12, rows=1)
            for k, (a, t) in enumerate(((-50, -35), (0, -10), (50, -35), (160, -60))):
                with q.at(0, 0, 0.14, rz=a, rx=t):
                    q.puff(leaf, (0, 0, 0.12), (0.05, 0.13), 0.01, P.LEAF if k % 2 else P.MOSS, n=10)
        q.ball((0.34, 0, 0.09), 0.09, P.SKY, n=12)
        q.puff(star, (0.52, 0.02, 0.11), 0.1, 0.025, P.SUN, n=10)

    ground.shelf(p, TOY_SHELF[0], TOY_SHELF[1], 1.2, things)


def rug(p: Part):
    with p.at(0.2, 0.3, 0, s=(3.0, 1.35, 1)):
        cols = [P.CREAM, P.mix(P.SUN, P.WHITE, 0.3), P.CREAM, P.mix(P.CORAL, P.WHITE, 0.35), P.CREAM, P.SUN, P.mix(P.CORAL, P.PINK, 0.4)]
        p.grid(lambda u, v: (v * cos(u * tau), v * sin(u * tau), 0.026 * (1 - v ** 10) + 0.004), 40, 7, None, "Plain", (0, 0, 1), cell=lambda i, j: cols[j])


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    ground.floor_boards(room, P.linear("EEC592"), P.linear("D5A06E"))
    ground.walls(room, WALL, PANEL)
    ground.ceiling(room)
    keep = [(TOY_SHELF[0] - 0.7, TOY_SHELF[0] + 0.7, TOY_SHELF[1] - 0.35, TOY_SHELF[1] + 0.55), (WINDOW_X - 1.5, WINDOW_X + 1.5, 1.2, 4.4), (-6.1, -4.8, 0, 2.8), (-0.6, 0.2, 2.9, 3.9), (0.5, 1.3, 3.7, 4.5), (3.7, 4.7, 3.0, 3.8), (5.0, 5.8, 3.7, 4.5), (4.1, 5.9, 0, 2.3)]
    ground.wallpaper(room, leaf, P.mix(P.LEAF, P.WHITE, 0.45), keep, step=0.55, rows=8, size=0.07)
    ground.window(room, WINDOW_X, WINDOW_BASE, WINDOW_HALF, WINDOW_STRAIGHT)
    pictures(room)
    toy_shelf(room)
    rug(room)
    fish_cabinet(room)
    ground.pot_plant(room, 3.95, BACK - 0.4, P.CORAL, 0.85)
    ground.pot_plant(room, -4.6, BACK - 0.35, P.SUN, 0.7)
    ground.bunting(room, -1.0, 5.9, 5.1, 5.3, [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC], sag=0.4, flags=11)
    ground.pendant(room, 0.3, 0.6, 0.9, P.SUN)
    ground.front(room, ends=(False, True))
    ground.outside(room, 1)
    room_ob = room.build()
    pane = ground.window_pane("WindowPane", WINDOW_X, WINDOW_BASE, WINDOW_HALF + 0.02, WINDOW_STRAIGHT)
    couch_ob = couch()
    cush = cushion()
    table_ob = side_table()
    lamp = table_lamp()
    book_ob, cover, page = book()
    chest, _, lid = toy_chest()
    jack_box, crank, jack_lid, jack = jack_in_the_box()
    blocks = building_blocks()
    easel_ob, canvas = easel()
    tank = fish_tank()
    bowl = fish_bowl()
    shelf = bookshelf()
    curt = curtains()

    wobble = lambda degrees, period, length: (lambda t: (None, (0, degrees * sin(t * tau / period) * (1 - t / length), 0)))  # noqa: E731
    ground.node_clip("LampWobble", 0.9, {lamp: wobble(6, 0.3, 0.9)})
    ground.node_clip("BooksWobble", 0.8, {shelf: wobble(2, 0.25, 0.8)})
    ground.node_clip("CurtainsSway", 1.6, {curt: lambda t: (None, (6 * sin(t * tau / 0.8) * (1 - t / 1.6), 0, 0))})
    cz = cush.location.z
    ground.node_clip("CushionBounce", 0.8, {cush: lambda t: ((cush.location.x, cush.location.y, cz + 0.25 * abs(sin(t * tau / 0.8))), (0, 10 * sin(t * tau / 0.4) * (1 - t / 0.8), 0))})
    # The book: lifted and opened to read, a page turned, shut again, and lying still.
    open_cover = lambda t: (None, (0, -170 * ground.ease_in_out(t), 0))  # noqa: E731
    ground.node_clip("BookRead", 1.0, {cover: open_cover, page: lambda t: (None, (0, 0, 0))})
    ground.node_clip("BookTurnPage", 1.0, {cover: lambda t: (None, (0, -170, 0)), page: lambda t: (None, (0, -168 * ground.ease_in_out(t), 0))})
    ground.node_clip("BookClose", 0.8, {cover: lambda t: (None, (0, -170 * (1 - ground.ease_in_out(t / 0.8)), 0)), page: lambda t: (None, (0, -168 * (1 - ground.ease_in_out(t / 0.8)), 0))})
    ground.node_clip("BookRest", 0.1, {cover: lambda t: (None, (0, 0, 0)), page: lambda t: (None, (0, 0, 0))})
    # The jack-in-the-box: crank turning; the lid flying open and the jack springing up; a lid
    # that only rattles; and everything at rest.
    jz = jack.location.z
    ground.node_clip("JackCrank", 1.0, {crank: lambda t: (None, (t * 360, 0, 0))}, loop=True)
    ground.node_clip("JackPop", 1.2, {jack_lid: lambda t: (None, (0, -120 * ground.bounce(t / 0.4), 0)), jack: lambda t: ((jack.location.x, jack.location.y, jz + 0.6 * ground.bounce(t / 0.5)), (0, 8 * sin(t * tau / 0.3) * (1 - min(1.0, t / 1.2)), 0))})
    ground.node_clip("JackFail", 1.0, {jack_lid: lambda t: (None, (0, -15 * abs(sin(t * tau / 0.25)) * (1 - t), 0)), jack: lambda t: (None, None)})
    ground.node_clip("JackRest", 0.1, {jack_lid: lambda t: (None, (0, 0, 0)), jack: lambda t: ((jack.location.x, jack.location.y, jz), (0, 0, 0)), crank: lambda t: (None, (0, 0, 0))})

    fixed = [room_ob, couch_ob, table_ob, chest, easel_ob, shelf]
    movable = [cush, lamp, book_ob, cover, page, lid, jack_box, crank, jack_lid, jack, blocks, canvas, tank, bowl, curt]
    ground.bake_light(room_ob, fixed, movable, [pane])
