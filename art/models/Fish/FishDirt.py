"""A smudge of dirt on the fish tank's glass: a soft, lumpy blot with a few specks beside it,
flat towards the camera and drawn blended in white, so that the game's colour (white with a
transparency of its own) shows it as a milky film that fades when it is rubbed away. Its origin
is its middle."""

from math import cos, sin, tau

from kit import mesh
from kit import palette as P
from kit.mesh import Part

mesh.MATERIALS.setdefault("Smudge", dict(outline=0, unlit=1, alpha=1))

RADIUS = 0.11


def blot(t):
    r = 1 + 0.18 * sin(3 * t) + 0.1 * cos(5 * t + 1)
    return (r * cos(t), r * sin(t))


def build():
    p = Part("FishDirt", material="Smudge")
    p.flat(blot, (0, 0, 0), RADIUS, P.WHITE, n=24, material="Smudge")
    for k in range(4):
        a = k * tau / 4 + 0.5
        p.flat(blot, (cos(a) * RADIUS * 1.5, -0.002, sin(a) * RADIUS * 1.4), RADIUS * 0.22, P.WHITE, n=10, material="Smudge")
    p.build(casts_shadow=False, origin=(0, 0, 0))
