"""Fruit, vegetables and baking staples, drawn at any size: the ingredient models use them at
the size Nuppi carries them, the seed packets paint small ones on their fronts.

Each maker draws its thing with its middle at the current origin of the part (`part.at`), at
``k`` times its carried size (at k = 1 about as big as her paw). The item models then stand
each on the floor (kit/items.py)."""

from __future__ import annotations

from kit import palette as P
from kit.mesh import leaf, star

APPLE_RED = P.mix(P.CORAL, P.linear("E0483F"), 0.5)
PEAR_GREEN = P.mix(P.LEAF, P.SUN, 0.35)
ORANGE = P.mix(P.CORAL, P.SUN, 0.55)
CARROT = P.mix(P.CORAL, P.SUN, 0.35)
TOMATO = P.linear("EE5A4A")
CHOCOLATE = P.BROWN


def stalk(p, z, k, leaf_colour=P.LEAF, tilt=25):
    p.tube([(0, 0, z - 0.02 * k), (0.01 * k, 0, z + 0.05 * k)], 0.012 * k, P.BROWN, n=6)
    with p.at(0.035 * k, 0, z + 0.035 * k, ry=tilt + 40):
        p.puff(leaf, (0, 0, 0), (0.028 * k, 0.05 * k), 0.01 * k, leaf_colour, n=12)


def apple(p, k=1.0):
    p.lathe([(0.0, -0.11 * k), (0.09 * k, -0.105 * k), (0.14 * k, -0.02 * k), (0.13 * k, 0.08 * k), (0.05 * k, 0.105 * k), (0.0, 0.08 * k)], APPLE_RED, rows=3)
    stalk(p, 0.09 * k, k)


def pear(p, k=1.0):
    p.lathe([(0.0, -0.12 * k), (0.1 * k, -0.11 * k), (0.125 * k, -0.04 * k), (0.08 * k, 0.05 * k), (0.055 * k, 0.12 * k), (0.0, 0.15 * k)], PEAR_GREEN, rows=3)
    stalk(p, 0.15 * k, k, P.MOSS)


def orange(p, k=1.0):
    p.ball((0, 0, 0), 0.13 * k, ORANGE)
    with p.at(z=0.125 * k):
        p.flat(star, (0, 0, 0.002 * k), 0.03 * k, P.MOSS, n=10, facing=(0, 0, 1))


def carrot(p, k=1.0):
    """Lying along x, the leaves to the right."""
    p.tube([(-0.17 * k, 0, 0), (0.0, 0, 0.01 * k), (0.12 * k, 0, 0)], lambda t: 0.012 * k + 0.058 * k * min(1.0, t * 1.6) ** 0.7, CARROT, n=14, rows=14)
    p.ball((0.12 * k, 0, 0), (0.02 * k, 0.06 * k, 0.06 * k), CARROT, n=10)
    for a in (-30, 0, 30):
        with p.at(0.14 * k, 0, 0, ry=-90 + a):
            p.puff(leaf, (0, 0, 0.09 * k), (0.035 * k, 0.09 * k), 0.012 * k, P.LEAF, n=12)


def tomato(p, k=1.0):
    p.ball((0, 0, 0), (0.13 * k, 0.13 * k, 0.11 * k), TOMATO)
    with p.at(z=0.105 * k):
        p.flat(star, (0, 0, 0.003 * k), 0.05 * k, P.MOSS, n=10, facing=(0, 0, 1))
        p.tube([(0, 0, 0), (0, 0, 0.03 * k)], 0.01 * k, P.MOSS, n=6)


def sunflower(p, k=1.0):
    """Facing the front (-y)."""
    for i in range(12):
        with p.at(ry=i * 30):
            p.puff(leaf, (0, 0, 0.09 * k), (0.03 * k, 0.06 * k), 0.01 * k, P.SUN, n=10)
    p.ball((0, -0.01 * k, 0), (0.055 * k, 0.025 * k, 0.055 * k), P.BROWN, n=12)


def sack(p, colour, mark, k=1.0):
    """A tied paper sack (flour, sugar), standing."""
    p.lathe([(0.0, -0.16 * k), (0.13 * k, -0.155 * k), (0.15 * k, -0.05 * k), (0.13 * k, 0.08 * k), (0.07 * k, 0.13 * k), (0.05 * k, 0.15 * k), (0.09 * k, 0.2 * k), (0.0, 0.21 * k)], colour, rows=3)
    with p.at(z=0.145 * k):
        p.ring(0.055 * k, 0.014 * k, P.CORAL)
    with p.at(0, -0.145 * k, -0.03 * k):
        p.puff(mark, (0, 0, 0), 0.05 * k, 0.01 * k, P.WHITE, n=16)


