"""A tied paper sack of sugar, pink with a heart."""

from kit import food
from kit import palette as P
from kit.items import item
from kit.mesh import heart


def build():
    item("Sugar", lambda p: food.sack(p, P.PINK, heart))
