"""Export to the game's glTF: one .glb per thing, with the vertex colours intact.

Blender 3.4.1's exporter reads per-corner colours by vertex index and scrambles them; `export`
mends that inside this process before exporting. Run Blender with `-t 1`: its output is
repeatable only on one thread."""

from __future__ import annotations

import bpy
import numpy as np


def _mend_corner_colours():
    from io_scene_gltf2.blender.exp.gltf2_blender_gather_primitives_extract import PrimitiveCreator

    def colours(self, attr):
        attrs = self.blender_mesh.color_attributes
        a = attrs[attrs.render_color_index]
        c = np.empty(len(a.data) * 4, "f")
        a.data.foreach_get("color", c)
        c = c.reshape(-1, 4)
        if a.domain == "POINT":
            c = c[self.dots["vertex_index"]]
        for i in range(4):
            self.dots[attr["gltf_attribute_name"] + str(i)] = c[:, i]

    PrimitiveCreator._PrimitiveCreator__get_color_attribute = colours


def export(path: str, animations: bool = False):
    """Writes the whole scene to ``path`` as GLB."""
    _mend_corner_colours()
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_extras=True,
        export_texcoords=False,
        export_attributes=True,
        export_colors=True,
        export_yup=True,
        export_apply=False,
        export_skins=True,
        export_morph=True,
        export_morph_normal=False,
        export_animations=animations,
        export_nla_strips=True,
        export_force_sampling=True,
        export_frame_step=1,
        export_def_bones=False,
        export_current_frame=False,
        export_frame_range=False,
        export_optimize_animation_size=False,
        export_lights=False,
        export_cameras=False,
        export_materials="EXPORT",
    )


def triangles() -> int:
    return sum(len(f.vertices) - 2 for o in bpy.context.scene.objects if o.type == "MESH" for f in o.data.polygons)
