"""The banana Nuppi eats and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Banana", food.banana, parcel_scale=5)
