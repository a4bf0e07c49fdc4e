"""Skeletons, pivots and clips.

Every bone is made pointing along +y in its rest pose, so a bone's local axes are the world
axes: a pose written as (rx, ry, rz) degrees turns a limb about the world x, y and z axes, which
keeps clip scripts readable. With the front at -y: a negative rx swings a hanging leg forward,
a positive ry lowers a left arm (+x) held out sideways, rz turns about the vertical. For parts
that point up (torso, head) a positive rx leans forward. Angles apply in the order y, x, z.

Pivots are empties parented to a bone (`HandPivot.L` on `Hand.L`): the exporter writes them as
child nodes of the joint, which is where the game attaches held things. Clips are sampled once
per frame from a function of time and land as one NLA track each, named in PascalCase; the
exporter writes every track as a glTF animation of that name."""

from __future__ import annotations

import math

import bpy
from mathutils import Euler, Quaternion, Vector

from kit.mesh import smoothstep

# Poses turn about y first (lowering an outstretched arm), then x (swinging the lowered limb
# forward or back), then z (turning about the vertical).
ROTATION_ORDER = "YXZ"
BONE_LENGTH = 0.1  # only the head of a bone matters to the game; the tail just gives it an axis


class Rig:
    """An armature built from {bone: (head position, parent name or None)}."""

    def __init__(self, name: str, bones: dict[str, tuple]):
        self.bones = bones
        arm = bpy.data.armatures.new(name)
        self.ob = bpy.data.objects.new(name, arm)
        bpy.context.scene.collection.objects.link(self.ob)
        bpy.context.view_layer.objects.active = self.ob
        bpy.ops.object.mode_set(mode="EDIT")
        for bone, (head, parent) in bones.items():
            b = arm.edit_bones.new(bone)
            b.head = head
            b.tail = Vector(head) + Vector((0, BONE_LENGTH, 0))
            b.parent = arm.edit_bones[parent] if parent else None
        bpy.ops.object.mode_set(mode="OBJECT")
        for pb in self.ob.pose.bones:
            pb.rotation_mode = "QUATERNION"
        self.ob.animation_data_create()
        self.shape_targets = []  # meshes whose shape keys clips may drive

    def head(self, bone: str) -> Vector:
        return Vector(self.bones[bone][0])

    def skin(self, ob):
        """Binds a mesh (with vertex groups named after bones) to this rig."""
        ob.parent = self.ob
        ob.modifiers.new("Skin", "ARMATURE").object = self.ob
        return ob

    def pivot(self, name: str, bone: str, location, rotation=(0, 0, 0)):
        """An empty at world ``location`` that follows ``bone``: an attachment point."""
        e = bpy.data.objects.new(name, None)
        e.empty_display_size = 0.05
        bpy.context.scene.collection.objects.link(e)
        e.parent = self.ob
        e.parent_type = "BONE"
        e.parent_bone = bone
        # Parenting to a bone places the child at the bone's tail; undo that offset.
        e.matrix_world = bpy.context.scene.objects[self.ob.name].matrix_world.copy()
        e.location = Vector(location) - self.head(bone) - Vector((0, BONE_LENGTH, 0))
        e.rotation_euler = Euler([math.radians(a) for a in rotation])
        return e

    def clip(self, name: str, seconds: float, pose, loop: bool = True, shapes=None):
        """Samples ``pose(t)`` at every frame of a clip ``seconds`` long (t in seconds).

        ``pose`` returns {bone: (rx, ry, rz) degrees} and optionally, under the key "offset",
        {bone: (x, y, z)} location offsets; ``pose`` None keys no bone at all (a face clip, which
        an animator of its own can play on the face without touching the skeleton).
        ``shapes(t)`` returns {mesh: {shape key: weight}}. A looping clip's last frame equals its
        first, so it joins without a pop."""
        fps = bpy.context.scene.render.fps
        frames = max(1, round(seconds * fps))
        action = bpy.data.actions.new(name)
        self.ob.animation_data.action = action
        keyed_shapes = {}
        for f in range(frames + 1):
            t = (f % frames if loop else f) / fps
            p = dict(pose(t)) if pose else {}
            offsets = p.pop("offset", {})
            for pb in self.ob.pose.bones if pose else ():
                rx, ry, rz = p.get(pb.name, (0, 0, 0))
                pb.rotation_quaternion = Euler((math.radians(rx), math.radians(ry), math.radians(rz)), ROTATION_ORDER).to_quaternion()
                pb.location = offsets.get(pb.name, (0, 0, 0))
                pb.keyframe_insert("rotation_quaternion", frame=f)
                pb.keyframe_insert("location", frame=f)
            if shapes:
                for ob, weights in shapes(t).items():
                    keys = ob.data.shape_keys
                    for k in keys.key_blocks[1:]:
                        k.value = weights.get(k.name, 0.0)
                        k.keyframe_insert("value", frame=f)
                    keyed_shapes[ob] = keys
        self.ob.animation_data.action = None
        if pose:
            track = self.ob.animation_data.nla_tracks.new()
            track.name = name
            track.strips.new(name, 0, action)
        else:
            bpy.data.actions.remove(action)
        for ob, keys in keyed_shapes.items():
            keys.animation_data_create()
            a = keys.animation_data.action
            a.name = name
            tr = keys.animation_data.nla_tracks.new()
            tr.name = name
            tr.strips.new(name, 0, a)
            keys.animation_data.action = None
        for pb in self.ob.pose.bones:
            pb.rotation_quaternion = Quaternion()
            pb.location = (0, 0, 0)
        return action


