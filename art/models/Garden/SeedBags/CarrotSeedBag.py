"""The bag of carrot seeds at the vegetable patch's edge, with its `Puff` as a seed comes out."""

from kit import mesh, plants

# Seen only from the patch camera, a step away: its picture stays round at 0.4 of the density.
DETAIL = 0.4


def build():
    mesh.DETAIL = DETAIL
    plants.seed_bag("carrot")
