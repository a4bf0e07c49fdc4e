"""The bag of carrot seeds at the vegetable patch's edge, with its `Puff` as a seed comes out."""

from kit import plants


def build():
    plants.seed_bag("carrot")
