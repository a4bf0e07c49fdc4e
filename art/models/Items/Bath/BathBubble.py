"""A soap bubble that drifts up from the bath: a pale sky ball with a bright window of light on
its shoulder and a faint pink rim, so it reads as a bubble against the tiles; the pop's little
bubbles are the same model, smaller."""

from kit import palette as P
from kit.items import item


def make(p):
    p.ball((0, 0, 0.15), 0.15, P.mix(P.SKY, P.WHITE, 0.7), n=16)
    p.ball((-0.06, -0.12, 0.22), (0.035, 0.02, 0.045), P.WHITE, n=10)
    p.ball((0.05, -0.13, 0.09), (0.018, 0.01, 0.018), P.mix(P.PINK, P.WHITE, 0.4), n=8)


def build():
    item("BathBubble", make, material="Plain")
