"""What Nuppi and Mum bake with, laid out on the baking room's table (the room's own axes: x to
the screen's right, y into the room, z up; the scene mounts this beside the room at its root).

Nodes the game moves, each with its origin where it stands or where a paw holds it:
`Bowl` (tips about its foot for the pour, clip `BowlPour`), `Mixture` (the dough, a sibling of
the bowl: clip `MixturePour` carries it out of the bowl into the tin, `MixtureInTin` holds it there; its child `FillPieces`
shows the stirred-in fruit), `Spoon` (origin at the grip), `FlourBag` and `CocoaBag` (their tops
`FlourFlap` and `CocoaFlap` fold open: clips `FlourOpen`, `CocoaHalfOpen`, `CocoaOpen`,
`CocoaClose`), `MilkBox` with its stream `MilkStream` (clips `MilkPour`, `MilkStop`), `EggBox` (the
scene puts the eggs in it), `Tin` with `TinMixturePosition` and the
rising cake `RisingCake`, `Plate` with `CakeWhole` (body `CakeBody`, icing layers `IcingA` and
`IcingB`: clips `CakeIcing`, `CakeReIcing1`, `CakeReIcing2`) and `CakeSliced` (`Slice.1` to
`.6`, materials icing, sponge and filling in that order), the trays `FillingTray`,
`IcingTray` (the places
`IcingPlace.1` to `.4` where the scene stands the piping bags) and `ToppingTray`, the groups `MixtureGroup` and
`DecorationGroup` that hold them by phase. Markers: `ClimbPlace` (where Nuppi stands on her chair), `WalkPlace` (where
she walks to), `TinPourPlace`, `PlatePlace`, `MumTablePlace`, `MumOvenPlace`,
`RubbishPlace`, `FlourPourPlace`, `CocoaPourPlace`, `MilkPourPlace`, the places on the trays and
the topping places on the cake and on each slice.

Everything that the bake tints (dough, sponge, icing, filling) is drawn white, so the game's
material colour is the colour seen."""

from math import cos, pi, sin, tau

from kit import garden, ground, light, mesh
from kit import palette as P
from kit.mesh import Part, circle, heart, star

# A cake slice's three surfaces, which the game tints one by one: their names sort in the order
# of its material slots (icing, sponge, filling).
mesh.MATERIALS.update({"Icing": dict(outline=1), "Sponge": dict(outline=1), "SpongeFilling": dict(outline=0)})

TOP = 1.08  # the table's top (kit.kitchen.table at height 1.05, plus its cloth)
BOWL = (-0.25, 0.3)
TIN_WAIT = (-2.3, -0.05)
TIN_POUR = (-1.2, 0.1)
PLATE = (-1.2, 0.3)
DECOR = (-1.2, -0.65)
CAKE_RADIUS = 0.5
CAKE_HEIGHT = 0.3
SLICES = 6
ICING_COLOURS = [P.PINK, P.SUN, P.MINT, P.LILAC]  # the bags of models/Items/Baking, in order
TINT = P.WHITE  # drawn white: the material colour tints it
POUR_TILT = 75.0


def rooted(name, body, location):
    """An empty at ``location`` that the game moves, holding ``body``, which its clips move."""
    root = ground.hinge(name, location)
    ground.attach(body, root)
    return root


def bowl():
    p = Part("BowlBody")
    with p.at(*BOWL, TOP):
        p.lathe([(0.0, 0.0), (0.16, 0.0), (0.2, 0.03), (0.3, 0.14), (0.34, 0.27), (0.32, 0.29), (0.29, 0.2), (0.2, 0.08), (0.0, 0.06)], P.SKY, n=28)
        with p.at(z=0.27):
            p.ring(0.33, 0.025, P.WHITE, n=28)
        for k in range(6):
            a = k * tau / 6 + 0.3
            with p.at(0.31 * cos(a), 0.31 * sin(a), 0.17, rz=a * 180 / pi + 90):
                p.flat(heart, (0, -0.01, 0), 0.035, P.PINK, n=12, facing=(cos(a), sin(a), 0))
    ob = p.build(origin=(BOWL[0], BOWL[1], TOP))
    return rooted("Bowl", ob, (BOWL[0], BOWL[1], TOP)), ob


