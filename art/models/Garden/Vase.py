"""The vase that shows a harvested flower."""

from kit import plants


def build():
    plants.vase()
