"""The front garden: the lawn before the house, the path from the front door, the fence, the
flower beds and the mail box. The house's front itself is `HouseFront`, which the room's
template puts behind the path with its door at x = DOOR_X.

Layout (the game's units; docs/rooms.md): the room runs from x = -10 to +10, Nuppi walks along
y = 0; screen left (+x) is the house, screen right (-x) the garden gate towards the orchard. The
lawn continues past the house's far corner to +30 because this is the garden's first room and
nothing lies beyond it.

Nodes that answer a tap, each with its origin where it stands and a clip of its own:
`Mailbox` (its `MailboxLid` opens and its `MailboxFlag` swings up), `Sunflower` (nods),
`Birdhouse` (its `Bird` hops out and back), `Gnome` (hops and spins round), `RainBarrel`
(its `RainBarrelLid` pops up)."""

from math import cos, pi, sin

from kit import garden as G
from kit import light, mesh
from kit import palette as P
from kit.garden import GamePart
from kit.mesh import Part, circle, flower, heart, leaf

WORLD_X = -60.0  # where the house puts this room
HALF = 10.0
DOOR_X = 4.0  # the house's front door (its foot), in front of the wall at y = WALL_Y
WALL_Y = 3.0
DETAIL = 0.35


def garden(p: Part):
    G.room_grounds(p, -HALF, HALF + 20, WORLD_X, seed=1)
    # The path: stones from the door to the walking line, then a sandy track to the gate.
    G.stepping_stones(p, [(DOOR_X + 0.25 * sin(k * 1.3), WALL_Y - 1.2 - k * 0.75) for k in range(4)], size=0.45)
    p.grid(lambda u, v: (-HALF + u * (DOOR_X - 0.8 + HALF), -0.55 + v * 1.1 + 0.12 * sin(u * 9), 0.004), 24, 2, G.PATH, "Plain", (0, 0, 1))
    for k in range(26):
        x = -HALF + 0.3 + k * 0.5
        if x > DOOR_X - 1:
            break
        for s in (1, -1):
            p.ball((x, s * (0.62 + 0.12 * sin(x * 9 / (DOOR_X + HALF))), 0.02), (0.14, 0.1, 0.05), G.PATH_EDGE, n=6, material="Plain")
    # Flower beds along the house wall, clear of the door.
    G.flower_bed(p, DOOR_X + 1.6, DOOR_X + 7.5, WALL_Y - 0.6, 11, seed=2)
    G.flower_bed(p, DOOR_X - 7.0, DOOR_X - 1.6, WALL_Y - 0.6, 10, seed=5)
    # Behind the garden side: the picket fence with the lane's flowers, then bushes on the rise.
    G.picket_fence(p, -HALF - 0.1, DOOR_X - 4.4, 4.2)
    G.flower_bed(p, -HALF, DOOR_X - 4.6, 4.9, 12, seed=7, soil=False)
    G.bush(p, -7.5, 7.5, G.ground_height(7.5), size=1.2, berries=P.PINK)
    G.bush(p, -2.0, 8.2, G.ground_height(8.2), size=1.0)
    # Trees well behind the house: their crowns' outlines need fewer segments.
    G.tree(p, -5.0, 10.0, G.ground_height(10.0) - 0.1, height=6.2, crown=2.1, segments=120)
    G.tree(p, 15.5, 6.5, G.ground_height(6.5) - 0.1, height=7.5, crown=2.6, colour=P.mix(P.MOSS, P.LEAF, 0.3), segments=120)
    G.tree(p, 24.0, 9.0, G.ground_height(9.0) - 0.1, height=6.5, crown=2.3, segments=120)
    G.bush(p, 13.0, 2.2, 0.0, size=1.3, berries=P.WHITE)
    G.bush(p, 20.0, 3.0, 0.0, size=1.1)
    # Front edge: low flowers and pebbles along the bottom of the view.
    for k in range(12):
        x = -HALF + 1 + k * 2.6
        G.flower_head(p, x, -3.4 - (k % 3) * 0.4, 0.0, G.FLOWER_COLOURS[k % 6], size=0.15)
    G.bush(p, -9.0, -4.2, 0.0, size=0.8)
    G.bush(p, 9.5, -4.5, 0.0, size=0.9, berries=P.CORAL)
    G.sign_post(p, -8.6, 2.6, [(-1, P.SUN), (-1, P.LILAC)])


