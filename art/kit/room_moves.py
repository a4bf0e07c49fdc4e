"""Nuppi at the bathroom's basin, at the jack-in-the-box and on the couch, added to her clips by
her model script. Poses in the manner of kit.cub (her proportions, rest arms); each starts and
ends at her idle's rest, or loops, and the long ones follow the game's schedule for the verb.

The basin stands ahead of her and to her right where the game sets her down (her pivots are
turned three quarters to the room camera), so at the water she turns on the spot towards it and
takes a small step in: the paws are then placed by `reach` at the tap's stream, measured from the
bathroom's model (the stream falls 0.8 to 1.07 up)."""

from __future__ import annotations

from math import cos, pi, radians, sin

from kit import cub
from kit.rig import add, blend, ease, envelope, follow_through, mirrored, overshoot

# The stream of the basin's tap from where she stands, in her root frame (+x her left, -y ahead):
# from the hand-washing pivot and from the tooth-brushing pivot.
STREAM_AT_WASH = (-0.746, -0.496)
STREAM_AT_BRUSH = (-0.553, -0.725)
WATER_HEIGHT = 0.95  # under the tap's mouth, over the basin's rim
BASIN_TURN = 45.0  # degrees she turns right, towards the basin
BASIN_STEP = 0.3  # how far she steps in towards the stream


def towards(point, turn=BASIN_TURN, step=BASIN_STEP):
    """The hips' offset of the step towards ``point`` and where the point then lies in her turned
    body's frame (x, y), for `reach`."""
    x, y = point
    d = (x * x + y * y) ** 0.5
    sx, sy = x / d * step, y / d * step
    px, py = x - sx, y - sy
    c, s = cos(radians(turn)), sin(radians(turn))
    return (sx, sy), (px * c - py * s, px * s + py * c)


def basin_turn(k, point):
    """Turned right by k of the way to the basin and stepped in, the feet shuffling with it."""
    (sx, sy), _ = towards(point)
    shuffle = sin(pi * k)
    return {
        "Hips": (0, 0, -BASIN_TURN * k),
        **{"Thigh.L": (-12 * shuffle, 0, 0), "Shin.L": (20 * shuffle, 0, 0)},
        "offset": {"Hips": (sx * k, sy * k, 0.02 * shuffle)},
    }


# --- Washing her hands (BathroomWash): the game reaches 1 s, runs the tap 3.6 s, then 1 s. ---
WASH = 5.6
_, WASH_POINT = towards(STREAM_AT_WASH)
WASH_HINT = dict(lower=45, swing=70, bend=45)


def wash_paws(rub):
    """Both paws under the stream, one over the other, circling round each other."""
    cx, cy = WASH_POINT
    left = (cx + 0.045 + 0.015 * cos(rub), cy + 0.02 * sin(rub), WATER_HEIGHT + 0.025 * sin(rub))
    right = (cx - 0.045 + 0.015 * cos(rub), cy - 0.02 * sin(rub), WATER_HEIGHT - 0.025 * sin(rub))
    return cub.paws_at(left, right, WASH_HINT)


def wash_hands(t):
    dip = envelope(t, 0.2, 0.05, 0.25) if t < 0.5 else 0.0  # a little breath in before the reach
    turn = envelope(t - 0.25, 0.6, WASH - 1.75, 0.75) if t > 0.25 else 0.0
    reach_in = overshoot(min(1.0, max(0.0, (t - 0.3) / 0.7)), 0.08) if t < 4.6 else envelope(t - 4.6, 0.0, 0.0, 0.55)
    rub = 2 * pi * 2.2 * max(0.0, t - 1.0) * envelope(t - 0.9, 0.3, 3.3, 0.3) if t > 0.9 else 0.0
    paws = blend(cub.REST_ARMS, {**cub.REST_ARMS, **wash_paws(rub)}, reach_in)
    # The water shaken off the paws: two quick flicks as they come back.
    flick = sin(2 * pi * (t - 4.75) / 0.28) * envelope(t - 4.75, 0.05, 0.3, 0.2) if t > 4.75 else 0.0
    lean = 12 * min(1.0, reach_in)
    return add(
        paws,
        cub.breathe(t, amount=0.4),
        basin_turn(turn, STREAM_AT_WASH),
        {
            "Torso": (lean + 3 * dip, 0, 2 * sin(rub)),
            "Head": (10 * min(1.0, reach_in) - 4 * dip, 0, 0),
            **mirrored("Forearm", 0, 0, 14 * flick),
            **mirrored("Ear", 0, 6 * flick, 0),
            "offset": {"Hips": (0, 0, -0.015 * dip)},
        },
    )


