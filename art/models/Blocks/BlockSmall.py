"""A little cube 0.8 across, with a heart."""

from kit import blocks
from kit.mesh import heart


def build():
    blocks.block("BlockSmall", lambda p: blocks.box_block(p, 0.8, 0.8, 0.8, heart))
