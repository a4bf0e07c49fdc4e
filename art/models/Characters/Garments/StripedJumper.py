"""A woolly jumper in lilac and white stripes with a coral collar and a star on the front.
Torso slot."""

from kit import cub
from kit import palette as P
from kit.items import front, garment, torso_weights
from kit.mesh import star

HEM = 0.44
C = 0.04


def make(p):
    profile = [(0.32, HEM), (0.3 + C, 0.52), (0.265 + C, 0.62), (0.22 + C, 0.76), (0.17 + C, 0.86), (0.12, 0.9)]
    with p.at(s=(1, cub.SHAPE.belly_depth, 1)):
        p.lathe(profile, lambda v: P.LILAC if int((v.z - HEM) / 0.07) % 2 == 0 else P.WHITE, rows=8)
        with p.at(z=HEM + 0.005):
            p.ring(0.315, 0.03, P.LILAC)
        with p.at(z=0.87):
            p.ring(0.165, 0.045, P.CORAL)
    with p.at(0, front(0.62, C + 0.01), 0.62, rx=-12):
        p.puff(star, (0, 0, 0), 0.08, 0.018, P.SUN, n=30)


def build():
    garment("StripedJumper", make, torso_weights(HEM))
