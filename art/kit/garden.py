"""Garden pieces: the lawn, its edges and everything that grows or stands on it outdoors.

Every garden room and the house seen from outside are made of these, so the rooms join without a
seam: the same grass, the same picket fence, the same round trees and bushes. Coordinates are
Blender's, like the rest of the kit: +z up, the open front of a room towards -y, its back towards
+y (the game's -z).

The lawn runs from in front of the camera's lowest ray (y = LAWN_FRONT) to a gentle rise at the
back (y = LAWN_BACK), where hedges, trees and far hills stand against the sky; above them the sky
camera's picture shows, so nothing beyond the garden is ever empty."""

from __future__ import annotations

from math import cos, exp, pi, sin, sqrt, tau

from mathutils import Vector

from kit import palette as P
from kit.mesh import Part, circle, flower, leaf, scaled, smoothstep

class GamePart(Part):
    """A part laid out with the game's x: +x is screen left, as the game's room camera sees it
    (the import turns Blender's -x into the game's +x). Everything is placed as the rooms'
    layout gives it, and the finished mesh is mirrored, windings and all, when it is built."""

    def build(self, casts_shadow: bool = True, origin=None, **properties):
        for v in self.vertices:
            v.x = -v.x
        # A mirror turns every face inside out: reverse each face and its corner colours.
        colours, at = [], 0
        for f in self.faces:
            colours += self.colours[at : at + len(f)][::-1]
            at += len(f)
        self.faces = [f[::-1] for f in self.faces]
        self.colours = colours
        if origin is not None:
            origin = (-origin[0], origin[1], origin[2])
        return super().build(casts_shadow, origin, **properties)


GRASS = P.linear("A3D66E")
GRASS_DEEP = P.linear("86C25E")
GRASS_FAR = P.linear("9CCF7A")
SOIL = P.linear("A8734F")
SOIL_DARK = P.linear("8A5A3E")
PATH = P.linear("F4DFB8")
PATH_EDGE = P.linear("E2C596")
BARK = P.linear("A86B46")
HEDGE = P.linear("6DB45E")
FAR_HILL = P.linear("B5DA96")
FAR_HILL_BACK = P.linear("C9E3B0")

# The camera's lowest ray meets the ground about 4.1 in front of the walking line; the lawn
# starts beyond it so a tall screen never sees under the garden.
LAWN_FRONT = -6.5
# The lawn rises towards the back so that the hedges and trees stand on a hill against the sky.
LAWN_BACK = 16.0
RISE_START = 5.0
RISE_HEIGHT = 1.6
# The lawn's grid: one cell about this wide, enough for the baked light to shade it softly.
LAWN_CELL = 1.0


def ground_height(y: float) -> float:
    """Height of the lawn at depth y: flat where Nuppi walks, rising gently at the back."""
    return RISE_HEIGHT * smoothstep(RISE_START, LAWN_BACK, y) ** 1.4


def lawn(p: Part, x0: float, x1: float, front: float = LAWN_FRONT, back: float = LAWN_BACK, cell_size: float = LAWN_CELL, rise=True, world: float = 0.0):
    """Mown grass from x0 to x1: broad soft stripes across, lighter where it rises at the back."""
    nu = max(2, round((x1 - x0) / cell_size))
    nv = max(2, round((back - front) / cell_size))

    def at(u, v):
        x = x0 + u * (x1 - x0)
        y = front + v * (back - front)
        return (x, y, (ground_height(y) if rise else 0.0) - 0.002)

    def cell(i, j):
        # Stripes follow world x (``world`` is the room's own x) so neighbouring rooms continue
        # the same pattern.
        x = world + x0 + (i + 0.5) * (x1 - x0) / nu
        y = front + (j + 0.5) * (back - front) / nv
        stripe = 0.5 + 0.5 * cos(x * tau / 6.0)
        c = P.mix(GRASS, GRASS_DEEP, 0.25 * stripe)
        return P.mix(c, GRASS_FAR, smoothstep(RISE_START, LAWN_BACK, y) * 0.7)

    p.grid(at, nu, nv, None, "Plain", (0, 0, 1), cell=cell)


def tufts(p: Part, x0: float, x1: float, y0: float, y1: float, count: int, seed: int = 0):
    """Little clumps of taller grass blades, scattered by a fixed sequence (same every bake)."""
    for k in range(count):
        h = (k * 7919 + seed * 104729) % 1000 / 1000
        g = (k * 4813 + seed * 7331) % 1000 / 1000
        x = x0 + h * (x1 - x0)
        y = y0 + g * (y1 - y0)
        with p.at(x, y, ground_height(y), rz=k * 37):
            for b in range(3):
                with p.at(rz=b * 120, rx=12 + b * 6):
                    p.flat(leaf, (0, 0, 0.12), (0.05, 0.14), GRASS_DEEP if b % 2 else GRASS, n=8, facing=None)


