"""The seed that comes out of a seed bag."""

from kit import plants


def build():
    plants.seed()
