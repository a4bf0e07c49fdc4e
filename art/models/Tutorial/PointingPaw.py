"""The tutorial's pointing paw: a round, cream cartoon paw in a sun-yellow cuff with one finger
pointing straight down, for showing a child who cannot read what the narrator asks her to tap.
Its origin is the fingertip, so the game places it on the thing it points at and turns it to
point sideways along the floor."""

from kit import palette as P
from kit.items import item

# Lengths: the pointing finger below the palm, the palm's radius and the cuff above it.
FINGER = 0.24
PALM = 0.17
FINGER_RADIUS = 0.055


def make(p):
    palm_z = FINGER + PALM * 0.6
    # The palm, a little flattened front to back, and the three curled fingers across its front.
    p.ball((0, 0, palm_z), (PALM, PALM * 0.8, PALM), P.CREAM)
    for i, x in enumerate((-0.1, 0.0, 0.1)):
        p.ball((x + 0.02, -0.1, palm_z - 0.08 - 0.01 * i), 0.06, P.CREAM)
    # The thumb hugging the side.
    p.ball((0.16, -0.04, palm_z + 0.02), (0.05, 0.05, 0.08), P.CREAM)
    # The pointing finger, round at its tip, and a pink pad on it.
    p.tube([(0.0, -0.02, palm_z - 0.05), (0.0, -0.03, FINGER * 0.55), (0.0, -0.02, FINGER_RADIUS)], FINGER_RADIUS, P.CREAM, n=10)
    p.ball((0.0, -0.02, FINGER_RADIUS), FINGER_RADIUS, P.CREAM)
    p.ball((0.0, -0.06, FINGER_RADIUS + 0.01), (0.03, 0.015, 0.03), P.PINK)
    # The cuff.
    with p.at(z=palm_z + PALM * 0.9):
        p.ring(PALM * 0.85, 0.05, P.SUN)


def build():
    item("PointingPaw", make)
