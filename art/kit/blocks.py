"""The building blocks and their playroom: wooden blocks about 1 high in plain shapes, a soft
contact shadow, the wrecking ball on its string, and the playroom they stand in.

Blocks are built pale: the game gives each block its colour through its material, which tints the
vertex colours, so one model serves every colour. The engraved mark on a block's front is paler
still and so reads as a lighter shade of the block's colour. A block's origin is its middle, where
its body turns about; the shapes are laid out in the game's axes (x to the screen's right, y up, z
away from the camera) and turned into Blender's here."""

from __future__ import annotations

from math import cos, pi, sin, tau

from kit import light
from kit import palette as P
from kit.mesh import Part, circle, flower, heart, leaf, star

# Body and mark shades before the material's tint.
BODY = (0.86, 0.85, 0.83)
MARK = (1.0, 1.0, 1.0)
EDGE = 0.08
# Occlusion on a block: its own creases only.
AO_DISTANCE = 0.15


def g(x, y, z):
    """A point in the game's axes as Blender's (the export mirrors x and turns z up into y)."""
    return (-x, -z, y)


def _front_mark(p: Part, shape, width: float, height: float, depth: float, y: float = 0.0):
    """A raised mark on the face the camera sees (the game's -z face)."""
    size = 0.28 * min(width, height)
    with p.at(*g(0, y, -depth / 2 - 0.004)):
        p.puff(shape, (0, 0, 0), size, 0.02, MARK, n=24)


def box_block(p: Part, width: float, height: float, depth: float, mark=None):
    p.box((0, 0, 0), (width, depth, height), EDGE, BODY)
    if mark:
        _front_mark(p, mark, width, height, depth)


def cylinder_block(p: Part, radius: float, height: float, mark=None):
    h = height / 2
    r = radius
    e = EDGE
    profile = [(0.001, -h), (r - e, -h), (r - e * 0.3, -h + e * 0.3), (r, -h + e), (r, h - e), (r - e * 0.3, h - e * 0.3),
               (r - e, h), (0.001, h)]
    p.lathe(profile, BODY, n=28, rows=2)
    if mark:
        _front_mark(p, mark, 2 * radius * 0.9, height, 2 * radius)


def arch_block(p: Part, width: float, height: float, depth: float):
    """A bridge: a beam over two legs, the opening under it rounded at the top."""
    beam = height * 0.38
    leg = width * 0.26
    p.box(g(0, height / 2 - beam / 2, 0), (width, depth, beam), EDGE, BODY)
    for s in (-1, 1):
        p.box(g(s * (width / 2 - leg / 2), -beam / 2, 0), (leg, depth, height - beam + 0.02), EDGE, BODY)
    # The rounded top of the opening: a quarter fillet in each corner.
    opening = width / 2 - leg
    for s in (-1, 1):
        with p.at(*g(s * (opening - 0.12), height / 2 - beam - 0.06, 0)):
            p.box((0, 0, 0), (0.26, depth * 0.98, 0.14), 0.05, BODY)
    with p.at(*g(0, height / 2 - beam / 2, -depth / 2 - 0.004)):
        p.puff(circle, (0, 0, 0), beam * 0.3, 0.02, MARK, n=20)


def roof_block(p: Part, width: float, height: float, depth: float):
    """A triangular roof, its ridge along the depth."""
    half = width / 2
    outline = [(-half, -height / 2), (half, -height / 2), (0, height / 2)]
    # A prism: two triangles and three sides, with the corners softened by a second, inset copy.
    vs, fs = [], []
    for zz in (-depth / 2, depth / 2):
        for (x, y) in outline:
            vs.append(g(x, y, zz))
    fs += [[0, 1, 2], [5, 4, 3]]
    for i in range(3):
        j = (i + 1) % 3
        fs.append([i, 3 + i, 3 + j, j])
    p.add(vs, fs, BODY)
    with p.at(*g(0, -height / 6, -depth / 2 - 0.004)):
        p.puff(heart, (0, 0, 0), height * 0.22, 0.02, MARK, n=20)


