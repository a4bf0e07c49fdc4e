"""The four painted skies of a day, one layer each: `Morning`, `Afternoon`, `Evening` and
`Night`, in the order of the day clock's periods. The sky camera sees them as a picture 10 high
(an orthographic half height of 5), at every shape from 4:3 to 21:9; each layer is painted
wider and taller than that.

A window shows the part of this picture that lies behind it on screen: the bedroom's, for one,
shows about x -1.6 to 0.6 and y -1.4 to 1.1. So the sun and the moon stand just left of the
middle and a little above it, the far hills and their trees rise to about -0.85 there, and
clouds (and at night stars) are spread all over, so that any window has something in it and the
whole picture still reads as a sky behind the garden."""

import random

from kit import palette as P
from kit.mesh import circle
from kit.sky import Sky

L = P.linear
SUN = (-1.0, 0.45)  # where the sun and the moon stand
CLOUDS = ((0.0, 0.2, 0.38), (2.2, -0.3, 0.55), (-3.4, 1.3, 0.75), (3.6, 1.9, 0.8), (6.6, 0.5, 0.7), (-6.6, 2.4, 0.85), (9.6, 2.6, 0.9), (-10.0, 0.6, 0.75), (-1.9, 3.3, 0.6), (0.9, 3.9, 0.5))


def clouds(s, shade, lit, skip=()):
    for i, (x, y, size) in enumerate(CLOUDS):
        if i not in skip:
            s.cloud(x, y, size, shade, lit)


def morning():
    s = Sky("Morning", [(-5, L("FFE0BC")), (-1.2, L("FFEED6")), (1.2, L("CDEBF4")), (5, L("8FCFEF"))])
    s.glow(*SUN, 1.7, L("FFF3C8"), 0.95)
    s.disc(circle, *SUN, 0.4, L("FFD36E"), n=48, lit=L("FFF0B8"))
    clouds(s, L("F6CCD6"), L("FFF8F2"))
    s.hills(L("8CCBA4"), L("B9E0CC"), seed=0.4, trees=(L("7DBE8A"), L("A9DBA0"), L("B98A6A")))
    return s.build()


def afternoon():
    s = Sky("Afternoon", [(-5, L("D6F2FA")), (-1, L("A8DDF6")), (2, L("74BEEE")), (5, L("4FA3E2"))])
    s.glow(*SUN, 1.5, L("FFFBE6"), 0.9)
    s.disc(circle, *SUN, 0.4, L("FFD84A"), n=48, lit=L("FFEE96"))
    clouds(s, L("D8E8F6"), L("FFFFFF"))
    s.hills(L("79C05A"), L("A6D98E"), seed=1.3, trees=(L("5CA862"), L("8CC85E"), L("A8704C")))
    return s.build()


def evening():
    s = Sky("Evening", [(-5, L("FFB36A")), (-1.6, L("FFA47C")), (0.6, L("F48A92")), (2.8, L("B28ACA")), (5, L("7E72BE"))])
    s.glow(SUN[0], SUN[1] - 0.35, 2.0, L("FFDC98"), 0.95)
    s.disc(circle, SUN[0], SUN[1] - 0.35, 0.44, L("FF9A4A"), n=48, lit=L("FFD27A"))
    clouds(s, L("B37DB6"), L("FFC08A"))
    s.hills(L("9C6C9C"), L("D592A3"), seed=2.1, trees=(L("8A5E8E"), L("C98A9A"), L("6E4A66")))
    return s.build()


def night():
    s = Sky("Night", [(-5, L("4A58A0")), (-1.5, L("333F7D")), (2, L("232B62")), (5, L("1A1F4E"))])
    rng = random.Random(7)  # the same stars at every bake
    for _ in range(220):
        x, y = rng.uniform(-12.6, 12.6), rng.uniform(-1.2, 5.3)
        if (x - SUN[0]) ** 2 + (y - SUN[1]) ** 2 < 0.8:
            continue  # keep the moon's glow clear
        big = rng.random() < 0.18
        s.star(x, y, rng.uniform(0.07, 0.11) if big else rng.uniform(0.025, 0.05), L("FFF1B0") if big else L("FFF8E4"))
    s.glow(*SUN, 1.2, L("7F8CCF"), 0.9)
    s.moon(*SUN, 0.36, L("FFE6A0"), L("FFF8DE"))
    clouds(s, L("2E3A78"), L("56649E"), skip=(4, 8, 9))
    s.hills(L("1E2A56"), L("2B3A70"), seed=3.0, lift=0.04, trees=(L("223064"), L("34447E"), L("1C2550")))
    return s.build()


def build():
    for make in (morning, afternoon, evening, night):
        make()
