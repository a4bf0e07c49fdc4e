"""A goldfish: round, coral and sun orange, with a big swishy tail; it stands on its
fins' lowest point."""

from kit import palette as P
from kit.items import item
from kit.parcel_shapes import fish


def build():
    item("Goldfish", fish(P.mix(P.CORAL, P.SUN, 0.45), P.CORAL), parcel_scale=6)
