"""The tomato in the vegetable patch: `Level0` (seed leaves) to `Level3` (ripe)."""

from kit import plants


def build():
    plants.sprout()
    for level in (1, 2, 3):
        plants.tomato(level)

