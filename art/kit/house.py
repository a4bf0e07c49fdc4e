"""The upstairs of the house: three attic rooms side by side under one row of gables.

Every upstairs room has the same bones, so they are made here once: the floor, the back and side
walls with their panelling, the sloped ceiling with its beams, and the dolls'-house front (the
cream frame, the gable up to the roof, the roof's scales, the teal floor band with its scallops).
A room passes its own colours (`Look`) and says what lies beside it on each side: another room
(`NEIGHBOUR`: the front stops at the middle of the wall between the two, where the neighbour's own
front goes on, and the two roofs meet in a valley) or the outside (`OUTSIDE`: the house's end wall
and the roof run on past the room, so that no wide screen sees past the house).

Coordinates are Blender's (docs/scale.md): the room runs from x = -ROOM_HALF_WIDTH to
+ROOM_HALF_WIDTH, the back wall is at y = BACK, the open front at FRONT. Screen left is Blender -x.

Things the game moves get clips made with `node_clip`: each is sampled once per frame from a
function of time and lands as one NLA track of that name on the node."""

from __future__ import annotations

import math
from dataclasses import dataclass
from math import atan2, degrees, sin, sqrt

import bpy
from mathutils import Euler, Vector

from kit import light, sky
from kit import palette as P
from kit.mesh import Part, circle, flower

ROOM_HALF_WIDTH = 6.2
BACK = 2.6
FRONT = -1.9
WALL_TOP = 3.3  # where the sloped ceiling starts
PEAK = 5.5  # the flat top of the ceiling
PANEL_TOP = 1.2
SLOPE_RUN = 2.6  # horizontal run of each sloped ceiling
FRONT_FACING = (0, -1, 0)
# Rooms stand 14 apart: the wall between two is 1.6 thick and each room's front covers its half.
ROOM_PITCH = 14.0
HALF_WALL = (ROOM_PITCH - 2 * ROOM_HALF_WIDTH) / 2
# Roof scales are flat fans of this many segments (before the room's detail), in rows and
# columns that cover the roof as far as a 21:9 screen sees.
TILE_SEGMENTS = 24
TILE_ROWS, TILE_COLUMNS = 9, 11
ROOF_SLOPE = 0.84  # the roof's fall per unit outwards (40 degrees, like the ceiling)
ROOF_END = 9.6  # at the house's ends the roof reaches this far out
GABLE_TOP = 7.6  # above the top of a 21:9 view from the room camera

NEIGHBOUR, OUTSIDE = "neighbour", "outside"


def roof_line(x):
    """Height of the underside of the roof's front edge over x (x >= 0)."""
    return PEAK - 0.2 - (x - (ROOM_HALF_WIDTH - 0.4)) * ROOF_SLOPE


def ceiling(x):
    """Height of the ceiling over x: flat at PEAK in the middle, sloping down to WALL_TOP."""
    edge = ROOM_HALF_WIDTH - abs(x)
    return min(PEAK, WALL_TOP + edge * (PEAK - WALL_TOP) / SLOPE_RUN)


@dataclass
class Look:
    """A room's own colours. `floor` is "boards" (planks in two tones) or "tiles" (a check of
    `floor_light` and `floor_dark`); `panel` is "stripes" (upright boards) or "tiles" (square wall
    tiles in `panel` and `panel_light`)."""

    wall: tuple = P.WALL
    panel: tuple = P.PANEL
    panel_light: tuple = P.mix(P.PANEL, P.WHITE, 0.16)
    ceiling: tuple = P.CEILING
    floor_light: tuple = P.FLOOR_LIGHT
    floor_dark: tuple = P.FLOOR_DARK
    floor_gap: tuple = P.FLOOR_GAP
    trim: tuple = P.WHITE
    beam: tuple = P.WOOD
    floor: str = "boards"
    panel_kind: str = "stripes"


