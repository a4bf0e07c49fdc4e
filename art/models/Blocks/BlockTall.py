"""A tall block, 1.6 high, with a ring on its front."""

from kit import blocks
from kit.mesh import circle


def build():
    blocks.block("BlockTall", lambda p: blocks.box_block(p, 0.7, 1.6, 0.8, circle))
