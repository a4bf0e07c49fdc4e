"""A hero's cape in teal with a sun-yellow star, tied at her neck with a coral clasp. Back slot."""

import math

from kit import palette as P
from kit.items import garment
from kit.mesh import star

NECK = 0.88


def make(p):
    def cloth(u, v):
        # u across (left to right), v down from the shoulders to the hem, flaring out behind.
        a = (u - 0.5) * math.pi * (0.75 + 0.35 * v)
        r = 0.2 + 0.28 * v
        return (r * math.sin(a), 0.18 + r * math.cos(a) * 0.9 + 0.12 * v, NECK - 0.5 * v)

    p.grid(cloth, 16, 8, P.TEAL, facing=(0, 1, 0))
    with p.at(0, 0.47, NECK - 0.22, rz=180):
        p.puff(star, (0, 0, 0), 0.09, 0.015, P.SUN, n=30)
    with p.at(z=NECK):
        p.ring(0.17, 0.03, P.TEAL)
    p.ball((0, -0.17, NECK), 0.04, P.CORAL, n=10)


def build():
    garment("SuperCape", make, "Torso")
