"""A diamond kite in coral and sun yellow, with a bow-tied tail; it stands on its tail's end."""

from kit.items import item
from kit.kite import kite


def build():
    item("Kite", kite, parcel_scale=0.9)
