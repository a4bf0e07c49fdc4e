"""Seed packets: a plump paper packet, its top folded over, the plant painted on its front."""

from __future__ import annotations

from kit import food, mesh
from kit import palette as P
from kit.items import item
from kit.rig import Rig

WIDTH, HEIGHT, THICKNESS = 0.3, 0.4, 0.05
PICTURES = {"carrot": food.carrot, "tulip": food.tulip, "sunflower": food.sunflower, "tomato": food.tomato}
PAPER = {"carrot": P.MINT, "tulip": P.SUN, "sunflower": P.SKY, "tomato": P.PINK}


# Outlined like the rest, but never the first material: with ``tinted`` the paper alone is.
mesh.MATERIALS.setdefault("PacketPicture", dict(outline=1))


def packet(p, what: str, tinted: bool = False):
    """A packet standing on the floor (its origin), for the plant ``what``. A ``tinted`` packet
    is white paper in the model's first material, which the game colours by the plant, with
    the fold, the label and the picture in materials of their own."""
    paper, rest = (P.WHITE, "PacketPicture") if tinted else (PAPER[what], p.material)
    p.box((0, 0, HEIGHT / 2), (WIDTH, THICKNESS, HEIGHT), 0.02, paper)
    p.box((0, 0, HEIGHT - 0.02), (WIDTH + 0.01, THICKNESS + 0.02, 0.06), 0.02, P.WHITE, material=rest)
    p.box((0, -THICKNESS / 2 - 0.002, HEIGHT * 0.42), (WIDTH * 0.8, 0.006, HEIGHT * 0.55), 0.01, P.CREAM, material="Plain")
    outer = p.material
    p.material = rest
    with p.at(0, -THICKNESS / 2 - 0.03, HEIGHT * 0.42):
        PICTURES[what](p, 0.75)
    p.material = outer


def parcel_packet(name: str, what: str, parcel_scale: float):
    """The packet Uncle Wimble sends: a ``tinted`` packet as one skinned mesh named ``name`` (like
    the seed), bound whole to a single bone, so that the game finds its paper as the first
    material of the model's skinned mesh and its picture as the child named like the seed."""
    ob = item(name, lambda p: packet(p, what, tinted=True), parcel_scale=parcel_scale)
    rig = Rig(name + "Packet", {"Root": ((0, 0, 0), None)})
    group = ob.vertex_groups.new(name="Root")
    group.add(range(len(ob.data.vertices)), 1.0, "REPLACE")
    rig.skin(ob)
    return ob
