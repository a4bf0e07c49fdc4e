"""The orchard: three fruit trees whose fruit Nuppi picks, the crate that keeps what she gathers,
a beehive and a little ladder. Next to the front garden on its screen right (docs/rooms.md).

The trees are nodes (`AppleTree`, `PearTree`, `OrangeTree`) with their origin at the foot of the
trunk and a shake of their own; their fruit hangs from spots that the room's template puts in
front of each crown, so the game's fruit grows there. `IngredientStore` is the crate with its
`IngredientStoreLid` (origin on the hinge; clips `IngredientStore_Open`, `IngredientStore_Close`,
the lid staying where each leaves it). `Beehive` wobbles and `Ladder` rocks against its tree."""

from math import cos, pi, sin

from kit import garden as G
from kit import light, mesh
from kit import palette as P
from kit.garden import GamePart
from kit.mesh import Part, circle, flower, leaf

WORLD_X = -80.0
HALF = 10.0
DETAIL = 0.35
# Each tree: node name, x, depth (Blender y), trunk height, crown radius, crown colour, blossom.
TREES = (
    ("AppleTree", 5.2, 1.9, 5.0, 1.75, P.mix(P.MOSS, P.LEAF, 0.25), P.PINK),
    ("PearTree", -0.4, 2.5, 5.4, 1.8, P.MOSS, P.WHITE),
    ("OrangeTree", -5.8, 1.9, 4.9, 1.7, P.mix(P.MOSS, G.HEDGE, 0.5), P.WHITE),
)


