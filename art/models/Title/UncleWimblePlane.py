"""Uncle Wimble's little plane, which crosses the title screen now and then: a plump red biplane
with cream wings, a spinning propeller and the uncle himself in the open cockpit, in his
leather cap and goggles, his scarf streaming behind.

Nodes: `Plane` (the whole aircraft, which the flights move; its nose points along +x, its
origin in the middle of the fuselage), with `Airframe` and `Propeller` below it.

Clips, in the model's own space (the scene puts the model where the flights should cross):
`Waiting`, out of sight beyond the left end of the way; `Flight1`, the first flight, a gentle pass from -x to +x with a little bob and a wave of the
wings; `Flight2`, the way back from +x to -x with a loop-the-loop half way. Both start and end
well outside the widest screen, and at rest the plane waits out there too, so that nothing shows
between flights."""

from math import cos, degrees, pi, sin

import bpy

from kit import light
from kit import palette as P
from kit.mesh import Part, circle, heart
from kit.rig import ease

FPS = 30
# How far either side the flights start and end: beyond a 21:9 screen at the title's distance.
REACH = 36.0
REST = (-2 * REACH, 0.0, 0.0)
FLIGHT1_SECONDS = 7.0
FLIGHT2_SECONDS = 7.5
LOOP_RADIUS = 3.2
PROPELLER_TURNS_PER_SECOND = 4.5
AO_DISTANCE = 0.4

BODY = P.CORAL
WINGS = P.CREAM
TRIM = P.TEAL
FUR = P.FOX


def airframe(p: Part):
    # Fuselage: a fat lathe along x, round at the nose and tapering to the tail.
    with p.at(0, 0, 0, ry=90):
        p.lathe([(0.02, -1.6), (0.32, -1.5), (0.5, -1.0), (0.56, -0.2), (0.52, 0.5), (0.44, 0.95), (0.3, 1.25)], BODY, n=20)
    # A cream band and the engine cowl's teal ring.
    with p.at(0.95, 0, 0, ry=90):
        p.ring(0.5, 0.07, TRIM, n=20)
    with p.at(-0.35, 0, 0, ry=90):
        p.ring(0.55, 0.05, WINGS, n=20)
    # Two wings, the lower one a little behind, joined by struts.
    p.box((0.15, 0, -0.42), (0.9, 4.4, 0.16), 0.07, WINGS)
    p.box((0.3, 0, 0.72), (0.95, 4.8, 0.16), 0.07, WINGS)
    for s in (1, -1):
        for x in (-0.05, 0.55):
            p.tube([(x - 0.05, s * 1.7, -0.36), (x + 0.05, s * 1.75, 0.66)], 0.045, TRIM, n=8)
        # Red hearts on the upper wing's tips.
        with p.at(0.3, s * 1.95, 0.81):
            p.puff(heart, (0, 0, 0), 0.22, 0.02, BODY, n=20)
    # Tail: a round fin and two small stabilisers.
    with p.at(-1.45, 0, 0.45, rx=90):
        p.puff(circle, (0, 0, 0), (0.42, 0.5), 0.06, BODY, n=20)
    p.box((-1.45, 0, 0.12), (0.5, 1.5, 0.1), 0.045, WINGS)
    # Wheels under the nose on a bent axle, and a little tail skid.
    for s in (1, -1):
        p.tube([(0.55, s * 0.3, -0.45), (0.6, s * 0.55, -0.85)], 0.04, TRIM, n=8)
        with p.at(0.6, s * 0.58, -0.95, rx=90):
            p.ring(0.14, 0.07, P.INK, n=14)
            p.ball((0, 0, 0), (0.1, 0.1, 0.05), P.WHITE, n=10)
    p.ball((-1.35, 0, -0.28), 0.07, P.INK, n=8)
    # Cockpit rim and windscreen.
    with p.at(-0.15, 0, 0.5):
        p.ring(0.36, 0.07, P.BROWN, n=18)
    p.box((0.3, 0, 0.72), (0.05, 0.5, 0.3), 0.02, P.SKY, material="Plain")
    pilot(p)