def mailbox():
    """A round-topped mail box on a post, with a lid and a flag of its own."""
    x, y = -2.6, 1.6
    body = GamePart("Mailbox")
    with body.at(x, y, 0):
        body.tube([(0, 0, 0), (0, 0, 1.12)], 0.07, P.OAK, n=8)
        body.box((0, 0, 1.12), (0.32, 0.4, 0.06), 0.02, P.OAK, step=1)
        body.box((0, 0, 1.3), (0.46, 0.7, 0.32), 0.06, P.BLUE)
        with body.at(0, 0, 1.44, rx=90):
            body.lathe([(0.0, -0.35), (0.23, -0.35), (0.23, 0.35), (0.0, 0.35)], P.BLUE, n=16, rows=1)
        body.puff(heart, (0.0, -0.36, 1.36), 0.09, 0.02, P.SUN, n=14)
    body_ob = body.build(origin=(x, y, 0))
    lid = GamePart("MailboxLid")
    with lid.at(x, y - 0.36, 1.16):
        lid.box((0, -0.01, 0.22), (0.42, 0.04, 0.44), 0.02, P.mix(P.BLUE, P.WHITE, 0.35), step=1)
        lid.ball((0, -0.05, 0.36), 0.04, P.SUN, n=6)
    lid_ob = lid.build(origin=(x, y - 0.36, 1.16))
    flag = GamePart("MailboxFlag")
    with flag.at(x - 0.25, y + 0.1, 1.3):
        flag.tube([(0, 0, 0), (0, 0, 0.5)], 0.025, P.CORAL, n=6)
        flag.box((0, -0.12, 0.42), (0.03, 0.24, 0.16), 0.02, P.CORAL, step=1)
    flag_ob = flag.build(origin=(x - 0.25, y + 0.1, 1.3))
    # The flag rests folded down along the box and swings up; the lid drops open.
    flag_ob.rotation_euler = (pi / 2, 0, 0)
    for ob in (lid_ob, flag_ob):
        G.attach(ob, body_ob)
    G.prop_clip(lid_ob, "Mailbox_Open", 1.6, lambda t: ((0, 0, 0), (-75 * G.smoothstep(0, 0.25, t) * G.smoothstep(1.6, 1.1, t), 0, 0), 1.0))
    G.prop_clip(flag_ob, "Mailbox_Open", 1.6, lambda t: ((0, 0, 0), (-90 * G.smoothstep(0.1, 0.45, t) * G.smoothstep(1.6, 1.2, t) + 8 * G.wobble(max(0, t - 0.45), 0.8), 0, 0), 1.0))
    G.prop_clip(body_ob, "Mailbox_Open", 1.6, lambda t: ((0, 0, 0.04 * abs(G.wobble(t, 0.8, 2))), (0, 4 * G.wobble(t, 1.0), 0), 1.0))
    return [body_ob, lid_ob, flag_ob]


def sunflower():
    x, y = 6.8, 1.7
    p = GamePart("Sunflower")
    with p.at(x, y, 0):
        p.tube([(0, 0, 0), (0.05, 0, 1.2), (-0.05, 0, 2.2)], 0.045, P.MOSS, n=8)
        for s, z in ((1, 0.8), (-1, 1.4)):
            with p.at(s * 0.22, -0.02, z, ry=s * 55):
                p.puff(leaf, (0, 0, 0), (0.16, 0.28), 0.02, P.LEAF, n=12)
        with p.at(-0.05, -0.1, 2.3, rx=-12):
            for k in range(16):
                with p.at(ry=k * 22.5):
                    p.puff(leaf, (0, 0, 0.42), (0.11, 0.24), 0.02, P.SUN if k % 2 else P.mix(P.SUN, P.CORAL, 0.25), n=10, rows=4)
            p.ball((0, -0.03, 0), (0.26, 0.1, 0.26), P.mix(P.BROWN, P.OAK, 0.3), n=14)
            for s in (1, -1):
                p.ball((s * 0.09, -0.12, 0.05), (0.03, 0.02, 0.035), P.INK, n=6, material="Plain")
            p.tube([(-0.08, -0.12, -0.07), (0, -0.13, -0.11), (0.08, -0.12, -0.07)], 0.012, P.INK, n=4, material="Plain")
    ob = p.build(origin=(x, y, 0))
    G.prop_clip(ob, "Sunflower_Nod", 2.0, lambda t: ((0, 0, 0), (10 * G.wobble(t, 2.0, 2.5), 6 * G.wobble(t, 2.0, 1.5), 0), 1.0))
    return ob


