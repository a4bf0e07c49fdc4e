"""A bouncy ball for Toffer in coral and white stripes, a little smaller than Nuppi's head."""

from kit import palette as P
from kit.items import item

RADIUS = 0.2


def make(p):
    n = 24
    p.ball((0, 0, RADIUS), RADIUS, None, n=n, cell=lambda i, j: P.CORAL if (i * 4 // n) % 2 else P.WHITE)


def build():
    item("Ball", make, parcel_scale=3.5)
