"""Painted skies: flat sheets of unlit paint that the sky camera looks at, and openings in walls
that show the sky camera's picture.

A sky layer faces the sky camera, which stands at the layer root's origin and looks along the
game's +z; in Blender terms the paint faces +y and what lies nearer the camera has a larger y.
Screen right is the game's +x, which the import mirrors from Blender's -x, so `Sky.at` takes
screen coordinates (right, up) and does the turning.

Two materials join the kit's list here:
- `SkyPaint`: unlit and blended, so that a whole layer fades by its material's alpha.
- `SkyWindow`: an opening. It writes depth only and is drawn before everything else of the
  room, so the sky camera's picture stays in view there and the wall behind it is not drawn."""

from __future__ import annotations

from math import cos, sin, sqrt, tau

from kit import mesh
from kit import palette as P
from kit.mesh import Part, circle, smoothstep

mesh.MATERIALS.setdefault("SkyPaint", dict(outline=0, unlit=1, alpha=1))
mesh.MATERIALS.setdefault("SkyWindow", dict(outline=0, window=1))

TOWARDS_CAMERA = (0, 1, 0)
# Where the far hills carry trees (screen x), a few in every window's view.
TREES = (-1.35, -0.35, 0.25, -4.2, -3.6, 2.4, 3.1, 5.8, -7.3, 8.9, -10.4, 11.2)
# Each painted thing lies this much nearer the camera than what it is painted over, so that the
# paint keeps its order whatever the depth test makes of equal depths.
COAT = 0.002


def cloud_outline(t):
    """A cumulus: bumps on top, a flat, slightly rounded bottom."""
    x, y = cos(t), sin(t)
    bumps = 1 + 0.16 * abs(sin(3.5 * t)) if y > 0 else 1
    return (x * bumps, max(y * bumps * 0.62, -0.28 + 0.05 * x * x))


