"""A stripy fish: round, sky blue with white stripes, with a big swishy tail; it stands on its
fins' lowest point."""

from kit import palette as P
from kit.items import item
from kit.parcel_shapes import fish


def stripes(v):
    return P.WHITE if int((v.y + 0.14) / 0.05) % 2 else P.BLUE


def build():
    item("StripyFish", fish(stripes, P.SUN), parcel_scale=6)
