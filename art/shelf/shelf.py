"""The pictures of the shelf of our other apps: the board the strip stands on, the outlines that
cut the bricks, books and icons out of their pictures, the "free" and "sale" straps, and six
apps of our own, each with a wide brick cover or a tall book cover and a square icon.

Each entry is (path under resources/QBBookshelf/, width, height, svg); a path ending in "@" is
drawn at the three picture sizes. Shapes are round and the colours those of the game."""

CREAM, WHITE, FOX, RUST, BROWN, INK = "#FFF1D8", "#FFFCF4", "#F58A3C", "#B8552E", "#8A4B32", "#43282A"
TEAL, MINT, SUN, CORAL, PINK, SKY = "#2FA7A5", "#A9DDC6", "#FFCB4D", "#F2705E", "#FAB4AC", "#B5E6F7"
BLUE, LEAF, MOSS, WOOD, OAK, LILAC = "#6FA8DC", "#8CC85E", "#5CA862", "#EDBE85", "#CF9260", "#BBA2DC"
NIGHT = "#3B4A8C"

FONT = "font-family='Quicksand' font-weight='bold'"


def svg(w, h, body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{w}' height='{h}' "
            f"viewBox='0 0 {w} {h}'>{body}</svg>")


def title(x, y, text, size, fill=WHITE, stroke=INK):
    return (f"<text x='{x}' y='{y}' text-anchor='middle' {FONT} font-size='{size}' fill='{fill}' "
            f"stroke='{stroke}' stroke-width='{size / 7:.1f}' paint-order='stroke' "
            f"stroke-linejoin='round'>{text}</text>")


def sky(w, h, top, bottom, name="g"):
    return (f"<defs><linearGradient id='{name}' x1='0' y1='0' x2='0' y2='1'>"
            f"<stop offset='0' stop-color='{top}'/><stop offset='1' stop-color='{bottom}'/>"
            f"</linearGradient></defs><rect width='{w}' height='{h}' fill='url(#{name})'/>")


def hills(w, h, near, far):
    return (f"<path d='M0 {h * 0.7} Q {w * 0.25} {h * 0.5} {w * 0.5} {h * 0.68} T {w} {h * 0.62} "
            f"V {h} H 0 Z' fill='{far}'/>"
            f"<path d='M0 {h * 0.82} Q {w * 0.3} {h * 0.66} {w * 0.62} {h * 0.8} T {w} {h * 0.78} "
            f"V {h} H 0 Z' fill='{near}'/>")


def bee(cx, cy, r):
    return (f"<ellipse cx='{cx - r * 0.4}' cy='{cy - r * 0.9}' rx='{r * 0.6}' ry='{r * 0.45}' "
            f"fill='{WHITE}' opacity='0.9'/>"
            f"<ellipse cx='{cx + r * 0.4}' cy='{cy - r * 0.95}' rx='{r * 0.55}' ry='{r * 0.42}' "
            f"fill='{WHITE}' opacity='0.9'/>"
            f"<ellipse cx='{cx}' cy='{cy}' rx='{r * 1.2}' ry='{r}' fill='{SUN}' stroke='{BROWN}' "
            f"stroke-width='{r * 0.12}'/>"
            f"<path d='M{cx - r * 0.3} {cy - r * 0.95} v {r * 1.9} M{cx + r * 0.3} {cy - r * 0.95} "
            f"v {r * 1.9}' stroke='{BROWN}' stroke-width='{r * 0.22}' stroke-linecap='round'/>"
            f"<circle cx='{cx + r * 0.8}' cy='{cy - r * 0.15}' r='{r * 0.12}' fill='{INK}'/>"
            f"<path d='M{cx + r * 0.6} {cy + r * 0.25} q {r * 0.2} {r * 0.2} {r * 0.4} 0' "
            f"stroke='{INK}' stroke-width='{r * 0.08}' fill='none' stroke-linecap='round'/>")