def _floor(p: Part, look: Look):
    W, D = ROOM_HALF_WIDTH, BACK
    if look.floor == "tiles":
        cols, rows = 31, 11
        p.grid(
            lambda u, v: ((2 * u - 1) * W, FRONT + v * (D - FRONT), 0),
            cols,
            rows,
            None,
            "Plain",
            (0, 0, 1),
            cell=lambda i, j: look.floor_light if (i + j) % 2 else look.floor_dark,
        )
        return
    boards, rows = 64, 10
    tone = [0, 0.3, 0.1, 0.42, 0.18]
    p.grid(
        lambda u, v: ((2 * u - 1) * W, FRONT + v * (D - FRONT), 0),
        boards,
        rows,
        None,
        "Plain",
        (0, 0, 1),
        cell=lambda i, j: P.mix(look.floor_light, look.floor_dark, tone[((i * 8 // boards + j // 2 % 2) // 2 * 2 + j // 2 * 3) % 5]),
    )
    for j in range(1, 8):
        y = FRONT + j * (D - FRONT) / 8
        p.grid(lambda u, v, y=y: ((2 * u - 1) * W, y + v * 0.025, 0.003), 16, 1, look.floor_gap, "Plain", (0, 0, 1))


def _panel_cell(look: Look, wide: bool):
    if look.panel_kind == "tiles":
        return lambda i, j: look.panel if (i + j) % 2 else look.panel_light
    if wide:
        return lambda i, j: look.panel if i // 2 % 2 else look.panel_light
    return lambda i, j: look.panel if i % 2 else look.panel_light


def shell(p: Part, look: Look, floor=True):
    """Back wall, panelling, floor, side walls, sloped ceiling and beams."""
    W, D = ROOM_HALF_WIDTH, BACK
    tiled = look.panel_kind == "tiles"
    p.grid(lambda u, v: ((2 * u - 1) * W, D, PANEL_TOP + v * (ceiling((2 * u - 1) * W) - PANEL_TOP + 0.03)), 40, 10, look.wall, "Plain", FRONT_FACING)
    across, up = (31, 3) if tiled else (128, 3)
    p.grid(lambda u, v: ((2 * u - 1) * W, D - 0.01, v * PANEL_TOP), across, up, None, "Plain", FRONT_FACING, cell=_panel_cell(look, not tiled))
    if floor:
        _floor(p, look)
    for s in (1, -1):
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), PANEL_TOP + v * (WALL_TOP - PANEL_TOP)), 12, 8, look.wall, "Plain", (-s, 0, 0))
        side_across = 11 if tiled else 24
        p.grid(lambda u, v, s=s: (s * W, FRONT + u * (D - FRONT), v * PANEL_TOP), side_across, up if tiled else 2, None, "Plain", (-s, 0, 0), cell=_panel_cell(look, False))
        p.grid(lambda u, v, s=s: (s * (W - v * SLOPE_RUN), FRONT + u * (D - FRONT), WALL_TOP + v * (PEAK - WALL_TOP)), 12, 8, look.ceiling, "Plain", (-s, 0, -1))
        p.box((s * W, (D + FRONT) / 2, PANEL_TOP), (0.1, D - FRONT, 0.1), 0.03, look.trim, step=0.5)
        p.box((s * W, (D + FRONT) / 2, 0.1), (0.1, D - FRONT, 0.2), 0.03, look.trim, step=0.5)
        p.box((s * W, (D + FRONT) / 2, WALL_TOP), (0.18, D - FRONT, 0.15), 0.04, look.beam, step=0.5)
    flat_half = W - SLOPE_RUN
    p.grid(lambda u, v: ((2 * u - 1) * flat_half, FRONT + v * (D - FRONT), PEAK), 20, 10, look.ceiling, "Plain", (0, 0, -1))
    p.box((0, D - 0.02, PANEL_TOP), (2 * W, 0.1, 0.09), 0.03, look.trim, step=0.3)
    p.box((0, D - 0.02, 0.1), (2 * W, 0.1, 0.2), 0.03, look.trim, step=0.3)
    for y in (0.0, D - 0.1):
        p.box((0, y, PEAK - 0.05), (2 * flat_half + 0.2, 0.14, 0.13), 0.03, look.beam, step=0.5)
        for s in (1, -1):
            a = degrees(atan2(PEAK - WALL_TOP, SLOPE_RUN))
            with p.at(s * (W - SLOPE_RUN / 2), y, (WALL_TOP + PEAK) / 2 - 0.05, ry=s * a):
                p.box((0, 0, 0), (sqrt(SLOPE_RUN**2 + (PEAK - WALL_TOP) ** 2) + 0.1, 0.14, 0.13), 0.03, look.beam, step=0.5)


def _reach(side: str) -> float:
    """How far out the front goes on a side: to the middle of the wall, or past the house."""
    return ROOM_HALF_WIDTH + HALF_WALL if side == NEIGHBOUR else ROOF_END


def _outside_end(p: Part, s: int, y0: float):
    """The house's end wall outside the room, with a small window and its flower box."""
    W = ROOM_HALF_WIDTH
    inner = W + 0.1  # from behind the frame's corner post
    width = ROOF_END - inner
    p.box((s * (inner + width / 2), y0 + 0.1, 2.5), (width, 0.14, 5.0), 0.05, P.TEAL, step=1)
    p.box((s * (inner + width / 2), y0 + 0.0, WALL_TOP), (width + 0.1, 0.18, 0.16), 0.05, P.CREAM, step=1)
    with p.at(s * (W + 1.5), y0 - 0.1, 1.9):
        # The glass stands proud of the frame's face, and the bars of the glass.
        p.box((0, 0, 0), (0.9, 0.1, 1.1), 0.04, P.CREAM, step=1)
        p.box((0, -0.05, 0), (0.74, 0.04, 0.94), 0.02, P.SKY, material="Glow")
        p.box((0, -0.075, 0), (0.05, 0.04, 0.94), 0.02, P.CREAM)
        p.box((0, -0.075, 0), (0.74, 0.04, 0.05), 0.02, P.CREAM)
        p.box((0, -0.16, -0.66), (1.0, 0.3, 0.22), 0.06, P.CORAL, step=1)
        for i in range(5):
            x = -0.36 + i * 0.18
            p.ball((x, -0.18, -0.5), (0.11, 0.09, 0.09), P.MOSS if i % 2 else P.LEAF, n=12)
            p.puff(flower, (x + 0.03, -0.3, -0.42 + i % 2 * 0.06), 0.07, 0.015, [P.PINK, P.SUN, P.WHITE][i % 3], n=16, material="Plain")


def front(p: Part, left: str, right: str):
    """The dolls'-house cut in front of the room: frame, gable, roof, floor band.
    ``left`` and ``right`` are what lies beside the room on screen (Blender -x and +x)."""
    W = ROOM_HALF_WIDTH
    y0 = FRONT - 0.06
    sides = {-1: left, 1: right}
    lo, hi = -_reach(left), _reach(right)
    mid, span = (lo + hi) / 2, hi - lo
    p.box((mid, y0, -0.07), (span, 0.25, 0.14), 0.05, P.CREAM, step=1)
    p.box((mid, y0 + 0.05, -0.6), (span, 0.12, 1.0), 0.05, P.TEAL, step=1)
    # Scallops at a fixed pitch from the house's grid, so that two rooms' bands run on as one.
    pitch = 0.5
    first = math.ceil((lo - pitch / 2) / pitch)
    for i in range(first, math.floor((hi - pitch / 2) / pitch) + 1):
        p.puff(circle, (i * pitch + pitch / 2, y0 - 0.08, -0.16), (0.26, 0.13), 0.02, P.mix(P.MINT, P.WHITE, 0.2), n=14)
    for s, side in sides.items():
        reach = _reach(side)
        p.box((s * (W + 0.1), y0, (PEAK + 0.3) / 2), (0.22, 0.22, PEAK + 0.6), 0.05, P.CREAM, step=1)
        if side == OUTSIDE:
            _outside_end(p, s, y0)
        else:
            # The front of the wall between this room and the next, up under the roof.
            p.grid(lambda u, v, s=s: (s * (W + u * HALF_WALL), y0 + 0.02, v * (roof_line(W + u * HALF_WALL) + 0.1)), 4, 3, P.CREAM, "Plain", FRONT_FACING)
        # The bargeboard along the roof's edge, from above the ceiling's corner out to the reach.
        cos40 = math.cos(math.radians(40))
        inner, outer_x = W - 0.4 - 3.0 * cos40, min(reach - 0.05, W - 0.4 + 3.0 * cos40)
        centre = (inner + outer_x) / 2
        with p.at(s * centre, y0 - 0.12, PEAK - 0.2 - (centre - (W - 0.4)) * ROOF_SLOPE, ry=s * 40):
            p.box((0, 0, 0), ((outer_x - inner) / cos40, 0.25, 0.22), 0.07, P.CREAM, step=1)
        for j in range(TILE_ROWS):
            for i in range(TILE_COLUMNS):
                x = W - 2.2 + i * 0.46 + j % 2 * 0.23
                z = PEAK - 1.2 + j * 0.36
                if z > roof_line(x) + 0.12 and x < reach - 0.15:
                    with p.at(s * x, y0 - 0.2 - j * 0.004, z, rx=-10):
                        p.flat(circle, (0, 0, 0), (0.25, 0.28), P.mix(P.CORAL, P.PINK, (i * 3 + j) % 4 * 0.1), n=TILE_SEGMENTS)
        outer = W + 0.2
        p.grid(lambda u, v, s=s: (s * outer * u, y0 - 0.02, ceiling(min(W, outer * u)) + v * (min(GABLE_TOP, roof_line(outer * u)) - ceiling(min(W, outer * u)))), 16, 3, P.CREAM, "Plain", FRONT_FACING)
        eaves = W - 0.4 - (GABLE_TOP - PEAK + 0.2) / ROOF_SLOPE
        p.grid(lambda u, v, s=s, eaves=eaves, reach=reach: (s * (eaves + u * (reach - eaves)), y0 - 0.15, roof_line(eaves + u * (reach - eaves)) + v * (GABLE_TOP - roof_line(eaves + u * (reach - eaves)))), 12, 4, P.mix(P.CORAL, P.RUST, 0.3), "Plain", FRONT_FACING)
    p.box((0, y0, PEAK + 0.2), (2 * (W - SLOPE_RUN) + 0.6, 0.25, 0.3), 0.06, P.CREAM, step=1)


def wallpaper(p: Part, pattern, clear, rows=9, columns=29):
    """A repeating small pattern on the back wall above the panelling. ``pattern(p, i, j)``
    paints one motif at the local origin; ``clear(x, z)`` is true where nothing may go."""
    for j in range(rows):
        for i in range(columns):
            x = -ROOM_HALF_WIDTH + 0.2 + i * 0.43 + j % 2 * 0.21
            z = PANEL_TOP + 0.35 + j * 0.45
            if z > ceiling(x) - 0.2 or abs(x) > ROOM_HALF_WIDTH - 0.15 or clear(x, z):
                continue
            with p.at(x, BACK - 0.008, z, ry=(i * 47 + j * 71) % 50 - 25):
                pattern(p, i, j)


ALL_PATHS = ("location", "rotation_euler", "scale")


def node_clip(node, name: str, seconds: float, pose, loop: bool = False, paths=ALL_PATHS):
    """A clip of a node: ``pose(t)`` gives {"location": offset, "rotation": (rx, ry, rz)
    degrees, "scale": (sx, sy, sz)} relative to where the node stands, t in seconds. Only
    ``paths`` are keyed, so a clip on a layer of its own can leave the others to the layers
    below. The node is left at rest, so the model's still picture is its rest pose."""
    fps = bpy.context.scene.render.fps
    frames = max(1, round(seconds * fps))
    rest_location = node.location.copy()
    rest_rotation = node.rotation_euler.copy()
    rest_scale = node.scale.copy()
    node.animation_data_create()
    action = bpy.data.actions.new(name)
    node.animation_data.action = action
    for f in range(frames + 1):
        t = (f % frames if loop else f) / fps
        q = pose(t)
        offset = q.get("location", (0, 0, 0))
        node.location = rest_location + type(rest_location)(offset)
        r = q.get("rotation", (0, 0, 0))
        node.rotation_euler = Euler([rest_rotation[k] + math.radians(r[k]) for k in range(3)])
        sc = q.get("scale", (1, 1, 1))
        node.scale = [rest_scale[k] * sc[k] for k in range(3)]
        for path in paths:
            node.keyframe_insert(path, frame=f)
    node.animation_data.action = None
    track = node.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    # A muted track still exports as a clip but leaves the node's still pose (what the model
    # shows before any clip plays) at rest.
    track.mute = True
    node.location, node.rotation_euler, node.scale = rest_location, rest_rotation, rest_scale
    return action


def wobble(t: float, seconds: float, degrees_: float, cycles: float = 3) -> float:
    """A swing that dies away: the answer of a hanging or standing thing to a tap."""
    if t >= seconds:
        return 0.0
    k = t / seconds
    return degrees_ * sin(k * cycles * 2 * math.pi) * (1 - k) ** 2


def room(look: Look, left: str, right: str, dressing, floor=True):
    """The room's static part as one object `Room`: the shell, the room's own dressing (each of
    ``dressing`` paints into the part) and the front."""
    p = Part("Room", material="Outlined")
    shell(p, look, floor)
    for dress in dressing:
        dress(p)
    front(p, left, right)
    return p.build()


def window_node(paint, origin):
    """The window's frame and bars as the node `Window`, its origin where it stands."""
    p = Part("Window")
    paint(p)
    return p.build(origin=origin)


def picture(p: Part, w: float, h: float, frame, ground):
    """A framed picture's backing and frame, facing the room, centred on the local origin."""
    p.box((0, 0, 0), (w - 0.05, 0.035, h - 0.05), 0.012, ground, material="Plain")
    for s in (1, -1):
        p.box((s * (w / 2 - 0.04), -0.025, 0), (0.08, 0.08, h), 0.03, frame, step=1)
        p.box((0, -0.025, s * (h / 2 - 0.04)), (w, 0.085, 0.08), 0.03, frame, step=1)


def bake_light(room_ob, fixed, loose=(), openings=()):
    """Bakes the room's light on ``fixed`` (the room itself among them) with ``loose`` things
    and sky ``openings`` out of it, so that nothing that moves leaves its shadow behind; then
    each loose thing's own occlusion, which travels with it."""
    for o in (*loose, *openings):
        o.hide_render = True
    light.occlusion(fixed, distance=0.6)
    light.sun_shadow(fixed, blockers_off=[room_ob])
    for o in loose:
        o.hide_render = False
    if loose:
        light.occlusion(list(loose), distance=0.25)
    for o in openings:
        o.hide_render = False


def arched_window_pane(half_width: float, straight: float, origin):
    """The sky's opening of an arched window as the node `WindowPane`, with its bottom middle at
    ``origin`` (just in front of the wall, behind the window's frame)."""
    pane = sky.arched_pane("WindowPane", half_width, straight)
    pane.vertices = [v + Vector(origin) for v in pane.vertices]
    return pane.build(casts_shadow=False, origin=origin)


def round_window_pane(radius: float, origin):
    """The sky's opening of a round window as the node `WindowPane`, centred on ``origin``."""
    p = Part("WindowPane", material="SkyWindow")
    centre = Vector(origin)
    p.grid(lambda u, v: centre + Vector((radius * v * math.cos(u * math.tau), 0, radius * v * math.sin(u * math.tau))), 24, 2, P.WHITE, facing=FRONT_FACING)
    return p.build(casts_shadow=False, origin=origin)
