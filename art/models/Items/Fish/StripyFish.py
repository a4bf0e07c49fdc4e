"""A stripy fish: round, sky blue with white stripes, with a big swishy tail; it stands on its
fins' lowest point."""

from kit import palette as P
from kit.items import item
from kit.mesh import leaf

BODY = P.BLUE


def make(p):
    p.ball((0, 0, 0), (0.08, 0.14, 0.11), lambda v: P.WHITE if int((v.y + 0.14) / 0.05) % 2 else BODY)
    with p.at(0, 0.16, 0, rx=90):
        for s in (1, -1):
            with p.at(ry=s * 30):
                p.puff(leaf, (0, 0, 0.06), (0.05, 0.08), 0.012, P.SUN, n=16)
    with p.at(0, 0.02, 0.12, rx=-20):
        p.puff(leaf, (0, 0, 0), (0.015, 0.05), 0.035, P.SUN, n=14)
    for s in (1, -1):
        p.ball((s * 0.06, -0.08, 0.03), 0.022, P.WHITE, material="Plain", n=8)
        p.ball((s * 0.072, -0.088, 0.03), 0.012, P.INK, material="Plain", n=8)
        with p.at(s * 0.08, 0.0, -0.03, ry=s * 50):
            p.puff(leaf, (0, 0, 0), (0.02, 0.04), 0.01, P.SUN, n=10)
    p.ball((0, -0.135, -0.025), (0.025, 0.01, 0.012), P.MOUTH, material="Plain", n=8)


def build():
    item("StripyFish", make, parcel_scale=6)
