"""The dream's night things: soft glowing stars with sleepy faces and a halo, a shooting star
with a trail of light, and plump night clouds, lilac underneath and moonlit on top.

Each is one small model whose origin is its middle; the game spins stars about the view axis
and tints them through their material colour, so stars are painted near white and take their
colour from the game. As in kit.sky,
what lies nearer the camera has a larger y, so faces and halos look towards +y."""

from __future__ import annotations

from math import cos, pi, sin, tau

from kit import light, mesh
from kit import palette as P
from kit.mesh import Part, circle, smoothstep

L = P.linear
# An added glow: unlit light laid over what is behind it, hiding nothing.
mesh.MATERIALS.setdefault("DreamHalo", dict(outline=0, unlit=1, additive=1))
# The shooting star's own: it comes out of the ring in the stars' colour (the game's starColor),
# and only a special one is tinted over at run time. The game reads that colour from its body's
# first material, and a part's materials go in name order, so the body's sorts before "Glow".
mesh.MATERIALS.setdefault("DreamShootingStar", dict(outline=0, unlit=1))
mesh.MATERIALS.setdefault("DreamShootingStarTrail", dict(outline=0, unlit=1, additive=1))
SHOOTING_STAR_TINT = (1.0, 0xE2 / 255, 0x8A / 255, 1.0)

TOWARDS_CAMERA = (0, 1, 0)
STAR_RADIUS = 0.55
STAR_CORE = L("FFFDF2")
STAR_EDGE = L("FFF1C4")
FACE = L("6B4A5E")
CHEEK = L("FFB8B0")
CLOUD_TOP = L("FFF4FB")
CLOUD_MID = L("D9C8F0")
CLOUD_UNDER = L("9C86D0")


def puffy_star(p, radius=STAR_RADIUS, depth=0.22, face=True):
    """A plump five-pointed star facing the camera, lighter in the middle, with a sleepy smile."""
    n = mesh.scaled(40, 20)
    rows = mesh.scaled(7, 5)

    def at(u, v):
        x, z = mesh.star(u * tau)
        s = sin(v * pi)
        return (x * radius * s, depth * cos(v * pi), z * radius * s)

    def paint(q):
        d = (q.x * q.x + q.z * q.z) ** 0.5 / radius
        return P.mix(STAR_CORE, STAR_EDGE, smoothstep(0.2, 0.9, d))

    p.grid(at, n, rows, paint)
    if face:
        front = depth * 0.93
        for s in (1, -1):
            # Closed, happy eyes: little arcs.
            arc = [(s * 0.13 + 0.055 * cos(a), front + 0.01, 0.06 + 0.04 * sin(a)) for a in (pi * k / 6 for k in range(7))]
            p.tube(arc, 0.014, FACE, n=5, rows=8, material="Glow")
            p.flat(circle, (s * 0.2, front + 0.012, -0.04), (0.05, 0.032), CHEEK, n=12, material="Glow", facing=TOWARDS_CAMERA)
        smile = [(0.07 * cos(a), front + 0.014, -0.06 - 0.035 * sin(a)) for a in (pi * k / 6 for k in range(7))]
        p.tube(smile, 0.014, FACE, n=5, rows=8, material="Glow")


def halo(p, radius, colour, rings=5, material="DreamHalo"):
    """A soft round glow behind a thing: bright in the middle, fading to nothing at the rim."""
    n = mesh.scaled(28, 12)

    def at(u, v):
        return (radius * v * cos(u * tau), -0.05, radius * v * sin(u * tau))

    def paint(q):
        d = (q.x * q.x + q.z * q.z) ** 0.5 / radius
        k = (1 - smoothstep(0.0, 1.0, d)) ** 1.8
        return tuple(c * k for c in colour)

    p.grid(at, n, rings, paint, material=material, facing=TOWARDS_CAMERA)


def star_model(name, radius=STAR_RADIUS):
    """The star that drifts, is caught and forms the ring: its body and its own halo node."""
    body = Part(name, material="Glow")
    puffy_star(body, radius)
    ob = body.build(casts_shadow=False)
    glow = Part("Halo", material="DreamHalo")
    halo(glow, radius * 2.4, L("54482A"))
    h = glow.build(casts_shadow=False)
    h.parent = ob
    return ob


