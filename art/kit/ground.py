"""The ground floor of Nuppi's house: what its rooms share.

Every downstairs room is a box cut open at the front like a dolls' house: floor at height 0,
the back wall at BACK (Blender +y, the game's -z), the open front at FRONT, side walls at
+-HALF_WIDTH and a flat ceiling at CEILING. Rooms stand side by side 14 apart, so each room
draws its half of the wall between two rooms (HALF_WIDTH to WALL_END) and its neighbour the
other half. Above the ceiling the cross-section of the upstairs floor runs to SLAB_TOP, where
the upstairs rooms' own frame begins (their floor lies at 8).

Rooms at the ends of the house (the kitchen on the screen's left, the living room on its right)
draw the house's outside beyond their end wall: a stretch of outside wall, a window, bushes, a
strip of lawn; the kitchen also its own lower roof, which the bathroom above looks down on.

Also here: small things every room uses (pictures, windows with their sky openings, pot
plants, wall lamps) and clips that move whole nodes (doors, lids, pendulums), which the game
plays through an animator or a plain clip player."""

from __future__ import annotations

import math
from math import cos, pi, sin, sqrt, tau

import bpy
from mathutils import Euler, Vector

from kit import light, sky
from kit import palette as P
from kit.mesh import Part, circle, flower, heart, leaf, smoothstep, star

HALF_WIDTH = 6.2
WALL_END = 7.0  # half the thickness of the wall between two rooms lies beyond HALF_WIDTH
BACK = 2.6
FRONT = -1.9
CEILING = 6.0
SLAB_TOP = 7.4  # the upstairs rooms' frame starts here
PANEL_TOP = 1.1
FRONT_FACING = (0, -1, 0)
UP = (0, 0, 1)
# How far the house's outside is drawn past an end wall: half a 21:9 view (7.7) past a camera
# that stops about two units inside the room, seen at the back wall.
OUTSIDE_END = 12.5
LAWN = P.mix(P.LEAF, P.MOSS, 0.35)


# The shell ------------------------------------------------------------------------------------


def floor_boards(p: Part, light=P.FLOOR_LIGHT, dark=P.FLOOR_DARK, gap=P.FLOOR_GAP, boards=48, rows=8):
    tone = [0, 0.3, 0.1, 0.42, 0.18]
    W = HALF_WIDTH
    p.grid(
        lambda u, v: ((2 * u - 1) * W, FRONT + v * (BACK - FRONT), 0),
        boards,
        rows,
        None,
        "Plain",
        UP,
        cell=lambda i, j: P.mix(light, dark, tone[((i * 8 // boards + j // 2 % 2) // 2 * 2 + j // 2 * 3) % 5]),
    )
    for j in range(1, 8):
        y = FRONT + j * (BACK - FRONT) / 8
        p.grid(lambda u, v, y=y: ((2 * u - 1) * W, y + v * 0.025, 0.003), 12, 1, gap, "Plain", UP)


def floor_tiles(p: Part, a, b, columns=24, rows=9):
    W = HALF_WIDTH
    p.grid(lambda u, v: ((2 * u - 1) * W, FRONT + v * (BACK - FRONT), 0), columns, rows, None, "Plain", UP, cell=lambda i, j: a if (i + j) % 2 else b)


def walls(p: Part, wall, panel, panel_light=None, trim=P.WHITE):
    """Back and side walls: plain paint above striped panelling, skirting, dado rail and a
    cornice under the ceiling."""
    W, D = HALF_WIDTH, BACK
    panel_light = panel_light or P.mix(panel, P.WHITE, 0.18)
    p.grid(lambda u, v: ((2 * u - 1) * W, D, PANEL_TOP + v * (CEILING - PANEL_TOP + 0.02)), 30, 8, wall, "Plain", FRONT_FACING)
    stripes = 56
    p.grid(lambda u, v: ((2 * u - 1) * W, D - 0.01, v * PANEL_TOP), stripes * 2, 2, None, "Plain", FRONT_FACING, cell=lambda i, j: panel if i // 2 % 2 else panel_light)
    p.box((0, D - 0.02, PANEL_TOP), (2 * W, 0.1, 0.09), 0.03, trim, step=0.5)
    p.box((0, D - 0.02, 0.1), (2 * W, 0.1, 0.2), 0.03, trim, step=0.5)
    p.box((0, D - 0.04, CEILING - 0.08), (2 * W, 0.14, 0.16), 0.04, trim, step=1)
    for s in (1, -1):
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), PANEL_TOP + v * (CEILING - PANEL_TOP + 0.02)), 10, 8, P.mix(wall, P.WHITE, 0.08), "Plain", (-s, 0, 0))
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), v * PANEL_TOP), 24, 2, None, "Plain", (-s, 0, 0), cell=lambda i, j: panel if i % 2 else panel_light)
        p.box((s * W, (D + FRONT) / 2, PANEL_TOP), (0.1, D - FRONT, 0.09), 0.03, trim, step=0.5)
        p.box((s * W, (D + FRONT) / 2, 0.1), (0.1, D - FRONT, 0.2), 0.03, trim, step=0.5)
        p.box((s * W, (D + FRONT) / 2, CEILING - 0.08), (0.14, D - FRONT, 0.16), 0.04, trim, step=0.5)


