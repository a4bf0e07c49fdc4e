"""Dad: a grown fox, taller and broader, in a teal jumper, blue trousers and round glasses."""

from kit import mesh, dad_moves, grown
from kit.character import assemble
from kit.fox import EXPRESSIONS, FaceMaker, build_body, skeleton


def build():
    s = grown.DAD
    mesh.DETAIL = grown.DETAIL
    assemble("Dad", skeleton(s), build_body(s, outfit=grown.dad_clothes), FaceMaker(s, eye_az=31, eye_size=(7.5, 9.5)), EXPRESSIONS, {**grown.clips(s), **dad_moves.clips(s)})
