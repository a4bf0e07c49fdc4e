"""The stage of the parcel close-up: Uncle Wimble's gift box on a round pedestal in a little
theatre, with rosy drapes, a scalloped valance, bunting and hanging stars, and the spotlight's
cone from above.

The box's paper (`ParcelBox`, `ParcelLid`) is white, so the colour the game gives it is the
colour it shows; its ribbons and bow (`ParcelBoxRibbon`, `ParcelLidRibbon`) are gold and keep
their own. `ParcelLid` is hinged at the middle of the box's top. `Spotlight` is a soft beam whose
alpha the game raises when the box opens; it fades out towards its top and its foot.

Clips: `ParcelRest` (still), `ParcelWobble` (the lid jiggles and the box squashes, as if
something inside wanted out) and `ParcelOpen` (the box crouches, the lid pops up, tumbles off to
the side and lands on the floor in front of the pedestal; it holds there).

Blender axes: +z up, the open front of the stage towards -y, the box's foot at the origin."""

from math import cos, exp, pi, sin, tau

from kit import ground, light, mesh
from kit import palette as P
from kit.mesh import Part, flower, star

# Materials of this model beside the kit's: the beam is unlit and blended.
mesh.MATERIALS.setdefault("Beam", dict(outline=0, unlit=1, alpha=1))

BOX = 1.3  # the box's width and depth
BOX_HEIGHT = 1.0
LID_HEIGHT = 0.26
LID_OVER = 0.07  # how far the lid stands out from the box
PEDESTAL_RADIUS = 1.9
PEDESTAL_HEIGHT = 0.32
BACK = 4.2
WALL_HALF = 14.0
WALL_TOP = 7.4  # the valance hangs just above the top of the view
DRAPE_X = 4.4  # where the drapes hang, each side: at the edges of a 4:3 view
BEAM_TOP = 8.5
# The beam's own alpha where it is thickest; the game fades the whole beam in to half of it.
BEAM_ALPHA = 0.5
PAPER = P.WHITE
# The stage is seen whole and from one side: the rooms' detail is enough for it.
STAGE_DETAIL = 0.5
RIBBON = P.SUN
WALL = P.linear("FFF3E6")
DRAPE = P.CORAL


def floor(p: Part):
    """Boards out to the drapes and beyond, the pedestal with its scalloped rim, a rug round it."""
    with p.at(0, 0, -0.02):
        p.box((0, 1.0, -0.1), (2 * WALL_HALF, 14, 0.2), 0.05, P.FLOOR_LIGHT, step=1.0)
        for k in range(-14, 15):
            p.box((k * 1.0, 1.0, 0.003), (0.03, 14, 0.01), 0.005, P.FLOOR_GAP, step=2.0, material="Plain")
    rug = [P.mix(P.PINK, P.WHITE, 0.4), P.PINK, P.mix(P.PINK, P.WHITE, 0.4), P.SUN, P.mix(P.PINK, P.WHITE, 0.6)]
    p.grid(lambda u, v: (3.3 * v * cos(u * tau), 2.4 * v * sin(u * tau), 0.02 * (1 - v ** 8)), 40, 5, None, "Plain", (0, 0, 1), cell=lambda i, j: rug[j])
    r, h = PEDESTAL_RADIUS, PEDESTAL_HEIGHT
    p.lathe([(0.0, 0.0), (r, 0.0), (r + 0.05, 0.06), (r + 0.04, h - 0.06), (r - 0.02, h), (0.0, h)], P.TEAL, n=48, rows=4)
    p.lathe([(0.0, h), (r - 0.12, h), (r - 0.1, h + 0.02), (0.0, h + 0.02)], P.mix(P.MINT, P.WHITE, 0.3), n=48, rows=2)
    for k in range(20):
        a = k * tau / 20
        p.ball(((r + 0.05) * cos(a), (r + 0.05) * sin(a), h * 0.5), (0.09, 0.09, 0.09), P.SUN if k % 2 else P.WHITE, n=8)


