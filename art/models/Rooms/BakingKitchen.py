"""The baking room: the kitchen as it is set for baking with Mum, with room at the table for
the bowl, the trays and the cake. The oven stands at the screen's left, the worktop and window
beside it, the big round table left of the middle with Nuppi's chair on its right, and a clear run
of floor further right (five units and more), where Nuppi comes in and walks to her chair.

Nodes the game moves: `OvenDoor` (hinged at its foot, opening about x; clips `OvenOpen`,
`OvenClose`, `OvenShut`), `Chair`, and markers for the places the bake uses: `ChairPosition`,
`ChairClimbPosition`, `OvenInside`, `TinPouringPosition`, `PlatePosition`, `MumTablePosition`,
`MumOvenPosition`, `MixturePlace`, `DecorationPlace`, `RubbishPosition`, `FlourPouringPosition`,
`CocoaPouringPosition`, `MilkPouringPosition`, `EggBoxPlace`, `FillingPlace.1` to `.3`,
`ToppingPlace.1` to `.4`."""

from math import sin, tau

from kit import ground, kitchen, mesh
from kit import palette as P
from kit.ground import BACK, Part
from kit.mesh import flower, heart

ROOM_DETAIL = 0.4
WALL = P.linear("FFEFC8")
PANEL = P.linear("F5B4A6")
OVEN_X = -4.6
TABLE = (-1.2, 0.2)
TABLE_RADIUS = 1.35
TABLE_HEIGHT = 1.05
CHAIR_X = TABLE[0] + 1.75
WINDOW_X = -1.9
OPEN_DEGREES = 85  # the oven door drops open towards the room