def flower_head(p: Part, x, y, z, colour, size=0.16, centre=None, far=False):
    """A round daisy-like head on a stalk rising from the ground at (x, y, z). A ``far`` flower,
    a few pixels high in a wide view, keeps its stalk, head and centre in a third of the
    triangles: no leaves, and a head that is one thin cushion, front and back."""
    p.tube([(x, y, z), (x + 0.02, y, z + 0.25), (x, y, z + 0.45)], 0.018, P.MOSS, n=6, rows=2 if far else None, material="Plain")
    if not far:
        for s in (1, -1):
            with p.at(x + s * 0.06, y, z + 0.14, ry=s * 50):
                p.flat(leaf, (0, 0, 0), (0.05, 0.1), P.LEAF, n=8, facing=None)
    with p.at(x, y - 0.02, z + 0.5, rx=-15):
        if far:
            p.grid(lambda u, v: Vector((flower(u * tau)[0] * size * sin(v * pi), 0.03 * cos(v * pi), flower(u * tau)[1] * size * sin(v * pi))), 8, 2, colour)
            p.flat(circle, (0, -0.032, 0), size * 0.35, centre or P.SUN, n=6)
        else:
            p.puff(flower, (0, 0, 0), size, 0.03, colour, n=16, rows=4)
            p.ball((0, -0.03, 0), (size * 0.35, 0.03, size * 0.35), centre or P.SUN, n=8, material="Plain")


FLOWER_COLOURS = [P.PINK, P.WHITE, P.LILAC, P.CORAL, P.SUN, P.BLUE]


def flower_bed(p: Part, x0: float, x1: float, y: float, count: int, seed: int = 0, soil=True, far=False):
    """A row of flowers of mixed colours, in a rounded strip of soil (``far``: see flower_head)."""
    x0, x1 = min(x0, x1), max(x0, x1)
    if soil:
        p.box(((x0 + x1) / 2, y, 0.01), (x1 - x0 + 0.5, 0.8, 0.08), 0.04, SOIL, material="Plain")
    for k in range(count):
        t = (k + 0.5) / count
        jitter = ((k * 37 + seed * 11) % 10 - 5) / 40
        flower_head(p, x0 + t * (x1 - x0), y + jitter, 0.03, FLOWER_COLOURS[(k + seed) % len(FLOWER_COLOURS)], size=0.13 + (k * 3 % 4) * 0.015, far=far)


# A bush: two round halves side by side under a taller middle, and a low lobe in front.
BUSH_LOBES = (
    (-1.0, -0.1, 0.2, 0.5, 0.5),
    (1.0, 0.0, 0.1, 0.45, 0.5),
    (0.1, -0.2, 1.0, 0.6, 0.45),
    (-0.55, -0.3, 0.85, 0.5, 0.42),
    (0.6, -0.3, 0.75, 0.45, 0.42),
    (0.2, -1.0, 0.15, 0.3, 0.5),
)


def bush(p: Part, x, y, z, size=1.0, colour=None, berries=None, segments=80):
    """A round bush of clustered lobes, optionally dotted with berries or blossom on its front."""
    c = colour or HEDGE
    surface = tree_crown(p, (x, y + 0.05 * size, z + 0.4 * size), (0.6 * size, 0.42 * size, 0.48 * size), c, BUSH_LOBES, n=segments, tints=0.2)
    if berries:
        for k in range(7):
            a = k * tau / 7 + 0.3
            bx, by, bz = surface((0.5 * cos(a), -0.42, 0.15 + 0.3 * sin(a)))
            p.ball((bx, by - 0.02, bz), 0.06 * size + 0.02, berries, n=6, material="Plain")


