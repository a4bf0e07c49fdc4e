"""The garden snail: a soft foot with a head and eye stalks, and a round striped shell on its back.

Nodes: `Snail` (the root, at the middle of the foot on the ground, facing the game's +x), its
`Body` (foot, head, stalks) and `Shell`. Clips, all starting and ending at rest: `Crawl` (a loop
of one push: the foot stretches and draws up, the shell rides along), `Hide` (the body draws into
the shell and stays there), `Appear` (out again), `Turn` (a slow look round)."""

from math import cos, pi, sin, tau

from kit import garden as G
from kit import light, mesh
from kit import palette as P
from kit.garden import GamePart

BODY = P.mix(P.CREAM, P.WOOD, 0.35)
SHELL = P.mix(P.CORAL, P.SUN, 0.35)
STRIPE = P.mix(P.RUST, P.CORAL, 0.4)
DETAIL = 0.45
CRAWL_SECONDS = 1.2


def body():
    p = GamePart("Body")
    # The foot runs along x; the head is at the front (+x), looking slightly towards the camera.
    p.ball((0.02, 0, 0.05), (0.22, 0.08, 0.05), BODY, n=16)
    p.ball((0.2, 0, 0.1), (0.07, 0.065, 0.08), BODY, n=12)
    for s in (1, -1):
        p.tube([(0.22, s * 0.03, 0.15), (0.25, s * 0.05, 0.22), (0.27, s * 0.06, 0.27)], 0.011, BODY, n=6)
        p.ball((0.27, s * 0.06, 0.28), 0.022, BODY, n=8)
        p.ball((0.28, s * 0.06 - 0.012, 0.285), 0.011, P.INK, n=6, material="Plain")
    p.tube([(0.255, -0.05, 0.09), (0.265, -0.03, 0.08), (0.265, 0.0, 0.085)], 0.006, P.INK, n=4, material="Plain")
    return p.build()


def shell():
    p = GamePart("Shell")
    with p.at(-0.04, 0, 0.17):
        p.ball((0, 0, 0), (0.13, 0.1, 0.13), SHELL, n=18)
        # The spiral painted on each side of the shell.
        for s in (1, -1):
            path = [(0.11 * (1 - k / 14) * cos(k * 0.9), s * (0.1 + 0.004 * (14 - k) / 14), 0.11 * (1 - k / 14) * sin(k * 0.9)) for k in range(15)]
            p.tube(path, 0.008, STRIPE, n=4, rows=30, material="Plain")
    return p.build()


def build():
    mesh.DETAIL = DETAIL
    b, s = body(), shell()
    import bpy

    r = bpy.data.objects.new("Snail", None)
    bpy.context.scene.collection.objects.link(r)
    for o in (b, s):
        G.attach(o, r)

    def crawl_body(t):
        u = t / CRAWL_SECONDS
        return ((0.02 * sin(u * tau), 0, 0), (0, 0, 0), (1 + 0.12 * sin(u * tau), 1, 1 - 0.06 * sin(u * tau)))

    def crawl_shell(t):
        u = t / CRAWL_SECONDS
        return ((0.015 * sin(u * tau - 0.6), 0, 0.008 * abs(sin(u * pi))), (0, 3 * sin(u * tau), 0), 1.0)

    G.prop_clip(b, "Crawl", CRAWL_SECONDS, crawl_body)
    G.prop_clip(s, "Crawl", CRAWL_SECONDS, crawl_shell)
    G.prop_clip(b, "Hide", 0.5, lambda t: ((-0.05 * G.smoothstep(0, 0.5, t), 0, 0.03 * G.smoothstep(0, 0.5, t)), (0, 0, 0), max(0.05, 1 - 0.95 * G.smoothstep(0, 0.5, t))), settle=False)
    G.prop_clip(b, "Appear", 0.6, lambda t: ((-0.05 * G.smoothstep(0.6, 0, t), 0, 0.03 * G.smoothstep(0.6, 0, t)), (0, 0, 0), max(0.05, 1 - 0.95 * G.smoothstep(0.6, 0, t))))
    G.prop_clip(s, "Hide", 0.5, lambda t: ((0, 0, -0.04 * G.smoothstep(0, 0.5, t)), (0, 0, 0), 1.0), settle=False)
    G.prop_clip(s, "Appear", 0.6, lambda t: ((0, 0, -0.04 * G.smoothstep(0.6, 0, t)), (0, 0, 0), 1.0))
    G.prop_clip(b, "Turn", 1.5, lambda t: ((0, 0, 0), (0, 0, 25 * sin(t / 1.5 * tau)), 1.0))
    light.occlusion([b, s], distance=0.1)
