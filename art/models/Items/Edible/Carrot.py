"""The carrot Nuppi carries, picks and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Carrot", food.carrot)