def shooting_star(name):
    """A big star at the head, a streak of light and a string of sparks trailing behind it.
    The game turns it to face where it flies (its +z), so the trail runs back along -z: in
    Blender terms along +y, with the star's face turned to -x, which the game shows to the
    camera while it flies to the right."""
    body = Part(name, material="DreamShootingStar")
    with body.at(rz=90):
        puffy_star(body, 0.8, 0.3)
    ob = body.build(casts_shadow=False)
    trail = Part("Trail", material="DreamShootingStarTrail")
    with trail.at(rz=90):
        halo(trail, 1.9, L("8A7A48"), material="DreamShootingStarTrail")
    n = mesh.scaled(24, 8)
    length = 5.5

    def at(u, v):
        w = 0.55 * (1 - v) ** 1.3 + 0.02
        return (w * cos(u * tau) * 0.25, 0.3 + v * length, w * sin(u * tau))

    def paint(q):
        k = (1 - smoothstep(0.0, 1.0, (q.y - 0.3) / length)) ** 1.5
        return tuple(c * k * 0.3 for c in L("C8B070"))

    trail.grid(at, n, 12, paint)
    for i in range(6):
        y = 1.2 + i * 0.85
        s = 0.16 * (1 - i / 7)
        with trail.at(0.0, y, 0.25 * sin(i * 1.9)):
            trail.ball((0, 0, 0), s, tuple(c * 0.6 * (1 - i / 7) for c in L("FFF2C0")), n=8)
    t = trail.build(casts_shadow=False)
    t.parent = ob
    for m in (*ob.data.materials, *t.data.materials):
        if not m.name.startswith("DreamShootingStar"):
            continue  # the face's marks, shared with the small stars
        m.use_nodes = True
        m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = SHOOTING_STAR_TINT
    return ob


# Clouds --------------------------------------------------------------------------------------


def cloud(name, bumps, width, seed=0.0, ao=True):
    """A plump cumulus of balls on a flattened base, moonlit on top and lilac beneath.
    ``bumps`` are (x, z, radius) in units of ``width``."""
    p = Part(name, material="Outlined")
    lo = min(z - r for _, z, r in bumps) * width
    hi = max(z + r for _, z, r in bumps) * width

    def paint(q):
        k = smoothstep(lo, hi, q.z)
        return P.mix(P.mix(CLOUD_UNDER, CLOUD_MID, smoothstep(0.0, 0.45, k)), CLOUD_TOP, smoothstep(0.4, 0.95, k))

    for i, (x, z, r) in enumerate(bumps):
        rr = r * width
        p.ball((x * width, 0.15 * rr * sin(i * 2.3 + seed), z * width), (rr, rr * 0.85, rr * 0.92), paint, n=mesh.segments(rr, 10, 0.3))
    # Flatten the underside into a soft base.
    base = lo + 0.18 * (hi - lo)
    p.vertices = [v if v[2] >= base else type(v)((v[0], v[1], base - (base - v[2]) * 0.25)) for v in p.vertices]
    ob = p.build(casts_shadow=False)
    if ao:
        light.occlusion([ob], distance=0.3 * width)
    return ob


CLOUD_SHAPES = {
    "Cloud_1": [(-0.32, 0.0, 0.2), (-0.1, 0.12, 0.27), (0.16, 0.08, 0.24), (0.36, -0.02, 0.17), (0.0, -0.06, 0.22)],
    "Cloud_2": [(-0.38, -0.04, 0.15), (-0.18, 0.08, 0.22), (0.05, 0.16, 0.26), (0.28, 0.05, 0.2), (0.42, -0.05, 0.13)],
    "Cloud_3": [(-0.25, 0.0, 0.22), (0.0, 0.14, 0.25), (0.24, 0.02, 0.2), (0.05, -0.07, 0.2)],
    "CloudPuff": [(-0.2, 0.0, 0.24), (0.08, 0.08, 0.3), (0.28, -0.02, 0.2)],
}