def cake(cx, cy, r):
    # Two round tiers with pink icing dripping over them, a cherry and a candle on top.
    def tier(y, w, h):
        drips = " ".join(f"q {w / 8} {h * 0.55} {w / 4} 0" for _ in range(4))
        return (f"<rect x='{cx - w / 2}' y='{y}' width='{w}' height='{h}' rx='{h * 0.3}' "
                f"fill='{WOOD}' stroke='{BROWN}' stroke-width='{r * 0.05}'/>"
                f"<path d='M{cx - w / 2} {y + h * 0.3} Q {cx - w / 2} {y} {cx - w / 2 + h * 0.3} {y} "
                f"H {cx + w / 2 - h * 0.3} Q {cx + w / 2} {y} {cx + w / 2} {y + h * 0.3} "
                f"V {y + h * 0.35} H {cx + w / 2} " + "".join(
                    f"q {-w / 8} {h * 0.45} {-w / 4} 0 " for _ in range(4)) +
                f"Z' fill='{PINK}' stroke='{CORAL}' stroke-width='{r * 0.03}'/>")
    return (f"<ellipse cx='{cx}' cy='{cy + r * 0.72}' rx='{r * 1.25}' ry='{r * 0.16}' fill='{WHITE}' "
            f"stroke='{OAK}' stroke-width='{r * 0.05}'/>"
            + tier(cy, r * 2.1, r * 0.7) + tier(cy - r * 0.55, r * 1.4, r * 0.6)
            + f"<rect x='{cx - r * 0.05}' y='{cy - r * 1.05}' width='{r * 0.1}' height='{r * 0.5}' "
            f"rx='{r * 0.04}' fill='{SKY}' stroke='{BLUE}' stroke-width='{r * 0.03}'/>"
            f"<ellipse cx='{cx}' cy='{cy - r * 1.15}' rx='{r * 0.08}' ry='{r * 0.14}' fill='{SUN}'/>"
            f"<circle cx='{cx + r * 0.35}' cy='{cy - r * 0.62}' r='{r * 0.16}' fill='{CORAL}'/>")


def boat(cx, cy, r):
    return (f"<path d='M{cx - r * 1.3} {cy} h {r * 2.6} q {-r * 0.3} {r * 0.8} {-r * 1.3} {r * 0.8} "
            f"q {-r} 0 {-r * 1.3} {-r * 0.8} Z' fill='{CORAL}' stroke='{RUST}' "
            f"stroke-width='{r * 0.08}' stroke-linejoin='round'/>"
            f"<path d='M{cx} {cy - r * 0.1} V {cy - r * 1.7}' stroke='{BROWN}' "
            f"stroke-width='{r * 0.12}' stroke-linecap='round'/>"
            f"<path d='M{cx + r * 0.1} {cy - r * 1.6} q {r * 1.1} {r * 0.6} {r * 0.9} {r * 1.3} "
            f"h {-r * 0.9} Z' fill='{WHITE}' stroke='{BLUE}' stroke-width='{r * 0.06}' "
            f"stroke-linejoin='round'/>")


def waves(w, h, y, colour):
    step = w / 6
    d = f"M0 {y} " + " ".join(f"q {step / 2} {-h * 0.06} {step} 0" for _ in range(6))
    return f"<path d='{d} V {h} H 0 Z' fill='{colour}'/>"


def moon(cx, cy, r):
    return (f"<circle cx='{cx}' cy='{cy}' r='{r}' fill='{SUN}'/>"
            f"<circle cx='{cx + r * 0.45}' cy='{cy - r * 0.25}' r='{r * 0.85}' fill='{NIGHT}'/>")


def star(cx, cy, r, fill=SUN):
    pts = []
    import math
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.5
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return (f"<polygon points='{' '.join(pts)}' fill='{fill}' stroke='{fill}' "
            f"stroke-width='{r * 0.25:.1f}' stroke-linejoin='round'/>")


def beetle(cx, cy, r):
    return (f"<ellipse cx='{cx}' cy='{cy}' rx='{r}' ry='{r * 0.8}' fill='{CORAL}' stroke='{INK}' "
            f"stroke-width='{r * 0.08}'/>"
            f"<path d='M{cx} {cy - r * 0.8} V {cy + r * 0.8}' stroke='{INK}' stroke-width='{r * 0.07}'/>"
            f"<circle cx='{cx - r * 0.45}' cy='{cy - r * 0.1}' r='{r * 0.18}' fill='{INK}'/>"
            f"<circle cx='{cx + r * 0.5}' cy='{cy + r * 0.25}' r='{r * 0.15}' fill='{INK}'/>"
            f"<circle cx='{cx}' cy='{cy - r * 0.95}' r='{r * 0.4}' fill='{INK}'/>"
            f"<circle cx='{cx - r * 0.15}' cy='{cy - r * 1.0}' r='{r * 0.09}' fill='{WHITE}'/>"
            f"<circle cx='{cx + r * 0.15}' cy='{cy - r * 1.0}' r='{r * 0.09}' fill='{WHITE}'/>")


