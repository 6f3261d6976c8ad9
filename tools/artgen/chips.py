"""Chip pictures for every level: Chips/{island}-{level}-{chip}.

Each island keeps one theme; the chips of one level always differ in shape and colour, and the
choice moves along from level to level so each level brings a fresh set.

Every chip sits on the same rounded square tile with a dark rim: no jewel is square, so a treasure
never passes for a jewel by its outline, whatever its motif (a starfish is a star, a pearl-like
shell is round).
"""
from motifs import SHELLS, THEMES, draw_motif, starfish, theme_colour
from svg import Svg, hsl, lighten, rrect_d

# Cool hues for island 1's starfish: under red-green colour blindness the warm ones look like the
# yellow star jewel's hue.
STARFISH_HUES = [280, 205, 250, 190, 300, 220]

ISLANDS = 8
LEVELS = 20
CHIPS_PER_LEVEL = 4


def pick(island, level, chip):
    """(shape, colour variant, pattern) of a chip; chips 1..4 of a level get different shapes and colours."""
    n = len(THEMES[island][1])
    offset = (level * 5 + island * 3) % n
    shape = (offset + chip - 1) % n
    variant = (level + chip - 1) % 6
    pattern = (level + chip) % 3
    return shape, variant, pattern


def tile(s):
    """The treasure tile every chip stands on: 50 x 50, centred in the 56 box."""
    s.path(rrect_d(3.5, 4.5, 50, 50, 12), fill="#000000", opacity=0.25)
    s.path(rrect_d(3, 3, 50, 50, 12), fill=s.linear(0, 0, 0, 1, [(0, "#2f7f96"), (1, "#0f3d52")]), stroke="#06202c",
           sw=2)
    s.path(rrect_d(7, 7, 42, 42, 9), fill=s.radial(0.5, 0.4, 0.7, [(0, "#fffdf2"), (1, "#cfeef0")]),
           stroke="#ffd84a", sw=1.6)


def chip(island, level, chip_no):
    shape, variant, pattern = pick(island, level, chip_no)
    s = Svg(56, 56)
    colour = theme_colour(island, shape, variant)
    if island == 1 and SHELLS[shape % len(SHELLS)] is starfish:
        colour = hsl(STARFISH_HUES[variant % len(STARFISH_HUES)], 0.82, 0.58)
    tile(s)
    if island == 3:
        # crystals sit in a golden setting inside the tile
        s.circle(28, 28, 17, fill=s.radial(0.5, 0.45, 0.6, [(0, "#ffffff"), (1, lighten(colour, 0.55))]),
                 stroke="#a86a00", sw=1.4)
        draw_motif(s, island, shape, colour, pattern, 28, 28, 30)
    else:
        draw_motif(s, island, shape, colour, pattern, 28, 28, 38)
    return s


def generate(out):
    for island in range(1, ISLANDS + 1):
        for level in range(1, LEVELS + 1):
            for c in range(1, CHIPS_PER_LEVEL + 1):
                out("Chips/%d-%d-%d" % (island, level, c), chip(island, level, c))