def ceiling(p: Part, colour=P.CEILING, beams=P.WOOD):
    W = HALF_WIDTH
    p.grid(lambda u, v: ((2 * u - 1) * W, FRONT + v * (BACK - FRONT), CEILING), 16, 6, colour, "Plain", (0, 0, -1))
    for x in (-4.2, -1.4, 1.4, 4.2):
        p.box((x, (BACK + FRONT) / 2, CEILING - 0.08), (0.2, BACK - FRONT, 0.16), 0.04, beams, step=0.6)


def front(p: Part, base=P.TEAL, scallop=None, ends=(False, False)):
    """The dolls'-house cut at the front: cream posts where the walls end, a teal base with
    scallops under the floor, and the upstairs floor's cross-section above the ceiling.
    ``ends`` says which sides (screen left, screen right) are the house's end walls."""
    y0 = FRONT - 0.06
    scallop = scallop or P.mix(P.MINT, P.WHITE, 0.2)
    p.box((0, y0, -0.07), (2 * WALL_END, 0.25, 0.14), 0.05, P.CREAM, step=1)
    p.box((0, y0 + 0.05, -0.6), (2 * WALL_END, 0.12, 1.0), 0.05, base, step=1)
    for i in range(28):
        scallop_front(p, (-WALL_END + 0.25 + i * 0.5, y0 - 0.08, -0.16), (0.26, 0.13), 0.02, scallop)
    for s in (-1, 1):
        end = ends[0] if s < 0 else ends[1]
        # The wall's cut face between two rooms (or the house's end wall), framed in cream.
        width = WALL_END - HALF_WIDTH + (0.2 if end else 0)
        x = s * (HALF_WIDTH + width / 2)
        p.box((x, y0 + 0.02, (CEILING + SLAB_TOP) / 2 - 0.5), (width, 0.2, CEILING + SLAB_TOP - 0.6), 0.05, P.CREAM, step=1)
    # Upstairs floor seen in section: a cream band with round beam ends between two trims.
    p.box((0, y0, CEILING + 0.12), (2 * WALL_END, 0.24, 0.24), 0.06, P.CREAM, step=1)
    p.box((0, y0 + 0.04, (CEILING + SLAB_TOP) / 2 + 0.1), (2 * WALL_END, 0.12, SLAB_TOP - CEILING - 0.2), 0.04, P.mix(P.WOOD, P.OAK, 0.4), step=1)
    for i in range(9):
        p.flat(circle, (-6.0 + i * 1.5, y0 - 0.03, 6.85), 0.2, P.mix(P.WOOD, P.WHITE, 0.3), n=14)
        p.flat(circle, (-6.0 + i * 1.5, y0 - 0.035, 6.85), 0.09, P.OAK, n=10)
    p.box((0, y0, SLAB_TOP - 0.05), (2 * WALL_END, 0.24, 0.18), 0.06, P.CREAM, step=1)


