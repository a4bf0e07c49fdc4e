"""A tied paper sack of flour with a wheat-ear mark."""

from kit import food
from kit import palette as P
from kit.items import item
from kit.mesh import leaf


def build():
    item("Flour", lambda p: food.sack(p, P.CREAM, leaf))
