"""A little spotty party hat worn at a tilt on one side, with a pompom on its tip. Head slot."""

from kit import palette as P
from kit.items import garment

SIDE = -0.13  # beside her sprout, towards her right ear
BASE = 1.54


def make(p):
    with p.at(SIDE, -0.06, BASE, ry=-22):
        p.lathe([(0.11, -0.02), (0.105, 0.03), (0.07, 0.14), (0.03, 0.25), (0.0, 0.3)], lambda v: P.SUN if int((v.z + 0.02) / 0.07) % 2 else P.LILAC, rows=4)
        p.ring(0.105, 0.022, P.WHITE)
        p.ball((0, 0, 0.31), 0.05, P.CORAL, n=12)


def build():
    garment("PartyHat", make, "Head")
