"""A packet of carrot seeds: a plump paper packet with the plant painted on it, its paper coloured by the game after the plant; it stands up."""

from kit.seeds import parcel_packet


def build():
    parcel_packet("Carrot", "carrot", parcel_scale=4)
