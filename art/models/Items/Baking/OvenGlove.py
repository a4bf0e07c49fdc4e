"""Mum's oven glove: a coral mitten with a white cuff and a sun-yellow star, its origin in the
middle of the palm (the scene hangs one from each of her hands; the right one turned round)."""

from kit import light
from kit import palette as P
from kit.mesh import Part, star


def build():
    p = Part("OvenGlove")
    p.ball((0, 0, 0), (0.1, 0.08, 0.14), P.CORAL, n=14)
    p.ball((0.08, -0.02, 0.04), (0.035, 0.035, 0.07), P.CORAL, n=10)
    with p.at(z=0.13):
        p.ring(0.085, 0.03, P.WHITE, n=14)
    p.puff(star, (0, -0.08, -0.01), 0.045, 0.01, P.SUN, n=10)
    light.occlusion([p.build()], distance=0.08)