def scallop_front(p: Part, centre, size, depth, colour):
    """The front half of a cushion of ``size`` (the part that shows against the base: the back
    half would lie flat against it, unseen from any room's camera)."""
    sx, sz = size
    p.grid(
        lambda u, v: Vector(centre) + Vector((cos(u * tau) * sx * cos(v * pi / 2), -depth * sin(v * pi / 2), sin(u * tau) * sz * cos(v * pi / 2))),
        8,
        2,
        colour,
        None,
        FRONT_FACING,
    )


def outside(p: Part, side: int, wall=P.TEAL, roof=False):
    """The house's outside beyond an end wall on ``side`` (-1 screen left, +1 screen right):
    the outside wall with a window, bushes and lawn, up to the upstairs floor (or a lower roof)."""
    y0 = FRONT - 0.06
    x0, x1 = WALL_END + 0.2, OUTSIDE_END
    mid, width = side * (x0 + x1) / 2, x1 - x0
    top = CEILING + 0.5 if roof else SLAB_TOP + 0.6
    # The house's side wall, seen flat at the front, with a cream corner post and a plinth.
    p.box((mid, y0 + 0.3, top / 2), (width, 0.14, top), 0.05, wall, step=1)
    p.box((side * (x0 + 0.15), y0 + 0.1, top / 2), (0.3, 0.2, top), 0.06, P.CREAM, step=1)
    p.box((mid, y0 + 0.2, 0.2), (width, 0.2, 0.4), 0.05, P.mix(wall, P.INK, 0.25), step=1)
    p.box((mid, y0 + 0.2, CEILING + 0.15), (width, 0.2, 0.16), 0.05, P.CREAM, step=1)
    with p.at(side * (x0 + 1.9), y0 + 0.16, 2.9):
        # The frame, and inside it an opening onto the sky (nothing is painted behind it).
        for sx in (1, -1):
            p.box((sx * 0.6, -0.04, 0), (0.12, 0.14, 1.5), 0.04, P.CREAM, step=1)
            p.box((0, -0.04, sx * 0.69), (1.3, 0.14, 0.12), 0.04, P.CREAM, step=1)
        p.grid(lambda u, v: ((2 * u - 1) * 0.56, -0.02, (2 * v - 1) * 0.65), 2, 2, P.WHITE, "SkyWindow", FRONT_FACING)
        p.box((0, -0.12, 0), (0.05, 0.05, 1.3), 0.02, P.CREAM)
        p.box((0, -0.12, 0), (1.12, 0.05, 0.05), 0.02, P.CREAM)
        p.box((0, -0.16, -0.78), (1.5, 0.3, 0.1), 0.04, P.CREAM)
        for k, c in enumerate((P.CORAL, P.SUN, P.PINK)):
            p.puff(flower, ((k - 1) * 0.4, -0.3, -0.62), 0.12, 0.04, c, n=14)
        for s in (1, -1):
            p.box((s * 0.86, -0.04, 0), (0.36, 0.06, 1.45), 0.04, P.mix(P.CORAL, P.WHITE, 0.15))
    # Lawn and bushes along the foot of the wall, out in front of the frame's base.
    p.grid(lambda u, v: (side * (x0 - 0.3 + u * (width + 0.6)), y0 - 2.2 + v * 2.6, 0.01 - 0.02 * v), 10, 3, LAWN, "Plain", UP)
    p.box((mid, y0 - 0.7, -0.45), (width + 0.4, 3.2, 0.9), 0.2, P.mix(LAWN, P.MOSS, 0.5), step=1)
    for k, (bx, bz, br) in enumerate(((x0 + 0.5, 0.45, 0.6), (x0 + 1.4, 0.35, 0.5), (x0 + 2.6, 0.55, 0.7), (x0 + 3.8, 0.4, 0.55), (x0 + 4.7, 0.5, 0.65))):
        p.ball((side * bx, y0 - 0.35, bz), (br, br * 0.7, br * 0.85), P.MOSS if k % 2 else P.LEAF, n=36)
        if k % 2 == 0:
            p.puff(flower, (side * (bx - 0.2), y0 - 0.8, bz + 0.2), 0.09, 0.03, P.PINK, n=12)


