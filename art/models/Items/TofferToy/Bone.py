"""A chew bone for Toffer: a plump cream bone with round knuckles at both ends; it lies flat."""

from kit import palette as P
from kit.items import item

LENGTH = 0.42
KNUCKLE = 0.065


def make(p):
    half = LENGTH / 2
    p.tube([(-half, 0, KNUCKLE), (half, 0, KNUCKLE)], 0.045, P.CREAM, n=12)
    for x in (-half, half):
        for y in (-0.05, 0.05):
            p.ball((x, y, KNUCKLE), KNUCKLE, P.CREAM, n=14)


def build():
    item("Bone", make, parcel_scale=3)
