"""The soft shade under a block where it touches the floor."""

from kit import blocks


def build():
    blocks.contact_shadow()
