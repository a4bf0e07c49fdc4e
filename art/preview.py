"""Quick look at baked models in Blender's Workbench, until the game's own viewer renders them.

    blender -b --factory-startup -P art/preview.py -- OUT.png VIEW MODEL.glb [MODEL.glb ...]

VIEW is `room` (the game's room camera, see docs/scale.md), `front`, `side` or `face`. Set
CLIP=Walk and FRAME=3 to pose the characters. Colours are the vertex colours times baked AO."""

import math
import os
import sys

import bpy
import numpy

# The 3.4 importer still uses an alias that numpy 1.24 removed.
numpy.bool = bool
from mathutils import Vector

args = sys.argv[sys.argv.index("--") + 1 :]
out, view, models = args[0], args[1], args[2:]
bpy.ops.wm.read_factory_settings(use_empty=True)
sc = bpy.context.scene
for i, m in enumerate(models):
    bpy.ops.import_scene.gltf(filepath=m)
    x = float(os.environ.get("SPREAD", "0")) * i
    for ob in bpy.context.selected_objects:
        if ob.parent is None:
            ob.location.x += x
clip = os.environ.get("CLIP")
if clip:
    for ob in sc.objects:
        if ob.type == "ARMATURE" and ob.animation_data:
            for tr in ob.animation_data.nla_tracks:
                tr.mute = tr.name != clip
            act = bpy.data.actions.get(clip) or next((a for a in bpy.data.actions if a.name.startswith(clip)), None)
            ob.animation_data.action = act
    sc.frame_set(int(os.environ.get("FRAME", "0")))
shape = os.environ.get("SHAPE")
if shape:
    for ob in sc.objects:
        if ob.type == "MESH" and ob.data.shape_keys and shape in ob.data.shape_keys.key_blocks:
            ob.data.shape_keys.key_blocks[shape].value = 1.0
cam = bpy.data.objects.new("Cam", bpy.data.cameras.new("Cam"))
sc.collection.objects.link(cam)
sc.camera = cam
cam.data.sensor_fit = "VERTICAL"
W, H = (1280, 720)
if view == "room":
    # The game's room camera (docs/scale.md), in Blender axes: glTF z is Blender -y.
    cam.location = (float(os.environ.get("CAMX", "0")), -22.0, 3.0)
    cam.rotation_euler = (math.radians(90 - float(os.environ.get("PITCH", "4"))), 0, 0)
    cam.data.angle = math.radians(float(os.environ.get("FOV", "17")))
    W = int(os.environ.get("WIDTH", "1280"))
else:
    z, dist, ang = {"front": (0.9, 9, 0), "side": (0.9, 9, 90), "face": (1.25, 3.2, 0), "back": (0.9, 9, 180)}[view.split(":")[0]]
    if ":" in view:
        ang = float(view.split(":")[1])
    a = math.radians(ang)
    cam.location = (dist * math.sin(a), -dist * math.cos(a), z + 0.3)
    cam.rotation_euler = (math.radians(88), 0, a)
    cam.data.angle = math.radians(float(os.environ.get("FOV", "16")))
    W, H = int(os.environ.get("WIDTH", "720")), int(os.environ.get("HEIGHT", "720"))
sc.render.engine = "BLENDER_WORKBENCH"
sh = sc.display.shading
sh.light = "STUDIO"
sh.color_type = "VERTEX"
sh.show_cavity = False
sh.show_object_outline = True
sh.object_outline_color = (0.26, 0.16, 0.16)
sh.show_shadows = False
sc.display.render_aa = "8"
sc.render.resolution_x, sc.render.resolution_y = W, H
sc.world = bpy.data.worlds.new("w")
sc.world.color = (0.7, 0.85, 0.9)
sc.render.filepath = out
bpy.ops.render.render(write_still=True)
