"""The egg Nuppi eats and bakes with; its origin is its middle."""

from kit import food
from kit.items import item


def build():
    item("Egg", food.egg)