def still_clip(name: str, node: str, seconds: float):
    """A clip that keys only the pivot ``node`` where it stands, and no bone. The exporter
    writes every bone of any clip of the armature, so a clip that must leave the skeleton
    alone (a masked layer's state that lets the layers below show through) keys an empty."""
    e = bpy.data.objects[node]
    e.animation_data_create()
    action = bpy.data.actions.new(name)
    e.animation_data.action = action
    for f in (0, max(1, round(seconds * bpy.context.scene.render.fps))):
        e.keyframe_insert("location", frame=f)
    track = e.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    e.animation_data.action = None


def blend(a: dict, b: dict, t: float) -> dict:
    """Pose between two poses ({bone: (rx, ry, rz)}), t = 0 gives a. Missing bones are at rest."""
    out = {}
    for k in set(a) | set(b):
        if k == "offset":
            continue
        pa, pb = a.get(k, (0, 0, 0)), b.get(k, (0, 0, 0))
        out[k] = tuple(x + (y - x) * t for x, y in zip(pa, pb))
    oa, ob = a.get("offset", {}), b.get("offset", {})
    if oa or ob:
        out["offset"] = {
            k: tuple(x + (y - x) * t for x, y in zip(oa.get(k, (0, 0, 0)), ob.get(k, (0, 0, 0)))) for k in set(oa) | set(ob)
        }
    return out


def add(*poses: dict) -> dict:
    """Sum of poses: layers (breathing on top of a gesture)."""
    out: dict = {}
    offsets: dict = {}
    for p in poses:
        for k, v in p.items():
            if k == "offset":
                for b, o in v.items():
                    offsets[b] = tuple(x + y for x, y in zip(offsets.get(b, (0, 0, 0)), o))
            else:
                out[k] = tuple(x + y for x, y in zip(out.get(k, (0, 0, 0)), v))
    if offsets:
        out["offset"] = offsets
    return out


def ease(t: float) -> float:
    """Smooth 0..1 with zero speed at both ends."""
    return smoothstep(0, 1, t)


def overshoot(t: float, amount: float = 0.12) -> float:
    """0..1 that passes 1 by ``amount`` and settles: the snap of a cartoon gesture."""
    t = min(1.0, max(0.0, t))
    return ease(t) + amount * math.sin(math.pi * min(1.0, t * 1.25)) * smoothstep(0.3, 0.8, t)


def envelope(t: float, rise: float, hold: float, fall: float) -> float:
    """0 -> 1 over ``rise`` seconds, held for ``hold``, back to 0 over ``fall``."""
    if t < rise:
        return ease(t / rise)
    if t < rise + hold:
        return 1.0
    return 1.0 - ease(min(1.0, (t - rise - hold) / fall))


def two_bone(hip: Vector, target: Vector, upper: float, lower: float):
    """Angles (degrees, about x) of a leg in the y-z plane reaching from ``hip`` to ``target``.

    Returns the rx of thigh and shin (at rest pointing straight down), knee bent forward (-y)."""
    d = target - hip
    dist = min(upper + lower - 1e-4, max(abs(upper - lower) + 1e-4, math.hypot(d.y, d.z)))
    # Angle of the target from straight down; positive swings the foot towards -y (forward).
    aim = math.atan2(-d.y, -d.z)
    knee = math.acos((upper * upper + dist * dist - lower * lower) / (2 * upper * dist))
    bend = math.pi - math.acos((upper * upper + lower * lower - dist * dist) / (2 * upper * lower))
    # A positive rx turns "down" towards +y (back): forward is negative, the knee folds back.
    return -math.degrees(aim + knee), math.degrees(bend)


def mirrored(bone: str, rx=0.0, ry=0.0, rz=0.0, right=None) -> dict:
    """{bone.L: angles, bone.R: mirror image}; ``right`` gives the right side its own angles."""
    r = right if right is not None else (rx, ry, rz)
    return {bone + ".L": (rx, ry, rz), bone + ".R": (r[0], -r[1], -r[2])}


def arm(lower=70.0, swing=0.0, bend=10.0, lift=0.0, twist=0.0, side=None) -> dict:
    """An arm pose: ``lower`` from held-out-sideways down, ``swing`` forward (+) or back,
    ``bend`` at the elbow forward, ``lift`` of the forearm upward. Both arms unless ``side``."""
    upper = (-swing, lower, twist)
    fore = (0.0, -lift, -bend)
    pose = {**mirrored("UpperArm", *upper), **mirrored("Forearm", *fore)}
    if side:
        pose = {k: v for k, v in pose.items() if k.endswith(side)}
    return pose


