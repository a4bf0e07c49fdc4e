"""Seed packets: a plump paper packet, its top folded over, the plant painted on its front."""

from __future__ import annotations

from kit import food
from kit import palette as P

WIDTH, HEIGHT, THICKNESS = 0.3, 0.4, 0.05
PICTURES = {"carrot": food.carrot, "tulip": food.tulip, "sunflower": food.sunflower, "tomato": food.tomato}
PAPER = {"carrot": P.MINT, "tulip": P.SUN, "sunflower": P.SKY, "tomato": P.PINK}


def packet(p, what: str):
    """A packet standing on the floor (its origin), for the plant ``what``."""
    p.box((0, 0, HEIGHT / 2), (WIDTH, THICKNESS, HEIGHT), 0.02, PAPER[what])
    p.box((0, 0, HEIGHT - 0.02), (WIDTH + 0.01, THICKNESS + 0.02, 0.06), 0.02, P.WHITE)
    p.box((0, -THICKNESS / 2 - 0.002, HEIGHT * 0.42), (WIDTH * 0.8, 0.006, HEIGHT * 0.55), 0.01, P.CREAM, material="Plain")
    with p.at(0, -THICKNESS / 2 - 0.03, HEIGHT * 0.42):
        PICTURES[what](p, 0.75)
