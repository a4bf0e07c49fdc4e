"""The vase that shows a harvested flower."""

from kit import mesh, plants

# Small on the lawn behind the bed: a third of the density shows the same.
DETAIL = 0.35


def build():
    mesh.DETAIL = DETAIL
    plants.vase()
