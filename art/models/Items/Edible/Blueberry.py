"""The blueberry Nuppi eats and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Blueberry", food.blueberry, parcel_scale=10)
