"""A round pillar 1.2 high, with a star on its front."""

from kit import blocks
from kit.mesh import star


def build():
    blocks.block("BlockPillar", lambda p: blocks.cylinder_block(p, 0.45, 1.2, star))
