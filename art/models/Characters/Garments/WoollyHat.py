"""A striped woolly bobble hat with a rolled rim and a big bobble on top. Head slot."""

from kit import mesh
from kit import palette as P
from kit.items import HEAD_TOP, crown, garment, head_section

BAND = 1.42
# Seen at arm's length at most (on her head, on the hall's bench): smooth at two thirds of the
# kit's density.
DETAIL = 0.65


def make(p):
    crown(p, BAND, 0.03, lambda v: P.TEAL if int((v.z - BAND) / 0.05) % 2 else P.WHITE, top_lift=0.03, rows=8)
    hx, hy = head_section(BAND)
    with p.at(0, 0, BAND + 0.01, s=(1, hy / hx, 1)):
        p.ring(hx + 0.03, 0.045, P.CORAL)
    p.ball((0.16, 0.04, HEAD_TOP + 0.06), 0.1, P.CORAL)


def build():
    mesh.DETAIL = DETAIL
    garment("WoollyHat", make, "Head")
