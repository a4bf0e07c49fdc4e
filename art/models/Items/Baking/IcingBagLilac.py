"""The lilac piping bag (kit/baking_props.py)."""

from kit import palette as P

from kit.baking_props import build_bag


def build():
    build_bag(P.LILAC)
