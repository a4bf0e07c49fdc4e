"""Baked light: ambient occlusion into the alpha of COLOR_0 and the sun's shadow into `_SUN`.

The renderer has no shadow maps: rooms get their contact shadows and the one soft sun shadow
from these per-vertex values, baked with Cycles and blurred along edges so that they stay soft
at the vertex density of the models. Things that move (toys, characters) bake only their own
occlusion, never a shadow onto the floor: the game gives them a blob shadow instead."""

from __future__ import annotations

import math

import bpy
import numpy as np
from mathutils import Vector

# Where the sun comes from (Blender axes: from the front left, above). The renderer's key light
# uses the same direction, so the baked shadow and the live shading agree.
SUN_DIRECTION = Vector((-0.38, -0.72, 0.58)).normalized()
SUN_ANGLE_DEGREES = 22  # a large, soft sun: nursery light, not noon
# Ambient occlusion never goes fully black: a crease is rosy and dim, never a hole.
AO_FLOOR = 0.35
# Samples: enough that the blur below hides the noise; there is no denoiser in this Blender.
AO_SAMPLES = 128
SUN_SAMPLES = 64
# Vertices buried inside other shapes bake black; below this they count little in the blur.
BURIED = 0.03


def _setup(samples: int, distance: float):
    sc = bpy.context.scene
    sc.render.engine = "CYCLES"
    sc.cycles.device = "CPU"
    sc.cycles.samples = samples
    sc.cycles.seed = 1
    sc.cycles.use_denoising = False
    sc.world = sc.world or bpy.data.worlds.new("World")
    sc.world.color = (0, 0, 0)
    sc.world.light_settings.distance = distance


def _bake(objects, kind: str, samples: int, distance: float, blur: int) -> list[np.ndarray]:
    """Bakes ``kind`` ('AO' or 'DIFFUSE' direct light) per vertex and blurs it along edges."""
    _setup(samples, distance)
    for ob in bpy.context.scene.objects:
        ob.select_set(ob in objects)
    bpy.context.view_layer.objects.active = objects[0]
    for ob in objects:
        attrs = ob.data.color_attributes
        attrs.new("Bake", "FLOAT_COLOR", "POINT")
        attrs.active_color = attrs["Bake"]
    extra = {"pass_filter": {"DIRECT"}} if kind == "DIFFUSE" else {}
    bpy.ops.object.bake(type=kind, target="VERTEX_COLORS", **extra)
    result = []
    for ob in objects:
        me = ob.data
        attrs = me.color_attributes
        n = len(me.vertices)
        x = np.zeros(n * 4, "f")
        attrs["Bake"].data.foreach_get("color", x)
        x = x[::4].astype(np.float64)
        attrs.remove(attrs["Bake"])
        attrs.active_color = attrs["Col"]
        attrs.render_color_index = attrs.find("Col")
        edges = np.zeros(len(me.edges) * 2, "i")
        me.edges.foreach_get("vertices", edges)
        i = np.r_[edges[::2], edges[1::2]]
        j = np.r_[edges[1::2], edges[::2]]
        w = np.where(x > BURIED, 1.0, 0.05) if kind == "AO" else np.ones(n)
        for _ in range(blur):
            x = (np.bincount(i, (x * w)[j], n) + 2 * x * w) / (np.bincount(i, w[j], n) + 2 * w)
        result.append(x)
    return result


def occlusion(objects, distance: float = 0.6, blur: int = 2):
    """Bakes ambient occlusion of ``objects`` (among everything in the scene) into COLOR_0 alpha."""
    objects = [o for o in objects if o.type == "MESH"]
    if not objects:
        return
    for ob, x in zip(objects, _bake(objects, "AO", AO_SAMPLES, distance, blur)):
        set_alpha(ob, AO_FLOOR + (1 - AO_FLOOR) * x)


def sun_shadow(objects, blockers_off=()):
    """Bakes how much of the sun each vertex of ``objects`` sees into the `sun` attribute
    (exported as `_SUN`). Objects in ``blockers_off`` cast no shadow during the bake."""
    objects = [o for o in objects if o.type == "MESH"]
    if not objects:
        return
    sun = bpy.data.objects.new("BakeSun", bpy.data.lights.new("BakeSun", "SUN"))
    bpy.context.scene.collection.objects.link(sun)
    sun.data.energy = math.pi
    sun.data.angle = math.radians(SUN_ANGLE_DEGREES)
    sun.rotation_euler = SUN_DIRECTION.to_track_quat("Z", "Y").to_euler()
    saved = [(o, o.visible_shadow) for o in blockers_off]
    for o in blockers_off:
        o.visible_shadow = False
    bpy.context.scene.cycles.max_bounces = 0
    for ob, x in zip(objects, _bake(objects, "DIFFUSE", SUN_SAMPLES, 0.6, 1)):
        # The bake holds N.L times visibility: divide N.L out to keep only the cast shadow.
        d = np.array([max(v.normal.dot(SUN_DIRECTION), 0.0) for v in ob.data.vertices])
        vis = np.clip((x + 0.12) / (d + 0.12), 0, 1)
        ob.data.attributes.new("sun", "FLOAT", "POINT").data.foreach_set("value", vis.astype("f"))
    for o, v in saved:
        o.visible_shadow = v
    bpy.data.objects.remove(sun)


def set_alpha(ob, per_vertex):
    """Writes per-vertex values into the alpha of the corner colours."""
    me = ob.data
    loops = np.zeros(len(me.loops), "i")
    me.loops.foreach_get("vertex_index", loops)
    c = np.zeros(len(loops) * 4, "f")
    data = me.color_attributes["Col"].data
    data.foreach_get("color", c)
    c[3::4] = np.clip(np.asarray(per_vertex), 0, 1)[loops]
    data.foreach_set("color", c)
