"""The springy grow of a plant in its slot, watered: no mesh, only the clip `Grow`, which the plant
graphics' animator (AnimationController/Garden/PlantGrow) plays on the growth-level nodes
`Level0` to `Level3` of any plant model. Those nodes stand at their model's origin, unturned, so
the clip keys them there and moves only their scale: a squash down (anticipation), a stretch up
past the mark, a smaller squash, and settling at rest by 0.9 s. Height is Blender's z; the width
scales against it so the plant keeps its volume."""

from math import exp, pi, sin

from kit import garden as G

GROW = 0.9
LEVELS = [f"Level{i}" for i in range(4)]


def stretch(t):
    """How much taller than at rest (negative: squashed), from a squash into a damped spring."""
    squash = -0.14 * sin(pi * min(1.0, t / 0.16)) if t < 0.16 else 0.0
    spring = 0.2 * sin(2 * pi * (t - 0.16) / 0.38) * exp(-4.2 * (t - 0.16)) if t >= 0.16 else 0.0
    return squash + spring


def grow(t):
    s = stretch(t)
    width = 1 / (1 + s) ** 0.5
    return (0, 0, 0), (0, 0, 0), (width, width, 1 + s)


def build():
    import bpy

    for name in LEVELS:
        e = bpy.data.objects.new(name, None)
        bpy.context.scene.collection.objects.link(e)
        G.prop_clip(e, "Grow", GROW, grow)
