"""A coral firefighter's helmet with a ridge over the top, a long back brim and a sun-yellow
badge. Helmet slot."""

from kit import palette as P
from kit.items import HEAD_TOP, crown, garment, head_section
from kit.mesh import star

RIM = 1.41


def make(p):
    crown(p, RIM, 0.05, P.CORAL, top_lift=0.03, rows=6)
    hx, hy = head_section(RIM)
    with p.at(0, 0, RIM, s=(1, hy / hx, 1)):
        p.lathe([(hx + 0.04, 0.02), (hx + 0.1, 0.0), (hx + 0.16, -0.04)], lambda v: P.CORAL, rows=2)
    with p.at(0, hy * 0.4, RIM - 0.02, rx=30):
        p.ball((0, 0.06, 0), (hx + 0.05, 0.18, 0.03), P.CORAL, n=20)
    p.tube([(0, -hy - 0.04, RIM + 0.08), (0, -0.1, HEAD_TOP + 0.09), (0, 0.2, HEAD_TOP + 0.06)], 0.03, P.mix(P.CORAL, P.RUST, 0.4), n=8)
    with p.at(0, -hy - 0.07, RIM + 0.1, rx=-20):
        p.puff(star, (0, 0, 0), 0.08, 0.02, P.SUN, n=30)


def build():
    garment("FireHelmet", make, "Head")
