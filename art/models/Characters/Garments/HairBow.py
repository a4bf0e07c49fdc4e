"""A big coral bow with white spots, clipped to the side of her head above her left cheek, behind
her eye. Hair slot. It sits wholly below the lowest rim of the hats and helmets (1.345 at the
space helmet's band), so that any of them can be worn over it, and clear of the scooter helmet's
chin strap."""

from kit import palette as P
from kit.items import garment
from kit.mesh import heart

X, Y, Z = 0.375, -0.18, 1.26  # on her head's surface, 62 degrees round from her front
TURN = 52  # facing out from her head, a little towards the front


def make(p):
    with p.at(X, Y, Z, rx=-10, ry=20, rz=TURN):
        for s in (1, -1):
            with p.at(s * 0.08, 0, 0, ry=s * 90):
                p.puff(heart, (0, 0, 0), (0.08, 0.075), 0.035, P.CORAL, n=24)
        p.ball((0, 0, 0), (0.04, 0.035, 0.045), P.mix(P.CORAL, P.RUST, 0.3), n=12)
        for x, z in ((0.1, 0.02), (-0.1, 0.03), (0.07, -0.03), (-0.07, -0.02)):
            p.ball((x, -0.035, z), 0.012, P.WHITE, material="CharacterPlain", n=6)


def build():
    garment("HairBow", make, "Head")
