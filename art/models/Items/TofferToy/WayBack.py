"""The little wooden sign on Toffer's lawn while a game of fetch is on: a board on a post with a
big coral arrow pointing back along the garden, and a paw print. A tap on it ends the game."""

from math import tau

from kit import palette as P
from kit.items import item


def outline(points):
    """A closed polygon as an outline function of an angle (for puffs)."""
    n = len(points)

    def at(t):
        u = (t / tau) % 1.0 * n
        i = int(u) % n
        a, b = points[i], points[(i + 1) % n]
        f = u - int(u)
        return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)

    return at


ARROW = [(-1.0, 0.0), (-0.25, -0.75), (-0.25, -0.32), (0.9, -0.32), (0.9, 0.32), (-0.25, 0.32), (-0.25, 0.75)]


def make(p):
    p.tube([(0, 0.02, 0), (0, 0.02, 0.95)], 0.05, P.OAK, n=10)
    p.box((0, 0, 0.95), (0.8, 0.08, 0.42), 0.04, P.mix(P.OAK, P.CREAM, 0.55), step=0.2)
    p.puff(outline(ARROW), (-0.06, -0.06, 0.95), (0.28, 0.15), 0.02, P.CORAL, n=42, rows=4)
    # A paw print in the corner: a pad and three toes.
    for x, z, r in ((0.27, 0.88, 0.045), (0.22, 0.96, 0.02), (0.27, 0.98, 0.02), (0.32, 0.96, 0.02)):
        p.ball((x, -0.05, z), (r, 0.012, r), P.BROWN, n=8, material="Plain")


def build():
    item("WayBack", make)