def lower_roof(p: Part, side: int):
    """The kitchen's own roof, sloping down from the upstairs wall over the screen-left end of
    the house: the bathroom's camera looks down on it from above."""
    y0 = FRONT - 0.3
    high, low = (WALL_END + 0.1, SLAB_TOP + 3.4), (OUTSIDE_END + 0.5, CEILING + 0.3)

    # The roof runs from the house's middle wall (x = -side * WALL_END in this room) outwards.
    x_in, x_out = -side * WALL_END, side * OUTSIDE_END

    def roof_z(x):
        return high[1] + (x - x_in) / (x_out - x_in) * (low[1] - high[1])

    p.grid(lambda u, v: (x_in + u * (x_out - x_in), y0 + 2.0 - v * 2.0, SLAB_TOP - 0.1 + v * (roof_z(x_in + u * (x_out - x_in)) - SLAB_TOP + 0.1)), 16, 2, P.mix(P.CORAL, P.RUST, 0.3), "Plain", FRONT_FACING)
    # Scales in rows along the slope.
    rows = 9
    for j in range(rows):
        for i in range(36):
            x = x_in + (i + 0.5 * (j % 2)) * 0.55 * side
            if (x - x_in) * side > (x_out - x_in) * side:
                continue
            z = roof_z(x) - 0.18 - j * 0.34
            if z < CEILING + 0.3:
                continue
            p.flat(circle, (x, y0 - 0.02 - j * 0.003, z), (0.3, 0.3), P.mix(P.CORAL, P.PINK, (i * 3 + j) % 4 * 0.1), n=10)
    # The roof's edge, a gutter, and a chimney near the top.
    length = sqrt((x_out - x_in) ** 2 + (roof_z(x_out) - roof_z(x_in)) ** 2)
    angle = math.degrees(math.atan2(roof_z(x_out) - roof_z(x_in), x_out - x_in))
    with p.at((x_in + x_out) / 2, y0 - 0.1, (roof_z(x_in) + roof_z(x_out)) / 2 + 0.05, ry=-angle):
        p.box((0, 0, 0), (length, 0.3, 0.22), 0.08, P.CREAM, step=1)
    cx = x_in + side * 4.5
    with p.at(cx, y0 + 0.3, roof_z(cx)):
        p.box((0, 0, 0.5), (1.0, 0.8, 2.0), 0.06, P.mix(P.CORAL, P.RUST, 0.55))
        p.box((0, 0, 1.55), (1.2, 0.95, 0.22), 0.06, P.CREAM)
        for k in range(3):
            p.ball((0.1 * k, -0.1, 2.0 + k * 0.45), 0.22 + 0.07 * k, P.mix(P.WHITE, P.SKY, 0.2), n=12, material="Plain")


# Small things ----------------------------------------------------------------------------------


def card(p: Part, centre, size, colour, material="Plain"):
    """A flat (w, h) rectangle in the local xz plane facing the room: a label or a painted panel
    seen only from the front, which a thin box would draw in a hundred triangles."""
    x, y, z = centre
    w, h = size[0] / 2, size[1] / 2
    p.add([(x - w, y, z - h), (x + w, y, z - h), (x + w, y, z + h), (x - w, y, z + h)], [[0, 1, 2, 3]], colour, material, FRONT_FACING)


def wallpaper(p: Part, motif, colour, keep_out=(), step=0.5, rows=9, size=0.07, top=CEILING - 0.35):
    """A repeating little motif on the back wall above the panelling; ``keep_out`` lists
    (x0, x1, z0, z1) boxes left bare (windows, pictures, furniture)."""
    for j in range(rows):
        z = PANEL_TOP + 0.35 + j * (top - PANEL_TOP - 0.35) / max(1, rows - 1)
        for i in range(int(2 * HALF_WIDTH / step)):
            x = -HALF_WIDTH + 0.2 + i * step + j % 2 * step / 2
            if abs(x) > HALF_WIDTH - 0.15 or any(a < x < b and c < z < d for a, b, c, d in keep_out):
                continue
            with p.at(x, BACK - 0.008, z, ry=(i * 47 + j * 71) % 40 - 20):
                p.flat(motif, (0, 0, 0), size, colour, n=14)