def flower(cx, cy, r, petal):
    petals = "".join(
        f"<circle cx='{cx + r * dx}' cy='{cy + r * dy}' r='{r * 0.55}' fill='{petal}'/>"
        for dx, dy in ((0, -0.7), (0.67, -0.2), (0.4, 0.6), (-0.4, 0.6), (-0.67, -0.2)))
    return (f"<path d='M{cx} {cy} v {r * 3}' stroke='{MOSS}' stroke-width='{r * 0.3}' "
            f"stroke-linecap='round'/>{petals}<circle cx='{cx}' cy='{cy}' r='{r * 0.45}' fill='{SUN}'/>")


def kite(cx, cy, r):
    # A diamond kite in two colours with a wavy tail of bows.
    tail = (f"<path d='M{cx} {cy + r * 1.3} q {-r * 0.6} {r * 0.5} 0 {r} t 0 {r}' stroke='{BROWN}' "
            f"stroke-width='{r * 0.07}' fill='none' stroke-linecap='round'/>")
    bows = "".join(f"<path d='M{cx + dx - r * 0.22} {cy + r * dy - r * 0.14} l {r * 0.44} {r * 0.28} "
                   f"v {-r * 0.28} l {-r * 0.44} {r * 0.28} Z' fill='{c}'/>"
                   for dx, dy, c in ((-r * 0.3, 1.8, CORAL), (r * 0.05, 2.6, SUN)))
    return (tail + bows +
            f"<path d='M{cx} {cy - r * 1.3} L {cx + r} {cy} L {cx} {cy + r * 1.3} L {cx - r} {cy} Z' "
            f"fill='{FOX}' stroke='{RUST}' stroke-width='{r * 0.08}' stroke-linejoin='round'/>"
            f"<path d='M{cx} {cy - r * 1.3} L {cx + r} {cy} L {cx} {cy} Z' fill='{SUN}'/>"
            f"<path d='M{cx} {cy} L {cx - r} {cy} L {cx} {cy + r * 1.3} Z' fill='{SUN}'/>"
            f"<path d='M{cx} {cy - r * 1.3} V {cy + r * 1.3} M{cx - r} {cy} H {cx + r}' "
            f"stroke='{RUST}' stroke-width='{r * 0.06}'/>")


def cloud(cx, cy, r):
    return "".join(f"<circle cx='{cx + r * dx}' cy='{cy + r * dy}' r='{r * rr}' fill='{WHITE}'/>"
                   for dx, dy, rr in ((-0.8, 0.2, 0.6), (0, 0, 0.85), (0.85, 0.2, 0.6)))


def snowflake(cx, cy, r):
    arms = "".join(f"<path d='M{cx} {cy} l {r * dx:.1f} {r * dy:.1f}' stroke='{WHITE}' "
                   f"stroke-width='{r * 0.22:.1f}' stroke-linecap='round'/>"
                   for dx, dy in ((0, -1), (0.87, -0.5), (0.87, 0.5), (0, 1), (-0.87, 0.5),
                                  (-0.87, -0.5)))
    return arms + f"<circle cx='{cx}' cy='{cy}' r='{r * 0.25}' fill='{WHITE}'/>"