def tree_crown(p: Part, centre, size, colour, lobes, n=140, tints=0.18):
    """A soft, rounded crown of leaves: one smooth closed surface whose clustered lobes swell out
    of an ellipsoid of radii ``size`` round ``centre``. Being one surface, it shades smoothly
    everywhere and its lobes meet in soft hollows that the baked light darkens, where balls
    pushed into each other show facets and hard creases. ``lobes`` are (x, y, z, swell, width):
    the direction of a lobe from the centre, how far it swells (a fraction of the radius) and
    its width (about the angle it covers, in radians). ``n`` is the segments of its outline as
    the camera sees it (scaled by the detail); each lobe is tinted a step (``tints``) further towards fresh leaf, and the top is
    lighter than the underside."""
    cx, cy, cz = centre
    rx, ry, rz = size
    dirs = []
    for x, y, z, swell, width in lobes:
        length = sqrt(x * x + y * y + z * z)
        dirs.append(((x / length, y / length, z / length), swell, 1.0 / (width * width)))

    def lobed(d):
        """The lobes' weights at direction d, and how far the surface swells there: a soft
        maximum of the lobes, so each stays round and their meeting is a gentle hollow."""
        w = [swell * exp((d[0] * l[0] + d[1] * l[1] + d[2] * l[2] - 1.0) * k) for l, swell, k in dirs]
        return w, sum(a**6 for a in w) ** (1 / 6)

    def at(u, v):
        # The poles face the camera and the back, so the outline is the finely divided ring
        # round the middle; rows are closer on the front than on the back, which nobody sees.
        a, b = u * tau, pi * (v - 0.2 * sin(v * pi))
        d = (cos(a) * sin(b), -cos(b), sin(a) * sin(b))
        s = 1.0 + lobed(d)[1]
        return (cx + rx * d[0] * s, cy + ry * d[1] * s, cz + rz * d[2] * s)

    def paint(q):
        d = ((q[0] - cx) / rx, (q[1] - cy) / ry, (q[2] - cz) / rz)
        length = sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2) or 1.0
        d = (d[0] / length, d[1] / length, d[2] / length)
        w, _ = lobed(d)
        w4 = [a**6 for a in w]
        tint = sum(a * tints * (k % 3) for k, a in enumerate(w4)) / (sum(w4) or 1.0)
        top = smoothstep(-0.6, 0.9, d[2])
        return P.mix(P.mix(colour, P.MOSS, 0.25 * (1 - top)), P.LEAF, tint + 0.12 * top)

    nu = scaled(n, 12)
    p.grid(at, nu, max(6, (nu + 2) // 6 + 1), paint)

    def surface(d):
        """The crown's surface in direction d from its centre (for things that sit on it)."""
        length = sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)
        d = (d[0] / length, d[1] / length, d[2] / length)
        s = 1.0 + lobed(d)[1]
        return (cx + rx * d[0] * s, cy + ry * d[1] * s, cz + rz * d[2] * s)

    return surface


# The storybook tree's crown: a ring of round lobes about its outline, a big one on top, a few
# bulging towards the front and the back, and a flatter underside (x across, y depth, z up).
TREE_LOBES = (
    (-1.0, -0.1, -0.35, 0.5, 0.42),
    (-0.85, -0.25, 0.4, 0.55, 0.4),
    (-0.35, -0.2, 1.0, 0.5, 0.4),
    (0.3, -0.3, 1.0, 0.6, 0.42),
    (0.8, -0.15, 0.6, 0.55, 0.4),
    (1.0, -0.1, -0.2, 0.5, 0.42),
    (0.35, -0.9, 0.15, 0.42, 0.42),
    (-0.4, -0.85, 0.5, 0.4, 0.4),
    (0.55, -0.7, -0.45, 0.32, 0.4),
    (-0.4, -0.75, -0.45, 0.3, 0.4),
    (0.0, 1.0, 0.3, 0.45, 0.55),
    (0.0, 0.0, -1.0, 0.15, 0.6),
)


def tree(p: Part, x, y, z, height=4.2, crown=1.6, colour=None, fruit=None, fruit_count=0, segments=140):
    """A round storybook tree: a gently curved trunk and a cloud of a crown. Fruit, if any, are
    painted on the crown's front here; fruit the game picks are nodes of their own."""
    c = colour or P.MOSS
    top = z + height - crown * 0.9
    p.tube([(x, y, z - 0.1), (x + 0.08, y, z + height * 0.35), (x - 0.05, y, top)], lambda v: 0.24 - 0.09 * v, BARK, n=10)
    for s in (1, -1):
        p.tube([(x, y, top - 0.6), (x + s * 0.5, y, top - 0.1), (x + s * 0.75, y - 0.1, top + 0.15)], 0.07, BARK, n=6)
    tree_crown(p, (x, y, top + 0.3 * crown), (crown * 0.75, crown * 0.68, crown * 0.66), c, TREE_LOBES, n=segments)
    for k in range(fruit_count):
        a = k * 2.4
        r = 0.45 + (k * 5 % 7) / 14
        p.ball((x + r * crown * cos(a), y - crown * 0.9, top + 0.2 * crown + r * crown * sin(a) * 0.8), 0.14, fruit, n=10)


def far_hills(p: Part, x0: float, x1: float, y: float = 26.0, seed: float = 0.0, world: float = 0.0):
    """Two rows of soft rolling hills well behind the garden, with a few tiny round trees: the
    near edge of the countryside that the sky's own hills continue."""
    for row, (dy, base, lift, c) in enumerate(((0.0, 0.6, 2.3, FAR_HILL_BACK), (-5.0, 0.8, 1.5, FAR_HILL))):
        def top(x, row=row, lift=lift):
            x += world  # the same skyline wherever a room is put
            return lift + 0.7 * sin(x * 0.21 + seed + row * 1.7) + 0.45 * sin(x * 0.53 + seed * 2 + row)

        n = max(8, round((x1 - x0) / 1.2))
        p.grid(lambda u, v, top=top, dy=dy, base=base: (x0 + u * (x1 - x0), y + dy, v * (top(x0 + u * (x1 - x0)) + base) - 0.5), n, 2, c, "Plain", (0, -1, 0))
        for k in range(int((x1 - x0) / 6)):
            tx = x0 + 3 + k * 6 + ((k * 13 + row * 5 + round(world)) % 7) * 0.3
            tz = top(tx) + base - 0.6
            p.tube([(tx, y + dy - 0.05, tz - 0.1), (tx, y + dy - 0.05, tz + 0.5)], 0.06, BARK, n=4, material="Plain")
            p.flat(circle, (tx, y + dy - 0.1, tz + 0.75), (0.42, 0.5), P.mix(P.MOSS, c, 0.45 + 0.2 * row), n=40)


def hedge(p: Part, x0: float, x1: float, y: float, height: float = 1.3, z: float = 0.0, segments: int = 30):
    """A trimmed hedge with a soft, bumpy top."""
    x0, x1 = min(x0, x1), max(x0, x1)
    n = max(2, round((x1 - x0) / 0.9))
    for k in range(n):
        x = x0 + (k + 0.5) * (x1 - x0) / n
        r = (x1 - x0) / n * 0.75
        # The front of a round bush, its pole towards the camera so that the finely divided
        # ring round it is its outline; it reaches a little past that ring (a high camera sees
        # over the top), and the back, hidden behind, is left out.
        def at(u, v, x=x, r=r):
            a, b = u * tau, v * 0.62 * pi
            return (x + r * cos(a) * sin(b), y - 0.55 * cos(b), z + height * 0.55 * (1 + sin(a) * sin(b)))

        p.grid(at, scaled(segments, 8), scaled(10, 4), P.mix(HEDGE, P.MOSS, (k % 3) * 0.25))


def picket_fence(p: Part, x0: float, x1: float, y: float, height: float = 0.95, colour=None, gap=None, far=False):
    """A white picket fence with rounded tops along x; ``gap`` (a, b) leaves room for a gate. A
    ``far`` fence, its pickets a few pixels wide, has square-edged pickets and rails (a quarter
    of the triangles)."""
    c = colour or P.WHITE
    step = 0.34
    n = round((x1 - x0) / step)
    for k in range(n + 1):
        x = x0 + k * (x1 - x0) / n
        if gap and gap[0] < x < gap[1]:
            continue
        p.box((x, y, height / 2), (0.16, 0.07, height), 0.0 if far else 0.05, c, step=1)
        p.ball((x, y, height), (0.08, 0.035, 0.09), c, n=8)
    for z in (0.3, 0.7):
        spans = [(x0, x1)] if not gap else [(x0, gap[0]), (gap[1], x1)]
        for a, b in spans:
            if b - a > 0.1:
                p.box(((a + b) / 2, y + 0.06, z * height), (b - a, 0.05, 0.09), 0.0 if far else 0.02, P.mix(c, P.WOOD, 0.15), step=1)


def stepping_stones(p: Part, points, size=0.42):
    """Flat, rounded stones along a path."""
    for k, (x, y) in enumerate(points):
        with p.at(x, y, 0.012, rz=k * 23):
            p.ball((0, 0, 0), (size * (1 + 0.12 * (k % 3)), size * 0.7, 0.04), P.mix(PATH, PATH_EDGE, (k % 2) * 0.5), n=12, material="Plain")


def cloud_puffs(p: Part, x, y, z, size):
    """A soft flat cloud low over the far hills, for the title's wide view."""
    for dx, dz, r in ((-1.0, 0, 0.8), (0, 0.35, 1.0), (1.0, 0.05, 0.75), (0.45, -0.15, 0.6)):
        p.flat(circle, (x + dx * size, y, z + dz * size), (r * size, r * size * 0.7), P.WHITE, n=16, material="Glow")


def butterflies_painted(p: Part, spots):
    """Tiny paper-like butterflies resting on flowers: colour, never motion."""
    for k, (x, y, z) in enumerate(spots):
        c = [P.SUN, P.LILAC, P.CORAL][k % 3]
        for s in (1, -1):
            with p.at(x + s * 0.05, y, z, ry=s * 20):
                p.flat(circle, (0, 0, 0), (0.06, 0.05), c, n=8, facing=None)


def sign_post(p: Part, x, y, arrows):
    """A wooden post with painted arrows (``arrows``: list of (direction, colour))."""
    p.tube([(x, y, 0), (x, y, 1.8)], 0.06, P.OAK, n=8)
    p.ball((x, y, 1.82), 0.08, P.SUN)
    for k, (d, c) in enumerate(arrows):
        z = 1.45 - k * 0.38
        p.box((x + d * 0.35, y - 0.08, z), (0.7, 0.06, 0.26), 0.05, c)
        p.flat(lambda t: (cos(t), sin(t)), (x + d * 0.72, y - 0.08, z), (0.1, 0.13), c, n=3)


def ellipse_points(cx, cy, rx, ry, n):
    return [(cx + rx * cos(i * tau / n), cy + ry * sin(i * tau / n)) for i in range(n)]



def room_grounds(p: Part, x0: float, x1: float, world: float, seed: int = 0, hedge_back=True):
    """The lawn of one garden room from x0 to x1 (its own coordinates) with what every garden
    room has behind it: tufts, a hedge along the top of the rise, far hills. ``world`` is the
    room's x in the house, so the stripes and skyline run on across the neighbours."""
    lawn(p, x0, x1, world=world)
    tufts(p, x0, x1, -2.5, 9.0, int((x1 - x0) * 1.5), seed)
    if hedge_back:
        hedge(p, x0, x1, 13.0, height=1.5, z=ground_height(13.0) - 0.1, segments=24)
    far_hills(p, x0, x1, world=world)


def prop_clip(ob, name: str, seconds: float, motion, fps: int = 30, settle: bool = True):
    """Keys a clip on a prop node: ``motion(t)`` (t in seconds) gives (offset, (rx, ry, rz)
    degrees, scale) relative to where the node stands. The clip starts and ends at rest, so a
    tap can play it at any moment and it always lands back in place. Clips of one name on
    several nodes (a mail box, its lid and its flag) export as one clip that moves them all.
    With ``settle`` false the clip ends where ``motion`` leaves it (a lid that stays open)."""
    import math

    import bpy
    from mathutils import Euler, Vector

    frames = max(1, round(seconds * fps))
    rest_location = Vector(ob.location)
    rest_rotation = Euler(ob.rotation_euler)
    ob.animation_data_create()
    action = bpy.data.actions.new(f"{name}.{ob.name}")
    ob.animation_data.action = action
    for f in range(frames + 1):
        offset, rotation, scale = motion(f / fps) if f < frames or not settle else ((0, 0, 0), (0, 0, 0), 1.0)
        ob.location = rest_location + Vector(offset)
        ob.rotation_euler = Euler([r + math.radians(a) for r, a in zip(rest_rotation, rotation)])
        ob.scale = (scale,) * 3 if not isinstance(scale, tuple) else scale
        for path in ("location", "rotation_euler", "scale"):
            ob.keyframe_insert(path, frame=f)
    ob.animation_data.action = None
    track = ob.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(action.name, 0, action)
    # Muted, the clip leaves the node's own pose alone when the model is written (a clip that
    # starts away from rest, like a lid closing, would otherwise pose it); it is still exported.
    track.mute = True
    ob.location, ob.rotation_euler, ob.scale = rest_location, rest_rotation, (1, 1, 1)
    return action


def wobble(t: float, seconds: float, swings: float = 3.0) -> float:
    """A swing that starts at once and dies away over ``seconds``: 1 at its first peak, 0 at the
    end."""
    from math import exp

    if t >= seconds:
        return 0.0
    return sin(t / seconds * swings * tau) * exp(-3.0 * t / seconds) * smoothstep(seconds, seconds * 0.8, t)


def attach(child, parent):
    """Makes ``child`` a node under ``parent`` where it stands (neither is rotated or scaled by
    its parent), so a clip on the parent carries the child along."""
    from mathutils import Matrix

    where = child.location - parent.location
    child.parent = parent
    child.matrix_parent_inverse = Matrix()
    child.location = where
