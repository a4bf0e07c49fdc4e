"""Props of the baking table that several models share.

A piping bag for icing the cake, in one icing colour: `IcingBag` (its origin in the middle of
the bag) holds `IcingBagBody`, a fat cone of icing with a white star nozzle, a tied top and a
heart, which the clip `Squeeze` pumps and `Rest` leaves still."""

from math import sin, tau

from mathutils import Matrix

from kit import garden, ground, light
from kit import palette as P
from kit.mesh import Part, heart

BAG_SIZE = 0.85  # a child's paw round it: smaller than a grown-up's piping bag


def build_bag(colour):
    p = Part("IcingBagBody")
    p.frame = p.frame @ Matrix.Scale(BAG_SIZE, 4)
    p.lathe([(0.0, -0.2), (0.03, -0.17), (0.09, -0.05), (0.12, 0.08), (0.1, 0.16), (0.05, 0.2), (0.0, 0.21)], colour, n=16)
    p.lathe([(0.0, -0.28), (0.03, -0.27), (0.035, -0.2), (0.0, -0.19)], P.WHITE, n=10)
    with p.at(z=0.2):
        p.ring(0.04, 0.015, P.mix(colour, P.INK, 0.2), n=10)
    p.puff(heart, (0, -0.11, 0.05), 0.04, 0.01, P.WHITE, n=12)
    body = p.build()
    root = ground.hinge("IcingBag", (0, 0, 0))
    ground.attach(body, root)
    garden.prop_clip(body, "Squeeze", 0.6, lambda t: ((0, 0, 0), (10 * sin(t / 0.6 * tau), 0, 0), (1 + 0.08 * sin(t / 0.6 * tau * 2),) * 2 + (1 - 0.06 * sin(t / 0.6 * tau * 2),)))
    garden.prop_clip(body, "Rest", 0.1, lambda t: ((0, 0, 0), (0, 0, 0), 1.0), settle=False)
    light.occlusion([body], distance=0.06)
