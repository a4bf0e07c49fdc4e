"""The tomato Nuppi carries, picks and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Tomato", food.tomato)
