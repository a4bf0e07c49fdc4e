"""A slot's soil: `Mound`, the raked bed of an undug slot (also under every plant), and `Hole`,
the dug slot waiting for a seed."""

from kit import plants


def build():
    plants.soil_mound()
    plants.soil_hole()
