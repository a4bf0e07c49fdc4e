"""Shape makers: the few round shapes that every model in the game is built from.

A `Part` collects vertices, faces, per-corner colours, materials and skin weights while shapes
are added to it, then becomes one Blender mesh object. Shapes are placed through a stack of
transforms (`with part.at(x, y, z, rz=10): ...`), so a model script reads like a description of
the thing: where each piece sits and how it is tilted.

Coordinates are Blender's: +z up, the front of a thing faces -y, a room's back wall is at +y.
The glTF exporter turns this into the game's +y up, front +z.

No shape has a sharp edge: boxes are rounded, balls are smooth-shaded, and the number of
segments grows with the size of a shape (`segments`) so that nothing shows facets at the size
the camera sees it."""

from __future__ import annotations

import math
from contextlib import contextmanager
from math import cos, pi, sin, tau

import bpy
from mathutils import Euler, Matrix, Vector

# Segments per metre of circumference for round shapes; with the minimum below this keeps the
# silhouette of a 0.1 m ball and of a 1.5 m bed equally smooth on screen.
SEGMENTS_PER_METRE = 60
MIN_SEGMENTS = 8
# Detail: a model script may lower this (a room full of small things) to keep to its budget;
# it scales the segments of every round shape and the density of boxes.
DETAIL = 1.0


def scaled(n: int, lo: int = 4) -> int:
    """A segment count scaled by DETAIL, kept even and at least ``lo``."""
    n = max(lo, round(n * DETAIL))
    return n + n % 2


# Vertices closer than this are welded, so shapes built from grids close without seams.
WELD_DIGITS = 5


def segments(radius: float, lo: int = MIN_SEGMENTS, scale: float = 1.0) -> int:
    """Segments around a circle of ``radius`` (even, so shapes stay symmetric)."""
    return scaled(round((10 + radius * SEGMENTS_PER_METRE) * scale), lo)


def smoothstep(a: float, b: float, x: float) -> float:
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def spline(points, t: float) -> Vector:
    """Catmull-Rom curve through ``points`` at t in 0..1 (passes through every point)."""
    n = len(points) - 1
    i = min(n - 1, int(t * n))
    t = t * n - i
    a, b, c, d = [Vector(points[max(0, min(n, i + k))]) for k in (-1, 0, 1, 2)]
    return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (3 * b - a - 3 * c + d) * t**3)


# Outlines, for flat shapes and puffs: functions of an angle giving a point of a unit shape.
def circle(t):
    return (cos(t), sin(t))


def heart(t):
    return (sin(t) ** 3, (13 * cos(t) - 5 * cos(2 * t) - 2 * cos(3 * t) - cos(4 * t)) / 16)


def star(t):
    r = 0.78 + 0.22 * cos(5 * t)
    return (r * sin(t), r * cos(t))


def flower(t):
    r = 0.6 + 0.4 * abs(cos(2.5 * t))
    return (r * sin(t), r * cos(t))


def leaf(t):
    return (0.5 * sin(t) * (0.55 + 0.45 * abs(sin(t))) * (1 - 0.25 * cos(t)), cos(t))


def egg(t):
    return (sin(t) * (1 - 0.36 * cos(t)), cos(t))


# Materials: the renderer reads these custom properties (exported as glTF extras).
MATERIALS = {
    "Outlined": dict(outline=1),
    "Plain": dict(outline=0),
    "Glow": dict(outline=0, unlit=1),
    "Character": dict(outline=1, character=1),
    "CharacterPlain": dict(outline=0, character=1),
}


def material(name: str):
    if name not in bpy.data.materials:
        m = bpy.data.materials.new(name)
        for key, value in {"outline": 1, "unlit": 0, "character": 0, "alpha": 0, **MATERIALS[name]}.items():
            m[key] = value
    return bpy.data.materials[name]


