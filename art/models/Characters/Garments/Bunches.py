"""Two bunches of fluffy fur tied with sun-yellow bobbles, low on each side of her head. Hair slot."""

from kit import palette as P
from kit.items import garment
from kit.mesh import egg


def make(p):
    for s in (1, -1):
        with p.at(s * 0.4, 0.06, 1.36, ry=s * 60):
            p.puff(egg, (0, 0, 0.1), (0.08, 0.13), 0.07, P.FOX, n=20)
        p.ball((s * 0.39, 0.06, 1.38), 0.045, P.SUN, n=10)


def build():
    garment("Bunches", make, "Head")