def mixture():
    p = Part("MixtureBody")
    with p.at(*BOWL, TOP + 0.07):
        p.lathe([(0.0, 0.0), (0.2, 0.0), (0.27, 0.1), (0.28, 0.13), (0.18, 0.16), (0.0, 0.17)], TINT, n=24)
    ob = p.build(origin=(BOWL[0], BOWL[1], TOP + 0.07))
    pieces = Part("FillPieces")
    with pieces.at(*BOWL, TOP + 0.2):
        for k in range(7):
            a = k * tau / 7
            r = 0.08 + 0.1 * (k % 3)
            pieces.ball((r * cos(a), r * sin(a), 0.02 * (k % 2)), (0.04, 0.035, 0.03), TINT, n=8)
    pob = pieces.build(origin=(BOWL[0], BOWL[1], TOP + 0.07))
    ground.attach(pob, ob)
    return rooted("Mixture", ob, (BOWL[0], BOWL[1], TOP + 0.07)), ob


def spoon():
    """The wooden spoon, its origin at the grip, standing in the bowl."""
    p = Part("Spoon")
    grip = (BOWL[0] + 0.1, BOWL[1] + 0.05, TOP + 0.58)
    with p.at(*grip, ry=-18):
        p.tube([(0, 0, 0.08), (0, 0, -0.4)], lambda t: 0.024 - 0.006 * t, P.OAK, n=8)
        p.ball((0, 0, -0.47), (0.07, 0.025, 0.1), P.OAK, n=12)
        p.ball((0, 0, 0.1), 0.03, P.CORAL, n=8)
    return p.build(origin=grip)


def sack_node(name, x, y, colour, mark, mark_colour):
    """A paper bag with a folding top (the flap node) and a picture on its front."""
    body = Part(name)
    with body.at(x, y, TOP):
        body.box((0, 0, 0.2), (0.3, 0.22, 0.4), 0.06, colour)
        with body.at(0, -0.115, 0.22):
            body.puff(mark, (0, 0, 0), 0.07, 0.012, mark_colour, n=16)
    ob = body.build(origin=(x, y, TOP))
    flap = Part(name.replace("Bag", "Flap"))
    with flap.at(x, y, TOP + 0.4):
        flap.box((0, 0.05, 0.05), (0.3, 0.12, 0.1), 0.04, P.mix(colour, P.WHITE, 0.25))
    fob = flap.build(origin=(x, y + 0.11, TOP + 0.4))
    ground.attach(fob, ob)
    return ob, fob


def milk_box():
    x, y = -1.55, 0.65
    p = Part("MilkBox")
    with p.at(x, y, TOP):
        p.box((0, 0, 0.22), (0.22, 0.22, 0.44), 0.05, P.WHITE)
        p.box((0, 0, 0.5), (0.18, 0.16, 0.1), 0.04, P.SKY)
        p.box((0, -0.05, 0.52), (0.06, 0.06, 0.05), 0.02, P.TEAL)
        with p.at(0, -0.112, 0.22):
            p.flat(circle, (0, 0, 0.03), (0.07, 0.06), P.SKY, n=16)
            p.flat(heart, (0, -0.004, 0.03), 0.035, P.PINK, n=12)
    ob = p.build(origin=(x, y, TOP))
    stream = Part("MilkStreamBody", material="Plain")
    with stream.at(x, y - 0.05, TOP + 0.55):
        stream.tube([(0, 0, 0), (0.05, -0.05, 0.04), (0.12, -0.08, -0.05), (0.16, -0.1, -0.3)], lambda t: 0.03 + 0.01 * t, P.WHITE, n=10)
    sob = stream.build(origin=(x, y - 0.05, TOP + 0.55))
    root = rooted("MilkStream", sob, (x, y - 0.05, TOP + 0.55))
    ground.attach(root, ob)
    return ob, sob


def egg_box():
    x, y = -1.75, -0.35
    p = Part("EggBox")
    with p.at(x, y, TOP):
        p.box((0, 0, 0.05), (0.62, 0.26, 0.1), 0.04, P.mix(P.WOOD, P.CREAM, 0.5))
        for k in range(3):
            with p.at(-0.2 + k * 0.2, 0, 0.09):
                p.ring(0.07, 0.02, P.mix(P.WOOD, P.CREAM, 0.3), n=12)
    return p.build(origin=(x, y, TOP))


