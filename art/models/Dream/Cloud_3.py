"""A night cloud of the dream's low lanes (kit/dream.py), about six units wide."""

from kit import dream


def build():
    dream.cloud("Cloud_3", dream.CLOUD_SHAPES["Cloud_3"], 6.0, seed=3.0)
