"""A big coral bow with white spots, clipped in front of her left ear. Hair slot."""

from kit import palette as P
from kit.items import garment
from kit.mesh import heart

X, Y, Z = 0.2, -0.24, 1.5  # on her head's surface, in front of and below her left ear


def make(p):
    with p.at(X, Y, Z, rx=-30, ry=25):
        for s in (1, -1):
            with p.at(s * 0.08, 0, 0, ry=s * 90):
                p.puff(heart, (0, 0, 0), (0.08, 0.075), 0.035, P.CORAL, n=24)
        p.ball((0, 0, 0), (0.04, 0.035, 0.045), P.mix(P.CORAL, P.RUST, 0.3), n=12)
        for x, z in ((0.1, 0.02), (-0.1, 0.03), (0.07, -0.03), (-0.07, -0.02)):
            p.ball((x, -0.035, z), 0.012, P.WHITE, material="CharacterPlain", n=6)


def build():
    garment("HairBow", make, "Head")
