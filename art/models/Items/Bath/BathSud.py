"""A heap of soap suds that sits on Nuppi where the child rubs her: a cluster of little white
puffs around a bigger one. It is tiny at its own size: the bath grows each heap ten to twenty
times, a little flatter along the way it faces, so that it hugs her fur."""

from math import cos, sin, tau

from kit import palette as P
from kit.items import item

# The heap's radius at its own size, in metres.
R = 0.012


def make(p):
    p.ball((0, 0, 0), R, P.WHITE, n=12)
    for k in range(6):
        a = k * tau / 6
        p.ball((0.8 * R * cos(a), 0.8 * R * sin(a), 0.25 * R * sin(3 * a)), 0.55 * R, P.mix(P.WHITE, P.SKY, 0.12), n=10)


def build():
    item("BathSud", make, material="Plain")
