"""A cluster of three flowers and two leaves clipped to the side of her head behind her right eye,
like the hair bow on her left: wholly below the lowest rim of the hats and helmets, so that any of
them can be worn over it. Hair slot."""

from kit import palette as P
from kit.items import garment
from kit.mesh import flower, leaf


def make(p):
    with p.at(-0.375, -0.18, 1.28, rx=-10, ry=-20, rz=-52):
        for x, z, k, c in ((0, 0, 0.07, P.PINK), (-0.09, -0.04, 0.055, P.LILAC), (0.05, -0.08, 0.05, P.WHITE)):
            p.puff(flower, (x, 0, z), k, 0.018, c, n=24)
            p.ball((x, -0.02, z), (0.022, 0.012, 0.022), P.SUN, n=8, material="CharacterPlain")
        for x, z, r in ((-0.03, -0.11, 30), (0.11, 0.0, -60)):
            with p.at(x, 0.01, z, ry=r):
                p.puff(leaf, (0, 0, 0), (0.03, 0.06), 0.01, P.LEAF, n=12)


def build():
    garment("FlowerClip", make, "Head")