def shaker(p, colour, k=1.0):
    """A round salt cellar with holes in its lid."""
    p.lathe([(0.0, -0.14 * k), (0.085 * k, -0.138 * k), (0.1 * k, -0.08 * k), (0.09 * k, 0.06 * k), (0.0, 0.07 * k)], colour, rows=3)
    p.lathe([(0.0, 0.05 * k), (0.095 * k, 0.05 * k), (0.09 * k, 0.12 * k), (0.05 * k, 0.15 * k), (0.0, 0.155 * k)], P.TEAL, rows=2)
    for x, y in ((0, 0), (0.03, 0), (-0.03, 0), (0, 0.03), (0, -0.03)):
        p.ball((x * k, y * k, 0.152 * k), 0.008 * k, P.INK, material="Plain", n=6)


def chocolate(p, k=1.0):
    """A bar of chocolate in squares, half unwrapped from a coral wrapper."""
    with p.at(rx=90):
        p.box((0, 0, 0), (0.2 * k, 0.28 * k, 0.04 * k), 0.015 * k, CHOCOLATE)
        for i in range(2):
            for j in range(2):
                p.box(((-0.05 + i * 0.1) * k, (0.07 + j * 0.06 - 0.06) * k, 0.02 * k), (0.08 * k, 0.05 * k, 0.02 * k), 0.008 * k, P.mix(CHOCOLATE, P.OAK, 0.25))
        p.box((0, -0.07 * k, 0), (0.22 * k, 0.16 * k, 0.055 * k), 0.02 * k, P.CORAL)
        p.box((0, -0.07 * k, 0.028 * k), (0.08 * k, 0.1 * k, 0.01 * k), 0.004 * k, P.SUN, material="Plain")


def tulip(p, k=1.0):
    """A pink tulip on its stem, facing the front (-y)."""
    p.tube([(0, 0, -0.14 * k), (0.01 * k, 0, 0.0)], 0.012 * k, P.MOSS, n=6)
    with p.at(0.03 * k, 0, -0.08 * k, ry=40):
        p.puff(leaf, (0, 0, 0), (0.025 * k, 0.06 * k), 0.008 * k, P.LEAF, n=10)
    for a in (-25, 0, 25):
        with p.at(0, 0, 0.02 * k, ry=a):
            p.puff(leaf, (0, 0, 0.05 * k), (0.04 * k, 0.07 * k), 0.02 * k, P.CORAL, n=12)


def strawberry(p, k=1.0):
    p.lathe([(0.0, -0.08 * k), (0.05 * k, -0.06 * k), (0.085 * k, 0.02 * k), (0.07 * k, 0.07 * k), (0.0, 0.075 * k)], TOMATO, rows=3)
    for i in range(10):
        with p.at(rz=i * 72 + (i // 5) * 36):
            p.ball((0, -0.072 * k, (-0.02 + (i // 5) * 0.05) * k), 0.008 * k, P.SUN, material="Plain", n=6)
    with p.at(z=0.07 * k):
        p.flat(star, (0, 0, 0.002 * k), 0.05 * k, P.LEAF, n=10, facing=(0, 0, 1))


def banana(p, k=1.0):
    """Lying along x, curved up at both ends."""
    p.tube([(-0.17 * k, 0, 0.07 * k), (-0.08 * k, 0, 0.0), (0.08 * k, 0, 0.0), (0.17 * k, 0, 0.07 * k)], lambda t: 0.012 * k + 0.038 * k * (1 - abs(2 * t - 1) ** 2), P.SUN, n=12, rows=14)
    p.ball((0.17 * k, 0, 0.075 * k), 0.016 * k, P.BROWN, n=6)
    p.ball((-0.175 * k, 0, 0.075 * k), 0.012 * k, P.MOSS, n=6)


def blueberry(p, k=1.0):
    """A little heap of three blueberries."""
    berry = P.mix(P.BLUE, P.LILAC, 0.5)
    for x, y, z in ((-0.035, 0, 0), (0.035, 0, 0), (0, 0.0, 0.05)):
        p.ball((x * k, y * k, z * k), 0.04 * k, berry, n=12)
        with p.at(x * k, y * k, (z + 0.038) * k):
            p.flat(star, (0, 0, 0.001), 0.012 * k, P.mix(berry, P.INK, 0.4), n=10, facing=(0, 0, 1))


def egg(p, k=1.0):
    p.lathe([(0.0, -0.1 * k), (0.06 * k, -0.085 * k), (0.075 * k, -0.02 * k), (0.055 * k, 0.07 * k), (0.0, 0.11 * k)], P.mix(P.CREAM, P.WOOD, 0.35), rows=3)


def milk(p, k=1.0):
    """A little round milk bottle with a teal cap."""
    p.lathe([(0.0, -0.14 * k), (0.075 * k, -0.138 * k), (0.085 * k, -0.06 * k), (0.075 * k, 0.04 * k), (0.045 * k, 0.1 * k), (0.0, 0.105 * k)], P.WHITE, rows=3)
    p.lathe([(0.0, 0.09 * k), (0.048 * k, 0.09 * k), (0.05 * k, 0.13 * k), (0.0, 0.135 * k)], P.TEAL, rows=2)
    p.ball((0, -0.078 * k, -0.03 * k), (0.04 * k, 0.012 * k, 0.03 * k), P.SKY, material="Plain", n=8)
