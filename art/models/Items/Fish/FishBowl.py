"""A round fish bowl: pale sky glass with a wavy rim, water inside and pebbles on the bottom.

The glass is drawn opaque in a pale tint (the renderer has no see-through glass for items), so
the water line and the pebbles sit on its front as a picture of what is inside."""

from kit import palette as P
from kit.items import item

RADIUS = 0.32
GLASS = P.mix(P.SKY, P.WHITE, 0.55)
WATER = P.mix(P.SKY, P.BLUE, 0.35)


def make(p):
    r = RADIUS
    p.lathe([(0.0, 0.0), (0.18, 0.0), (0.3, 0.12), (r, 0.3), (0.27, 0.5), (0.2, 0.58), (0.22, 0.6)], lambda v: WATER if v.z < 0.45 else GLASS, rows=5)
    with p.at(z=0.6):
        p.ring(0.21, 0.025, P.WHITE)
    for x, z, c in ((-0.12, 0.06, P.CORAL), (0.0, 0.04, P.SUN), (0.12, 0.06, P.LILAC), (0.06, 0.08, P.MINT)):
        p.ball((x, -0.2, z), (0.045, 0.03, 0.03), c, material="Plain", n=10)
    for x, z, s in ((0.08, 0.38, 0.03), (0.12, 0.44, 0.02)):
        p.ball((x, -0.29, z), s, P.WHITE, material="Plain", n=8)


def build():
    item("FishBowl", make, parcel_scale=2.5)