# --- Brushing her teeth (BathroomBrush): reach 1.04 s, brushing 4 s, the tap runs 2 s (she
# rinses the brush in it), brushing on for 6.28 s, then 2 s before she steps back. ---
BRUSH = 14.0
# Her right fist beside her muzzle: the brush in it runs across to her teeth (the game puts its
# head at her Mouth pivot), so the paw sliding side to side scrubs them.
MOUTH_PAW = (-0.14, -0.52, 1.0)
BRUSH_HINT = dict(lower=30, swing=60, bend=120, lift=10)
_, RINSE_POINT = towards(STREAM_AT_BRUSH)
LEFT_ON_TUMMY = cub.paws_at(left=(0.13, -0.34, 0.6), hint=dict(lower=70, swing=40, bend=70))


def scrub_paw(t, rate, width):
    x, y, z = MOUTH_PAW
    return cub.paws_at(right=(x + width * sin(2 * pi * rate * t), y, z + 0.01 * sin(4 * pi * rate * t)), hint=BRUSH_HINT)


def brush_teeth(t):
    dip = envelope(t, 0.15, 0.05, 0.2) if t < 0.4 else 0.0
    up = overshoot(min(1.0, max(0.0, (t - 0.25) / 0.7)), 0.1) if t < 12.0 else envelope(t - 12.0, 0.0, 0.0, 0.8)
    scrubbing = envelope(t - 1.0, 0.2, 3.6, 0.2) if t < 5.0 else envelope(t - 7.2, 0.3, 4.2, 0.3) if t > 7.2 else 0.0
    rate = 3.2 if t < 6 else 2.6
    paw = scrub_paw(t, rate, 0.035 * scrubbing)
    rinse = envelope(t - 5.0, 0.5, 1.5, 0.5) if 5.0 < t < 7.5 else 0.0
    rx, ry = RINSE_POINT
    rinse_paw = cub.paws_at(right=(rx, ry, WATER_HEIGHT + 0.02 * sin(2 * pi * 4 * t)), hint=dict(lower=45, swing=75, bend=35))
    right = blend({**cub.REST_ARMS, **paw}, {**cub.REST_ARMS, **rinse_paw}, rinse)
    arms = blend(cub.REST_ARMS, {**right, **LEFT_ON_TUMMY}, min(1.0, up))
    # Done: a proud little bounce on her toes as the paw comes down.
    bounce = max(0.0, sin(pi * (t - 12.6) / 0.35)) if 12.6 < t < 13.3 else 0.0
    wag = sin(2 * pi * rate * t) * scrubbing
    return add(
        arms,
        cub.breathe(t, amount=0.5),
        basin_turn(rinse, STREAM_AT_BRUSH),
        {
            "Torso": (3 * dip + 10 * rinse, 0, 0),
            "Head": (-6 * min(1.0, up) * (1 - rinse) + 12 * rinse - 4 * dip, -3 * wag, 2 * wag),
            **mirrored("Foot", 14 * bounce),
            "Tail.2": (0, 10 * wag, 0),
            "offset": {"Hips": (0, 0, -0.015 * dip + 0.04 * bounce)},
        },
    )


# --- The jack-in-the-box: winding its handle (a loop, one turn a second like the crank), and
# at the pop a startled jump back, then laughing with her paws at her mouth. ---
WIND = 1.0
JACK_POP = 2.6  # the game sets her idle 2.6 s after the pop
JACK_TURN = 60.0  # she turns left, to the toy beside her
JACK_STEP = (0.22, -0.13)  # and steps in towards it (her root frame: +x her left, -y ahead)
JACK_CRANK = (0.3, -0.5, 0.5)  # the handle's round, low before her left side


def winding(t):
    a = 2 * pi * t / WIND
    x, y, z = JACK_CRANK
    paw = cub.paws_at(left=(x, y + 0.07 * cos(a), z + 0.07 * sin(a)), right=(-0.1, -0.38, 0.62), hint=dict(lower=55, swing=60, bend=40))
    return add(
        cub.REST_ARMS,
        paw,
        cub.breathe(t, amount=0.4),
        {
            "Hips": (0, 0, JACK_TURN),
            **mirrored("Thigh", -14),
            **mirrored("Shin", 24),
            **mirrored("Foot", -10),
            "Torso": (14 + 2 * sin(a), 0, 3 * sin(a)),
            "Head": (12, 0, -4 * sin(a)),
            "Tail.2": (0, 8 * sin(a), 0),
            "offset": {"Hips": (JACK_STEP[0], JACK_STEP[1], -0.04)},
        },
    )


JACK_LAND = 0.55  # her feet are back on the floor from the startled jump


