"""A cube 1 across, with a star on its front."""

from kit import blocks
from kit.mesh import star


def build():
    blocks.block("BlockCube", lambda p: blocks.box_block(p, 1.0, 1.0, 1.0, star))
