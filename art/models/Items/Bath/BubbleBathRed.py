"""A bottle of red bubble bath: a round bottle with a heart label and bubbles on its cap."""

from kit import palette as P
from kit.items import item
from kit.mesh import heart

LIQUID = P.CORAL  # what the bath's bubbles turn


def make(p):
    p.lathe([(0.0, 0.0), (0.14, 0.005), (0.16, 0.08), (0.15, 0.26), (0.09, 0.35), (0.06, 0.4), (0.0, 0.41)], LIQUID, rows=4)
    p.lathe([(0.0, 0.39), (0.075, 0.39), (0.08, 0.44), (0.07, 0.48), (0.0, 0.49)], P.WHITE, rows=2)
    with p.at(0, -0.155, 0.16):
        p.puff(heart, (0, 0, 0), 0.075, 0.012, P.WHITE, n=20)
    with p.at(0, -0.165, 0.158):
        p.puff(heart, (0, 0, 0), 0.045, 0.01, P.PINK, n=16)
    for x, z, r in ((0.03, 0.52, 0.035), (-0.04, 0.55, 0.028), (0.0, 0.6, 0.022)):
        p.ball((x, 0, z), r, P.mix(P.SKY, P.WHITE, 0.5), n=10)


def build():
    item("BubbleBathRed", make, parcel_scale=3)
