"""A night cloud of the dream's low lanes (kit/dream.py), about six units wide."""

from kit import dream


def build():
    dream.cloud("Cloud_2", dream.CLOUD_SHAPES["Cloud_2"], 6.0, seed=2.0)
