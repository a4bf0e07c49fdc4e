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
        {bone: (x, y, z)} location offsets. ``shapes(t)`` returns {mesh: {shape key: weight}}.
        A looping clip's last frame equals its first, so it joins without a pop."""
        fps = bpy.context.scene.render.fps
        frames = max(1, round(seconds * fps))
        action = bpy.data.actions.new(name)
        self.ob.animation_data.action = action
        keyed_shapes = {}
        for f in range(frames + 1):
            t = (f % frames if loop else f) / fps
            p = dict(pose(t))
            offsets = p.pop("offset", {})
            for pb in self.ob.pose.bones:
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
        track = self.ob.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)
        self.ob.animation_data.action = None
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
