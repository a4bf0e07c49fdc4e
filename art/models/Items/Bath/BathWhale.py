"""A blue bath whale with a white spout of water on its back."""

from kit import palette as P
from kit.items import item


def make(p):
    p.ball((0, 0, 0.15), (0.2, 0.27, 0.15), P.BLUE)
    p.ball((0, -0.06, 0.1), (0.15, 0.2, 0.08), P.SKY, material="Plain")  # the pale belly
    with p.at(0, 0.3, 0.2, rx=30):
        for s in (1, -1):
            with p.at(rz=s * 30):
                p.ball((s * 0.06, 0, 0), (0.09, 0.04, 0.025), P.BLUE, n=12)
    for s in (1, -1):
        p.ball((s * 0.13, -0.17, 0.2), 0.022, P.INK, material="Plain", n=8)
        p.ball((s * 0.17, -0.05, 0.1), (0.04, 0.08, 0.025), P.BLUE, n=10)
    p.ball((0, -0.26, 0.12), (0.06, 0.02, 0.02), P.CORAL, material="Plain", n=8)  # the smile
    # The spout: a stem and three round drops.
    p.tube([(0, -0.04, 0.28), (0, -0.04, 0.4)], 0.02, P.WHITE, n=8)
    for x, z in ((0, 0.44), (-0.06, 0.41), (0.06, 0.41)):
        p.ball((x, -0.04, z), 0.035, P.WHITE, n=10)


def build():
    item("BathWhale", make, parcel_scale=3)
