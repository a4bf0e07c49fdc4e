"""The dream's star: a plump glowing star with a sleepy smile and a halo (kit/dream.py)."""

from kit import dream


def build():
    dream.star_model("Star")
