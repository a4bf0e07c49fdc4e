"""A bouncy ball for Toffer in leaf and mint stripes, a little smaller than Nuppi's head."""

from kit import palette as P
from kit.items import item

RADIUS = 0.2


def make(p):
    n = 24
    p.ball((0, 0, RADIUS), RADIUS, None, n=n, cell=lambda i, j: P.LEAF if (i * 4 // n) % 2 else P.MINT)


def build():
    item("BallGreen", make)
