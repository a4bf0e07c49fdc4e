"""Toffer, the family dog: idle, walk, trot and run, and the fetch game's moves (play bow, hops,
picking a toy up, rolled over, eating, asleep); he carries a toy at `HoldPivot`, and his tongue
is a mesh of its own."""

from kit import dog, mesh
from kit.character import assemble

# A little lighter than the kit's full density: he is seen whole, running about the garden.
DETAIL = 0.85


def build():
    mesh.DETAIL = DETAIL
    rig, _, _ = assemble("Toffer", dog.BONES, dog.body(), dog.face_maker(), dog.EXPRESSIONS, dog.CLIPS, pivots=dog.pivots)
    rig.skin(dog.tongue().build())
