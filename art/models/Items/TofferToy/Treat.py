"""A dog treat: a round biscuit shaped like a bone, toasty brown with a cream glaze."""

from kit import palette as P
from kit.items import item


def make(p):
    p.tube([(-0.1, 0, 0.04), (0.1, 0, 0.04)], (lambda t: 0.032), P.OAK, n=10)
    for x in (-0.11, 0.11):
        for y in (-0.03, 0.03):
            p.ball((x, y, 0.04), (0.042, 0.042, 0.036), P.OAK, n=10)
    p.ball((0, 0, 0.066), (0.09, 0.02, 0.01), P.CREAM, material="Plain", n=10)


def build():
    item("Treat", make, parcel_scale=5)
