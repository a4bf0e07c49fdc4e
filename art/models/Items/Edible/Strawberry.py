"""The strawberry Nuppi eats and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Strawberry", food.strawberry, parcel_scale=8)
