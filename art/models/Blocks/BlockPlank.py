"""A long flat plank 2.6 wide, for bridging two towers."""

from kit import blocks


def build():
    blocks.block("BlockPlank", lambda p: blocks.box_block(p, 2.6, 0.45, 1.0))
