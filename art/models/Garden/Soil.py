"""A slot's soil: `Mound`, the raked bed of an undug slot (also under every plant), and `Hole`,
the dug slot waiting for a seed."""

from kit import mesh, plants

# Low and flat on the bed, seen from the patch camera: half the density shows the same.
DETAIL = 0.5


def build():
    mesh.DETAIL = DETAIL
    plants.soil_mound()
    plants.soil_hole()
