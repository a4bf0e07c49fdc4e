"""An opening for an arched window of the bedroom's size (1.6 wide, 1.8 high): where it lies,
the room camera draws nothing, and the sky camera's picture shows. Its origin is the middle of
its bottom edge; it faces the room. A room puts it just in front of its wall, behind the
window's frame and glazing bars."""

from kit.sky import arched_pane

HALF_WIDTH = 0.8
STRAIGHT = 1.0  # the height of the upright sides, below the round top


def build():
    arched_pane("WindowPane", HALF_WIDTH, STRAIGHT).build(casts_shadow=False)