def backdrop(p: Part):
    """The back wall with stars and flowers, the drapes and the valance, bunting and hanging stars."""
    # The wall and its skirting are sheets facing the stage.
    p.grid(lambda u, v: (WALL_HALF * (2 * u - 1), BACK, WALL_TOP * v), 28, 11, WALL, facing=(0, -1, 0))
    p.grid(lambda u, v: (WALL_HALF * (2 * u - 1), BACK - 0.03, 0.9 * v), 28, 2, P.MINT, facing=(0, -1, 0))
    p.tube([(-WALL_HALF, BACK - 0.04, 0.9), (WALL_HALF, BACK - 0.04, 0.9)], 0.035, P.WHITE, n=6)
    for row in range(6):
        for col in range(-13, 14):
            x = col * 1.05 + (0.52 if row % 2 else 0.0)
            z = 1.4 + row * 1.05
            shape = star if (row + col) % 2 else flower
            colour = P.mix(P.SUN, P.WHITE, 0.3) if shape is star else P.mix(P.PINK, P.WHITE, 0.15)
            with p.at(x, BACK - 0.005, z, ry=(col * 17) % 21 - 10):
                p.flat(shape, (0, 0, 0), 0.12, colour, n=16)
    for s in (1, -1):
        # A drape: folds that run down from the valance and gather at a gold tie-back.
        def drape(u, v, s=s):
            gather = 0.35 + 0.65 * abs(v - 0.42) / 0.58
            x = s * (DRAPE_X + 1.6 * u * gather + 0.1)
            y = BACK - 0.5 - 0.18 * sin(u * tau * 3.5) - 0.25 * u
            return (x, y, WALL_TOP - 0.6 - (WALL_TOP - 0.6) * v)

        p.grid(drape, 28, 10, DRAPE, facing=(0, -1, 0))
        with p.at(s * (DRAPE_X + 0.75), BACK - 0.75, 0.42 * (WALL_TOP - 0.6)):
            p.ring(0.36, 0.06, P.SUN, flatten=0.6)
    # The valance: a deep scalloped pelmet across the top, with a gold braid.
    for k in range(-16, 17):
        with p.at(k * 0.9, BACK - 0.65, WALL_TOP - 0.9):
            p.ball((0, 0, 0), (0.5, 0.12, 0.5), P.mix(DRAPE, P.PINK, 0.25), n=14)
    p.box((0, BACK - 0.65, WALL_TOP - 0.35), (2 * WALL_HALF, 0.3, 0.9), 0.1, P.mix(DRAPE, P.PINK, 0.25), step=1.0)
    p.tube([(-WALL_HALF, BACK - 0.8, WALL_TOP - 0.78), (WALL_HALF, BACK - 0.8, WALL_TOP - 0.78)], 0.04, P.SUN, n=6)
    for x0, x1 in ((-4.3, -0.5), (0.5, 4.3)):
        with p.at(0, BACK - 3.55, 0):
            ground.bunting(p, x0, x1, 5.9, 5.9, [P.SUN, P.TEAL, P.PINK, P.BLUE, P.CORAL, P.LEAF, P.LILAC], sag=0.55, flags=8)
    for k, (x, drop, colour) in enumerate(((-3.4, 1.0, P.SUN), (-2.3, 0.55, P.PINK), (2.4, 0.7, P.SKY), (3.5, 1.15, P.SUN), (-1.5, 1.45, P.LILAC), (1.6, 1.6, P.MINT))):
        top = WALL_TOP - 0.9
        with p.at(x, BACK - 1.6, top):
            p.tube([(0, 0, 0), (0, 0, -drop)], 0.01, P.OAK, n=4, material="Plain")
            with p.at(0, 0, -drop - 0.22, ry=(k * 23) % 30 - 15):
                p.puff(star, (0, 0, 0), 0.24, 0.07, colour, n=40)


def box():
    """The gift box: white paper so it takes the day's colour, a gold ribbon round it."""
    # The box is seen close up: full detail.
    mesh.DETAIL = 1.0
    body = Part("ParcelBox")
    w, h = BOX, BOX_HEIGHT
    body.box((0, 0, h / 2), (w, w, h), 0.08, PAPER)
    # The inside, seen once the lid is off.
    body.box((0, 0, h - 0.02), (w - 0.14, w - 0.14, 0.04), 0.02, P.mix(P.PINK, P.CORAL, 0.3), material="Plain")
    body_ob = body.build()
    ribbon = Part("ParcelBoxRibbon")
    for rot in (0, 90):
        with ribbon.at(rz=rot):
            ribbon.box((0, -w / 2 - 0.005, h / 2), (0.22, 0.03, h + 0.004), 0.012, RIBBON)
            ribbon.box((0, w / 2 + 0.005, h / 2), (0.22, 0.03, h + 0.004), 0.012, RIBBON)
    ribbon_ob = ribbon.build()
    ground.attach(ribbon_ob, body_ob)

    lid = Part("ParcelLid")
    lw = w + 2 * LID_OVER
    top = h + LID_HEIGHT * 0.5 - 0.05  # the lid's middle: it sits a little down over the box
    lid.box((0, 0, top), (lw, lw, LID_HEIGHT), 0.08, PAPER)
    lid_ob = lid.build(origin=(0, 0, top))
    bow = Part("ParcelLidRibbon")
    for rot in (0, 90):
        with bow.at(0, 0, top, rz=rot):
            bow.box((0, 0, 0), (0.24, lw + 0.02, LID_HEIGHT + 0.02), 0.014, RIBBON)
    # The bow: two loops, two tails and a knot.
    crown = top + LID_HEIGHT * 0.5
    for s in (1, -1):
        with bow.at(s * 0.2, 0, crown + 0.16, rx=90, rz=s * 25):
            bow.ring(0.17, 0.055, RIBBON, flatten=0.6)
        with bow.at(s * 0.14, -0.2, crown + 0.01, rz=s * 30):
            bow.box((0, 0, 0), (0.1, 0.34, 0.03), 0.012, RIBBON)
    bow.ball((0, 0, crown + 0.08), (0.1, 0.09, 0.09), P.mix(RIBBON, P.CORAL, 0.25))
    bow_ob = bow.build(origin=(0, 0, top))
    ground.attach(bow_ob, lid_ob)
    ground.attach(lid_ob, body_ob)
    return body_ob, ribbon_ob, lid_ob, bow_ob


