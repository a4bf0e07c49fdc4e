"""A night cloud of the dream's low lanes (kit/dream.py), about six units wide."""

from kit import dream


def build():
    dream.cloud("Cloud_1", dream.CLOUD_SHAPES["Cloud_1"], 6.0, seed=1.0)
