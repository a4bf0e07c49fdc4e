"""A round salt cellar with a teal lid."""

from kit import food
from kit import palette as P
from kit.items import item


def build():
    item("Salt", lambda p: food.shaker(p, P.WHITE))
