"""A round little backpack with a flap, a heart patch and two straps over her shoulders.
Back slot."""

from kit import palette as P
from kit.items import front, garment
from kit.mesh import heart

BACK = -front(0.68, 0.0)  # her back's surface at the height of the pack
C = 0.03  # the straps' clearance off her fur


def make(p):
    y = BACK + 0.1
    p.box((0, y, 0.68), (0.34, 0.18, 0.36), 0.08, P.CORAL)
    p.box((0, y + 0.01, 0.8), (0.36, 0.19, 0.13), 0.06, P.mix(P.CORAL, P.RUST, 0.25))
    p.ball((0, y + 0.1, 0.73), (0.03, 0.015, 0.03), P.SUN, n=8)
    with p.at(0, y + 0.09, 0.6, rz=180):
        p.puff(heart, (0, 0, 0), 0.07, 0.015, P.SUN, n=20)
    for s in (1, -1):
        p.tube([(s * 0.12, y - 0.06, 0.84), (s * 0.14, 0.05, 0.93), (s * 0.15, front(0.84, C), 0.86), (s * 0.16, front(0.66, C), 0.66), (s * 0.2, 0.0, 0.58), (s * 0.14, y - 0.07, 0.55)], 0.02, P.TEAL, n=6, rows=30)


def build():
    garment("Backpack", make, "Torso")
