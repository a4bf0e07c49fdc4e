"""A bottle of red bubble bath: a round bottle with a heart label and bubbles on its cap."""

from kit import palette as P
from kit.items import item
from kit.parcel_shapes import bubble_bath


def build():
    item("BubbleBathRed", bubble_bath(P.CORAL, P.PINK), parcel_scale=3)
