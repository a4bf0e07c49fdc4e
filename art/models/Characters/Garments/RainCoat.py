"""A sun-yellow raincoat: a swinging coat with a collar, big round buttons and two pockets.
Torso slot (it takes the place of her dress)."""

from kit import cub
from kit import palette as P
from kit.items import front, garment, torso_weights

HEM = 0.3
C = 0.04  # off her fur
POCKET = (0.2, 0.4)  # across and up
PROFILE = [(0.42, HEM), (0.38, 0.4), (0.3 + C, 0.52), (0.265 + C, 0.62), (0.22 + C, 0.76), (0.17 + C, 0.86), (0.12, 0.9)]


def make(p):
    with p.at(s=(1, cub.SHAPE.belly_depth, 1)):
        p.lathe(PROFILE, P.SUN, rows=5)
        with p.at(z=HEM + 0.01):
            p.ring(0.415, 0.025, P.mix(P.SUN, P.CORAL, 0.3))
        with p.at(z=0.87):
            p.ring(0.17, 0.05, P.WHITE)
    for z in (0.74, 0.6, 0.46):
        p.ball((0, front(z, 0.015, PROFILE), z), (0.035, 0.02, 0.035), P.CORAL, n=10)
    # Pockets low on each side, where the coat has turned away from the front.
    middle = front(POCKET[1], 0.0, PROFILE)
    radius = -middle / cub.SHAPE.belly_depth
    y = middle * (1 - (POCKET[0] / radius) ** 2) ** 0.5
    for s in (1, -1):
        with p.at(s * POCKET[0], y, POCKET[1], rx=-14, rz=s * 28):
            p.box((0, 0, 0), (0.12, 0.03, 0.1), 0.015, P.mix(P.SUN, P.CORAL, 0.3))


def build():
    garment("RainCoat", make, torso_weights(HEM))