def snowfox(cx, cy, r):
    # A round little fox face peeping over a snow drift, in a teal scarf.
    return (f"<path d='M{cx - r * 0.85} {cy - r * 0.55} L {cx - r * 0.55} {cy - r * 1.25} "
            f"L {cx - r * 0.2} {cy - r * 0.75} Z M{cx + r * 0.85} {cy - r * 0.55} "
            f"L {cx + r * 0.55} {cy - r * 1.25} L {cx + r * 0.2} {cy - r * 0.75} Z' fill='{FOX}' "
            f"stroke='{RUST}' stroke-width='{r * 0.06}' stroke-linejoin='round'/>"
            f"<circle cx='{cx}' cy='{cy}' r='{r * 0.9}' fill='{FOX}' stroke='{RUST}' "
            f"stroke-width='{r * 0.06}'/>"
            f"<ellipse cx='{cx}' cy='{cy + r * 0.35}' rx='{r * 0.55}' ry='{r * 0.4}' fill='{WHITE}'/>"
            f"<circle cx='{cx - r * 0.32}' cy='{cy - r * 0.1}' r='{r * 0.12}' fill='{INK}'/>"
            f"<circle cx='{cx + r * 0.32}' cy='{cy - r * 0.1}' r='{r * 0.12}' fill='{INK}'/>"
            f"<circle cx='{cx}' cy='{cy + r * 0.18}' r='{r * 0.1}' fill='{INK}'/>"
            f"<path d='M{cx - r * 0.8} {cy + r * 0.75} Q {cx} {cy + r * 1.05} {cx + r * 0.8} "
            f"{cy + r * 0.75}' stroke='{TEAL}' stroke-width='{r * 0.3}' fill='none' "
            f"stroke-linecap='round'/>")


# --- The product covers (a wide brick 256 x 140 or a tall book 128 x 144, at x1) ---

def bakery_brick(w=256, h=140):
    return svg(w, h, sky(w, h, PINK, CREAM) + hills(w, h, MINT, LEAF) + cake(70, 92, 34)
               + bee(176, 56, 16) + title(160, 122, "Bumble Bakery", 22))


def bakery_icon(w=128, h=128):
    return svg(w, h, sky(w, h, PINK, CREAM) + cake(64, 74, 40) + bee(86, 30, 14))


def boats_brick(w=256, h=140):
    return svg(w, h, sky(w, h, SKY, WHITE) + f"<circle cx='210' cy='32' r='18' fill='{SUN}'/>"
               + waves(w, h, 96, BLUE) + boat(92, 88, 28) + waves(w, h, 112, TEAL)
               + title(170, 132, "Puddle Boats", 22))


def boats_icon(w=128, h=128):
    return svg(w, h, sky(w, h, SKY, WHITE) + waves(w, h, 86, BLUE) + boat(64, 80, 30)
               + waves(w, h, 104, TEAL))


def bedtime_book(w=128, h=144):
    stars = star(24, 28, 7) + star(100, 22, 5) + star(108, 88, 5) + star(30, 70, 4)
    return svg(w, h, sky(w, h, NIGHT, LILAC) + stars + moon(64, 58, 26)
               + hills(w, h, "#5C6BB0", "#4A5899") + title(64, 126, "Starry", 20))


def bedtime_icon(w=128, h=128):
    return svg(w, h, sky(w, h, NIGHT, LILAC) + moon(58, 62, 34) + star(98, 30, 10) + star(30, 100, 7))


def beetles_brick(w=256, h=140):
    return svg(w, h, sky(w, h, SKY, CREAM) + hills(w, h, LEAF, MOSS) + flower(40, 58, 12, CORAL)
               + flower(220, 50, 11, LILAC) + beetle(120, 74, 26) + title(128, 130, "Garden Beetles", 21))


def beetles_icon(w=128, h=128):
    return svg(w, h, sky(w, h, SKY, LEAF) + beetle(64, 72, 34))


def kites_brick(w=256, h=140):
    return svg(w, h, sky(w, h, SKY, CREAM) + cloud(60, 40, 16) + cloud(200, 28, 12)
               + hills(w, h, LEAF, MINT) + kite(186, 50, 22) + title(96, 124, "Windy Kites", 22))


def kites_icon(w=128, h=128):
    return svg(w, h, sky(w, h, SKY, CREAM) + cloud(34, 30, 14) + kite(70, 52, 28))


def snowy_book(w=128, h=144):
    flakes = snowflake(22, 24, 8) + snowflake(104, 34, 6) + snowflake(96, 84, 5) + snowflake(20, 76, 5)
    return svg(w, h, sky(w, h, BLUE, SKY) + flakes + snowfox(64, 70, 26)
               + f"<path d='M0 {h * 0.72} Q {w * 0.5} {h * 0.6} {w} {h * 0.72} V {h} H 0 Z' "
               f"fill='{WHITE}'/>" + title(64, 126, "Snowy", 20))