def tin():
    x, y = TIN_WAIT
    p = Part("Tin")
    with p.at(x, y, TOP):
        p.lathe([(0.0, 0.0), (CAKE_RADIUS + 0.02, 0.0), (CAKE_RADIUS + 0.06, 0.2), (CAKE_RADIUS + 0.08, 0.22), (CAKE_RADIUS + 0.03, 0.21), (CAKE_RADIUS - 0.01, 0.03), (0.0, 0.03)], P.mix(P.SKY, P.WHITE, 0.35), n=32)
        for s in (1, -1):
            with p.at(s * (CAKE_RADIUS + 0.1), 0, 0.17, ry=90):
                p.ring(0.05, 0.015, P.mix(P.SKY, P.INK, 0.2), n=10)
    ob = p.build(origin=(x, y, TOP))
    place = ground.marker("TinMixturePosition", (x, y, TOP + 0.04), parent=ob)
    rising = Part("RisingCake")
    with rising.at(x, y, TOP + 0.03):
        rising.lathe([(0.0, 0.0), (CAKE_RADIUS, 0.0), (CAKE_RADIUS - 0.01, 0.2), (CAKE_RADIUS - 0.08, 0.27), (0.0, 0.3)], TINT, n=28)
    rob = rising.build(origin=(x, y, TOP + 0.03))
    ground.attach(rob, ob)
    return ob, place, rob


def plate_and_cake():
    x, y = PLATE
    plate = Part("Plate")
    with plate.at(x, y, TOP):
        plate.lathe([(0.0, 0.0), (0.3, 0.0), (0.66, 0.04), (0.7, 0.07), (0.66, 0.075), (0.0, 0.04)], P.WHITE, n=32)
        for k in range(12):
            a = k * tau / 12
            plate.ball((0.62 * cos(a), 0.62 * sin(a), 0.06), (0.03, 0.03, 0.012), P.PINK, n=8)
    pob = plate.build(origin=(x, y, TOP))
    base = TOP + 0.05
    whole = Part("CakeWhole")
    with whole.at(x, y, base):
        whole.ball((0, 0, 0), 0.01, TINT, n=6)
    wob = whole.build(origin=(x, y, base))
    ground.attach(wob, pob)
    body = Part("CakeBody")
    with body.at(x, y, base):
        body.lathe([(0.0, 0.0), (CAKE_RADIUS - 0.02, 0.0), (CAKE_RADIUS, 0.04), (CAKE_RADIUS, CAKE_HEIGHT - 0.04), (CAKE_RADIUS - 0.03, CAKE_HEIGHT), (0.0, CAKE_HEIGHT)], TINT, n=36)
    bob = body.build(origin=(x, y, base))
    ground.attach(bob, wob)
    layers = []
    for name, lift in (("IcingA", 0.0), ("IcingB", 0.012)):
        icing = Part(name)
        r = CAKE_RADIUS + 0.02 + lift
        with icing.at(x, y, base + CAKE_HEIGHT):
            icing.lathe([(0.0, 0.035 + lift), (r - 0.06, 0.035 + lift), (r, 0.0), (r + 0.005, -0.04)], TINT, n=36)
            for k in range(12):
                a = k * tau / 12
                icing.ball((r * cos(a), r * sin(a), -0.05 - 0.03 * (k % 2)), (0.045, 0.045, 0.07), TINT, n=8)
            # A piped rim of little swirls round the top's edge.
            for k in range(12):
                a = (k + 0.5) * tau / 12
                icing.ball(((r - 0.09) * cos(a), (r - 0.09) * sin(a), 0.055 + lift), (0.05, 0.05, 0.035), TINT, n=6)
        iob = icing.build(origin=(x, y, base + CAKE_HEIGHT))
        ground.attach(iob, wob)
        layers.append(iob)
    tops = []
    for k in range(SLICES):
        a = (k + 0.5) * tau / SLICES
        tops.append(ground.marker(f"CakeTopping.{k + 1}", (x + 0.3 * cos(a), y + 0.3 * sin(a), base + CAKE_HEIGHT + 0.05), parent=wob))
    tops.append(ground.marker("CakeTopping.Middle", (x, y, base + CAKE_HEIGHT + 0.06), parent=wob))
    sliced = ground.marker("CakeSliced", (x, y, base), parent=pob)
    slices, slice_tops = [], []
    for k in range(SLICES):
        ob, top = cake_slice(k, x, y, base)
        ground.attach(ob, sliced)
        slices.append(ob)
        slice_tops.append(top)
    return pob, wob, bob, layers, tops, sliced, slices, slice_tops


