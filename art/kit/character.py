"""Assembling a character file: rig, skinned body, face with expression shape keys, clips.

Every character of the cast is put together the same way, so the game can treat them alike:
the armature object is the root node (named after the character), the body mesh is `Body`,
the face mesh is `Face` with one shape key per expression, and each clip is an animation."""

from __future__ import annotations

from kit import light
from kit.rig import Rig

# How far ambient occlusion looks on a character: short, so only creases and contact darken.
CHARACTER_AO_DISTANCE = 0.2


def face_with_expressions(maker, expressions: dict, base: str = "PokerFace"):
    """The face mesh in its default expression, with a shape key per expression."""
    part = maker.make(expressions[base])
    ob = part.build(casts_shadow=False)
    ob.shape_key_add(name="Basis")
    for name, f in expressions.items():
        vs = maker.make(f).vertices
        if len(vs) != len(part.vertices):
            raise ValueError(f"expression {name} changed the face's topology")
        key = ob.shape_key_add(name=name, from_mix=False)
        key.data.foreach_set("co", [x for v in vs for x in v])
    return ob


# Face clips loop over this many seconds with blinks at these times: a pair close together now
# and then, so the blinking never reads as a metronome.
FACE_LOOP = 4.4
BLINKS = (1.1, 3.3, 3.62)
BLINK_DOWN, BLINK_UP = 0.06, 0.1  # lids shut fast and open a little slower
# An expression whose eyes are this shut or more does not blink.
NO_BLINK = 0.5


def blink_weight(t: float) -> float:
    w = 0.0
    for b in BLINKS:
        d = t - b
        if -BLINK_DOWN < d <= 0:
            w = max(w, 1 + d / BLINK_DOWN)
        elif 0 < d < BLINK_UP:
            w = max(w, 1 - d / BLINK_UP)
    return w


def eyes_shut(face) -> float:
    return max(getattr(face, n, 0.0) for n in ("close", "happy", "squeeze"))


def face_clips(rig, face, expressions: dict):
    """One looping clip per expression, "Expression_" + its name, holding the expression with
    blinks laid over it. The clips key only the face's shape keys, so the face's own animator
    (on the Face node) plays them without touching the skeleton."""
    for key, f in expressions.items():
        if key == "Blink":
            continue
        scale = 0.0 if eyes_shut(f) >= NO_BLINK else 1 - eyes_shut(f)

        def weights(t, key=key, scale=scale):
            return {face: {key: 1.0, "Blink": scale * blink_weight(t)}}

        rig.clip("Expression_" + key, FACE_LOOP, None, loop=True, shapes=weights)


def assemble(name, bones, body_part, face_maker, expressions, clips, pivots=None, blink_clip=True):
    rig = Rig(name, bones)
    body = rig.skin(body_part.build())
    face = rig.skin(face_with_expressions(face_maker, expressions))
    if pivots:
        pivots(rig)
    light.occlusion([body, face], distance=CHARACTER_AO_DISTANCE)
    for clip, (pose, seconds, loops) in clips.items():
        rig.clip(clip, seconds, pose, loop=loops)
    if blink_clip:
        # A blink: lids down fast, up a little slower. The game plays it on top of any clip.
        def shut(t):
            return {face: {"Blink": max(0.0, 1 - abs(t - 0.09) / 0.09) if t < 0.2 else 0.0}}

        rig.clip("Blink", 0.25, None, loop=False, shapes=shut)
    face_clips(rig, face, expressions)
    return rig, body, face
