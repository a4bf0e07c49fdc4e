"""Nuppi, the fox cub: bare furry body (her dress is a garment of its own), face, pivots, clips."""

from kit import baking_moves, bath_moves, bed_moves, cub, dream_moves, garden_moves, house_moves
from kit import fetch_moves  # fetch with Toffer
# Her toys: the kite, the scooter and the fish.
from kit import toy_moves
# At the basin, the jack-in-the-box and on the couch.
from kit import room_moves
from kit.character import assemble
from kit.fox import EXPRESSIONS, FaceMaker, build_body


def build():
    rig, _, _ = assemble(
        "Nuppi",
        cub.BONES,
        build_body(cub.SHAPE, sprout=True),
        FaceMaker(cub.SHAPE),
        EXPRESSIONS,
        {**cub.CLIPS, **house_moves.CLIPS, **bed_moves.CLIPS, **dream_moves.CLIPS, **bath_moves.CLIPS, **baking_moves.NUPPI_CLIPS, **garden_moves.CLIPS,
         **fetch_moves.CLIPS, **toy_moves.CLIPS, **room_moves.CLIPS},
        pivots=cub.pivots,
    )
    cub.hands_free(rig)
