"""A straw sun hat with a wide floppy brim, a coral ribbon and a daisy. Head slot."""

from kit import palette as P
from kit.items import crown, garment, head_section
from kit.mesh import flower

BAND = 1.42
STRAW = P.mix(P.WOOD, P.SUN, 0.3)


def make(p):
    crown(p, BAND, 0.035, STRAW, top_lift=0.04)
    hx, hy = head_section(BAND)
    with p.at(0, 0, BAND, s=(1, hy / hx, 1)):
        p.lathe([(hx + 0.02, 0.0), (hx + 0.15, -0.01), (hx + 0.27, -0.06), (hx + 0.3, -0.1)], STRAW, rows=3)
        with p.at(z=0.03):
            p.ring(hx + 0.03, 0.03, P.CORAL)
    with p.at(-hx * 0.62, -hy * 0.75, BAND + 0.05, rz=-38, rx=-10):
        p.puff(flower, (0, 0, 0), 0.08, 0.02, P.WHITE, n=30)
        p.ball((0, -0.02, 0), (0.03, 0.015, 0.03), P.SUN, n=10)


def build():
    garment("StrawHat", make, "Head")