def beam():
    """The spotlight's beam from above the box to the pedestal, soft at both ends: the back half
    of a cone, so it glows behind the reward and never veils it."""
    p = Part("Spotlight", material="Beam")
    profile = [(0.35, BEAM_TOP), (0.9, BEAM_TOP * 0.66), (1.5, BEAM_TOP * 0.3), (PEDESTAL_RADIUS + 0.2, PEDESTAL_HEIGHT + 0.05)]

    def cone(u, v):
        r, z = mesh.spline(profile, v)
        a = pi * u
        return (r * cos(a), r * sin(a), z)

    p.grid(cone, 32, 12, P.mix(P.SUN, P.WHITE, 0.75), facing=(0, -1, 0))
    ob = p.build(casts_shadow=False)
    light.set_alpha(ob, [BEAM_ALPHA * min(1.0, (BEAM_TOP - v.co.z) / 2.5) * min(1.0, (v.co.z - PEDESTAL_HEIGHT) / 1.6) for v in ob.data.vertices])
    return ob


def build():
    mesh.DETAIL = STAGE_DETAIL
    stage = Part("Stage")
    floor(stage)
    backdrop(stage)
    stage_ob = stage.build()
    body, ribbon, lid, bow = box()
    for o in (body,):
        o.location.z += PEDESTAL_HEIGHT
    spot = beam()

    rest = lid.location.copy()

    def wobble(t):
        # Three quick jiggles that die away, the lid lifting a little on each.
        k = exp(-2.5 * t) * sin(t * tau / 0.26)
        return ((rest.x, rest.y, rest.z + 0.11 * abs(k)), (12 * k, -8 * k, 6 * k))

    def squash(t):
        k = exp(-2.5 * t) * sin(t * tau / 0.26 + pi / 2)
        return (None, (0, 0, 3 * k))

    ground.node_clip("ParcelRest", 0.1, {lid: lambda t: (rest, (0, 0, 0)), body: lambda t: (None, (0, 0, 0))})
    ground.node_clip("ParcelWobble", 0.9, {lid: wobble, body: squash})

    # The lid lands right way up on the floor in front of the pedestal, at the screen's left.
    land = (rest.x + 2.7, rest.y - 1.3, LID_HEIGHT * 0.5 - PEDESTAL_HEIGHT)

    def pop(t):
        # Off at once, before what is inside reaches the top.
        up = ground.ease_out(t / 0.25)
        fly = ground.ease_in_out((t - 0.2) / 0.65)
        x = rest.x + (land[0] - rest.x) * fly
        y = rest.y + (land[1] - rest.y) * fly
        z = rest.z + (land[2] - rest.z) * fly + 1.4 * up * (1 - fly)
        settle = ground.bounce((t - 0.85) / 0.4) if t > 0.85 else 0.0
        hop = 0.12 * (1 - settle) if t > 0.85 else 0.0
        return ((x, y, z + max(0.0, hop)), (0, -360 * fly, 25 * fly))

    def crouch(t):
        k = sin(min(1.0, t / 0.2) * pi) * (t < 0.2) - 0.5 * exp(-5 * max(0.0, t - 0.2)) * sin(max(0.0, t - 0.2) * tau / 0.25)
        return (None, (0, 0, 3 * k))

    ground.node_clip("ParcelOpen", 1.4, {lid: pop, body: crouch})

    # The beam is light, not a thing: it neither shades nor shadows the stage.
    spot.hide_render = True
    light.occlusion([stage_ob], distance=0.3)
    light.sun_shadow([stage_ob], blockers_off=[stage_ob])
    spot.hide_render = False
    light.occlusion([body, ribbon, lid, bow], distance=0.2)
