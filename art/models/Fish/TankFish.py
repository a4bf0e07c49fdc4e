"""A fish that swims in the bowl or the tank: the round fish of the parcels, smaller and in pale
cream, so that the game's colour for each fish (its material colour) tints it whole; its eyes and
mouth stay dark.

One node, `TankFish`, its origin in the body's middle, nose towards the game's -x so that it swims
across the glass as the camera sees it. Clips: `FishSwim` (a slow wiggle from nose to tail and a
gentle roll, looping) and `FishNibble` (a quick wiggle with little nods at the food)."""

from math import sin, tau

from kit import light
from kit import palette as P
from kit.garden import prop_clip
from kit.mesh import Part
from kit.parcel_shapes import fish

BODY = P.mix(P.CREAM, P.WHITE, 0.6)
FINS = P.mix(P.CREAM, P.WHITE, 0.3)
SIZE = 0.6  # of the parcel's fish: about a tenth of Nuppi's height
SWIM = 1.2
NIBBLE = 0.6


def build():
    body = Part("TankFish")
    with body.at(rz=90, s=SIZE):
        fish(BODY, FINS)(body)
    ob = body.build(origin=(0, 0, 0))
    light.occlusion([ob], distance=0.05)
    prop_clip(ob, "FishSwim", SWIM, lambda t: ((0, 0, 0), (5 * sin(t * tau / SWIM), 0, 9 * sin(t * tau / SWIM * 2)), 1.0))
    prop_clip(ob, "FishNibble", NIBBLE, lambda t: ((0, 0, 0), (0, 8 * sin(t * tau / NIBBLE * 2), 14 * sin(t * tau / NIBBLE * 3)), 1.0))
