"""A bottle of green bubble bath: a round bottle with a heart label and bubbles on its cap."""

from kit import palette as P
from kit.items import item
from kit.parcel_shapes import bubble_bath


def build():
    item("BubbleBathGreen", bubble_bath(P.LEAF, P.MINT), parcel_scale=3)
