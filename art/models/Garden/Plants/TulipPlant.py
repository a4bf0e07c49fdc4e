"""The tulip in the vegetable patch: `Level0` (seed leaves) to `Level3` (ripe), and `Picked`, the cut flower."""

from kit import plants


def build():
    plants.sprout()
    for level in (1, 2, 3):
        plants.tulip(level)
    plants.picked_tulip()