def birdhouse():
    x, y = -6.2, 2.9
    p = GamePart("Birdhouse")
    with p.at(x, y, 0):
        p.tube([(0, 0, 0), (0, 0, 2.1)], 0.07, P.WOOD, n=8)
        p.box((0, 0, 2.35), (0.5, 0.45, 0.55), 0.05, P.SUN)
        for s in (1, -1):
            with p.at(s * 0.17, 0, 2.72, ry=s * 40):
                p.box((0, 0, 0), (0.42, 0.6, 0.06), 0.03, P.CORAL, step=1)
        p.flat(circle, (0, -0.24, 2.4), 0.1, P.INK, n=12)
        p.tube([(0, -0.23, 2.22), (0, -0.36, 2.22)], 0.015, P.OAK, n=4)
    post = p.build(origin=(x, y, 0))
    b = GamePart("Bird")
    with b.at(x, y - 0.2, 2.42):
        b.ball((0, 0, 0), (0.1, 0.09, 0.09), P.mix(P.BLUE, P.SKY, 0.3), n=10)
        b.ball((0, -0.05, 0.08), 0.065, P.mix(P.BLUE, P.SKY, 0.3), n=10)
        b.ball((0, -0.1, 0.06), (0.03, 0.03, 0.02), P.SUN, n=6, material="Plain")
        for s in (1, -1):
            b.ball((s * 0.03, -0.1, 0.1), 0.012, P.INK, n=4, material="Plain")
        b.ball((0, -0.04, -0.04), (0.06, 0.04, 0.05), P.CREAM, n=6, material="Plain")
    bird = b.build(origin=(x, y - 0.2, 2.42))
    G.attach(bird, post)
    # The bird sits on its perch; a tap makes it hop about, look round and settle again.
    def hop(t):
        jump = 0.12 * abs(sin(t * pi / 0.4)) * (t < 1.6)
        return ((0, -0.1 * sin(pi * t / 2.2), jump), (0, 0, 30 * sin(t * 5) * G.smoothstep(2.2, 1.8, t)), 1.0)

    G.prop_clip(bird, "Birdhouse_Hop", 2.2, hop)
    G.prop_clip(post, "Birdhouse_Hop", 2.2, lambda t: ((0, 0, 0), (0, 3 * G.wobble(t, 1.5), 0), 1.0))
    return [post, bird]


def gnome():
    x, y = 1.2, 2.3
    p = GamePart("Gnome")
    with p.at(x, y, 0, rz=-15):
        p.ball((0, 0, 0.3), (0.24, 0.2, 0.3), P.BLUE, n=14)
        p.ball((0, -0.12, 0.62), (0.17, 0.15, 0.15), P.PINK, n=12)
        p.ball((0, -0.22, 0.6), 0.05, P.CORAL, n=6)
        p.ball((0, -0.16, 0.48), (0.16, 0.1, 0.14), P.WHITE, n=10)
        for s in (1, -1):
            p.ball((s * 0.06, -0.24, 0.66), 0.02, P.INK, n=4, material="Plain")
            p.ball((s * 0.12, -0.02, 0.05), (0.09, 0.14, 0.06), P.BROWN, n=8)
        p.lathe([(0.2, 0.0), (0.19, 0.1), (0.1, 0.35), (0.0, 0.55)], P.CORAL, n=14)
    ob = p.build(origin=(x, y, 0))
    # The hat is part of the gnome: the whole gnome gives a little hop and spin.
    G.prop_clip(ob, "Gnome_Hop", 1.4, lambda t: ((0, 0, 0.25 * max(0, sin(min(t, 1.0) * pi * 2)) * (t < 1.0)), (0, 0, 360 * G.smoothstep(0.0, 1.0, t)), 1.0))
    return ob


def rain_barrel():
    x, y = -5.0, 2.4
    p = GamePart("RainBarrel")
    with p.at(x, y, 0):
        p.lathe([(0, 0), (0.42, 0.0), (0.5, 0.45), (0.46, 0.95), (0, 0.95)], P.OAK, n=18)
        for z in (0.15, 0.8):
            with p.at(0, 0, z):
                p.ring(0.47, 0.03, P.mix(P.OAK, P.INK, 0.3), n=18)
        p.ball((-0.5, -0.2, 0.4), (0.05, 0.1, 0.05), P.SUN, n=6)
    barrel = p.build(origin=(x, y, 0))
    lid = GamePart("RainBarrelLid")
    with lid.at(x, y, 0.96):
        lid.lathe([(0, 0), (0.46, 0.0), (0.44, 0.06), (0, 0.07)], P.mix(P.OAK, P.WOOD, 0.5), n=18)
        lid.ball((0, 0, 0.1), (0.08, 0.08, 0.06), P.CORAL, n=8)
        lid.puff(flower, (0.2, 0, 0.08), 0.1, 0.02, P.WHITE, n=12)
    lid_ob = lid.build(origin=(x, y, 0.96))
    G.attach(lid_ob, barrel)
    G.prop_clip(lid_ob, "RainBarrel_Pop", 1.4, lambda t: ((0, 0, 0.35 * max(0, sin(min(t, 0.7) * pi / 0.7))), (14 * G.wobble(t, 1.4), 0, 40 * G.smoothstep(0, 0.7, t)), 1.0))
    G.prop_clip(barrel, "RainBarrel_Pop", 1.4, lambda t: ((0, 0, 0), (0, 4 * G.wobble(t, 1.2), 0), 1.0))
    return [barrel, lid_ob]


def build():
    mesh.DETAIL = DETAIL
    room = GamePart("Room", material="Outlined")
    garden(room)
    room_ob = room.build()
    props = mailbox() + [sunflower(), gnome()] + birdhouse() + rain_barrel()
    light.occlusion([room_ob] + props, distance=0.6)
    light.sun_shadow([room_ob] + props)