def half_round_block(p: Part, width: float, height: float, depth: float):
    """Half a wheel lying on its flat side, its curve towards the sky."""
    n = 24
    vs, fs = [], []
    for zz in (-depth / 2, depth / 2):
        vs.append(g(0, -height / 2, zz))
        for i in range(n + 1):
            a = pi * i / n
            vs.append(g(-cos(a) * width / 2, -height / 2 + sin(a) * height, zz))
    m = n + 2
    for i in range(n):
        fs.append([0, 1 + i, 2 + i])
        fs.append([m, m + 2 + i, m + 1 + i])
        fs.append([1 + i, m + 1 + i, m + 2 + i, 2 + i])
    fs.append([0, m, m + 1, 1])
    fs.append([0, n + 1, m + n + 1, m])
    p.add(vs, fs, BODY)
    with p.at(*g(0, 0, -depth / 2 - 0.004)):
        p.puff(star, (0, 0, 0), height * 0.28, 0.02, MARK, n=24)


def block(name: str, make):
    """Builds one block centred on its origin, with its own occlusion."""
    p = Part(name)
    make(p)
    ob = p.build()
    light.occlusion([ob], distance=AO_DISTANCE)
    return ob


def contact_shadow():
    """A soft square of shade flat on the floor: dark over the block's footprint (1 across, the
    block scales it to its own), fading out over a wide rim beyond it so that it reads round the
    block's foot (the fade is in the vertex colours' alpha, which the blended material uses)."""
    p = Part("ContactShadow", material="Plain")
    n = 32
    inner, outer = 0.5, 0.86

    def rim(t, r):
        # A rounded square: a superellipse.
        c, s = cos(t), sin(t)
        k = 4
        d = (abs(c) ** k + abs(s) ** k) ** (-1 / k)
        return (c * d * r, s * d * r)

    vs = [(0, 0, 0)]
    vs += [(*rim(i * tau / n, inner), 0) for i in range(n)]
    vs += [(*rim(i * tau / n, outer), 0) for i in range(n)]
    fs = [[0, 1 + (i + 1) % n, 1 + i] for i in range(n)]
    fs += [[1 + i, 1 + (i + 1) % n, 1 + n + (i + 1) % n, 1 + n + i] for i in range(n)]
    shade = P.mix(P.INK, P.LILAC, 0.35)
    p.add(vs, fs, shade, facing=(0, 0, 1))
    ob = p.build(casts_shadow=False)
    light.set_alpha(ob, [1.0] * (1 + n) + [0.0] * n)
    return ob


def wrecking_ball():
    """The wrecking ball: a round red ball with a sunny band, a ring on top and its string, which
    runs up out of the picture."""
    p = Part("WreckingBall")
    r = 0.6
    p.ball((0, 0, 0), r, P.CORAL, n=28)
    p.ring(r * 0.99, 0.07, P.SUN, n=32)
    p.ring(0.12, 0.035, P.OAK, n=14)
    with p.at(0, 0, r + 0.1, rx=90):
        p.ring(0.1, 0.03, P.OAK, n=14)
    p.tube([(0, 0, r + 0.18), (0, 0, r + 6), (0, 0, r + 14)], 0.03, P.CREAM, n=6)
    ob = p.build()
    light.occlusion([ob], distance=0.2)
    return ob


def _on_wall(p: Part, wall_r: float, cz: float, a: float, y: float):
    """A frame on the curved wall at angle ``a`` (radians, to the screen's right) and height
    ``y``, laid out as a room's back wall is in the house's kit (x to the right, the wall at
    y = ground.BACK, -y towards the camera), so the house's furniture hangs on it unchanged."""
    x, z = sin(a) * wall_r, cz + cos(a) * wall_r
    return p.at(*g(x, y, z), rz=180 - a * 180 / pi)


def _arch(p: Part, half_width: float, straight: float, y: float, colour, material="Glow"):
    """A flat arched opening facing the camera, its bottom middle at the local origin."""
    rim = [(half_width, 0), (half_width, straight)]
    rim += [(half_width * cos(i * pi / 10), straight + half_width * sin(i * pi / 10)) for i in range(1, 10)]
    rim += [(-half_width, straight), (-half_width, 0)]
    vs = [(0, y, straight * 0.6)] + [(rx, y, rz) for rx, rz in rim]
    fs = [[0, 1 + i, 2 + i] for i in range(len(rim) - 1)] + [[0, len(rim), 1]]
    p.add(vs, fs, colour, material=material, facing=(0, -1, 0))


