"""A small rounded stroke font for words drawn as paths (the game's SVG loader draws no text).

Glyphs sit on a 14-unit cap height (y = 0 at the top, 14 on the baseline) and are drawn as thick
strokes with round ends, so the letters come out bubbly and friendly.
"""
from svg import num

# (width, path)
GLYPHS = {
    "A": (10, "M0 14L5 0L10 14M2.2 9H7.8"),
    "B": (9.5, "M0 7H5.3A3.5 3.5 0 0 0 5.3 0H0V14H5.8A3.5 3.5 0 0 0 5.8 7H0"),
    "C": (10, "M9.71 2.5A5.5 7 0 1 0 9.71 11.5"),
    "D": (10, "M0 0V14H4A6 7 0 0 0 4 0Z"),
    "E": (9, "M9 0H0V14H9M0 7H6.5"),
    "F": (9, "M9 0H0V14M0 7H6.5"),
    "G": (11, "M9.71 2.5A5.5 7 0 1 0 11 7H6.5"),
    "H": (10, "M0 0V14M10 0V14M0 7H10"),
    "I": (0, "M0 0V14"),
    "J": (8, "M8 0V9.5A4 4.5 0 0 1 0 9.5"),
    "K": (9.5, "M0 0V14M9.5 0L0 8.5M3.6 5.3L9.5 14"),
    "L": (8.5, "M0 0V14H8.5"),
    "M": (12, "M0 14V0L6 9L12 0V14"),
    "N": (10, "M0 14V0L10 14V0"),
    "O": (11, "M5.5 0A5.5 7 0 1 0 5.5 14A5.5 7 0 1 0 5.5 0Z"),
    "P": (9.5, "M0 14V0H5.7A3.75 3.75 0 0 1 5.7 7.5H0"),
    "Q": (11, "M5.5 0A5.5 7 0 1 0 5.5 14A5.5 7 0 1 0 5.5 0ZM7 9.5L11 14.2"),
    "R": (9.5, "M0 14V0H5.7A3.75 3.75 0 0 1 5.7 7.5H0M5 7.5L9.5 14"),
    "S": (10, "M9.6 2.4C8.5 0.6 6.8 0 5 0C2.3 0 0.5 1.6 0.5 3.7C0.5 8 10 6 10 10.3C10 12.6 8 14 5 14C2.8 14 1 13.2 0 11.4"),
    "T": (10, "M0 0H10M5 0V14"),
    "U": (10, "M0 0V8.5A5 5.5 0 0 0 10 8.5V0"),
    "V": (10, "M0 0L5 14L10 0"),
    "W": (13, "M0 0L3 14L6.5 4L10 14L13 0"),
    "X": (10, "M0 0L10 14M10 0L0 14"),
    "Y": (10, "M0 0L5 7L10 0M5 7V14"),
    "Z": (10, "M0 0H10L0 14H10"),
    "0": (9, "M4.5 0A4.5 7 0 1 0 4.5 14A4.5 7 0 1 0 4.5 0Z"),
    "1": (6, "M0 3L4 0V14M0.5 14H7"),
    "2": (9.5, "M0.5 3.5C0.5 1.5 2.5 0 4.7 0C7 0 9 1.5 9 3.8C9 7.5 0 9 0 14H9.5"),
    "3": (9.5, "M0.5 1.5C1.5 0.5 3 0 4.7 0C7 0 8.8 1.4 8.8 3.5C8.8 5.6 7 7 4.5 7C7.2 7 9.3 8.4 9.3 10.6"
               "C9.3 12.8 7.3 14 4.8 14C3 14 1.3 13.4 0.2 12.4"),
    "4": (10, "M7 14V0L0 10H10"),
    "5": (9.5, "M9 0H1.2L0.6 6.3C1.6 5.6 3 5.2 4.6 5.2C7.4 5.2 9.4 7 9.4 9.6C9.4 12.2 7.3 14 4.6 14"
               "C2.8 14 1.2 13.4 0.2 12.3"),
    "6": (9.5, "M8.6 1.2C7.6 0.4 6.3 0 5 0C2 0 0.2 3 0.2 8.5C0.2 12 2 14 4.8 14C7.5 14 9.4 12.2 9.4 9.5"
               "C9.4 6.9 7.5 5.2 5 5.2C3 5.2 1.2 6.2 0.4 8"),
    "7": (9.5, "M0 0H9.5L3.5 14"),
    "8": (9.6, "M4.8 7C2.5 7 0.8 5.6 0.8 3.5C0.8 1.4 2.5 0 4.8 0C7.1 0 8.8 1.4 8.8 3.5C8.8 5.6 7.1 7 4.8 7"
               "C2.1 7 0.2 8.5 0.2 10.5C0.2 12.6 2.2 14 4.8 14C7.4 14 9.4 12.6 9.4 10.5C9.4 8.5 7.5 7 4.8 7Z"),
    "9": (9.4, "M0.8 12.8C1.8 13.6 3.1 14 4.4 14C7.4 14 9.2 11 9.2 5.5C9.2 2 7.4 0 4.6 0C1.9 0 0 1.8 0 4.5"
               "C0 7.1 1.9 8.8 4.4 8.8C6.4 8.8 8.2 7.8 9 6"),
    "!": (0, "M0 0V9M0 13.7V14"),
    "¡": (0, "M0 0V0.3M0 5V14"),
    "É": (9, "M9 0H0V14H9M0 7H6.5M3.2 -2.8L6.2 -5.6"),
    "?": (8, "M0 3.6C0 1.4 1.8 0 4 0C6.3 0 8 1.5 8 3.6C8 6.6 4.3 6.8 4.3 10M4.3 13.7V14"),
    ".": (0, "M0 13.7V14"),
    "'": (0, "M0 0V4"),
    "-": (6, "M0 8H6"),
    "+": (8, "M0 7H8M4 3V11"),
    " ": (5, ""),
}

