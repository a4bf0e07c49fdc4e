"""The kite's shapes, shared by the kite item (the parcel and the shelf) and the kite that flies
on the lawn: the diamond sail in coral and sun yellow on its wooden cross, with a white heart and
a bow-tied tail down to the floor; and the wooden handle whose reel holds the string."""

from kit import palette as P
from kit.items import diamond
from kit.mesh import heart

HEIGHT = 0.9  # the sail, top to bottom tip
WIDTH = 0.72
CROSS = 1.2  # height of the middle of the sail above the tail's end


def sail(p):
    """The sail, its cross and the heart, centred at the origin (Blender's z up, front -y)."""
    p.puff(diamond, (0, 0, 0), (WIDTH / 2, HEIGHT / 2), 0.04, lambda v: P.CORAL if (v.x > 0) == (v.z > 0) else P.SUN, n=48, rows=6)
    p.tube([(0, -0.045, HEIGHT * 0.42), (0, -0.045, -HEIGHT * 0.42)], 0.016, P.WOOD, n=8)
    p.tube([(-WIDTH * 0.4, -0.045, 0.03), (WIDTH * 0.4, -0.045, 0.03)], 0.016, P.WOOD, n=8)
    with p.at(0, -0.06, 0.03):
        p.puff(heart, (0, 0, 0), 0.075, 0.018, P.WHITE, n=16)


def tail(p):
    """The wavy tail with its bows, from under the sail down to z = 0."""
    bottom = CROSS - HEIGHT / 2
    p.tube([(0, 0, bottom + 0.02), (0.1, 0, bottom - 0.2), (-0.08, 0, 0.4), (0.06, 0, 0.18), (0, 0, 0.03)], 0.013, P.CREAM, n=6)
    for i, (z, c) in enumerate(((0.58, P.TEAL), (0.32, P.LILAC), (0.1, P.TEAL))):
        x = 0.03 * (-1) ** i
        for s in (1, -1):
            with p.at(x, 0, z, ry=s * 20):
                p.ball((s * 0.05, 0, 0), (0.05, 0.022, 0.034), c, n=10)
        p.ball((x, 0, z), 0.024, c, n=8)


def kite(p):
    """The whole kite standing on its tail's end."""
    with p.at(z=CROSS):
        sail(p)
    tail(p)


def handle(p):
    """The string handle: a wooden bar to hold with a fat reel of cream string across its middle,
    the bar along z (upright in a paw)."""
    p.tube([(0, 0, -0.16), (0, 0, 0.16)], 0.028, P.WOOD, n=10)
    for z in (-0.17, 0.17):
        p.ball((0, 0, z), 0.04, P.CORAL, n=10)
    p.ball((0, 0, 0), (0.07, 0.07, 0.09), P.CREAM, n=14)
    for z in (-0.1, 0.1):
        with p.at(0, 0, z):
            p.ring(0.085, 0.014, P.SUN)
