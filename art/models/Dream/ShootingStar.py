"""The shooting star that bursts from a ring of ten: a big star with a trail of light."""

from kit import dream


def build():
    dream.shooting_star("ShootingStar")
