"""A green bath frog with big eyes on top of its head and a wide smile; it floats sitting up."""

from kit import palette as P
from kit.items import item


def make(p):
    p.ball((0, 0.02, 0.12), (0.17, 0.16, 0.13), P.LEAF)
    p.ball((0, -0.06, 0.09), (0.12, 0.08, 0.08), P.MINT, material="Plain")
    for s in (1, -1):
        p.ball((s * 0.08, -0.04, 0.25), 0.06, P.LEAF, n=12)
        p.ball((s * 0.085, -0.085, 0.26), 0.03, P.WHITE, material="Plain", n=10)
        p.ball((s * 0.085, -0.105, 0.26), 0.016, P.INK, material="Plain", n=8)
        p.ball((s * 0.15, -0.12, 0.03), (0.06, 0.05, 0.025), P.LEAF, n=10)
        p.ball((s * 0.05, -0.155, 0.16), 0.018, P.PINK, material="Plain", n=6)
    p.ball((0, -0.155, 0.13), (0.06, 0.01, 0.012), P.MOUTH, material="Plain", n=8)


def build():
    item("BathFrog", make, parcel_scale=3)
