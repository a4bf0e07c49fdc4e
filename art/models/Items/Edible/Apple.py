"""The apple Nuppi carries, picks and bakes with."""

from kit import food, mesh
from kit.items import item

# Small, and a tree holds several: round enough at three quarters of the kit's density.
DETAIL = 0.75


def build():
    mesh.DETAIL = DETAIL
    item("Apple", food.apple)
