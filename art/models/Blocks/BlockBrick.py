"""A long brick 2 wide and 1 high, with a ring."""

from kit import blocks
from kit.mesh import circle


def build():
    blocks.block("BlockBrick", lambda p: blocks.box_block(p, 2.0, 1.0, 1.0, circle))