class Sky:
    """One painted layer: a gradient from ``bottom`` to ``top`` (list of (height, colour) stops
    over screen heights) filling ``width`` x ``height`` around the origin, and paint over it."""

    def __init__(self, name: str, stops, width=26.0, height=11.0):
        self.part = Part(name, material="SkyPaint")
        self.stops = sorted(stops)
        self.width, self.height = width, height
        self.coats = 0
        h, w = height / 2, width / 2
        self.part.grid(lambda u, v: self.at(-w + u * width, -h + v * height), 4, 24, lambda p: self.sky(p.z), facing=TOWARDS_CAMERA)

    def at(self, x, y, coat=0):
        return (-x, coat * COAT, y)

    def sky(self, y):
        """The gradient's colour at screen height y."""
        s = self.stops
        if y <= s[0][0]:
            return s[0][1]
        for (y0, c0), (y1, c1) in zip(s, s[1:]):
            if y <= y1:
                return P.mix(c0, c1, smoothstep(y0, y1, y))
        return s[-1][1]

    def next_coat(self):
        self.coats += 1
        return self.coats

    def glow(self, x, y, radius, colour, strength=1.0):
        """A soft round glow that fades into the sky around it."""
        coat = self.next_coat()
        n = mesh.scaled(32)

        def point(u, v):
            return self.at(x + radius * v * cos(u * tau), y + radius * v * sin(u * tau), coat)

        def paint(p):
            d = sqrt((-p.x - x) ** 2 + (p.z - y) ** 2) / radius
            return P.mix(colour, self.sky(p.z), min(1.0, (1 - strength) + strength * smoothstep(0, 1, d) ** 0.8))

        self.part.grid(point, n, 5, paint, facing=TOWARDS_CAMERA)

    def disc(self, outline, x, y, size, colour, n=40, lit=None):
        """A flat shape; with ``lit`` (colour) its top is lighter, its bottom ``colour``."""
        coat = self.next_coat()
        sx, sy = size if isinstance(size, tuple) else (size, size)
        n = mesh.scaled(n, 6)
        rim = [outline(i * tau / n) for i in range(n)]
        vs = [self.at(x, y, coat)] + [self.at(x + a * sx, y + b * sy, coat) for a, b in rim]
        faces = [[0, 1 + i, 1 + (i + 1) % n] for i in range(n)]
        if lit:
            paint = lambda p: P.mix(colour, lit, smoothstep(y - 0.3 * sy, y + 0.7 * sy, p.z))  # noqa: E731
        else:
            paint = colour
        self.part.add(vs, faces, paint, facing=TOWARDS_CAMERA)

    def cloud(self, x, y, size, shade, lit):
        """A cumulus, shaded below and lit on top."""
        self.disc(cloud_outline, x, y, (size, size * 0.75), shade, n=44, lit=lit)

    def hills(self, colour, far, base=-5.5, seed=0.0, lift=0.12, trees=None):
        """Two rows of soft far-off hills along the bottom, the far row paler, with round trees
        standing on the far row at the screen x of each of ``trees`` ((crown, lit) colours in
        ``tree_colours``)."""
        w = self.width / 2
        for row, (tint, top, waves) in enumerate(((far, -0.85, 0.3), (colour, -1.5, 0.4))):
            coat = self.next_coat()

            def edge(x, top=top, waves=waves, row=row):
                return top + waves * (sin(x * 0.55 + seed + row * 1.7) * 0.7 + sin(x * 1.3 + 2 * seed + row) * 0.3)

            self.part.grid(lambda u, v, edge=edge, coat=coat: self.at(-w + u * self.width, base + v * (edge(-w + u * self.width) - base), coat), 48, 2, lambda p, tint=tint, top=top: P.mix(tint, P.mix(tint, P.WHITE, lift), smoothstep(base, top, p.z)), facing=TOWARDS_CAMERA)
            if row == 0 and trees:
                crown, lit, trunk = trees
                for i, x in enumerate(TREES):
                    size = 0.15 + 0.05 * ((i * 7) % 3)
                    ground = edge(x) - 0.04
                    self.disc(circle, x, ground + 0.1, (0.03, 0.12), trunk, n=10)
                    self.disc(circle, x, ground + 0.2 + size * 0.9, (size * 0.9, size), crown, n=24, lit=lit)

    def moon(self, x, y, radius, colour, lit):
        """A fat crescent opening to the right: the part of a disc left of a second, shifted
        disc, painted as strips across it so that no paint lies over other paint."""
        coat = self.next_coat()
        cx, cy, cr = 0.5, 0.16, 0.86  # the shifted disc, in moon radii

        def point(u, v):
            yy = -1 + 2 * v
            half = sqrt(max(0.0, 1 - yy * yy))
            right = half
            if abs(yy - cy) < cr:
                right = min(half, cx - sqrt(cr * cr - (yy - cy) ** 2))
            right = max(-half, right)
            return self.at(x + radius * (-half + u * (right + half)), y + radius * yy, coat)

        self.part.grid(point, 6, mesh.scaled(40), lambda p: P.mix(colour, lit, smoothstep(x + 0.6 * radius, x - radius, -p.x)), facing=TOWARDS_CAMERA)

    def star(self, x, y, size, colour):
        self.disc(mesh.star, x, y, size, colour, n=10)

    def build(self):
        ob = self.part.build(casts_shadow=False)
        # Layers load transparent: the sky fades in the period's layer, and the others stay out
        # of sight until they are shown.
        for m in ob.data.materials:
            m.use_nodes = True
            shader = m.node_tree.nodes["Principled BSDF"]
            shader.inputs["Base Color"].default_value = (1.0, 1.0, 1.0, 1.0)
            shader.inputs["Alpha"].default_value = 0.0
        return ob


def arched_pane(name: str, half_width: float, straight: float, depth_y: float = 0.0) -> Part:
    """An opening shaped like an arched window: upright sides `straight` high, then a round top,
    its bottom middle at the origin, facing the room (Blender -y)."""
    p = Part(name, material="SkyWindow")

    def top(x):
        return straight + sqrt(max(0.0, half_width * half_width - x * x))

    p.grid(lambda u, v: ((2 * u - 1) * half_width, depth_y, v * top((2 * u - 1) * half_width)), 24, 4, P.WHITE, facing=(0, -1, 0))
    return p
