"""Blender entry point of the model bake: builds one model script and exports it.

    blender -b --factory-startup -noaudio -t 1 --python-exit-code 1 -P art/kit/run.py -- SCRIPT OUT.glb

SCRIPT defines `build()`, which makes the model in an empty scene (meshes, rig, clips, baked
light). This file empties the scene first and exports whatever `build()` left in it."""

import runpy
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # the bake must leave nothing behind in art/
ART = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ART))

import bpy  # noqa: E402

from kit import gltf  # noqa: E402

FRAMES_PER_SECOND = 30


def main():
    script, out = sys.argv[sys.argv.index("--") + 1 :][:2]
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FRAMES_PER_SECOND
    start = time.time()
    module = runpy.run_path(script, run_name="model")
    if "build" not in module:
        raise SystemExit(f"{script} defines no build()")
    module["build"]()
    animated = any(o.animation_data and o.animation_data.nla_tracks for o in scene.objects) or any(
        o.data.shape_keys and o.data.shape_keys.animation_data for o in scene.objects if o.type == "MESH"
    )
    gltf.export(out, animations=animated)
    print(f"## {Path(script).stem}: {gltf.triangles()} triangles, {time.time() - start:.1f} s")


main()
