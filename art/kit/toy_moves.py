"""Nuppi with her toys, added to her clips by her model script: lifting the kite over her head
and bobbing through the run-up (`KiteLift`), watching it fly (`KitePlaying`, a loop), reeling it
in with a happy hop (`KiteDown`); hopping onto the scooter's deck (`JumpOnScooter`), standing on
it with both paws on the handlebar (`ScooterIdle`, a loop), kicking it along (`ScooterLoop`, a
loop), hopping off (`JumpOffScooter`); sprinkling food into the fish bowl (`FeedFish`). Poses in the manner of kit.cub; each ends at her idle's rest or
holds its last pose until the game moves her on."""

from __future__ import annotations

from math import pi, sin

from kit import cub
from kit.rig import add, blend, envelope, follow_through, mirrored

KITE_LIFT = 6.7  # from lifting it until the game sets her flying (KitePlaying at 6.7 s)
KITE_PLAYING = 3.0
KITE_DOWN = 2.4

# Both paws up beside her head, under the raised sail, clear of her face.
KITE_HIGH = cub.paws_at((0.28, -0.1, 1.5), (-0.28, -0.1, 1.5), dict(lower=-60, swing=40, bend=15))
LOOK_UP = {"Head": (-22, 0, 0), **mirrored("Ear", 0, -8, 0)}


def kite_lift(t):
    """Arms up with the kite for two seconds, then (her paw on the handle) bobbing on her toes
    and looking up as the wind takes it."""
    up = envelope(t, 0.45, 1.3, 0.4)
    arms = blend(cub.REST_ARMS, KITE_HIGH, up)
    bob = max(0.0, sin(2 * pi * t / 0.5)) * envelope(t - 2.0, 0.3, 3.9, 0.5) if t > 2.0 else 0.0
    look = envelope(t - 1.0, 0.6, 6.0, 0.3) if t > 1.0 else 0.0
    return add(arms, cub.breathe(t), {"offset": {"Hips": (0, 0, 0.05 * bob)}, "Torso": (-6 * look, 0, 0), "Head": (-22 * look, 0, 3 * sin(2 * pi * t / 1.6)), **mirrored("Ear", 0, -8 * look, 0), "Tail.2": (0, 18 * bob, 0)})


def kite_playing(t):
    """Looking up at the kite, swaying with it, tail wagging."""
    sway = sin(2 * pi * t / KITE_PLAYING)
    return add(cub.REST_ARMS, cub.breathe(t), LOOK_UP, {"Torso": (-5, 0, 4 * sway), "Head": (0, 0, 6 * sway), "Tail.2": (0, 16 * sin(2 * pi * t / 0.75), 0)})


def kite_down(t):
    """Pulling the string in paw over paw, then a hop of delight and back to rest."""
    pull = envelope(t, 0.2, 0.7, 0.3)
    reel = sin(2 * pi * t / 0.35)
    paws = cub.paws_at((0.1, -0.45, 0.95 + 0.08 * reel), (-0.1, -0.45, 0.95 - 0.08 * reel), dict(lower=45, swing=60, bend=60))
    hop = max(0.0, sin(pi * (t - 1.3) / 0.45)) if 1.3 < t < 1.75 else 0.0
    settle = envelope(t, 0.1, 1.8, 0.5)
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paws}, pull), cub.breathe(t), {"offset": {"Hips": (0, 0, 0.12 * hop)}, "Head": (-14 * pull * settle, 0, 0), "Tail.2": (0, 20 * hop, 0)})


DECK = 0.2  # the scooter's deck under her feet
SCOOTER_HOP = 0.55
SCOOTER_IDLE = 2.0
SCOOTER_PUSH = 0.56  # one kick per walk cycle
FEED_FISH = 3.0
BAR = cub.paws_at((0.2, -0.38, 0.74), (-0.2, -0.38, 0.74), dict(lower=45, swing=60, bend=40))


def on_deck(k):
    return {"offset": {"Hips": (0, 0, DECK * k)}}


def hop_on(t):
    u = min(1.0, t / SCOOTER_HOP)
    arc = sin(pi * u) * 0.18
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **BAR}, u), cub.breathe(t), {"offset": {"Hips": (0, 0, DECK * u + arc)}}, mirrored("Thigh", -25 * sin(pi * u)), mirrored("Shin", 40 * sin(pi * u)))


def hop_off(t):
    u = min(1.0, t / SCOOTER_HOP)
    arc = sin(pi * u) * 0.16
    return add(blend({**cub.REST_ARMS, **BAR}, cub.REST_ARMS, u), cub.breathe(t), {"offset": {"Hips": (0, 0, DECK * (1 - u) + arc)}}, mirrored("Thigh", -25 * sin(pi * u)), mirrored("Shin", 40 * sin(pi * u)))


def scooter_idle(t):
    return add(cub.REST_ARMS, BAR, cub.breathe(t), on_deck(1), {"Head": (0, 0, 4 * sin(2 * pi * t / SCOOTER_IDLE))})


def scooter_push(t):
    """Her right foot kicks back along the ground while the left stays on the deck."""
    u = t / SCOOTER_PUSH
    kick = sin(2 * pi * u)
    return add(cub.REST_ARMS, BAR, on_deck(1), {"Thigh.R": (-20 * kick - 10, 0, 0), "Shin.R": (25 + 15 * kick, 0, 0), "Foot.R": (-10, 0, 0), "Torso": (8, 0, 0), "Head": (-6, 0, 0), "Tail.2": (0, 14 * kick, 0), **mirrored("Ear", 0, -10, 0)})


def feed_fish(t):
    """One paw reaches up over the bowl's rim and sprinkles food with little shakes, then back."""
    k = envelope(t, 0.4, 1.9, 0.5)
    shake = 0.025 * sin(2 * pi * t / 0.22) * envelope(t - 1.2, 0.1, 0.9, 0.1) if t > 1.2 else 0.0
    paw = cub.paws_at(right=(-0.1, -0.5, 1.4 + shake), hint=dict(lower=60, swing=70, bend=30))
    return add(blend(cub.REST_ARMS, {**cub.REST_ARMS, **paw}, k), cub.breathe(t), {"Torso": (6 * k, 0, 0), "Head": (14 * k, 0, 0), "Tail.2": (0, 10 * sin(2 * pi * t / 0.8) * k, 0)})


CLIPS = {
    "JumpOnScooter": (hop_on, SCOOTER_HOP, False),
    "ScooterIdle": (scooter_idle, SCOOTER_IDLE, True),
    "ScooterRide": (scooter_push, SCOOTER_PUSH, True),
    "JumpOffScooter": (hop_off, SCOOTER_HOP, False),
    "FeedFish": (feed_fish, FEED_FISH, False),
    "KiteLift": (kite_lift, KITE_LIFT, False),
    "KitePlaying": (kite_playing, KITE_PLAYING, True),
    "KiteDown": (kite_down, KITE_DOWN, False),
}
CLIPS = {name: (follow_through(pose, seconds, loops, cub.SOFT_PARTS), seconds, loops) for name, (pose, seconds, loops) in CLIPS.items()}