def window(p: Part):
    ground.window(p, WINDOW_X, 1.7, 0.8, 0.9)
    with p.at(WINDOW_X, BACK - 0.14, 1.7):
        p.tube([(-0.95, 0, 0.65), (0.95, 0, 0.65)], 0.018, P.OAK, n=6)
        p.grid(lambda u, v: ((2 * u - 1) * 0.9, -0.02 * sin(u * tau * 7), 0.65 - v * 0.5), 28, 2, None, cell=lambda i, j: P.LEAF if (i // 2 + j) % 2 else P.WHITE)


def shelves(p: Part):
    def jars(q):
        kitchen.jars(q, -0.7, 6, 0.28)

    def bowls(q):
        for k, c in enumerate((P.SUN, P.TEAL, P.PINK, P.WHITE)):
            with q.at(-0.6 + k * 0.4, 0, 0):
                q.lathe([(0, 0), (0.12, 0), (0.16, 0.14), (0.15, 0.17), (0, 0.16)], c, n=14, rows=1)

    ground.shelf(p, 2.4, 3.9, 2.0, jars)
    ground.shelf(p, 2.4, 3.1, 2.0, bowls)


def recipe_board(p: Part):
    """Mum's recipe pinned to a cork board: a cake drawn in crayon."""
    with p.at(4.7, BACK - 0.04, 3.4):
        p.box((0, 0, 0), (1.2, 0.05, 0.9), 0.03, P.OAK)
        ground.card(p, (0, -0.04, 0), (1.05, 0.75), P.mix(P.OAK, P.WOOD, 0.6))
        ground.card(p, (-0.15, -0.05, 0.02), (0.55, 0.6), P.WHITE)
        p.flat(heart, (-0.15, -0.055, 0.08), 0.12, P.PINK, n=14)
        ground.card(p, (-0.15, -0.06, -0.15), (0.3, 0.12), P.linear("F5D08A"))
        p.flat(flower, (0.32, -0.05, 0.18), 0.1, P.SUN, n=12)
        p.ball((-0.15, -0.06, 0.3), 0.03, P.CORAL)


def build():
    mesh.DETAIL = ROOM_DETAIL
    room = Part("Room", material="Outlined")
    ground.floor_tiles(room, P.linear("FFF4E2"), P.linear("BFE3D6"))
    ground.walls(room, WALL, PANEL)
    ground.ceiling(room)
    keep = [(WINDOW_X - 1.1, WINDOW_X + 1.1, 1.2, 3.6), (-6.3, -3.7, 1.2, 4.6), (1.2, 3.6, 2.8, 4.5), (4.0, 5.4, 2.8, 4.0), (-0.45, 0.85, 2.5, 3.5), (-4.0, -2.2, 2.9, 3.9)]
    ground.wallpaper(room, flower, P.mix(P.CORAL, P.WHITE, 0.55), keep, step=0.5, rows=8, size=0.06)
    kitchen.oven_body(room, OVEN_X, BACK - 0.45)
    kitchen.worktop(room, -3.95, 0.2, BACK - 0.42, sink_x=WINDOW_X)
    kitchen.splashback(room, -3.95, 0.2, BACK - 0.08, 1.04, 1.58, motif=flower)
    kitchen.wall_cupboard(room, 0.2, BACK, 2.55, 1.1, 0.8)
    kitchen.hanging_pans(room, -3.1, BACK - 0.04, 3.5)
    kitchen.saucepan(room, OVEN_X - 0.26, BACK - 0.4, 1.31, P.TEAL, turn=200)
    kitchen.bread_board(room, -0.45, BACK - 0.5, 1.03)
    kitchen.plate_stack(room, -3.5, BACK - 0.45, 1.03)
    kitchen.tea_towel(room, -2.8, BACK - 0.88, 0.95)
    window(room)
    shelves(room)
    recipe_board(room)
    kitchen.table(room, TABLE[0], TABLE[1], radius=TABLE_RADIUS, height=TABLE_HEIGHT)
    kitchen.spoons(room, -3.0, 2.4, BACK - 0.08)
    ground.pot_plant(room, 5.5, BACK - 0.45, P.TEAL, 0.9)
    ground.bunting(room, -3.6, 1.0, 5.3, 5.2, [P.PINK, P.WHITE, P.SUN, P.WHITE, P.LEAF, P.WHITE], sag=0.45, flags=15)
    ground.pendant(room, TABLE[0], TABLE[1], 1.6, P.SUN)
    ground.front(room, ends=(True, True))
    ground.outside(room, -1, roof=True)
    ground.outside(room, 1, roof=True)
    room_ob = room.build()
    pane = ground.window_pane("WindowPane", WINDOW_X, 1.7, 0.82, 0.9)
    oven_door = kitchen.oven_door("OvenDoor", OVEN_X, BACK - 0.45)
    chair = Part("Chair")
    kitchen.chair(chair, CHAIR_X, TABLE[1] + 0.1, turn=80, colour=P.SUN)
    chair_ob = chair.build(origin=(CHAIR_X, TABLE[1] + 0.1, 0))

    top = TABLE_HEIGHT + 0.03
    ground.marker("ChairPosition", (CHAIR_X + 0.15, TABLE[1] - 0.9, 0))
    ground.marker("ChairClimbPosition", (CHAIR_X, TABLE[1] + 0.1, 0.66))
    ground.marker("OvenInside", (OVEN_X, BACK - 0.45, 0.62))
    ground.marker("TinPouringPosition", (TABLE[0] + 0.45, TABLE[1] - 0.35, top))
    ground.marker("PlatePosition", (TABLE[0], TABLE[1] - 0.3, top))
    ground.marker("MixturePlace", (TABLE[0] + 0.1, TABLE[1], top))
    ground.marker("DecorationPlace", (TABLE[0], TABLE[1] - 0.2, top))
    ground.marker("MumTablePosition", (TABLE[0] - 1.8, TABLE[1] - 0.2, 0))
    ground.marker("MumOvenPosition", (OVEN_X + 0.3, BACK - 1.9, 0))
    ground.marker("RubbishPosition", (TABLE[0] - 3.0, -3.0, 2.0))
    ground.marker("FlourPouringPosition", (TABLE[0] + 0.1, TABLE[1] - 0.1, top + 0.9))
    ground.marker("CocoaPouringPosition", (TABLE[0] + 0.1, TABLE[1] - 0.1, top + 0.85))
    ground.marker("MilkPouringPosition", (TABLE[0] + 0.25, TABLE[1] - 0.1, top + 0.95))
    ground.marker("EggBoxPlace", (TABLE[0] - 0.8, TABLE[1] - 0.35, top))
    for i in range(3):
        ground.marker(f"FillingPlace.{i + 1}", (TABLE[0] - 0.7 + i * 0.7, TABLE[1] - 0.8, top))
    for i in range(4):
        ground.marker(f"ToppingPlace.{i + 1}", (TABLE[0] - 0.9 + i * 0.6, TABLE[1] - 0.8, top))

    ground.node_clip("OvenOpen", 0.8, {oven_door: lambda t: (None, (-OPEN_DEGREES * ground.ease_out(t / 0.8), 0, 0))})
    ground.node_clip("OvenClose", 0.6, {oven_door: lambda t: (None, (-OPEN_DEGREES * (1 - ground.ease_in_out(t / 0.6)), 0, 0))})
    ground.node_clip("OvenShut", 0.1, {oven_door: lambda t: (None, (0, 0, 0))})

    fixed = [room_ob, chair_ob]
    movable = [oven_door]
    ground.bake_light(room_ob, fixed, movable, [pane])
