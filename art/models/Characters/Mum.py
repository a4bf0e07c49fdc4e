"""Mum: a grown fox in a coral dress and apron."""

from kit import mesh, baking_moves, grown, mum_moves
from kit.character import assemble
from kit.fox import EXPRESSIONS, FaceMaker, build_body, skeleton


def build():
    s = grown.MUM
    mesh.DETAIL = grown.DETAIL
    assemble("Mum", skeleton(s), build_body(s, outfit=grown.mum_clothes), FaceMaker(s, eye_az=31, eye_size=(8, 10.5), lashes=True), EXPRESSIONS, {**grown.clips(s), **mum_moves.CLIPS, **baking_moves.MUM_CLIPS}, pivots=baking_moves.mum_pivots)
