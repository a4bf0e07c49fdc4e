"""The kite that flies on the lawn, with its handle and string.

Nodes: `KiteToy` (the root, on the ground where the kite stands), `KiteJointParent` and under it
`KiteJoint` (at the middle of the sail) holding `KiteBody` (the sail and its tail) and
`StringParent` (where the string is tied on, with the string's loose end `StringRoot`); beside
the kite `KiteJointsGroup` holding the `KiteHandle` (the handle with its reel of string).

Clips of `KiteBody`: `KiteRest` (still), `KiteLift` (raised above her head, a flutter while Nuppi
runs with it, then growing as it rises, to be seen high in the sky; it stays raised and grown),
`KiteDown` (shrinking and lowering back into her hands and settling)."""

from math import sin, tau

from kit import light, mesh
from kit.garden import attach, prop_clip
from kit.kite import CROSS, kite, handle
from kit.mesh import Part

# How much bigger the kite shows in the sky, so that it reads from 50 units away.
SKY_SCALE = 2.4
LIFT = 6.4  # the run-up is 5.6 s; it grows from 4.8 s to 6.4 s
GROW_FROM = 4.8
DOWN = 0.6
# Held up in her paws during the run-up: the sail rises clear above her head.
RAISE = 0.8
# Grown in the sky it is still a small thing at the garden camera's distance.
DETAIL = 0.6


def empty(name, at=(0, 0, 0)):
    import bpy

    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = at
    return o


def smooth(a, b, t):
    if t <= a:
        return 0.0
    if t >= b:
        return 1.0
    u = (t - a) / (b - a)
    return u * u * (3 - 2 * u)


def build():
    mesh.DETAIL = DETAIL
    root = empty("KiteToy")
    joint_parent = empty("KiteJointParent")
    attach(joint_parent, root)
    joint = empty("KiteJoint", (0, 0, CROSS))
    attach(joint, joint_parent)

    body = Part("KiteBody")
    kite(body)
    body = body.build(origin=(0, 0, CROSS))
    attach(body, joint)
    tie = empty("StringParent", (0, 0.06, CROSS - 0.05))
    attach(tie, joint)
    loose = empty("StringRoot", (0, 0.06, CROSS - 0.05))
    attach(loose, tie)

    group = empty("KiteJointsGroup", (0.42, -0.1, 0.04))
    attach(group, root)
    grip = Part("KiteHandle")
    with grip.at(rx=90):
        handle(grip)
    grip = grip.build(origin=(0, 0, 0))
    grip.location = (0.42, -0.1, 0.1)
    attach(grip, group)
    light.occlusion([body, grip], distance=0.1)

    prop_clip(body, "KiteRest", 1.0, lambda t: ((0, 0, 0), (0, 0, 0), 1.0))

    def lift(t):
        flutter = 6 * sin(t * tau / 0.7) * (0.4 + 0.6 * smooth(1.5, 4.0, t))
        grow = 1 + (SKY_SCALE - 1) * smooth(GROW_FROM, LIFT, t)
        return ((0, 0, RAISE * smooth(0.2, 0.9, t)), (0, flutter, 0.5 * flutter), grow)

    prop_clip(body, "KiteLift", LIFT, lift, settle=False)

    def down(t):
        k = smooth(0, DOWN * 0.8, t)
        return ((0, 0, RAISE * (1 - k)), (0, 8 * sin(t * tau / 0.3) * (1 - k), 0), SKY_SCALE + (1 - SKY_SCALE) * k)

    prop_clip(body, "KiteDown", DOWN, down)
