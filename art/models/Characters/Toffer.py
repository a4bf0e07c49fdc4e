"""Toffer, the family dog: idle, walk, trot and run; he carries the ball at `HoldPivot`."""

from kit import dog
from kit.character import assemble


def build():
    assemble("Toffer", dog.BONES, dog.body(), dog.face_maker(), dog.EXPRESSIONS, dog.CLIPS, pivots=dog.pivots)
