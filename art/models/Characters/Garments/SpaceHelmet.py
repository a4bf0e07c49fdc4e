"""A white space helmet with a sky-blue visor band over her eyes, an aerial with a star on top
and round lights on its sides. Helmet slot."""

from kit import palette as P
from kit.items import HEAD_TOP, crown, garment, head_section
from kit.mesh import star

RIM = 1.38


def make(p):
    crown(p, RIM, 0.05, P.WHITE, top_lift=0.02, rows=6)
    hx, hy = head_section(RIM)
    with p.at(0, 0, RIM, s=(1, hy / hx, 1)):
        p.ring(hx + 0.05, 0.035, P.BLUE)
    for s in (1, -1):
        p.ball((s * (hx + 0.06), 0.0, RIM + 0.06), (0.04, 0.06, 0.06), P.CORAL, n=10)
    p.tube([(0.2, 0.08, HEAD_TOP - 0.02), (0.24, 0.08, HEAD_TOP + 0.16)], 0.012, P.LILAC, n=6)
    with p.at(0.245, 0.08, HEAD_TOP + 0.2):
        p.puff(star, (0, 0, 0), 0.05, 0.02, P.SUN, n=20)


def build():
    garment("SpaceHelmet", make, "Head")
