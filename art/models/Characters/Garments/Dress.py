"""Nuppi's everyday dress: a teal smock with a scalloped hem, a coral collar and a heart.

A garment is its own file with its own copy of Nuppi's skeleton; the game binds its skin to
her bones by name, so the bone names here must be hers (they come from kit/cub.py)."""

from math import atan2, cos, degrees, sin, tau

from kit import cub, light, mesh
from kit import palette as P
from kit.mesh import Part, heart, leaf, smoothstep
from kit.rig import Rig

# The dress stands this far off her body so that her fur never shows through it.
CLEARANCE = 0.035
HEM = 0.3
# Worn in every room, so every triangle counts: at three quarters of the kit's density its hem
# and collar stay round at the closest camera (the bath's).
DETAIL = 0.75
# The heart and the leaves sit on the front of the dress, which is as deep as her tummy.
FRONT = cub.SHAPE.belly_depth / 0.86


def weights(p):
    """Upper dress on the torso, skirt on the hips, its lower edge pulled along by the thighs."""
    torso = smoothstep(0.55, 0.7, p.z)
    leg = smoothstep(0.48, HEM, p.z) * 0.55
    side = ".L" if p.x > 0 else ".R"
    centre = 1 - smoothstep(0.0, 0.12, abs(p.x))  # the middle of the hem follows both legs
    w = {"Torso": torso, "Hips": (1 - torso) * (1 - leg)}
    if centre > 0:
        w["Thigh.L"] = (1 - torso) * leg * 0.5
        w["Thigh.R"] = (1 - torso) * leg * 0.5
    else:
        w["Thigh" + side] = (1 - torso) * leg
    return w


def build():
    mesh.DETAIL = DETAIL
    rig = Rig("Skeleton", cub.BONES)
    d = Part("Dress", material="Character", bone=weights)
    c = CLEARANCE
    profile = [(0.405, HEM), (0.37, 0.4), (0.3 + c, 0.52), (0.265 + c, 0.62), (0.22 + c, 0.76), (0.17 + c, 0.86), (0.12, 0.9)]
    with d.at(s=(1, cub.SHAPE.belly_depth, 1)):
        d.lathe(profile, P.TEAL, rows=5)
        for i in range(20):
            with d.at(rz=i * 18):
                d.ball((0, -0.4, HEM + 0.005), (0.05, 0.02, 0.04), P.WHITE, n=8, material="CharacterPlain")
        with d.at(z=0.86):
            d.ring(0.165, 0.045, P.CORAL)
    with d.at(0, -0.3 * FRONT, 0.5, rx=-12):
        d.puff(heart, (0, 0, 0), 0.075, 0.016, P.SUN)
    for x, r in ((0.07, -10), (0.13, -42)):
        with d.at(x, -0.2 * FRONT, 0.82, rx=-20, ry=r):
            d.puff(leaf, (0, 0, 0), (0.08, 0.075), 0.02, P.CORAL, n=16)
    ob = rig.skin(d.build())
    light.occlusion([ob], distance=0.15)
