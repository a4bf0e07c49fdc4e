"""The milk Nuppi eats and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Milk", food.milk)
