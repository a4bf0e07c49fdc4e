"""A child's scooter: a plump teal deck on two fat white wheels, a coral stem and sun-yellow grips."""

from kit import palette as P
from kit.items import item

WHEEL = 0.11  # wheel radius
DECK_LENGTH = 0.8


def make(p):
    for x in (-DECK_LENGTH / 2, DECK_LENGTH / 2):
        with p.at(x, 0, WHEEL, rx=90):
            p.ring(WHEEL * 0.62, WHEEL * 0.4, P.WHITE)
            p.ball((0, 0, 0), (WHEEL * 0.4, WHEEL * 0.4, WHEEL * 0.3), P.SUN, n=12)
    p.box((0, 0, WHEEL + 0.06), (DECK_LENGTH + 0.1, 0.22, 0.07), 0.03, P.TEAL)
    p.box((0, 0, WHEEL + 0.1), (DECK_LENGTH - 0.1, 0.17, 0.02), 0.008, P.MINT, material="Plain")
    front = DECK_LENGTH / 2
    p.tube([(front, 0, WHEEL), (front + 0.02, 0, 0.5), (front - 0.02, 0, 0.95)], 0.03, P.CORAL, n=10)
    p.tube([(front - 0.02, -0.24, 0.95), (front - 0.02, 0.24, 0.95)], 0.026, P.CORAL, n=10)
    for s in (1, -1):
        p.ball((front - 0.02, s * 0.27, 0.95), (0.045, 0.07, 0.045), P.SUN, n=12)
    p.ball((front, 0, 0.84), 0.05, P.WHITE, n=12)


def build():
    item("Scooter", make, parcel_scale=0.9)
