"""A packet of sunflower seeds: a plump paper packet with the plant painted on it; it stands up."""

from kit.items import item
from kit.seeds import packet


def build():
    item("Sunflower", lambda p: packet(p, "sunflower"), parcel_scale=4)
