"""A pinch of fish food: a few flakes in warm colours that sprinkle from Nuppi's paw. Its origin
is the middle of the pinch."""

from kit import palette as P
from kit.mesh import Part

FLAKES = ((0.0, 0.0, 0.0, P.SUN), (0.03, 0.01, -0.02, P.CORAL), (-0.025, -0.01, -0.03, P.SUN), (0.01, 0.02, -0.05, P.PINK), (-0.01, -0.02, -0.07, P.CORAL))


def build():
    p = Part("FishFood", material="Plain")
    for x, y, z, c in FLAKES:
        p.ball((x, y, z), (0.014, 0.014, 0.008), c, n=6)
    p.build(casts_shadow=False, origin=(0, 0, 0))
