"""The little puff that rises behind Nuppi while she skims the clouds; the game shows it at a
third of its size and grows it from nothing."""

from kit import dream


def build():
    dream.cloud("CloudPuff", dream.CLOUD_SHAPES["CloudPuff"], 3.0, seed=4.0, ao=False)
