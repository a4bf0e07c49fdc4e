"""A bottle of white bubble bath: a round bottle with a heart label and bubbles on its cap."""

from kit import palette as P
from kit.items import item
from kit.parcel_shapes import bubble_bath


def build():
    item("BubbleBathWhite", bubble_bath(P.WHITE, P.PINK), parcel_scale=3)
