"""Dad: a grown fox, taller and broader, in a teal jumper, blue trousers and round glasses."""

from kit import mesh, dad_moves, grown
from kit.character import assemble
from kit.fox import EXPRESSIONS, FaceMaker, build_body, skeleton


# Dad is seen whole and from afar, at the vegetable patch's camera and in the garden behind it,
# where his share of the view is already full of props: a little lighter than Mum.
DETAIL = 0.85 * grown.DETAIL


def build():
    s = grown.DAD
    mesh.DETAIL = DETAIL
    assemble("Dad", skeleton(s), build_body(s, outfit=grown.dad_clothes), FaceMaker(s, eye_az=31, eye_size=(7.5, 9.5)), EXPRESSIONS, {**grown.clips(s), **dad_moves.clips(s)})
