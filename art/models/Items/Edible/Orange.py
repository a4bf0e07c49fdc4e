"""The orange Nuppi carries, picks and bakes with."""

from kit import food
from kit.items import item


def build():
    item("Orange", food.orange)
