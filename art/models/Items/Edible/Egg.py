"""The egg Nuppi eats and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Egg", food.egg)