class Part:
    """One mesh under construction. ``material`` is the default for its shapes; ``bone`` is the
    skin weight of new vertices: a bone name, a function of the world position giving
    {bone: weight}, or None for an unskinned mesh."""

    def __init__(self, name: str, material: str = "Outlined", bone=None, weld: bool = True):
        self.name = name
        self.material = material
        self.bone = bone
        self.weld = weld
        self.frame = Matrix()
        self.vertices: list[Vector] = []
        self.faces: list[list[int]] = []
        self.colours: list[tuple] = []  # one per face corner
        self.face_materials: list[str] = []
        self.weights: list[dict] = []

    # Placement ------------------------------------------------------------------------------

    @contextmanager
    def at(self, x=0.0, y=0.0, z=0.0, rx=0.0, ry=0.0, rz=0.0, s=1.0):
        """Places the shapes inside at (x, y, z), rotated by degrees (x, then y, then z), scaled."""
        outer = self.frame
        scale = Vector(s if isinstance(s, tuple) else (s, s, s))
        self.frame = outer @ Matrix.LocRotScale(Vector((x, y, z)), Euler([math.radians(a) for a in (rx, ry, rz)]), scale)
        try:
            yield
        finally:
            self.frame = outer

    @contextmanager
    def skinned(self, bone):
        outer = self.bone
        self.bone = bone
        try:
            yield
        finally:
            self.bone = outer

    # The one primitive ---------------------------------------------------------------------------

    def add(self, vertices, faces, colour, material=None, facing=None):
        """Adds polygons. ``colour`` is a colour, a list of one colour per face, or a function of
        the (local) position. Winding is made to point away from the centre of the vertices, or
        along ``facing`` for open sheets."""
        vs = [Vector(v) for v in vertices]
        cs = colour if isinstance(colour, list) else [colour] * len(faces)
        if self.weld:
            index: dict = {}
            remap = [index.setdefault(tuple(round(a, WELD_DIGITS) for a in v), len(index)) for v in vs]
            vs = [Vector(v) for v in index]
            kept = [(list(dict.fromkeys(remap[i] for i in f)), c) for f, c in zip(faces, cs)]
            kept = [k for k in kept if len(k[0]) > 2]
            if not kept:
                return
            faces, cs = zip(*kept)
        centre = sum(vs, Vector()) / len(vs)
        outward = 0.0
        for f in faces:
            for i in range(1, len(f) - 1):
                n = (vs[f[i]] - vs[f[0]]).cross(vs[f[i + 1]] - vs[f[0]])
                outward += n.dot(Vector(facing) if facing else vs[f[0]] - centre)
        base = len(self.vertices)
        for f, c in zip(faces, cs):
            f = list(f)[::-1] if outward < 0 else list(f)
            self.faces.append([base + i for i in f])
            self.face_materials.append(material or self.material)
            self.colours += [c(vs[i]) if callable(c) else c for i in f]
        for v in vs:
            p = self.frame @ v
            self.vertices.append(p)
            if callable(self.bone):
                self.weights.append(self.bone(p))
            else:
                self.weights.append({self.bone: 1.0} if self.bone else {})

    def grid(self, fn, nu: int, nv: int, colour, material=None, facing=None, cell=None):
        """A sheet of nu x nv quads at fn(u, v), u and v in 0..1; ``cell(i, j)`` colours each quad."""
        n = nu + 1
        cells = [(i, j) for j in range(nv) for i in range(nu)]
        self.add(
            [fn(i / nu, j / nv) for j in range(nv + 1) for i in range(n)],
            [[j * n + i, j * n + i + 1, j * n + n + i + 1, j * n + n + i] for i, j in cells],
            [cell(i, j) for i, j in cells] if cell else colour,
            material,
            facing,
        )

    # Shapes ----------------------------------------------------------------------------------

    def ball(self, centre, radius, colour, squareness=1.0, n=None, cell=None, material=None):
        """An ellipsoid; radius is a number or (rx, ry, rz). squareness < 1 makes it boxier."""
        r = radius if isinstance(radius, tuple) else (radius, radius, radius)
        n = scaled(n, 6) if n else segments(max(r))

        def bend(x):
            return math.copysign(abs(round(x, 9)) ** squareness, x)

        def at(u, v):
            return Vector(centre) + Vector(
                (
                    r[0] * bend(cos(u * tau)) * bend(sin(v * pi)),
                    r[1] * bend(sin(u * tau)) * bend(sin(v * pi)),
                    -r[2] * bend(cos(v * pi)),
                )
            )

        self.grid(at, n, max(4, n * 2 // 3), colour, material, cell=cell)

    def box(self, centre, size, radius, colour, warp=None, step=0.13, material=None):
        """A box of ``size`` with edges rounded by ``radius``; ``warp`` bends its local points."""
        half = [a / 2 for a in size]
        radius = min(radius, min(half) * 0.98)
        bevel = 3 if radius > 0.06 else 2 if radius > 0.02 else 1
        if DETAIL < 0.75:
            bevel = max(1, bevel - 1)
        axes = []
        for a in half:
            n = max(1, round(2 * (a - radius) / step * DETAIL))
            edge = [a - radius + radius * math.tan(pi / 4 * (i + 1) / bevel) for i in range(bevel)]
            axes.append([-x for x in edge[::-1]] + [(a - radius) * (2 * i / n - 1) for i in range(n + 1)] + edge)
        vs, fs = [], []
        for d in range(3):
            for sign in (-1, 1):
                A, B = axes[(d + 1) % 3], axes[(d + 2) % 3]
                first, n = len(vs), len(A)
                for y in B:
                    for x in A:
                        v = Vector()
                        v[d] = sign * half[d]
                        v[(d + 1) % 3] = x
                        v[(d + 2) % 3] = y
                        core = Vector([max(r - a, min(a - r, t)) for a, r, t in zip(half, (radius,) * 3, v)])
                        p = core + (v - core).normalized() * radius if (v - core).length > 1e-9 else v
                        vs.append(Vector(centre) + (warp(p) if warp else p))
                fs += [
                    [first + j * n + i, first + j * n + i + 1, first + j * n + n + i + 1, first + j * n + n + i]
                    for j in range(len(B) - 1)
                    for i in range(n - 1)
                ]
        self.add(vs, fs, colour, material)

    def lathe(self, profile, colour, n=None, rows=3, material=None, cell=None):
        """Turns a (radius, height) profile about the local z axis."""
        n = scaled(n, 6) if n else segments(max(r for r, _ in profile))

        def at(u, v):
            r, z = spline(profile, v)
            return (r * cos(u * tau), r * sin(u * tau), z)

        self.grid(at, n, (len(profile) - 1) * rows, colour, material, cell=cell)

    def tube(self, path, radius, colour, n=None, rows=None, up=(0.01, 1, 0.02), material=None, cell=None):
        """A tube along a smooth path; radius is a number or a function of t in 0..1."""
        r0 = radius(0.5) if callable(radius) else radius
        n = scaled(n, 4) if n else segments(r0, lo=8, scale=0.8)

        def at(u, v):
            t = (spline(path, min(1, v + 0.002)) - spline(path, max(0, v - 0.002))).normalized()
            a = t.cross(Vector(up)).normalized()
            r = radius(v) if callable(radius) else radius
            return spline(path, v) + (a * cos(u * tau) + t.cross(a) * sin(u * tau)) * r

        self.grid(at, n, scaled(rows or 3 * len(path), 2), colour, material, cell=cell)

    def ring(self, major, minor, colour, n=None, flatten=1.0, material=None):
        """A torus about the local z axis."""
        n = scaled(n, 8) if n else segments(major, lo=12)
        self.grid(
            lambda u, v: (
                (major + minor * cos(v * tau)) * cos(u * tau),
                (major + minor * cos(v * tau)) * sin(u * tau),
                flatten * minor * sin(v * tau),
            ),
            n,
            max(6, segments(minor, lo=6, scale=0.6)),
            colour,
            material,
        )

    def flat(self, outline, centre, size, colour, n=20, material="Plain", facing=(0, -1, 0)):
        """A flat fan of ``outline`` in the local xz plane, facing -y (paint on a wall)."""
        sx, sz = size if isinstance(size, tuple) else (size, size)
        n = scaled(n, 6)
        ring = [Vector(centre) + Vector((outline(i * tau / n)[0] * sx, 0, outline(i * tau / n)[1] * sz)) for i in range(n)]
        self.add([centre] + ring, [[0, 1 + i, 1 + (i + 1) % n] for i in range(n)], colour, material, facing)

    def puff(self, outline, centre, size, depth, colour, n=30, rows=6, material=None):
        """A cushion of ``outline`` in the xz plane, ``depth`` thick along y."""
        sx, sz = size if isinstance(size, tuple) else (size, size)
        n, rows = scaled(n, 8), scaled(rows, 4)
        self.grid(
            lambda u, v: Vector(centre)
            + Vector((outline(u * tau)[0] * sx * sin(v * pi), depth * cos(v * pi), outline(u * tau)[1] * sz * sin(v * pi))),
            n,
            rows,
            colour,
            material,
        )

    # Result ----------------------------------------------------------------------------------

    @property
    def triangles(self) -> int:
        return sum(len(f) - 2 for f in self.faces)

    def build(self, casts_shadow: bool = True, origin=None, **properties):
        """Makes the Blender object (linked to the scene) and returns it. With ``origin`` the
        object sits there and its vertices are relative to it: a thing the game moves (a toy, a
        door) turns and stands about its origin."""
        o = Vector(origin or (0, 0, 0))
        me = bpy.data.meshes.new(self.name)
        me.from_pydata([tuple(v - o) for v in self.vertices], [], self.faces)
        names = sorted(set(self.face_materials))
        for n in names:
            me.materials.append(material(n))
        me.polygons.foreach_set("material_index", [names.index(n) for n in self.face_materials])
        me.polygons.foreach_set("use_smooth", [True] * len(self.faces))
        colours = me.color_attributes.new("Col", "FLOAT_COLOR", "CORNER")
        colours.data.foreach_set("color", [x for c in self.colours for x in (*c[:3], 1.0)])
        ob = bpy.data.objects.new(self.name, me)
        ob.location = o
        bpy.context.scene.collection.objects.link(ob)
        ob.visible_shadow = ob.visible_diffuse = casts_shadow
        groups = {}
        for i, w in enumerate(self.weights):
            for bone, x in w.items():
                if x > 1e-4:
                    g = groups.get(bone) or groups.setdefault(bone, ob.vertex_groups.new(name=bone))
                    g.add([i], x, "REPLACE")
        for k, v in properties.items():
            ob[k] = v
        return ob