def pilot(p: Part):
    """Uncle Wimble: a fox's head and shoulders in the cockpit, in cap and goggles, his scarf
    streaming out behind."""
    with p.at(-0.15, 0, 0.9):
        p.ball((0, 0, -0.3), (0.3, 0.32, 0.22), P.BLUE, n=14)  # his coat's shoulders
        p.ball((0, 0, 0.08), (0.32, 0.3, 0.3), FUR, n=16)
        p.ball((0.26, 0, 0.0), (0.16, 0.14, 0.12), P.CREAM, n=12)  # muzzle
        p.ball((0.41, 0, 0.04), 0.045, P.INK, n=8)  # nose
        # The cap, its ear flaps and the ears poking up through it.
        p.ball((-0.02, 0, 0.16), (0.33, 0.32, 0.22), P.BROWN, n=16)
        for s in (1, -1):
            p.ball((-0.02, s * 0.27, 0.0), (0.1, 0.05, 0.14), P.BROWN, n=10)
            with p.at(-0.06, s * 0.16, 0.34, rx=s * -18):
                p.lathe([(0.09, 0), (0.07, 0.1), (0.02, 0.22), (0.0, 0.24)], FUR, n=10, rows=2)
        # Goggles pushed up on the cap.
        for s in (1, -1):
            with p.at(0.22, s * 0.12, 0.24, ry=90):
                p.ring(0.07, 0.025, P.SUN, n=12)
                p.ball((0, 0, 0), (0.065, 0.065, 0.02), P.SKY, n=10, material="Plain")
        # Eyes: happy closed arcs drawn as flat little tubes.
        for s in (1, -1):
            p.tube([(0.27, s * 0.13, 0.1), (0.3, s * 0.1, 0.13), (0.29, s * 0.06, 0.1)], 0.018, P.INK, n=6)
        # The scarf, knotted at his neck and streaming back past the tail fin.
        p.ring(0.2, 0.05, P.SUN, n=14)
        p.tube([(-0.15, 0.1, -0.1), (-0.6, 0.2, 0.0), (-1.0, 0.15, 0.12), (-1.35, 0.22, 0.05)],
               lambda t: 0.07 * (1 - 0.45 * t), P.SUN, n=8)


def propeller(p: Part):
    p.ball((0.1, 0, 0), (0.2, 0.16, 0.16), P.SUN, n=12)  # spinner
    for s in (1, -1):
        p.box((0.12, s * 0.5, 0), (0.06, 0.8, 0.16), 0.03, P.WOOD)


def track(ob, name: str, seconds: float, pose):
    """One clip on one object: ``pose(t)`` gives (location, euler degrees) at t seconds."""
    ob.animation_data_create()
    action = bpy.data.actions.new(f"{name}_{ob.name}")
    ob.animation_data.action = action
    frames = round(seconds * FPS)
    for f in range(frames + 1):
        location, rotation = pose(f / FPS)
        ob.location = location
        ob.rotation_euler = [r * pi / 180 for r in rotation]
        ob.keyframe_insert("location", frame=f)
        ob.keyframe_insert("rotation_euler", frame=f)
    t = ob.animation_data.nla_tracks.new()
    t.name = name
    t.strips.new(name, 0, action)
    ob.animation_data.action = None


def flight1(t: float):
    u = t / FLIGHT1_SECONDS
    x = -REACH + 2 * REACH * u
    z = 0.6 * sin(2 * pi * u * 1.5)
    climb = degrees(0.6 * 2 * pi * 1.5 * cos(2 * pi * u * 1.5) / (2 * REACH))  # nose follows the bob
    wave = 8 * sin(2 * pi * u * 2.5)  # a wobble of the wings: hello!
    return (x, 0, z), (wave, -climb, 0)


def flight2(t: float):
    u = t / FLIGHT2_SECONDS
    # Straight, then one loop between 40% and 60% of the way, then straight on: the loop's
    # share of time is spent circling, so the plane slows over the top as a real one does.
    a, b = 0.4, 0.62
    if u < a:
        x, z, pitch = REACH - REACH * u / a, 0.0, 0.0
    elif u < b:
        k = ease((u - a) / (b - a))
        angle = 2 * pi * k
        x = -LOOP_RADIUS * sin(angle)
        z = LOOP_RADIUS * (1 - cos(angle))
        pitch = 360 * k
    else:
        x = -REACH * (u - b) / (1 - b)
        z, pitch = 0.0, 0.0
    # Facing -x: turned half round; the loop pitches the nose up and over.
    return (x, 0, z), (0, -pitch, 180)


def build():
    plane = bpy.data.objects.new("Plane", None)
    bpy.context.scene.collection.objects.link(plane)
    plane.rotation_mode = "XYZ"
    body = Part("Airframe")
    airframe(body)
    body_ob = body.build()
    prop = Part("Propeller")
    propeller(prop)
    prop_ob = prop.build(origin=(1.62, 0, 0))
    light.occlusion([body_ob, prop_ob], distance=AO_DISTANCE)
    for ob in (body_ob, prop_ob):
        ob.parent = plane
    prop_ob.rotation_mode = "XYZ"

    def spin(t):
        return (1.62, 0, 0), (360 * PROPELLER_TURNS_PER_SECOND * t % 360, 0, 0)

    def waiting(t):
        return REST, (0, 0, 0)

    flights = (("Waiting", 1.0, waiting), ("Flight1", FLIGHT1_SECONDS, flight1), ("Flight2", FLIGHT2_SECONDS, flight2))
    for name, seconds, path in flights:
        track(plane, name, seconds, path)
        track(prop_ob, name, seconds, spin)
    plane.location = REST
    plane.rotation_euler = (0, 0, 0)
    prop_ob.location = (1.62, 0, 0)
    prop_ob.rotation_euler = (0, 0, 0)