def jack_pop(t):
    jump = sin(pi * (t - 0.1) / 0.45) if 0.1 < t < JACK_LAND else 0.0
    land = envelope(t - JACK_LAND, 0.08, 0.05, 0.3) if t > JACK_LAND else 0.0
    # Back from the toy (which stands to her left and a little behind) and, laughing, round to
    # face the room again by the time the game sets her idle.
    home = ease(min(1.0, max(0.0, (t - 1.6) / 0.9)))
    back = ease(min(1.0, max(0.0, (t - 0.1) / 0.45)))
    turn = JACK_TURN * (1 - 0.5 * ease(min(1.0, t / 0.5))) * (1 - home)
    startle = envelope(t - 0.05, 0.12, 0.5, 0.4) if t > 0.05 else 0.0
    laugh = envelope(t - 0.8, 0.25, 1.1, 0.45) if t > 0.8 else 0.0
    shake = sin(2 * pi * 6 * t) * laugh
    flung = cub.arm(lower=-10, swing=30, bend=30, lift=20)
    arms = blend(blend(cub.REST_ARMS, flung, startle), cub.GIGGLE_BOTH, laugh)
    squat = 0.5 * land
    return add(
        arms,
        cub.breathe(t, amount=0.3),
        {
            "Hips": (0, 0, turn),
            **mirrored("Thigh", -30 * squat - 14 * jump),
            **mirrored("Shin", 55 * squat + 30 * jump),
            **mirrored("Foot", -25 * squat),
            "Torso": (-10 * startle + 6 * laugh + 1.5 * shake, 0, 0),
            "Head": (-14 * startle + 4 * laugh, 8 * laugh, 0),
            **mirrored("Ear", 0, -25 * startle + 10 * land, 0),
            "Tail.2": (0, 25 * jump - 10 * land, 0),
            "offset": {"Hips": ((JACK_STEP[0] - 0.32 * back) * (1 - home), (JACK_STEP[1] + 0.18 * back) * (1 - home), 0.16 * jump - 0.05 * squat + 0.012 * abs(shake))},
        },
    )


# --- On the couch: she sits on the cushion, legs out over its edge, leaning back a little; with
# the picture book held open in her lap; and a page turned with her right paw. The game sets
# her root on the cushion's front pivot, 0.19 under its top. ---
COUCH_DROP = 0.21
COUCH_SIT = {**mirrored("Thigh", -84), **mirrored("Shin", 14), **mirrored("Foot", -18), "offset": {"Hips": (0, 0, -COUCH_DROP)}}
LAP_ARMS = cub.paws_at((0.22, -0.34, 0.56), cub.mirror_point((0.22, -0.34, 0.56)), dict(lower=60, swing=35, bend=40))
# The book held open before her tummy: a paw at each side of its covers, tipped up to her eyes.
BOOK_LEFT = (0.2, -0.5, 0.72)
BOOK_ARMS = cub.paws_at(BOOK_LEFT, cub.mirror_point(BOOK_LEFT), dict(lower=50, swing=60, bend=60))
COUCH_IDLE = 1 / 0.28 * 2
READ = 4.0
TURN_PAGE = 1.2


def couch_sitting(t, amount=1.0):
    swing = sin(2 * pi * t / COUCH_IDLE * 2)
    return add(COUCH_SIT, cub.breathe(t, amount=amount), {"Torso": (-6, 0, 0), **mirrored("Shin", 10 * swing, right=(-10 * swing, 0, 0)), "Tail.1": (0, 0, 8 * swing)})


def couch_idle(t):
    return add(couch_sitting(t), LAP_ARMS)


def reading(t):
    look = sin(2 * pi * t / READ)
    return add(couch_sitting(t, 0.5), BOOK_ARMS, {"Head": (16, 0, 6 * look), "Torso": (4, 0, 2 * look), **mirrored("Ear", 0, 4 * look, 0)})


def turning_page(t):
    """Her right paw lifts the page's corner and sweeps it over to the left, then back to the book."""
    k = envelope(t, 0.2, 0.55, 0.35)
    sweep = ease(min(1.0, max(0.0, (t - 0.25) / 0.5)))
    corner = cub.mirror_point(BOOK_LEFT)
    over = (BOOK_LEFT[0] - 0.04, BOOK_LEFT[1] - 0.04, BOOK_LEFT[2] + 0.1)
    path = tuple(a + (b - a) * sweep for a, b in zip((corner[0], corner[1], corner[2] + 0.04), over))
    page = cub.paws_at(right=path, hint=dict(lower=40, swing=70, bend=70))
    return add(couch_sitting(t, 0.5), blend(BOOK_ARMS, {**BOOK_ARMS, **page}, k), {"Head": (16, 0, -10 * k + 16 * k * sweep), "Tail.2": (0, 10 * k, 0)})


CLIPS = {
    "BathroomWash": (wash_hands, WASH, False),
    "BathroomBrush": (brush_teeth, BRUSH, False),
    "JackWinding": (winding, WIND, True),
    "JackPop": (jack_pop, JACK_POP, False),
    "CouchSit": (couch_idle, COUCH_IDLE, True),
    "CouchRead": (reading, READ, True),
    "CouchTurnPage": (turning_page, TURN_PAGE, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
