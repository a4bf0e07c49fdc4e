"""A stick to fetch: a bent brown stick with a twig and two leaves still on it."""

from kit import palette as P
from kit.items import item
from kit.mesh import leaf


def make(p):
    p.tube([(-0.32, 0, 0.045), (-0.1, 0.02, 0.05), (0.12, -0.01, 0.045), (0.33, 0.03, 0.05)], lambda t: 0.04 - 0.012 * t, P.BROWN, n=10)
    p.tube([(0.05, 0.0, 0.05), (0.15, -0.1, 0.07), (0.2, -0.16, 0.08)], 0.018, P.BROWN, n=8)
    for x, y, rz in ((0.22, -0.2, -30), (0.17, -0.2, 40)):
        with p.at(x, y, 0.09, rx=-70, rz=rz):
            p.puff(leaf, (0, 0, 0), (0.035, 0.06), 0.01, P.LEAF, n=12)


def build():
    item("Stick", make, parcel_scale=1.5)
