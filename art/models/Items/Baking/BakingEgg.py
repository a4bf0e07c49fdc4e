"""An egg for baking that splits in two over the bowl: `Egg` (its origin in the middle of the
egg) holds the halves `EggTop` and `EggBottom` (with the yolk), which the clip `Split` pulls
apart and tips."""

from kit import garden, ground, light
from kit import palette as P
from kit.mesh import Part

SHELL = P.mix(P.CREAM, P.WOOD, 0.35)


def build():
    top = Part("EggTop")
    top.lathe([(0.0, 0.11), (0.055, 0.07), (0.075, 0.0), (0.07, -0.005), (0.0, -0.005)], SHELL, rows=3)
    tob = top.build()
    bottom = Part("EggBottom")
    bottom.lathe([(0.0, -0.1), (0.06, -0.085), (0.075, -0.01), (0.07, 0.0), (0.0, 0.0)], SHELL, rows=3)
    bottom.ball((0, 0, 0.005), (0.045, 0.045, 0.02), P.SUN, n=10)
    bob = bottom.build()
    root = ground.hinge("Egg", (0, 0, 0))
    ground.attach(tob, root)
    ground.attach(bob, root)
    garden.prop_clip(tob, "Split", 0.5, lambda t: ((-0.08 * ground.ease_out(t / 0.5), 0, 0.05 * ground.ease_out(t / 0.5)), (0, -70 * ground.ease_out(t / 0.5), 0), 1.0), settle=False)
    garden.prop_clip(bob, "Split", 0.5, lambda t: ((0.08 * ground.ease_out(t / 0.5), 0, 0), (0, 70 * ground.ease_out(t / 0.5), 0), 1.0), settle=False)
    light.occlusion([tob, bob], distance=0.05)
