"""Chip pictures for every level: Chips/{island}-{level}-{chip}.

Each island keeps one theme; the chips of one level always differ in shape and colour, and the
choice moves along from level to level so each level brings a fresh set.
"""
from motifs import THEMES, draw_motif, theme_colour
from svg import Svg, lighten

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


def chip(island, level, chip_no):
    shape, variant, pattern = pick(island, level, chip_no)
    s = Svg(56, 56)
    s.ellipse(28, 50, 17, 4, fill="#000000", opacity=0.22)
    colour = theme_colour(island, shape, variant)
    if island == 3:
        # crystals are set in a golden brooch so they never pass for a jewel
        s.circle(28, 28, 25, fill=s.linear(0, 0, 0, 1, [(0, "#fff3a0"), (0.5, "#ffc21f"), (1, "#c76b00")]),
                 stroke="#5a2c00", sw=2)
        s.circle(28, 28, 20.5, fill=s.radial(0.5, 0.45, 0.6, [(0, "#ffffff"), (1, lighten(colour, 0.55))]),
                 stroke="#a86a00", sw=1.4)
        draw_motif(s, island, shape, colour, pattern, 28, 28, 34)
    else:
        draw_motif(s, island, shape, colour, pattern, 28, 27.5, 50)
    return s


def generate(out):
    for island in range(1, ISLANDS + 1):
        for level in range(1, LEVELS + 1):
            for c in range(1, CHIPS_PER_LEVEL + 1):
                out("Chips/%d-%d-%d" % (island, level, c), chip(island, level, c))
