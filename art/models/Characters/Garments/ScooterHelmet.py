"""A round teal bicycle helmet with white vents, a little peak and a chin strap, for the
scooter. Helmet slot."""

from kit import palette as P
from kit.items import crown, garment, head_section

RIM = 1.4


def make(p):
    crown(p, RIM, 0.05, lambda v: P.WHITE if abs(v.x) < 0.03 or abs(abs(v.x) - 0.15) < 0.025 and v.z > RIM + 0.1 else P.TEAL, rows=6)
    hx, hy = head_section(RIM)
    with p.at(0, 0, RIM, s=(1, hy / hx, 1)):
        p.ring(hx + 0.05, 0.03, P.mix(P.TEAL, P.INK, 0.25))
    with p.at(0, -hy - 0.06, RIM + 0.03, rx=12):
        p.ball((0, 0, 0), (0.22, 0.08, 0.025), P.mix(P.TEAL, P.INK, 0.25), n=16)
    # The chin strap runs from the rim down inside her cheeks; it ends under her fur, so that no
    # stub of it shows on her face.
    for s in (1, -1):
        p.tube([(s * (hx + 0.03), -0.02, RIM), (s * 0.33, -0.08, 1.2), (s * 0.17, -0.2, 1.05)], 0.012, P.INK, n=6)


def build():
    garment("ScooterHelmet", make, "Head")
