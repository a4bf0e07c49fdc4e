"""A rubber duck for the bath: round, sun yellow, with a coral beak; it floats on its bottom."""

from kit import palette as P
from kit.items import item


def make(p):
    p.ball((0, 0.02, 0.11), (0.17, 0.2, 0.12), P.SUN, squareness=0.9)
    p.ball((0, 0.17, 0.17), (0.06, 0.07, 0.08), P.SUN, n=12)  # the tail's upturn
    p.ball((0, -0.09, 0.3), 0.12, P.SUN)
    p.ball((0, -0.21, 0.28), (0.06, 0.05, 0.028), P.CORAL, n=12)
    for s in (1, -1):
        p.ball((s * 0.06, -0.19, 0.34), 0.022, P.INK, material="Plain", n=8)
        p.ball((s * 0.062, -0.205, 0.348), 0.007, P.WHITE, material="Plain", n=6)
        with p.at(s * 0.15, 0.03, 0.15, ry=s * 25):
            p.ball((0, 0, 0), (0.04, 0.11, 0.06), P.mix(P.SUN, P.CORAL, 0.2), n=12)


def build():
    item("RubberDuck", make, parcel_scale=4)
