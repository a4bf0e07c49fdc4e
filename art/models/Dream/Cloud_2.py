"""A night cloud of the dream's low lanes (kit/dream.py), about six units wide."""

from kit import dream, mesh

# Big but soft and mostly far off: its puffs stay round with fewer segments. The kit scales a
# puff's segment count by this twice (for its size, then as a ball): 0.85 keeps 0.72 each way.
DETAIL = 0.85


def build():
    mesh.DETAIL = DETAIL
    dream.cloud("Cloud_2", dream.CLOUD_SHAPES["Cloud_2"], 6.0, seed=2.0)
