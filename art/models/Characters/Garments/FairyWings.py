"""A pair of shimmery fairy wings in lilac and pink with white spots. Back slot."""

from kit import palette as P
from kit.items import garment
from kit.mesh import egg

ROOT = (0.0, 0.3, 0.74)  # between her shoulder blades


def make(p):
    x, y, z = ROOT
    p.ball((x, y, z), 0.05, P.PINK, n=10)
    for s in (1, -1):
        with p.at(x + s * 0.2, y + 0.1, z + 0.15, ry=s * 55, rz=s * 25):
            p.puff(egg, (0, 0, 0), (0.15, 0.24), 0.015, P.LILAC, n=24)
        with p.at(x + s * 0.17, y + 0.1, z - 0.14, ry=s * 125, rz=s * 25):
            p.puff(egg, (0, 0, 0), (0.1, 0.15), 0.015, P.PINK, n=20)


def build():
    garment("FairyWings", make, "Torso")
