"""The little rain cloud of the garden: a plump cloud of soft puffs, white on top and rain-blue
underneath, with a sleepy smiling face and rosy cheeks on its front, so that it reads as a
friend to tap rather than a storm. About 1.9 wide and 1.1 tall; its drops fall from its belly."""

from kit import mesh
from kit import palette as P
from kit.items import item

# (x, z, radius) of the puffs across the front, and of the fuller ones behind them.
FRONT_PUFFS = [(-0.62, 0.42, 0.36), (-0.22, 0.6, 0.48), (0.3, 0.62, 0.44), (0.7, 0.4, 0.32)]
BACK_PUFFS = [(-0.35, 0.78, 0.4), (0.15, 0.86, 0.42), (0.5, 0.72, 0.34)]
# The flat, rain-blue belly all the puffs sit on.
BELLY = ((0, 0, 0.34), (0.92, 0.42, 0.3))
# The face on the front puffs: its height, and how far its marks stand off the puffs' surface.
FACE_Z = 0.52
FACE_LIFT = 0.012
FRONT_Y = -0.05
# It is seen small, high over the garden: round enough at a third of the kit's density.
DETAIL = 0.45


def front(x, z):
    """The point on the front of the puffs (the nearest one to the camera) at x and z, lifted."""
    y = FRONT_Y
    for px, pz, r in FRONT_PUFFS:
        d = r * r - (x - px) ** 2 - (z - pz) ** 2
        if d > 0:
            y = min(y, FRONT_Y - d**0.5)
    return (x, y - FACE_LIFT, z)


def make(p):
    p.ball(BELLY[0], BELLY[1], P.SKY, squareness=0.85)
    for x, z, r in FRONT_PUFFS:
        p.ball((x, FRONT_Y, z), r, P.WHITE)
    for x, z, r in BACK_PUFFS:
        p.ball((x, 0.18, z), r, P.WHITE)
    # Closed, smiling eyes (little arcs) and a small open smile.
    for side in (-1, 1):
        x = side * 0.2
        p.tube([front(x - 0.08, FACE_Z + 0.06), front(x, FACE_Z + 0.11), front(x + 0.08, FACE_Z + 0.06)], 0.022, P.INK, n=6)
        p.ball(front(side * 0.36, FACE_Z - 0.05), (0.085, 0.03, 0.055), P.PINK)
    p.tube([front(-0.08, FACE_Z - 0.06), front(0, FACE_Z - 0.12), front(0.08, FACE_Z - 0.06)], 0.024, P.MOUTH, n=6)


def build():
    mesh.DETAIL = DETAIL
    item("RainCloud", make)
