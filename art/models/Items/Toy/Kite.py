"""A diamond kite in coral and sun yellow, with a bow-tied tail; it stands on its tail's end."""

from kit import palette as P
from kit.items import diamond, item
from kit.mesh import heart

HEIGHT = 0.9  # the kite's body, top to bottom tip
WIDTH = 0.72
CROSS = 1.2  # height of the middle of the kite


def make(p):
    with p.at(z=CROSS):
        p.puff(diamond, (0, 0, 0), (WIDTH / 2, HEIGHT / 2), 0.04, lambda v: P.CORAL if (v.x > 0) == (v.z > 0) else P.SUN, n=48, rows=6)
        p.tube([(0, -0.045, HEIGHT * 0.42), (0, -0.045, -HEIGHT * 0.42)], 0.016, P.WOOD, n=8)
        p.tube([(-WIDTH * 0.4, -0.045, 0.03), (WIDTH * 0.4, -0.045, 0.03)], 0.016, P.WOOD, n=8)
        with p.at(0, -0.06, 0.03):
            p.puff(heart, (0, 0, 0), 0.075, 0.018, P.WHITE, n=16)
    # The tail: a wavy string with little bows, down to the floor.
    bottom = CROSS - HEIGHT / 2
    p.tube([(0, 0, bottom + 0.02), (0.1, 0, bottom - 0.2), (-0.08, 0, 0.4), (0.06, 0, 0.18), (0, 0, 0.03)], 0.013, P.CREAM, n=6)
    for i, (z, c) in enumerate(((0.58, P.TEAL), (0.32, P.LILAC), (0.1, P.TEAL))):
        x = 0.03 * (-1) ** i
        for s in (1, -1):
            with p.at(x, 0, z, ry=s * 20):
                p.ball((s * 0.05, 0, 0), (0.05, 0.022, 0.034), c, n=10)
        p.ball((x, 0, z), 0.024, c, n=8)


def build():
    item("Kite", make, parcel_scale=0.9)
