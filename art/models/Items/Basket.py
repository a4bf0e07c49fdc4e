"""Nuppi's carry basket: a round wicker basket with woven bands, a thick rim, an arched handle and
a coral bow, sized to hang from her hand (she is 1.8 tall) with two or three things showing
above the rim."""

from kit import mesh
from kit import palette as P
from kit.items import item
from kit.mesh import heart

# Outer radius at the rim, height of the body, and the handle's highest point above the floor.
RIM_RADIUS = 0.36
BODY_HEIGHT = 0.36
HANDLE_TOP = 0.78
# Seen at the garden's distance, at Dad's side or on the grass: round enough at 0.4 of the kit's
# density.
DETAIL = 0.4


def make(p):
    r, h = RIM_RADIUS, BODY_HEIGHT
    # The body narrows a little to a rounded foot; its open top is lined with the darker weave.
    p.lathe([(0.0, 0.0), (0.24, 0.0), (0.3, 0.05), (0.34, 0.2), (r, h)], P.OAK, rows=4)
    p.lathe([(r - 0.03, h), (0.3, 0.2), (0.26, 0.06), (0.0, 0.05)], P.BROWN, rows=2)
    # Woven bands in the lighter straw, and the thick rolled rim.
    for z, radius in ((0.07, 0.302), (0.15, 0.325), (0.24, 0.342), (0.31, 0.353)):
        with p.at(z=z):
            p.ring(radius, 0.018, P.WOOD, flatten=0.8)
    with p.at(z=h):
        p.ring(r, 0.035, P.WOOD)
    # The handle arches from side to side over the opening.
    p.tube([(-r + 0.02, 0, h), (-0.3, 0, 0.58), (0, 0, HANDLE_TOP), (0.3, 0, 0.58), (r - 0.02, 0, h)], 0.03, P.WOOD, n=10)
    # A bow where the handle meets the rim on the side facing the camera.
    with p.at(-r + 0.04, 0, h + 0.08, ry=-90):
        p.puff(heart, (0, 0, 0), 0.07, 0.02, P.CORAL, n=16)


def build():
    mesh.DETAIL = DETAIL
    item("Basket", make)
