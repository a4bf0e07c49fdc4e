"""A fish tank: a rounded box of pale water in an oak frame, with sand, weed and a castle."""

from kit import palette as P
from kit.items import item
from kit.mesh import leaf

WIDTH, DEPTH, HEIGHT = 1.0, 0.45, 0.6
WATER = P.mix(P.SKY, P.BLUE, 0.3)


def make(p):
    p.box((0, 0, HEIGHT / 2 + 0.04), (WIDTH, DEPTH, HEIGHT), 0.06, lambda v: WATER if v.z < HEIGHT - 0.06 else P.mix(P.SKY, P.WHITE, 0.5))
    p.box((0, 0, 0.04), (WIDTH + 0.06, DEPTH + 0.06, 0.09), 0.035, P.OAK)
    p.box((0, 0, HEIGHT + 0.07), (WIDTH + 0.06, DEPTH + 0.06, 0.06), 0.025, P.OAK)
    front = -DEPTH / 2 - 0.005
    # Sand along the bottom, a castle, weed swaying up.
    p.box((0, front, 0.13), (WIDTH - 0.1, 0.01, 0.1), 0.005, P.WOOD, material="Plain")
    p.box((0.25, front - 0.005, 0.27), (0.16, 0.01, 0.2), 0.005, P.LILAC, material="Plain")
    for x in (0.19, 0.25, 0.31):
        p.box((x, front - 0.01, 0.385), (0.04, 0.01, 0.04), 0.005, P.LILAC, material="Plain")
    for x, k in ((-0.35, 0.2), (-0.25, 0.26), (-0.1, 0.16)):
        with p.at(x, front - 0.01, 0.18 + k):
            p.flat(leaf, (0, 0, 0), (0.04, k), P.MOSS, n=12)
    for x, z in ((0.0, 0.4), (0.04, 0.5), (-0.02, 0.58)):
        p.ball((x, front - 0.01, z), 0.018, P.WHITE, material="Plain", n=8)


def build():
    item("FishTank", make, parcel_scale=1.2)
