"""A triangular roof 1.6 wide and 0.9 high, with a heart."""

from kit import blocks


def build():
    blocks.block("BlockRoof", lambda p: blocks.roof_block(p, 1.6, 0.9, 1.0))