def picture(p: Part, x, z, w, h, frame, bg, tilt=0.0, paint=None):
    """A framed picture on the back wall; ``paint(p)`` draws its subject about the centre."""
    with p.at(x, BACK - 0.035, z, ry=tilt):
        card(p, (0, -0.0175, 0), (w - 0.05, h - 0.05), bg)
        for s in (1, -1):
            p.box((s * (w / 2 - 0.04), -0.025, 0), (0.08, 0.08, h), 0.03, frame, step=1)
            p.box((0, -0.025, s * (h / 2 - 0.04)), (w, 0.085, 0.08), 0.03, frame, step=1)
        if paint:
            with p.at(0, -0.03, 0):
                paint(p)


def window(p: Part, x, z, half_width, straight, frame=P.WHITE):
    """An arched window in the back wall, bottom middle at (x, z): frame, bars and sill. Its
    sky opening is a node of its own, made by ``window_pane``."""
    R = half_width
    with p.at(x, BACK, z):
        path = [(R, -0.04, 0), (R, -0.04, straight / 2), (R, -0.04, straight)]
        path += [(R * cos(i * pi / 10), -0.04, straight + R * sin(i * pi / 10)) for i in range(11)]
        path += [(-R, -0.04, straight), (-R, -0.04, straight / 2), (-R, -0.04, 0)]
        p.tube(path, 0.07, frame, n=10, rows=50)
        p.box((0, -0.045, (straight + R) / 2), (0.06, 0.05, straight + R), 0.02, frame, step=0.4)
        p.box((0, -0.045, straight * 0.95), (2 * R, 0.055, 0.06), 0.02, frame, step=0.4)
        p.box((0, -0.1, -0.03), (2 * R + 0.25, 0.22, 0.1), 0.04, frame, step=0.3)


def window_pane(name, x, z, half_width, straight):
    pane = sky.arched_pane(name, half_width, straight)
    ob = pane.build(origin=(0, 0, 0))
    ob.location = (x, BACK - 0.035, z)
    return ob


def pot_plant(p: Part, x, y, pot=P.CORAL, size=1.0, leaves=9):
    with p.at(x, y, 0, s=size):
        p.lathe([(0, 0), (0.22, 0.01), (0.26, 0.2), (0.3, 0.48), (0.27, 0.5), (0, 0.46)], pot, n=18, rows=2)
        for i in range(leaves):
            with p.at(0, 0, 0.45, rz=i * 360 / leaves, rx=-18 - (i % 3) * 14):
                p.puff(leaf, (0, 0, 0.45 + (i % 3) * 0.1), (0.16, 0.45 + (i % 3) * 0.1), 0.02, P.MOSS if i % 2 else P.LEAF, n=12)


def shelf(p: Part, x, z, width, items, colour=P.WOOD):
    """A wall shelf on two brackets with ``items(p)`` standing on it (local z = its top)."""
    with p.at(x, BACK - 0.18, z):
        p.box((0, 0, 0), (width, 0.34, 0.06), 0.025, colour, step=0.5)
        for s in (1, -1):
            p.box((s * (width / 2 - 0.12), 0.08, -0.12), (0.05, 0.12, 0.22), 0.02, colour)
        with p.at(0, 0, 0.03):
            items(p)


def books(p: Part, x, colours, heights=(0.36, 0.3, 0.34, 0.28, 0.33)):
    for i, c in enumerate(colours):
        h = heights[i % len(heights)]
        p.box((x + i * 0.1, 0, h / 2), (0.09, 0.22, h), 0.015, c, step=1)
        card(p, (x + i * 0.1, -0.115, h - 0.05), (0.07, 0.03), P.WHITE)


def bunting(p: Part, x0, x1, z0, z1, colours, sag=0.3, flags=9):
    """A string of little pennants along the back wall, sagging between its two ends."""
    def f(t):
        return Vector((x0 + (x1 - x0) * t, BACK - 0.09, z0 + (z1 - z0) * t - sag * sin(t * pi)))

    p.tube([f(i / 8) for i in range(9)], 0.01, P.OAK, n=6, material="Plain")
    for i in range(flags):
        t = (i + 0.5) / flags
        d = f(t + 0.01) - f(t)
        with p.at(*f(t), ry=-math.degrees(math.atan2(d.z, d.x))):
            p.box((0, 0, -0.14), (0.27, 0.03, 0.29), 0.014, colours[i % len(colours)], warp=lambda v: Vector((v.x * (0.56 + v.z * 3.2), v.y, v.z)))


