"""A jack-in-the-box, shut: a rounded box with a star on each side, a crank, and a hint of the
jester's hat peeping out under the lid."""

from kit import palette as P
from kit.items import item
from kit.mesh import star

SIDE = 0.5


def make(p):
    half = SIDE / 2
    p.box((0, 0, half), (SIDE, SIDE, SIDE), 0.07, P.BLUE)
    p.box((0, 0, SIDE + 0.02), (SIDE + 0.05, SIDE + 0.05, 0.06), 0.03, P.CORAL)
    p.ball((0, 0, SIDE + 0.06), 0.045, P.SUN, n=10)
    for rz, c in ((0, P.SUN), (90, P.WHITE), (180, P.SUN), (270, P.WHITE)):
        with p.at(rz=rz):
            with p.at(0, -half - 0.004, half):
                p.puff(star, (0, 0, 0), 0.14, 0.02, c, n=30)
    # The crank on the right side.
    p.tube([(half, 0, half), (half + 0.08, 0, half)], 0.02, P.WOOD, n=8)
    p.tube([(half + 0.08, 0, half), (half + 0.08, 0, half - 0.12)], 0.02, P.WOOD, n=8)
    p.ball((half + 0.12, 0, half - 0.12), (0.045, 0.035, 0.035), P.CORAL, n=10)


def build():
    item("JackInBox", make, parcel_scale=2)