def snowy_icon(w=128, h=128):
    return svg(w, h, sky(w, h, BLUE, SKY) + snowflake(24, 26, 9) + snowflake(104, 30, 7)
               + snowfox(64, 66, 34)
               + f"<path d='M0 {h * 0.8} Q {w * 0.5} {h * 0.7} {w} {h * 0.8} V {h} H 0 Z' "
               f"fill='{WHITE}'/>")


# --- Outlines, straps and the board ---

def mask(w, h, rx):
    return svg(w, h, f"<rect x='2' y='2' width='{w - 4}' height='{h - 4}' rx='{rx}' fill='#000'/>")


def book_mask(w=128, h=144):
    # A book: rounded, with its spine a little narrower at the left.
    return svg(w, h, f"<path d='M10 4 H {w - 16} Q {w - 4} 4 {w - 4} 16 V {h - 16} "
                     f"Q {w - 4} {h - 4} {w - 16} {h - 4} H 10 Q 4 {h - 4} 4 {h - 10} V 10 "
                     f"Q 4 4 10 4 Z' fill='#000'/>")


def strap(text, colour, w=88, h=88):
    # A ribbon across the top right corner, its word along the ribbon's middle.
    cx, cy = w * 0.725, h * 0.275
    return svg(w, h, f"<path d='M{w * 0.3} 0 H {w * 0.62} L {w} {h * 0.38} V {h * 0.7} Z' "
                     f"fill='{colour}' stroke='{WHITE}' stroke-width='3' stroke-linejoin='round'/>"
                     f"<text x='{cx}' y='{cy}' text-anchor='middle' dominant-baseline='central' "
                     f"{FONT} font-size='{h * 0.14}' fill='{WHITE}' "
                     f"transform='rotate(45 {cx} {cy})'>{text}</text>")


def board(w=512, h=128):
    grain = "".join(f"<path d='M0 {y} q {w / 4} 4 {w / 2} 0 t {w / 2} 0' stroke='{OAK}' "
                    f"stroke-width='2' fill='none' opacity='0.5'/>" for y in (34, 58, 80))
    return svg(w, h, f"<rect width='{w}' height='{h}' fill='{WOOD}'/>{grain}"
                     f"<rect y='{h - 22}' width='{w}' height='22' fill='{OAK}'/>"
                     f"<rect y='{h - 26}' width='{w}' height='6' fill='{BROWN}' opacity='0.35'/>"
                     f"<rect width='{w}' height='8' fill='{WHITE}' opacity='0.5'/>")


PICTURES = [
    ("Textures/shelf@", 512, 128, board()),
    ("Textures/masks/brick@", 256, 140, mask(256, 140, 22)),
    ("Textures/masks/book@", 128, 144, book_mask()),
    ("Textures/masks/icon@", 128, 128, mask(128, 128, 30)),
    ("Textures/straps/strapfree_en@", 88, 88, strap("FREE", MOSS)),
    ("Textures/straps/sale_en@", 88, 88, strap("SALE", CORAL)),
    ("Products/BumbleBakery/brick_en@", 256, 140, bakery_brick()),
    ("Products/BumbleBakery/icon", 256, 256, bakery_icon()),
    ("Products/PuddleBoats/brick_en@", 256, 140, boats_brick()),
    ("Products/PuddleBoats/icon", 256, 256, boats_icon()),
    ("Products/StarryBedtime/book_en@", 128, 144, bedtime_book()),
    ("Products/StarryBedtime/icon", 256, 256, bedtime_icon()),
    ("Products/GardenBeetles/brick_en@", 256, 140, beetles_brick()),
    ("Products/GardenBeetles/icon", 256, 256, beetles_icon()),
    ("Products/WindyKites/brick_en@", 256, 140, kites_brick()),
    ("Products/WindyKites/icon", 256, 256, kites_icon()),
    ("Products/SnowyHollow/book_en@", 128, 144, snowy_book()),
    ("Products/SnowyHollow/icon", 256, 256, snowy_icon()),
]
