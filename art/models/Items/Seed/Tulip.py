"""A packet of tulip bulbs: a plump paper packet with the plant painted on it; it stands up."""

from kit.items import item
from kit.seeds import packet


def build():
    item("Tulip", lambda p: packet(p, "tulip"), parcel_scale=4)