def crust(base):
    """White tint that darkens towards a sponge's foot (a vertex colour under the bake's colour)."""
    brown = P.linear("E2C3A0")
    return lambda q: P.mix(brown, TINT, min(1.0, max(0.0, (q.z - base) / 0.07)))


def cake_slice(k, x, y, base):
    """One sixth of the cake pulled a little out from the middle: icing on top, sponge, a band
    of filling across the middle of its cut faces."""
    a0, a1 = k * tau / SLICES, (k + 1) * tau / SLICES
    mid = (a0 + a1) / 2
    gap = 0.06
    cx, cy = x + gap * cos(mid), y + gap * sin(mid)
    p = Part(f"Slice.{k + 1}")
    R, H = CAKE_RADIUS, CAKE_HEIGHT

    def polar(u, r, z):
        a = a0 + (a1 - a0) * u
        return (cx + r * cos(a), cy + r * sin(a), base + z)

    # Top (icing) and the icing's lip over the round side.
    p.grid(lambda u, v: polar(u, R * v + 0.001, H + 0.03), 8, 3, TINT, material="Icing")
    p.grid(lambda u, v: polar(u, R + 0.015, H + 0.03 - 0.07 * v), 8, 1, TINT, material="Icing")
    # Drips down the round side and the piped rim, as on the whole cake.
    for j, u in enumerate((0.25, 0.75)):
        a = a0 + (a1 - a0) * u
        p.ball((cx + (R + 0.02) * cos(a), cy + (R + 0.02) * sin(a), base + H - 0.05 - 0.03 * j), (0.045, 0.045, 0.07), TINT, n=8, material="Icing")
    for u in (0.25, 0.75):
        p.ball(polar(u, R - 0.07, H + 0.055), (0.05, 0.05, 0.035), TINT, n=6, material="Icing")
    # The round side, the bottom and the two cut faces, in sponge with a band of filling; the
    # sponge's crust is a shade darker at its foot, where the tin browned it.
    p.grid(lambda u, v: polar(u, R, (H - 0.04) * v), 8, 2, crust(base), material="Sponge")
    p.grid(lambda u, v: polar(u, R * v + 0.001, 0.0), 8, 2, TINT, material="Sponge")
    for u in (0.0, 1.0):
        for z0, z1, m in ((0.0, 0.11, "Sponge"), (0.11, 0.17, "SpongeFilling"), (0.17, H + 0.03, "Sponge")):
            p.grid(lambda s, v, u=u, z0=z0, z1=z1: polar(u, R * s + 0.001, z0 + (z1 - z0) * v), 3, 2, crust(base) if m == "Sponge" else TINT, material=m)
    # The origin in the middle of the wedge, where a finger takes it and a mouth bites it.
    ob = p.build(origin=(cx + 0.27 * cos(mid), cy + 0.27 * sin(mid), base))
    top = ground.marker(f"SliceTopping.{k + 1}", polar(0.5, R * 0.6, H + 0.08), parent=ob)
    return ob, top


def tray(name, x, y, width, colour, origin=None):
    p = Part(name)
    with p.at(x, y, TOP):
        # A board and its two rims, flat along their length: quads 40 cm long light them evenly.
        p.box((0, 0, 0.02), (width, 0.42, 0.04), 0.02, colour, step=0.4)
        p.box((0, 0.19, 0.05), (width, 0.04, 0.08), 0.02, P.mix(colour, P.WHITE, 0.3), step=0.4)
        p.box((0, -0.19, 0.05), (width, 0.04, 0.08), 0.02, P.mix(colour, P.WHITE, 0.3), step=0.4)
    return p.build(origin=origin or (x, y, TOP))


