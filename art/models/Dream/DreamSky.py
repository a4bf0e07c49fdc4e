"""The dream's painted night, seen by the dream's sky camera as a picture 10 high (an
orthographic half height of 5) at every shape from 4:3 to 21:9: a deep indigo sky warming to
rose at the bottom, a big sleepy moon in its glow up on the right, faint painted stars, and
banks of far clouds along the bottom over which the game's own clouds and stars pass."""

import random

from kit import palette as P
from kit.mesh import circle
from kit.sky import Sky

L = P.linear
MOON = (5.2, 2.6)


def build():
    s = Sky("DreamNight", [(-5, L("D48FB8")), (-2.6, L("8E6CB8")), (0.2, L("4A3F92")), (2.6, L("2A2766")), (5, L("1A1A4C"))], width=27, height=11)
    # A warm glow along the horizon and a cool one high up, for depth.
    s.glow(-4.5, -4.2, 6.0, L("F0A8C4"), 0.55)
    s.glow(3.0, -4.6, 5.0, L("E9A0BE"), 0.45)
    rng = random.Random(11)  # the same stars at every bake
    for _ in range(260):
        x, y = rng.uniform(-13.4, 13.4), rng.uniform(-2.4, 5.4)
        if (x - MOON[0]) ** 2 + (y - MOON[1]) ** 2 < 3.0:
            continue  # keep the moon's glow clear
        big = rng.random() < 0.12
        colour = rng.choice((L("FFF1B0"), L("FFF8E4"), L("E4DCFF"), L("FFD9E8")))
        s.star(x, y, rng.uniform(0.07, 0.12) if big else rng.uniform(0.02, 0.045), colour)
    s.glow(*MOON, 2.8, L("8A7ED2"), 0.9)
    s.moon(*MOON, 0.9, L("FFE6A0"), L("FFF8DE"))
    # Far cloud banks: rows of soft cumulus along the bottom, paler and pinker the farther.
    for row, (y0, size, shade, lit) in enumerate(((-3.1, 0.9, L("7C62AE"), L("C99CCB")), (-3.9, 1.15, L("5E4C9A"), L("A98AC6")), (-4.7, 1.4, L("463A84"), L("8A74B8")))):
        x = -14.0 + row * 0.9
        while x < 14.5:
            s.cloud(x, y0 + 0.25 * ((x * 7 + row) % 3 - 1), size * (0.8 + 0.15 * ((x * 3) % 3)), shade, lit)
            x += size * 1.7
    ob = s.part.build(casts_shadow=False)
    for m in ob.data.materials:
        m.use_nodes = True
        shader = m.node_tree.nodes["Principled BSDF"]
        shader.inputs["Base Color"].default_value = (1.0, 1.0, 1.0, 1.0)
        shader.inputs["Alpha"].default_value = 1.0
    return ob