def _euler(rx: float, ry: float, rz: float):
    """The rotation matrix of a pose's angles (degrees, order y, x, z) as rows."""
    cx, sx = math.cos(math.radians(rx)), math.sin(math.radians(rx))
    cy, sy = math.cos(math.radians(ry)), math.sin(math.radians(ry))
    cz, sz = math.cos(math.radians(rz)), math.sin(math.radians(rz))
    mx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    my = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    mz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _mul(mz, _mul(mx, my))


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def paw_position(shoulder, upper: float, fore: float, pose: dict, side: str = ".L"):
    """Where the paw of an arm pose (``arm()``) ends up, in the torso's rest frame."""
    mu = _euler(*pose["UpperArm" + side])
    mf = _mul(mu, _euler(*pose["Forearm" + side]))
    sign = 1 if side == ".L" else -1
    e = _apply(mu, (sign * upper, 0, 0))
    h = _apply(mf, (sign * fore, 0, 0))
    return tuple(s + a + b for s, a, b in zip(shoulder, e, h))


def reach(shoulder, upper: float, fore: float, target, side: str = ".L", hint=None) -> dict:
    """An arm pose whose paw lands on ``target`` (torso rest frame: +x her left, -y forward,
    +z up): the hands of a clip meet what they hold, or each other, instead of being guessed.

    ``shoulder`` is the left shoulder joint; the right arm mirrors it. ``fore`` reaches to the
    middle of the paw. ``hint`` (the keywords of ``arm()``) is the pose the search starts from
    and keeps close to, which decides where the elbow goes."""
    sign = 1 if side == ".L" else -1
    goal = (sign * target[0], target[1], target[2])  # solved as a left arm, then mirrored
    names = ("lower", "swing", "bend", "lift", "twist")
    start = {**dict(lower=60.0, swing=30.0, bend=60.0, lift=0.0, twist=0.0), **(hint or {})}
    x = dict(start)

    def cost(p):
        at = paw_position(shoulder, upper, fore, arm(**p, side=".L"))
        miss = sum((a - b) ** 2 for a, b in zip(at, goal))
        drift = sum((p[n] - start[n]) ** 2 for n in names) * 1e-7
        bend_limit = max(0.0, p["bend"] - 150) ** 2 + max(0.0, -p["bend"] - 10) ** 2
        return miss + drift + bend_limit * 1e-4

    best = cost(x)
    for step in (16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25):
        improved = True
        while improved:
            improved = False
            for n in names:
                for d in (step, -step):
                    y = dict(x)
                    y[n] += d
                    c = cost(y)
                    if c < best:
                        x, best, improved = y, c, True
    pose = arm(**x, side=".L")
    if side == ".L":
        return pose
    return {k.replace(".L", ".R"): (v[0], -v[1], -v[2]) for k, v in pose.items()}


# Follow-through: soft parts (ears, tail, sprout) trail the part they hang on, like a weight on
# a spring, so they lag behind a move, overshoot and settle instead of moving rigidly with it.
SPRING_HZ = 2.6  # how fast a soft part catches up
SPRING_DAMPING = 0.32  # below 1 it overshoots once or twice before it settles
SPRING_STEP = 1 / 240  # simulation step in seconds


def follow_through(pose, seconds: float, loop: bool, links: list):
    """Wraps a clip's ``pose(t)`` so that soft parts trail their drivers.

    ``links`` are (driver, axis, follower, axis, gain): the follower's angle about ``axis``
    (0, 1, 2 = x, y, z) gets the spring's lag behind the driver's angle, times ``gain``. A
    driver "Hips.z" is the hips' height offset (a bounce), in centimetres. A looping clip is
    run round twice first, so its start and end agree."""
    w = 2 * math.pi * SPRING_HZ
    drivers = sorted({d for d, *_ in links})

    def value(p, d):
        if d == "Hips.z":
            return 100 * p.get("offset", {}).get("Hips", (0, 0, 0))[2]
        bone, axis = d.rsplit(".", 1)
        return p.get(bone, (0, 0, 0))["xyz".index(axis)]

    steps = max(1, round(seconds / SPRING_STEP))
    warm = 2 * steps if loop else 0
    lag = {d: [0.0] * (steps + 1) for d in drivers}
    state = {d: [None, 0.0] for d in drivers}  # position, velocity
    for i in range(-warm, steps + 1):
        t = (i % steps if loop else i) * seconds / steps
        p = pose(t)
        for d in drivers:
            target = value(p, d)
            s = state[d]
            if s[0] is None:
                s[0] = target
            acc = w * w * (target - s[0]) - 2 * SPRING_DAMPING * w * s[1]
            s[1] += acc * SPRING_STEP
            s[0] += s[1] * SPRING_STEP
            if i >= 0:
                lag[d][i] = s[0] - target

    def trailing(t):
        p = pose(t)
        i = min(steps, max(0, round(t / seconds * steps)))
        out = dict(p)
        for d, _, follower, axis, gain in links:
            a = list(out.get(follower, (0, 0, 0)))
            a[axis] += gain * lag[d][i]
            out[follower] = tuple(a)
        return out

    return trailing