# Letters whose accent rises above the capitals, and how far (glyph units, stroke included).
ACCENTED = "É"
ACCENT_RISE = 7.5

STROKE = 3.4   # letter stroke width, in glyph units
GAP = 1.6      # space between letters besides the stroke


def advance(ch):
    return GLYPHS[ch][0] + STROKE + GAP


def measure(text):
    """Width of a line in glyph units, from the left edge of the first stroke to the right of the last."""
    if not text:
        return 0
    return sum(advance(ch) for ch in text) - GAP


def _translate(d, dx):
    """Shifts a glyph path's absolute coordinates right by dx (every x of M, L, H, C, A, Q, Z)."""
    out = []
    tokens = []
    cur = ""
    for ch in d:
        if ch.isalpha():
            if cur.strip():
                tokens.append(cur)
            tokens.append(ch)
            cur = ""
        elif ch in " ,":
            if cur.strip():
                tokens.append(cur)
            cur = ""
        elif ch == "-" and cur and cur[-1] not in "e":
            tokens.append(cur)
            cur = ch
        else:
            cur += ch
    if cur.strip():
        tokens.append(cur)
    cmd = None
    args = []

    def flush():
        if cmd is None:
            return
        vals = [float(a) for a in args]
        if cmd in "MLCQT":
            vals = [v + dx if i % 2 == 0 else v for i, v in enumerate(vals)]
        elif cmd == "H":
            vals = [v + dx for v in vals]
        elif cmd == "A":
            vals = [v + dx if i % 7 == 5 else v for i, v in enumerate(vals)]
        out.append(cmd + " ".join(num(v) for v in vals))

    for t in tokens:
        if t.isalpha():
            flush()
            cmd, args = t, []
        else:
            args.append(t)
    flush()
    return "".join(out)


def text_path(text, wobble=0.0):
    """Path data of a whole line, with the first stroke's left edge at x = 0."""
    x = STROKE / 2
    parts = []
    for ch in text.upper():
        w, d = GLYPHS[ch]
        if d:
            parts.append(_translate(d, x))
        x += w + STROKE + GAP
    return "".join(parts)


def draw_word(s, text, x, y, scale, fill, outline="#3a1400", rim="#ffffff", shadow=True, sw=STROKE):
    """Draws `text` with its top-left corner at (x, y); letters are 14 * scale tall.

    Layers, back to front: drop shadow, dark outline, light rim, gradient body, shine.
    """
    d = text_path(text)
    x += 2.1 * scale
    y += 2.1 * scale
    tr = "translate(%s %s) scale(%s)" % (num(x), num(y + sw * scale / 2), num(scale))
    if shadow:
        s.path(d, fill=None, stroke="#000000", sw=sw + 4.2, opacity=0.3,
               transform="translate(%s %s) scale(%s)" % (num(x), num(y + sw * scale / 2 + 1.2 * scale), num(scale)))
    s.path(d, fill=None, stroke=outline, sw=sw + 4.2, transform=tr)
    if rim:
        s.path(d, fill=None, stroke=rim, sw=sw + 1.8, transform=tr)
    s.path(d, fill=None, stroke=fill, sw=sw, transform=tr)
    s.path(d, fill=None, stroke="#ffffff", sw=sw * 0.28, opacity=0.55,
           transform="translate(%s %s) scale(%s)" % (num(x - 0.35 * scale), num(y + sw * scale / 2 - 0.6 * scale),
                                                      num(scale)))


def word_size(text, scale, sw=STROKE):
    """Pixel width and height of draw_word's letters (outline included)."""
    return (measure(text.upper()) + 4.2) * scale, (14 + sw + 4.2) * scale