def _dress_wall(p: Part, wall_r: float, cz: float, span: float):
    """The playroom's wall dressed as a child's room of the house: green panelling with a white
    rail, a sprinkle of little flowers on the cream paper, an arched window with lilac curtains
    onto a sunny sky, two framed pictures, a shelf of books with a pot plant, and bunting."""
    from kit import ground  # the house's furniture; it needs Blender, as every model does

    back = ground.BACK
    # Panelling below a white rail: two bands round the arc, just in front of the paper.
    cols = 40

    def band(y0, y1, inset, colour):
        vs, fs = [], []
        for i in range(cols + 1):
            a = -span / 2 + span * i / cols
            for y in (y0, y1):
                vs.append(g(sin(a) * (wall_r - inset), y, cz + cos(a) * (wall_r - inset)))
        for i in range(cols):
            fs.append([2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1])
        p.add(vs, fs, colour, material="Plain", facing=(0, 1, 0))

    band(-0.5, 1.5, 0.03, P.PANEL)
    band(1.5, 1.62, 0.06, P.WHITE)
    band(-0.5, 0.22, 0.06, P.mix(P.PANEL, P.TEAL, 0.35))
    # Little flowers and leaves on the paper, kept off the window, the pictures and the shelf.
    keep_out = ((-0.13, 0.09, 1.9, 6.6), (-0.49, -0.29, 2.9, 4.9), (0.34, 0.46, 3.2, 4.3))
    for j in range(6):
        y = 2.1 + j * 0.85
        for i in range(22):
            a = -span / 2 + 0.05 + (i + (j % 2) * 0.5) * (span - 0.1) / 22
            if any(a0 < a < a1 and y0 < y < y1 for a0, a1, y0, y1 in keep_out):
                continue
            with _on_wall(p, wall_r - 0.01, cz, a, y):
                if (i + j) % 3:
                    p.flat(circle if i % 2 else flower, (0, 0, 0), 0.09, P.PINK if (i * 7 + j) % 4 else P.SUN, n=8)
                else:
                    p.flat(leaf, (0, 0, 0), (0.06, 0.12), P.LEAF, n=6)
    # The window behind the tower's far side: a sunny sky with a cloud and green hills.
    with _on_wall(p, wall_r, cz, -0.02, 0):
        with p.at(0, -back, 0):
            ground.window(p, 0, 2.3, 1.0, 1.6)
            with p.at(0, back - 0.02, 2.3):
                _arch(p, 1.0, 1.6, 0, P.SKY)
                p.flat(circle, (0.45, -0.005, 2.05), 0.28, P.SUN, n=16, material="Glow")
                for cx, cz2, r in ((-0.45, 1.75, 0.2), (-0.2, 1.8, 0.26), (0.05, 1.72, 0.18)):
                    p.flat(circle, (cx, -0.006, cz2), (r * 1.3, r), P.WHITE, n=12, material="Glow")
                p.flat(circle, (-0.45, -0.007, 0.05), (0.8, 0.55), P.LEAF, n=14, material="Glow")
                p.flat(circle, (0.55, -0.008, 0.0), (0.7, 0.42), P.MOSS, n=14, material="Glow")
            for sx in (-1, 1):
                p.box((sx * 1.4, back - 0.14, 3.2), (0.5, 0.06, 3.4), 0.03, P.LILAC, step=1)
                p.box((sx * 1.3, back - 0.2, 2.8), (0.5, 0.05, 0.08), 0.02, P.SUN, step=1)
            p.box((0, back - 0.1, 4.95), (3.5, 0.06, 0.06), 0.02, P.OAK, step=1)
    # Two pictures on the left: a flower and a starry night.
    with _on_wall(p, wall_r, cz, -0.44, 0):
        with p.at(0, -back, 0):
            ground.picture(p, 0, 4.1, 1.0, 1.2, P.OAK, P.MINT,
                           paint=lambda q: (q.flat(flower, (0, 0, 0.1), 0.3, P.WHITE, n=12),
                                            q.flat(circle, (0, -0.002, 0.1), 0.1, P.SUN, n=10),
                                            q.flat(leaf, (0, 0, -0.3), (0.06, 0.3), P.LEAF, n=6)))
    with _on_wall(p, wall_r, cz, -0.33, 0):
        with p.at(0, -back, 0):
            ground.picture(p, 0, 3.6, 0.9, 0.9, P.TEAL, P.mix(P.INK, P.BLUE, 0.4), tilt=4,
                           paint=lambda q: q.flat(star, (0, 0, 0), 0.28, P.SUN, n=10))
    # A shelf on the right, over Nuppi's place: books and a pot plant.
    with _on_wall(p, wall_r, cz, 0.4, 0):
        with p.at(0, -back, 0):
            ground.shelf(p, 0, 3.5, 1.6, lambda q: (
                ground.books(q, -0.6, (P.TEAL, P.SUN, P.CORAL, P.LILAC)),
                ground.pot_plant(q, 0.45, 0, size=0.6, leaves=6)))
    # Bunting across the top, either side of the window, hanging along the curved wall.
    colours = (P.CORAL, P.SUN, P.TEAL, P.PINK, P.LILAC)
    for a0, a1 in ((-0.62, -0.16), (0.12, 0.6)):
        def f(t, inset=0.12):
            a = a0 + (a1 - a0) * t
            return a, 6.2 - 0.35 * sin(t * pi)

        p.tube([g(sin(a) * (wall_r - 0.1), y, cz + cos(a) * (wall_r - 0.1)) for a, y in (f(i / 8) for i in range(9))],
               0.012, P.OAK, n=4, material="Plain")
        for i in range(7):
            a, y = f((i + 0.5) / 7)
            with _on_wall(p, wall_r - 0.13, cz, a, y):
                p.box((0, 0, -0.16), (0.3, 0.03, 0.32), 0.012, colours[i % len(colours)], step=1,
                      warp=lambda v: type(v)((v.x * (0.56 + v.z * 2.8), v.y, v.z)))


