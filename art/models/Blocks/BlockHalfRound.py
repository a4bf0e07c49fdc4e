"""Half a wheel on its flat side, with a star."""

from kit import blocks


def build():
    blocks.block("BlockHalfRound", lambda p: blocks.half_round_block(p, 1.4, 0.7, 1.0))
