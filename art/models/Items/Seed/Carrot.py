"""A packet of carrot seeds: a plump paper packet with the plant painted on it; it stands up."""

from kit.items import item
from kit.seeds import packet


def build():
    item("Carrot", lambda p: packet(p, "carrot"), parcel_scale=4)
