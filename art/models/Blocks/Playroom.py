"""The blocks' playroom: the floor boards, a round rug and the curved sky-blue wall behind the
building plane, with painted clouds and stars. The camera stands 12 in front of the blocks and the
plane's radius is 12 (Templates/Blocks/BuildingBlocksModule)."""

from kit import blocks


def build():
    blocks.playroom(camera_z=12.0, radius=12.0)