def pendant(p: Part, x, y, drop, shade=P.TEAL):
    """A lamp hanging from the ceiling on its cord."""
    with p.at(x, y, CEILING):
        p.tube([(0, 0, 0), (0, 0, -drop)], 0.012, P.INK, n=4, material="Plain")
        p.lathe([(0.04, -drop), (0.32, -drop - 0.22), (0.34, -drop - 0.26), (0.05, -drop - 0.05)], shade, n=18)
        p.ball((0, 0, -drop - 0.2), 0.1, P.linear("FFE7A0"), n=10, material="Glow")


def bake_light(room, fixed, movable, openings=()):
    """Bakes a room's light: occlusion and the sun's shadow of what never moves (``room`` is the
    shell, which casts no sun shadow onto itself), without the moving things and the sky
    openings in the way; then each moving thing's own occlusion, which travels with it."""
    for o in list(movable) + list(openings):
        o.hide_render = True
    light.occlusion(fixed, distance=0.6)
    light.sun_shadow(fixed, blockers_off=[room])
    for o in movable:
        o.hide_render = False
    light.occlusion(movable, distance=0.25)


# Moving things ---------------------------------------------------------------------------------


def hinge(name: str, location, turn_z: float = 0.0, parent=None):
    """An empty that a moving part hangs from (a lid, a door), turned ``turn_z`` degrees about
    the vertical so that the part's own local rotation opens it."""
    e = bpy.data.objects.new(name, None)
    e.location = location
    e.rotation_euler = Euler((0, 0, math.radians(turn_z)))
    bpy.context.scene.collection.objects.link(e)
    if parent is not None:
        attach(e, parent)
    return e


def attach(child, parent):
    """Parents ``child`` to ``parent`` keeping where it is in the world."""
    bpy.context.view_layer.update()
    world = child.matrix_world.copy()
    child.parent = parent
    child.matrix_world = world


def marker(name: str, location, parent=None):
    """An empty the game finds by name: a place to stand, a spawn point, the mouth of a chest."""
    e = bpy.data.objects.new(name, None)
    e.location = location
    bpy.context.scene.collection.objects.link(e)
    if parent is not None:
        attach(e, parent)
    return e


def node_clip(name: str, seconds: float, tracks: dict, loop: bool = False):
    """A clip that moves whole nodes: ``tracks`` maps a node to a function of time (seconds)
    returning (location or None, (rx, ry, rz) degrees or None) in the node's parent frame.
    Every node of one clip gets an NLA track of the clip's name, which the exporter joins into
    one animation."""
    fps = bpy.context.scene.render.fps
    frames = max(1, round(seconds * fps))
    for ob, fn in tracks.items():
        ob.animation_data_create()
        action = bpy.data.actions.new(f"{name}.{ob.name}")
        ob.animation_data.action = action
        rest_location, rest_rotation = ob.location.copy(), ob.rotation_euler.copy()
        for f in range(frames + 1):
            t = (f % frames if loop else f) / fps
            location, rotation = fn(t)
            ob.location = location if location is not None else rest_location
            ob.rotation_euler = Euler([math.radians(a) for a in rotation]) if rotation is not None else rest_rotation
            ob.keyframe_insert("location", frame=f)
            ob.keyframe_insert("rotation_euler", frame=f)
        ob.animation_data.action = None
        ob.location, ob.rotation_euler = rest_location, rest_rotation
        track = ob.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 0, action)


def ease_out(t: float) -> float:
    t = min(1.0, max(0.0, t))
    return 1 - (1 - t) * (1 - t)


def ease_in_out(t: float) -> float:
    return smoothstep(0.0, 1.0, t)


def bounce(t: float) -> float:
    """0 to 1 with a little overshoot and settle: a lid that pops open."""
    t = min(1.0, max(0.0, t))
    return 1 - cos(t * pi * 2.2) * math.exp(-4.5 * t) if t > 0 else 0.0

