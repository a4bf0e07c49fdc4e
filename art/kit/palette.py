"""The shared palette: every surface in the game takes its base colour from this list.

Colours are written as the sRGB hex an artist picks and stored as the linear values that go into
the vertex colours (the renderer works in linear light). Keep the list short: one palette is half
of what makes the rooms and the cast look like one world."""


def linear(hex_colour: str) -> tuple[float, float, float]:
    """sRGB hex ('F58A3C') to linear RGB."""
    def channel(i):
        c = int(hex_colour[i : i + 2], 16) / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    return tuple(channel(i) for i in (0, 2, 4))


def mix(a, b, t: float):
    """Linear blend of two colours; t = 0 gives a, 1 gives b."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


CREAM = linear("FFF1D8")  # muzzles, chests, tail tips, paintwork
WHITE = linear("FFFCF4")  # bedding, trims, eye lights
FOX = linear("F58A3C")  # fox fur
RUST = linear("B8552E")  # ear tips, socks, the deeper fur of the grown foxes
BROWN = linear("8A4B32")  # brows, teddy, bark
INK = linear("43282A")  # eyes, noses: the darkest colour there is; never black
TEAL = linear("2FA7A5")
MINT = linear("A9DDC6")
SUN = linear("FFCB4D")
CORAL = linear("F2705E")
PINK = linear("FAB4AC")
SKY = linear("B5E6F7")
BLUE = linear("6FA8DC")
LEAF = linear("8CC85E")
MOSS = linear("5CA862")
WOOD = linear("EDBE85")
OAK = linear("CF9260")
LILAC = linear("BBA2DC")

# Mixed from the palette for particular jobs; named so that every script uses the same ones.
MOUTH = linear("7A2E33")
TONGUE = linear("FF8F8F")
WALL = linear("FFE9C4")
PANEL = linear("9FD6C8")
CEILING = linear("FFF6E2")
FLOOR_LIGHT = linear("F3CB96")
FLOOR_DARK = linear("DDA56E")
FLOOR_GAP = linear("D39E6C")
