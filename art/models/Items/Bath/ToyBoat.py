"""A little sailing boat for the bath: a coral hull, a white sail and a teal flag."""

from math import cos, sin

from kit import palette as P
from kit.items import item


def sail(t):
    """A plump triangle of sail, its straight edge against the mast."""
    return ((0.5 + 0.5 * sin(t)) * (1 - 0.5 * (1 + cos(t)) / 2), cos(t))


def make(p):
    with p.at(s=(1, 0.55, 1)):
        p.lathe([(0.0, 0.0), (0.16, 0.02), (0.27, 0.1), (0.3, 0.16)], P.CORAL, rows=3)
    p.box((0, 0, 0.16), (0.5, 0.28, 0.04), 0.018, P.WOOD)
    p.tube([(0, 0, 0.16), (0, 0, 0.62)], 0.016, P.WOOD, n=8)
    p.puff(sail, (0.02, 0, 0.4), (0.2, 0.2), 0.02, P.WHITE, n=24)
    p.puff(lambda t: (sin(t) * 0.5 + 0.5, cos(t) * 0.6), (0.0, 0, 0.64), (0.08, 0.05), 0.01, P.TEAL, n=16)
    p.ball((0, 0, 0.64), 0.022, P.SUN, n=8)


def build():
    item("ToyBoat", make, parcel_scale=3)
