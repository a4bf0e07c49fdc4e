"""The wrecking ball on its string."""

from kit import blocks


def build():
    blocks.wrecking_ball()
