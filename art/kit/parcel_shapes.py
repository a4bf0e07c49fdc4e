"""Shapes that several parcel items share, in their own colours: the bubble-bath bottle and the
fish. Each returns a ``make(p)`` for ``kit.items.item``."""

from kit import palette as P
from kit.mesh import heart, leaf


def bubble_bath(liquid, heart_inner):
    """A round bottle of ``liquid`` (the colour the bath's bubbles turn) with a white heart label
    around a ``heart_inner`` one, and bubbles on its cap."""

    def make(p):
        p.lathe([(0.0, 0.0), (0.14, 0.005), (0.16, 0.08), (0.15, 0.26), (0.09, 0.35), (0.06, 0.4), (0.0, 0.41)], liquid, rows=4)
        p.lathe([(0.0, 0.39), (0.075, 0.39), (0.08, 0.44), (0.07, 0.48), (0.0, 0.49)], P.WHITE, rows=2)
        with p.at(0, -0.155, 0.16):
            p.puff(heart, (0, 0, 0), 0.075, 0.012, P.WHITE, n=20)
        with p.at(0, -0.165, 0.158):
            p.puff(heart, (0, 0, 0), 0.045, 0.01, heart_inner, n=16)
        for x, z, r in ((0.03, 0.52, 0.035), (-0.04, 0.55, 0.028), (0.0, 0.6, 0.022)):
            p.ball((x, 0, z), r, P.mix(P.SKY, P.WHITE, 0.5), n=10)

    return make


def fish(body, fins):
    """A round fish with a big swishy tail, standing on its fins' lowest point. ``body`` is a
    colour or a function of the vertex position (stripes)."""

    def make(p):
        p.ball((0, 0, 0), (0.08, 0.14, 0.11), body)
        with p.at(0, 0.16, 0, rx=90):
            for s in (1, -1):
                with p.at(ry=s * 30):
                    p.puff(leaf, (0, 0, 0.06), (0.05, 0.08), 0.012, fins, n=16)
        with p.at(0, 0.02, 0.12, rx=-20):
            p.puff(leaf, (0, 0, 0), (0.015, 0.05), 0.035, fins, n=14)
        for s in (1, -1):
            p.ball((s * 0.06, -0.08, 0.03), 0.022, P.WHITE, material="Plain", n=8)
            p.ball((s * 0.072, -0.088, 0.03), 0.012, P.INK, material="Plain", n=8)
            with p.at(s * 0.08, 0.0, -0.03, ry=s * 50):
                p.puff(leaf, (0, 0, 0), (0.02, 0.04), 0.01, fins, n=10)
        p.ball((0, -0.135, -0.025), (0.025, 0.01, 0.012), P.MOUTH, material="Plain", n=8)

    return make
