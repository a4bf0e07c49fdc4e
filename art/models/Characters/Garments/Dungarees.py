"""Blue dungarees: a round bib with a heart pocket, two straps over her shoulders with coral
buttons, and short legs. Torso slot."""

from kit import cub
from kit import palette as P
from kit.items import front, garment, torso_weights
from kit.mesh import heart

HEM = 0.34
C = 0.04
DENIM = P.BLUE


def make(p):
    profile = [(0.36, HEM), (0.33, 0.42), (0.3 + C, 0.52), (0.27 + C, 0.6), (0.265 + C, 0.63)]
    with p.at(s=(1, cub.SHAPE.belly_depth, 1)):
        p.lathe(profile, DENIM, rows=4)
        with p.at(z=HEM + 0.005):
            p.ring(0.355, 0.025, P.mix(DENIM, P.WHITE, 0.3))
    bib = front(0.7, C)
    p.box((0, bib, 0.7), (0.26, 0.05, 0.18), 0.05, DENIM)
    with p.at(0, bib - 0.03, 0.7):
        p.puff(heart, (0, 0, 0), 0.05, 0.012, P.SUN, n=20)
    for s in (1, -1):
        p.tube([(s * 0.1, bib, 0.78), (s * 0.13, front(0.86, C), 0.88), (s * 0.13, 0.05, 0.93), (s * 0.12, -front(0.8, C), 0.8), (s * 0.1, -front(0.64, C), 0.64)], 0.022, DENIM, n=6, rows=30)
        p.ball((s * 0.1, bib - 0.03, 0.77), 0.022, P.CORAL, n=8)


def build():
    garment("Dungarees", make, torso_weights(HEM))