def orchard(p: Part):
    G.room_grounds(p, -HALF, HALF, WORLD_X, seed=2)
    # A mown path along the walking line, a worn patch under each tree and fallen blossom.
    p.grid(lambda u, v: (-HALF + u * 2 * HALF, -0.5 + v * 1.0 + 0.1 * sin(u * 11), 0.004), 30, 2, P.mix(G.PATH, G.GRASS, 0.45), "Plain", (0, 0, 1))
    for name, x, y, h, r, c, blossom in TREES:
        p.ball((x, y - 0.1, 0.0), (1.3, 0.8, 0.03), P.mix(G.GRASS, G.SOIL, 0.25), n=18, material="Plain")
        for k in range(8):
            a = k * 0.8 + x
            p.ball((x + 1.4 * cos(a), y - 0.6 * sin(a) - 0.3, 0.01), (0.06, 0.05, 0.015), blossom, n=6, material="Plain")
    # Further trees behind, not for picking, and the hedge's gate towards the vegetable patch.
    G.tree(p, 8.8, 8.5, G.ground_height(8.5) - 0.1, height=6.0, crown=2.0, colour=P.mix(P.MOSS, P.LEAF, 0.4))
    G.tree(p, 2.6, 10.5, G.ground_height(10.5) - 0.1, height=6.8, crown=2.3)
    G.tree(p, -8.5, 9.5, G.ground_height(9.5) - 0.1, height=6.2, crown=2.1, colour=P.mix(P.MOSS, G.HEDGE, 0.4))
    G.bush(p, -2.8, 6.0, G.ground_height(6.0), size=1.1, berries=P.CORAL)
    G.bush(p, 7.0, 5.0, G.ground_height(5.0), size=0.9)
    G.flower_bed(p, -9.5, -6.8, 4.2, 6, seed=8, soil=False)
    G.flower_bed(p, 1.2, 3.8, 4.4, 6, seed=9, soil=False)
    for k in range(9):
        x = -HALF + 1.1 + k * 2.3
        G.flower_head(p, x, -3.3 - (k % 2) * 0.5, 0.0, G.FLOWER_COLOURS[(k + 2) % 6], size=0.14)
    G.bush(p, 0.5, -4.4, 0.0, size=0.8, berries=P.WHITE)
    # A wheelbarrow of apples beside the crate.
    with p.at(-8.6, 1.3, 0, rz=-20):
        p.box((0, 0, 0.55), (1.0, 0.75, 0.35), 0.08, P.CORAL, warp=lambda v: mesh.Vector((v.x * (1 + 0.25 * (v.z + 0.17)), v.y * (1 + 0.3 * (v.z + 0.17)), v.z)))
        p.ring(0.22, 0.06, P.INK, n=14)
        with p.at(0.7, 0, 0.25, rx=90):
            p.ring(0.22, 0.06, P.mix(P.INK, P.OAK, 0.4), n=14)
            p.ball((0, 0, 0), 0.06, P.SUN, n=6)
        for s in (1, -1):
            p.tube([(0.45, s * 0.3, 0.45), (-0.4, s * 0.32, 0.5), (-0.95, s * 0.35, 0.62)], 0.04, P.WOOD, n=6)
            p.tube([(-0.3, s * 0.28, 0.4), (-0.35, s * 0.3, 0.0)], 0.035, P.WOOD, n=6)
        for k in range(6):
            p.ball((-0.3 + (k % 3) * 0.28, -0.12 + (k // 3) * 0.24, 0.78 + (k % 2) * 0.05), 0.14, P.mix(P.CORAL, P.RUST, 0.2) if k % 2 else P.mix(P.LEAF, P.SUN, 0.4), n=10)


def fruit_tree(name, x, y, h, r, c, blossom):
    p = GamePart(name)
    with p.at(x, y, 0):
        top = h - r * 0.9
        p.tube([(0, 0, -0.05), (0.1, 0, h * 0.3), (-0.05, 0, top)], lambda v: 0.22 - 0.08 * v, G.BARK, n=10)
        for s in (1, -1):
            p.tube([(0, 0, top - 0.7), (s * 0.55, 0, top - 0.25), (s * 0.85, -0.1, top)], 0.07, G.BARK, n=6)
        # Roots showing at the foot.
        for a in (-40, 30, 150, 210):
            with p.at(rz=a):
                p.ball((0.2, 0, 0.02), (0.25, 0.08, 0.07), G.BARK, n=8)
        # The crown stays behind the fruit: its front is shallow, so fruit hangs clear of it.
        crown = G.tree_crown(p, (0, 0.25 * r, top + 0.3 * r), (0.74 * r, 0.5 * r, 0.68 * r), c, G.TREE_LOBES, n=172, tints=0.15)
        # Blossom sits on the crown's front, each flower just proud of the leaves.
        for k in range(9):
            a = k * 2.3 + x
            rr = 0.35 + (k * 5 % 7) / 12
            bx, by, bz = crown((rr * cos(a), -1.0, rr * sin(a) * 0.85))
            p.puff(flower, (bx, by - 0.03, bz), 0.09, 0.02, blossom, n=12, rows=4)
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, name + "_Shake", 1.6, lambda t: ((0, 0, 0), (2.5 * G.wobble(t, 1.6, 4), 1.5 * G.wobble(t, 1.4, 3), 0), 1.0))
    return ob


STORE = (3.0, 2.0)


def store():
    x, y = STORE
    crate = GamePart("IngredientStore")
    with crate.at(x, y, 0):
        for k in range(3):
            crate.box((0, -0.36, 0.18 + k * 0.26), (1.3, 0.08, 0.2), 0.04, P.mix(P.WOOD, P.OAK, (k % 2) * 0.4), step=1)
            crate.box((0, 0.36, 0.18 + k * 0.26), (1.3, 0.08, 0.2), 0.04, P.mix(P.WOOD, P.OAK, (k % 2) * 0.4), step=1)
        for s in (1, -1):
            crate.box((s * 0.62, 0, 0.42), (0.08, 0.8, 0.78), 0.04, P.WOOD, step=1)
            crate.box((s * 0.62, -0.38, 0.42), (0.14, 0.1, 0.84), 0.04, P.OAK, step=1)
        crate.box((0, 0, 0.06), (1.3, 0.8, 0.08), 0.03, P.OAK, step=1)
        crate.puff(flower, (0, -0.42, 0.45), 0.14, 0.02, P.SUN, n=14)
        crate.ball((0, -0.44, 0.45), 0.05, P.CORAL, n=6, material="Plain")
        for k in range(5):
            crate.ball((-0.4 + k * 0.2, 0.05 * (k % 2), 0.72), 0.12, [P.CORAL, P.SUN, P.LEAF, P.CORAL, P.SUN][k], n=8)
    crate_ob = crate.build(origin=(x, y, 0))
    lid = GamePart("IngredientStoreLid")
    with lid.at(x, y + 0.42, 0.84):
        lid.box((0, -0.42, 0.04), (1.36, 0.86, 0.08), 0.03, P.mix(P.WOOD, P.CREAM, 0.3), step=1)
        lid.box((0, -0.42, 0.1), (0.3, 0.12, 0.06), 0.03, P.OAK, step=1)
    lid_ob = lid.build(origin=(x, y + 0.42, 0.84))
    G.attach(lid_ob, crate_ob)
    G.prop_clip(lid_ob, "IngredientStore_Open", 0.4, lambda t: ((0, 0, 0), (-105 * G.smoothstep(0, 0.4, t), 0, 0), 1.0), settle=False)
    G.prop_clip(lid_ob, "IngredientStore_Close", 0.4, lambda t: ((0, 0, 0), (-105 * G.smoothstep(0.4, 0, t), 0, 0), 1.0))
    return [crate_ob, lid_ob]


def beehive():
    x, y = 7.2, 2.8
    p = GamePart("Beehive")
    with p.at(x, y, 0):
        p.box((0, 0, 0.3), (0.9, 0.9, 0.6), 0.06, P.OAK, step=1)
        for k in range(6):
            with p.at(0, 0, 0.7 + k * 0.2):
                p.ring(0.45 - max(0, k - 2) * 0.08, 0.11, P.mix(P.SUN, P.WOOD, 0.3 + 0.12 * (k % 2)), n=16)
        p.ball((0, 0, 1.75), (0.18, 0.18, 0.12), P.mix(P.SUN, P.WOOD, 0.3), n=10)
        p.flat(circle, (0, -0.53, 0.82), (0.1, 0.07), P.INK, n=10)
        for k in range(3):
            a = k * 2.1
            with p.at(0.6 * cos(a), -0.6 + 0.2 * sin(a), 1.2 + 0.3 * sin(a * 1.7)):
                p.ball((0, 0, 0), (0.08, 0.055, 0.055), P.SUN, n=8)
                p.ball((0, 0, 0), (0.03, 0.058, 0.058), P.INK, n=8, material="Plain")
                for s in (1, -1):
                    with p.at(0, s * 0.02, 0.06, rx=s * 25):
                        p.flat(circle, (0, 0, 0), (0.035, 0.05), P.WHITE, n=8, material="Glow", facing=None)
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, "Beehive_Buzz", 1.8, lambda t: ((0.03 * sin(t * 40) * G.smoothstep(1.8, 1.2, t), 0, 0), (0, 3 * G.wobble(t, 1.8, 6), 0), 1.0))
    return ob


def ladder():
    x, y = -1.6, 2.1
    p = GamePart("Ladder")
    with p.at(x, y, 0, ry=-12):
        for s in (1, -1):
            p.tube([(s * 0.28, 0, 0), (s * 0.24, 0.2, 2.8)], 0.045, P.WOOD, n=6)
        for k in range(6):
            z = 0.35 + k * 0.45
            p.tube([(-0.27, 0.02 + z * 0.07, z), (0.27, 0.02 + z * 0.07, z)], 0.03, P.OAK, n=6)
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, "Ladder_Rock", 1.4, lambda t: ((0, 0, 0.06 * abs(G.wobble(t, 0.8, 2))), (0, 4 * G.wobble(t, 1.4, 3), 0), 1.0))
    return ob


def build():
    mesh.DETAIL = DETAIL
    room = GamePart("Room", material="Outlined")
    orchard(room)
    room_ob = room.build()
    trees = [fruit_tree(*t) for t in TREES]
    props = trees + store() + [beehive(), ladder()]
    light.occlusion([room_ob] + props, distance=0.6)
    light.sun_shadow([room_ob] + props)