def build():
    mix_root, mix = mixture()
    bowl_root, bowl_ob = bowl()
    spoon_ob = spoon()
    flour, flour_flap = sack_node("FlourBag", -0.85, 0.7, P.mix(P.WHITE, P.WOOD, 0.25), star, P.SKY)
    cocoa, cocoa_flap = sack_node("CocoaBag", -0.45, 0.95, P.mix(P.BROWN, P.OAK, 0.35), heart, P.PINK)
    milk, stream = milk_box()
    box = egg_box()
    tin_ob, _, rising = tin()
    plate, whole, body, layers, tops, sliced, slices, slice_tops = plate_and_cake()
    filling_tray = tray("FillingTray", DECOR[0], DECOR[1], 1.9, P.mix(P.WOOD, P.SUN, 0.3))
    for k in range(3):
        ground.marker(f"FillingPlace.{k + 1}", (DECOR[0] - 0.6 + k * 0.6, DECOR[1], TOP + 0.05), parent=filling_tray)
    # The icing bags on the left of the tray band, the toppings in a square on the right; both
    # trays slide to the decoration place, so their origins are there.
    icing_tray = tray("IcingTray", DECOR[0] - 0.38, DECOR[1], 1.2, P.mix(P.PINK, P.CORAL, 0.3), origin=(DECOR[0], DECOR[1], TOP))
    for k in range(len(ICING_COLOURS)):
        ground.marker(f"IcingPlace.{k + 1}", (DECOR[0] - 0.8 + k * 0.28, DECOR[1], TOP + 0.3), parent=icing_tray)
    topping_tray = tray("ToppingTray", DECOR[0] + 0.67, DECOR[1], 0.95, P.mix(P.WOOD, P.SUN, 0.45), origin=(DECOR[0], DECOR[1], TOP))
    for k in range(4):
        ground.marker(f"ToppingPlace.{k + 1}", (DECOR[0] + 0.34 + k * 0.22, DECOR[1], TOP + 0.05), parent=topping_tray)
    # What the bake shows while mixing, and what it shows while decorating.
    mixing = ground.hinge("MixtureGroup", (BOWL[0], BOWL[1], TOP))
    for o in (bowl_root, mix_root, spoon_ob, flour, cocoa, milk, box, tin_ob, filling_tray):
        ground.attach(o, mixing)
    decorating = ground.hinge("DecorationGroup", (DECOR[0], DECOR[1], TOP))
    for o in (plate, icing_tray, topping_tray):
        ground.attach(o, decorating)

    ground.marker("WalkPlace", (0.7, -0.6, 0))
    ground.marker("ClimbPlace", (0.42, 0.3, 0.66))
    ground.marker("TinPourPlace", (TIN_POUR[0], TIN_POUR[1], TOP))
    ground.marker("PlatePlace", (PLATE[0], PLATE[1], TOP))
    ground.marker("MumTablePlace", (-2.75, 0.2, 0))
    ground.marker("MumOvenPlace", (-3.6, 1.2, 0))
    ground.marker("RubbishPlace", (-1.2, -6.0, -2.0))  # below the front edge, under every camera
    ground.marker("FlourPourPlace", (BOWL[0] - 0.12, BOWL[1], TOP + 0.75))
    ground.marker("CocoaPourPlace", (BOWL[0] - 0.12, BOWL[1], TOP + 0.72))
    ground.marker("MilkPourPlace", (BOWL[0] - 0.22, BOWL[1] + 0.05, TOP + 0.62))

    # The pour: the bowl lifts and tips towards the tin; the dough slides out and settles in it.
    # Both follow the finger (a time-driven state), then the bowl settles back.
    bx, by = BOWL
    tx, ty = TIN_POUR
    lift = lambda t: 0.35 * sin(min(1.0, t * 1.4) * pi / 2)
    garden.prop_clip(bowl_ob, "BowlPour", 1.0, lambda t: ((-0.3 * t, -0.05 * t, lift(t)), (0, -POUR_TILT * t, 0), 1.0), settle=False)
    garden.prop_clip(bowl_ob, "BowlBack", 0.8, lambda t: ((-0.3 * (1 - t / 0.8), -0.05 * (1 - t / 0.8), lift(1 - t / 0.8)), (0, -POUR_TILT * (1 - ground.ease_in_out(t / 0.8)), 0), 1.0), settle=False)
    def pour_mixture(t):
        return (((tx - bx) * t, (ty - by) * t, 0.45 * sin(t * pi) * (1 - t) - 0.03 * t), (0, -40 * sin(t * pi), 0), (1 + 0.75 * t, 1 + 0.75 * t, 1 - 0.4 * t))

    garden.prop_clip(mix, "MixturePour", 1.0, pour_mixture, settle=False)
    garden.prop_clip(mix, "MixtureInTin", 0.1, lambda t: pour_mixture(1.0), settle=False)
    # The bags' tops fold open.
    garden.prop_clip(flour_flap, "FlourOpen", 0.4, lambda t: ((0, 0, 0), (-120 * ground.ease_out(t / 0.4), 0, 0), 1.0), settle=False)
    garden.prop_clip(cocoa_flap, "CocoaHalfOpen", 0.3, lambda t: ((0, 0, 0), (-50 * ground.ease_out(t / 0.3), 0, 0), 1.0), settle=False)
    garden.prop_clip(cocoa_flap, "CocoaOpen", 0.3, lambda t: ((0, 0, 0), (-50 - 70 * ground.ease_out(t / 0.3), 0, 0), 1.0), settle=False)
    garden.prop_clip(cocoa_flap, "CocoaClose", 0.3, lambda t: ((0, 0, 0), (-50 * (1 - ground.ease_in_out(t / 0.3)), 0, 0), 1.0), settle=False)
    # The milk stream unrolls from the spout, wobbles while it runs, and thins away.
    garden.prop_clip(stream, "MilkHidden", 0.1, lambda t: ((0, 0, 0), (0, 0, 0), 0.001), settle=False)
    garden.prop_clip(stream, "MilkPour", 0.3, lambda t: ((0, 0, 0), (0, 0, 0), max(0.001, ground.ease_out(t / 0.3))), settle=False)
    garden.prop_clip(stream, "MilkRun", 0.4, lambda t: ((0, 0, 0), (0, 0, 4 * sin(t / 0.4 * tau)), 1.0), settle=False)
    garden.prop_clip(stream, "MilkStop", 0.3, lambda t: ((0, 0, 0), (0, 0, 0), (max(0.001, 1 - t / 0.3), max(0.001, 1 - t / 0.3), 1.0)), settle=False)
    # Icing pours over the cake: a layer spreads from the middle and runs down the sides; the
    # two layers take turns, the new one always over the old.
    a, b = layers
    hidden = lambda t: ((0, 0, 0), (0, 0, 0), 0.001)
    spread = lambda t: ((0, 0, 0.04 * (1 - ground.ease_out(t / 1.5))), (0, 0, 0), (max(0.001, ground.ease_out(t / 1.2)),) * 2 + (max(0.001, ground.ease_out(t / 1.5)),))
    # The old layer sinks flat under the new one, so that none of its piping or drips shows through.
    under = lambda t: ((0, 0, -0.004), (0, 0, 0), (0.97, 0.97, 0.3))
    over = lambda t: spread(t)[:2] + (tuple(x * 1.02 for x in spread(t)[2]),)
    garden.prop_clip(a, "CakePlain", 0.1, hidden, settle=False)
    garden.prop_clip(b, "CakePlain", 0.1, hidden, settle=False)
    garden.prop_clip(a, "CakeIcing", 1.5, spread, settle=False)
    garden.prop_clip(b, "CakeIcing", 1.5, hidden, settle=False)
    garden.prop_clip(a, "CakeReIcing1", 1.5, under, settle=False)
    garden.prop_clip(b, "CakeReIcing1", 1.5, over, settle=False)
    garden.prop_clip(b, "CakeReIcing2", 1.5, under, settle=False)
    garden.prop_clip(a, "CakeReIcing2", 1.5, over, settle=False)

    movable = [bowl_ob, mix, spoon_ob, flour, flour_flap, cocoa, cocoa_flap, milk, stream, box, tin_ob, rising, plate, body, *slices, filling_tray, icing_tray, topping_tray]
    light.occlusion(movable, distance=0.15)
    # The two icing layers lie a hair apart and are never seen together: each is shaded with the
    # other out of the way, or each would darken the other to grey.
    for layer, other in ((a, b), (b, a)):
        other.location.z += 50
        light.occlusion([layer], distance=0.15)
        other.location.z -= 50
