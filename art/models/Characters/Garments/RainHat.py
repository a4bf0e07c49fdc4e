"""A sun-yellow rain hat: a round crown and a wide brim that dips at the back to keep the rain
off her neck. Head slot; it rides on her head bone."""

from kit import palette as P
from kit.items import HEAD_RADIUS, crown, garment, head_section

BAND = 1.42  # where the brim meets her head: above her brows, below where her ears leave it
CLEARANCE = 0.03


def make(p):
    crown(p, BAND, CLEARANCE, P.SUN)
    hx, hy = head_section(BAND)
    with p.at(0, 0, BAND, rx=-8, s=(1, hy / hx, 1)):
        p.lathe([(hx + 0.02, 0.0), (hx + 0.12, -0.02), (hx + 0.2, -0.06), (hx + 0.22, -0.09)], P.SUN, rows=3)
    with p.at(0, 0, BAND + 0.015, s=(1, hy / hx, 1)):
        p.ring(hx + 0.025, 0.025, P.CORAL)


def build():
    garment("RainHat", make, "Head")
