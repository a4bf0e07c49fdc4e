"""The four painted skies of a day, one layer each: `Morning`, `Afternoon`, `Evening` and
`Night`, in the order of the day clock's periods. The sky camera sees them as a picture 10 high
(an orthographic half height of 5), at every shape from 4:3 to 21:9; each layer is painted
wider and taller than that.

A window shows the part of this picture that lies behind it on screen: the bedroom's, for one,
shows about x -1.6 to 0.6 and y -1.4 to 1.1. So the sun and the moon stand just left of the
middle and a little above it, the far hills rise to about -1 there, and clouds (and at night
stars) are spread all over, so that any window has something in it and the whole picture still
reads as a sky behind the garden."""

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
    s.disc(circle, *SUN, 0.36, L("FFDA85"), n=48, lit=L("FFF2C4"))
    clouds(s, L("F6CCD6"), L("FFF8F2"))
    s.hills(L("9ACDB5"), L("C3E2D6"), seed=0.4)
    return s.build()


def afternoon():
    s = Sky("Afternoon", [(-5, L("DDF4FA")), (-1, L("BCE6F8")), (2, L("86C8F0")), (5, L("5EADE6"))])
    s.glow(*SUN, 1.5, L("FFFBE6"), 0.9)
    s.disc(circle, *SUN, 0.34, L("FFE070"), n=48, lit=L("FFF3B8"))
    clouds(s, L("D8E8F6"), L("FFFFFF"))
    s.hills(L("8CC86E"), L("B6DCAE"), seed=1.3)
    return s.build()


def evening():
    s = Sky("Evening", [(-5, L("FFB36A")), (-1.6, L("FFA47C")), (0.6, L("F48A92")), (2.8, L("B28ACA")), (5, L("7E72BE"))])
    s.glow(SUN[0], SUN[1] - 0.35, 2.0, L("FFDC98"), 0.95)
    s.disc(circle, SUN[0], SUN[1] - 0.35, 0.44, L("FF9A4A"), n=48, lit=L("FFD27A"))
    clouds(s, L("B37DB6"), L("FFC08A"))
    s.hills(L("9C6C9C"), L("D592A3"), seed=2.1)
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
    s.hills(L("1E2A56"), L("2B3A70"), seed=3.0, lift=0.04)
    return s.build()


def build():
    for make in (morning, afternoon, evening, night):
        make()