def playroom(camera_z: float, radius: float):
    """The floor the blocks stand on and the soft wall behind them, curved round the camera.
    camera_z: the camera's distance in front of the blocks; radius: the building plane's."""
    p = Part("Playroom", material="Plain")
    # Floor boards, warm and wide.
    # Flat sheets, not boxes: the floor is seen from above only, and a box this big would be cut
    # into a fine grid for its rounded edges.
    def sheet(x0, x1, z0, z1, y, colour):
        p.add([g(x0, y, z0), g(x1, y, z0), g(x1, y, z1), g(x0, y, z1)], [[0, 1, 2, 3]], colour, facing=(0, 0, 1))

    sheet(-30, 30, -18, 22, 0.0, P.FLOOR_LIGHT)
    for i in range(-14, 15):
        sheet(i * 1.8 - 0.02, i * 1.8 + 0.02, -18, 22, 0.002, P.FLOOR_GAP)
    # A round rug where the tower goes up.
    with p.at(*g(0, 0.012, 0.3)):
        p.lathe([(0.001, 0.0), (4.5, 0.0), (4.7, 0.015), (4.9, 0.0)], P.PINK, n=48, rows=1)
        p.lathe([(3.2, 0.02), (3.5, 0.022), (3.8, 0.02)], P.SUN, n=48, rows=1)
    # The wall: an arc round the camera, beyond the plane, with a skirting board and painted clouds.
    wall_r = radius + 6
    cz = -camera_z
    rows, cols = 6, 40
    span = 1.35
    vs, fs = [], []
    for j in range(rows + 1):
        y = 14 * j / rows - 0.5
        for i in range(cols + 1):
            a = -span / 2 + span * i / cols
            vs.append(g(sin(a) * wall_r, y, cz + cos(a) * wall_r))
    for j in range(rows):
        for i in range(cols):
            k = j * (cols + 1) + i
            fs.append([k, k + 1, k + cols + 2, k + cols + 1])
    p.add(vs, fs, P.WALL, material="Glow", facing=(0, 1, 0))
    _dress_wall(p, wall_r, cz, span)
    return p.build(casts_shadow=False)
