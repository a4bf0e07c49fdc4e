"""A little stack of soft building blocks: three cubes in different colours and a round arch."""

from kit import palette as P
from kit.items import item
from kit.mesh import heart, star, circle

BLOCK = 0.26


def make(p):
    b = BLOCK
    for (x, y, z, rz, c, mark) in ((-0.16, 0, 0, 8, P.CORAL, heart), (0.15, 0.02, 0, -10, P.TEAL, star), (0.0, 0.0, b, 4, P.SUN, circle)):
        with p.at(x, y, z + b / 2, rz=rz):
            p.box((0, 0, 0), (b, b, b), 0.05, c)
            with p.at(0, -b / 2 - 0.003, 0):
                p.puff(mark, (0, 0, 0), 0.07, 0.012, P.WHITE, n=20)
    # A half-ring arch leaning at the side.
    with p.at(0.42, -0.05, 0, rz=20):
        p.tube([(-0.1, 0, 0.02), (-0.09, 0, 0.12), (0, 0, 0.19), (0.09, 0, 0.12), (0.1, 0, 0.02)], 0.05, P.LILAC, n=12)


def build():
    item("Blocks", make, parcel_scale=2)
