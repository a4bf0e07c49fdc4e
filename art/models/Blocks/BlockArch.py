"""A bridge 2 wide and 1 high, a round hole under its beam."""

from kit import blocks


def build():
    blocks.block("BlockArch", lambda p: blocks.arch_block(p, 2.0, 1.0, 1.0))
