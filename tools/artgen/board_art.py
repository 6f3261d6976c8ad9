"""Board pieces: the six jewels, the same-colour special, chip plate, empty cell, wood, stone,
the five cell overlays, the board grid and the wall."""
import math

from gems import COLOURS, draw_gem
from svg import Svg, darken, lighten, num, polar, rounded_poly_d, rrect_d, star_points

CELL = 56
RAINBOW = ["#ff3048", "#ff9a1f", "#ffd21f", "#3ed64c", "#2ea8ff", "#b24ef2"]


def jewel(name):
    s = Svg(CELL, CELL)
    draw_gem(s, name)
    return s


def sparkle(s, x, y, r, colour="#ffffff", opacity=1.0):
    p = [(x, y - r), (x + r * 0.2, y - r * 0.2), (x + r, y), (x + r * 0.2, y + r * 0.2),
         (x, y + r), (x - r * 0.2, y + r * 0.2), (x - r, y), (x - r * 0.2, y - r * 0.2)]
    s.poly(p, fill=colour, opacity=opacity)


def rainbow_orb(s, cx, cy, r, turn=0.0, glow=1.0):
    """The same-colour special: a colourless mirror ball, so it never passes for a jewel of one
    colour; only its glints catch every colour, turning with the ball."""
    s.circle(cx + 1.2, cy + 2.4, r, fill="#000000", opacity=0.28)
    s.circle(cx, cy, r, fill=s.radial(0.38, 0.32, 0.75, [(0, "#ffffff"), (0.55, "#c9d0dc"), (1, "#6b7488")]))
    # mirror tiles: rows of squares bent round the ball, drawn as short arcs of a grid
    for k in range(-3, 4):
        y = cy + k * r * 0.27
        half = math.sqrt(max(0.0, r * r - (y - cy) ** 2)) - 1
        if half > 2:
            s.line([(cx - half, y), (cx + half, y)], stroke="#5d6678", sw=0.9, opacity=0.55)
    for k in range(-3, 4):
        x = cx + r * math.sin(math.radians(turn * 3 + k * 26)) * 0.95
        rx = abs(x - cx)
        if rx < r - 2:
            half = math.sqrt(r * r - rx * rx) - 1
            s.line([(x, cy - half), (x, cy + half)], stroke="#5d6678", sw=0.9, opacity=0.55)
    n = len(RAINBOW)
    for i, col in enumerate(RAINBOW):
        x, y = polar(cx, cy, r * (0.35 + 0.35 * ((i * 37) % 10) / 10.0), turn * 2 + i * 360.0 / n)
        s.rect(x - 2.6, y - 2.6, 5.2, 5.2, fill=col, opacity=0.85 * glow)
    s.poly(star_points(cx, cy, r * 0.5, r * 0.14, 4, -90 + turn / 3), fill="#ffffff")
    s.circle(cx, cy, r, fill=None, stroke="#2b3140", sw=2.4)
    s.ellipse(cx - r * 0.33, cy - r * 0.45, r * 0.38, r * 0.2, fill="#ffffff", opacity=0.75,
              transform="rotate(-30 %s %s)" % (num(cx - r * 0.33), num(cy - r * 0.45)))


def special():
    s = Svg(CELL, CELL)
    rainbow_orb(s, 28, 28, 24)
    return s


def chip_plate():
    s = Svg(CELL, CELL)
    s.circle(28.8, 30, 25, fill="#000000", opacity=0.25)
    s.circle(28, 28, 25, fill=s.linear(0, 0, 0, 1, [(0, "#fff3b0"), (0.5, "#ffc83a"), (1, "#d88400")]),
             stroke="#6e3a00", sw=2.2)
    s.circle(28, 28, 20, fill=s.radial(0.45, 0.4, 0.65, [(0, "#fffdf0"), (0.7, "#ffeec0"), (1, "#f3cf7a")]),
             stroke="#c98a1a", sw=1.4)
    for i in range(12):
        x, y = polar(28, 28, 22.5, i * 30)
        s.circle(x, y, 1.1, fill="#fff8d8", opacity=0.9)
    return s


def empty_cell():
    s = Svg(CELL, CELL)
    s.path(rrect_d(3, 3, 50, 50, 9), fill="#0b2440", opacity=0.22)
    s.path(rrect_d(3, 3, 50, 50, 9), fill=None, stroke="#ffffff", sw=1, opacity=0.18)
    return s


def wood():
    s = Svg(CELL, CELL)
    s.path(rrect_d(4.2, 5.4, 50, 50, 5), fill="#000000", opacity=0.3)
    s.path(rrect_d(3, 3, 50, 50, 5), fill="#8a4f1e", stroke="#3a1c06", sw=2.4)
    plank = s.linear(0, 0, 0, 1, [(0, "#e7a45b"), (0.5, "#c47a35"), (1, "#9b5720")])
    for i in range(3):
        y = 8 + i * 13.5
        s.path(rrect_d(8, y, 40, 12, 2), fill=plank, stroke="#5a2e0c", sw=1)
        # wood grain
        s.path("M11 %sq8 -2 16 0t16 0" % num(y + 4.5), fill=None, stroke="#8a4a18", sw=0.8, opacity=0.7)
        s.path("M14 %sq7 1.5 14 0t12 0" % num(y + 8.5), fill=None, stroke="#f3c088", sw=0.7, opacity=0.6)
    # cross brace
    s.path("M9 45L45 10L48 13L12 48Z", fill="#b06a2a", stroke="#4a250a", sw=1.2)
    s.path("M10.5 45.5L45.5 10.5", fill=None, stroke="#f0b374", sw=0.8, opacity=0.7)
    # iron corners with nails
    for x, y in ((6, 6), (42, 6), (6, 42), (42, 42)):
        s.path(rrect_d(x, y, 8, 8, 1.6), fill=s.linear(0, 0, 1, 1, [(0, "#e2e6ee"), (1, "#6c7484")]),
               stroke="#2b303b", sw=0.9)
        s.circle(x + 4, y + 4, 1.3, fill="#3b414e")
    s.path(rrect_d(3, 3, 50, 50, 5), fill=None, stroke="#3a1c06", sw=2.4)
    s.path(rrect_d(5, 5, 46, 46, 4), fill=None, stroke="#ffd29a", sw=1, opacity=0.35)
    return s


STONE = [(8, 18), (17, 7), (33, 4), (46, 11), (52, 26), (49, 42), (37, 51), (19, 51), (7, 42), (4, 29)]


def stone():
    s = Svg(CELL, CELL)
    d = rounded_poly_d(STONE, 4)
    s.path(d, fill="#000000", opacity=0.3, transform="translate(1.2 2.4)")
    s.path(d, fill=s.linear(0, 0, 1, 1, [(0, "#d5dbe3"), (0.45, "#8e98a8"), (1, "#4a5262")]), stroke="#20252e", sw=2.4)
    # facets: lit top-left faces, shaded lower right
    s.poly([(17, 8.5), (33, 5.5), (30, 18), (15, 20)], fill="#eef2f6", opacity=0.7)
    s.poly([(33, 5.5), (45.5, 12), (43, 24), (30, 18)], fill="#b9c2ce", opacity=0.8)
    s.poly([(30, 18), (43, 24), (40, 38), (24, 36), (15, 20)], fill="#9aa4b3", opacity=0.8)
    s.poly([(43, 24), (51, 27), (48.5, 41.5), (40, 38)], fill="#646d7c", opacity=0.9)
    s.poly([(24, 36), (40, 38), (36.5, 50), (20, 50)], fill="#5a6272", opacity=0.9)
    s.poly([(5, 29), (15, 20), (24, 36), (8, 41.5)], fill="#a6afbd", opacity=0.8)
    # cracks and a patch of moss
    s.line([(27, 24), (31, 30), (29, 35), (33, 41)], stroke="#2d323c", sw=1.2)
    s.line([(31, 30), (36, 29)], stroke="#2d323c", sw=1)
    s.path("M9 40Q13 35 19 38Q22 44 17 47Q11 47 9 40Z", fill="#6fbf3e", opacity=0.85)
    s.path("M11 41Q14 38 17 40", fill=None, stroke="#b8ec7a", sw=0.9)
    s.path(d, fill=None, stroke="#20252e", sw=2.4)
    sparkle(s, 20, 13, 3, opacity=0.9)
    return s


def countdown_dot():
    """Countdown overlay: a bomb casing ring with a lit fuse; the count is printed in its middle."""
    s = Svg(CELL, CELL)
    s.circle(28, 29, 23.5, fill=None, stroke="#000000", sw=6, opacity=0.3)
    s.circle(28, 28, 23.5, fill=None, stroke=s.linear(0, 0, 1, 1, [(0, "#6b6f86"), (0.5, "#2b2d3d"), (1, "#14151f")]),
             sw=5.5)
    s.circle(28, 28, 26.2, fill=None, stroke="#0c0d14", sw=1.2)
    s.circle(28, 28, 20.8, fill=None, stroke="#0c0d14", sw=1.2)
    for i in range(8):
        x, y = polar(28, 28, 23.5, 22.5 + i * 45)
        s.circle(x, y, 1.3, fill="#c9ccdb")
    s.circle(28, 28, 11.5, fill="#1a0c10", opacity=0.45)
    s.circle(28, 28, 11.5, fill=None, stroke="#ff4a3a", sw=1.4, opacity=0.9)
    # fuse and spark, top right
    s.path(rrect_d(40, 4, 9, 7, 1.5), fill="#4a4d60", stroke="#0c0d14", sw=1, transform="rotate(40 44.5 7.5)")
    s.path("M47 5Q50 1 53 3", fill=None, stroke="#c8a66a", sw=1.8)
    s.poly(star_points(53, 3, 4.5, 1.8, 5), fill="#ffd21f")
    s.circle(53, 3, 1.5, fill="#ffffff")
    return s


def stopwatch(s, cx, cy, r, plus=True):
    s.circle(cx + 0.8, cy + 1.6, r, fill="#000000", opacity=0.28)
    s.path(rrect_d(cx - r * 0.22, cy - r * 1.32, r * 0.44, r * 0.34, 1.2), fill="#ffb21f", stroke="#5a2c00", sw=1.2)
    s.circle(cx, cy, r, fill=s.linear(0, 0, 0, 1, [(0, "#7fe6ff"), (1, "#1e7fe0")]), stroke="#07315e", sw=2)
    s.circle(cx, cy, r * 0.74, fill=s.radial(0.4, 0.35, 0.7, [(0, "#ffffff"), (1, "#d9f1ff")]), stroke="#1a5ea8", sw=1)
    for i in range(12):
        a, b = polar(cx, cy, r * 0.62, i * 30), polar(cx, cy, r * 0.7, i * 30)
        s.line([a, b], stroke="#1a5ea8", sw=1 if i % 3 else 1.6)
    s.line([(cx, cy), (cx, cy - r * 0.5)], stroke="#0d2f57", sw=1.8)
    s.line([(cx, cy), (cx + r * 0.36, cy + r * 0.1)], stroke="#ff3048", sw=1.5)
    s.circle(cx, cy, 1.4, fill="#0d2f57")
    if plus:
        px, py = cx + r * 0.72, cy + r * 0.7
        s.circle(px, py, r * 0.42, fill="#3ed64c", stroke="#0a4a18", sw=1.3)
        s.line([(px - r * 0.22, py), (px + r * 0.22, py)], stroke="#ffffff", sw=2)
        s.line([(px, py - r * 0.22), (px, py + r * 0.22)], stroke="#ffffff", sw=2)


def time_badge():
    """The time special: a ring of clock ticks round the jewel and a stopwatch in its corner, so the
    jewel's own colour stays readable."""
    s = Svg(CELL, CELL)
    for i in range(12):
        a, b = polar(28, 28, 25.5, i * 30), polar(28, 28, 28 if i % 3 == 0 else 27, i * 30)
        s.line([a, b], stroke="#ffffff", sw=2.6 if i % 3 == 0 else 1.6, opacity=0.95)
        s.line([a, b], stroke="#0d2f57", sw=1 if i % 3 == 0 else 0.6, opacity=0.9)
    stopwatch(s, 42, 42, 10.5, plus=False)
    return s


def time_pickup():
    s = Svg(34, 34)
    stopwatch(s, 15.5, 17.5, 13)
    return s


def coin(s, cx, cy, r, sign=True):
    s.circle(cx + r * 0.06, cy + r * 0.12, r, fill="#000000", opacity=0.28)
    s.circle(cx, cy, r, fill=s.linear(0, 0, 0, 1, [(0, "#fff09a"), (0.5, "#ffc21f"), (1, "#d87a00")]),
             stroke="#6a3400", sw=max(1.2, r * 0.12))
    s.circle(cx, cy, r * 0.72, fill=s.linear(0, 0, 1, 1, [(0, "#ffcf3a"), (1, "#f7a500")]), stroke="#c27000",
             sw=max(0.8, r * 0.07))
    if sign:
        # an embossed four-point star as the coin's mark
        s.poly(star_points(cx, cy, r * 0.5, r * 0.17, 4), fill="#fff3b8", stroke="#b86a00", sw=max(0.6, r * 0.05))
    s.ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.36, r * 0.18, fill="#ffffff", opacity=0.7,
              transform="rotate(-30 %s %s)" % (num(cx - r * 0.38), num(cy - r * 0.45)))


def coin_dot():
    s = Svg(28, 28)
    coin(s, 13.5, 13.5, 12)
    return s


def padlock(s, cx, cy, w, body="#ffc21f"):
    h = w * 0.8
    s.path("M%s %sV%sA%s %s 0 0 1 %s %sV%s" % tuple(num(v) for v in (
        cx - w * 0.3, cy, cy - h * 0.45, w * 0.3, w * 0.3, cx + w * 0.3, cy - h * 0.45, cy)),
        fill=None, stroke="#2b303b", sw=w * 0.2)
    s.path("M%s %sV%sA%s %s 0 0 1 %s %sV%s" % tuple(num(v) for v in (
        cx - w * 0.3, cy, cy - h * 0.45, w * 0.3, w * 0.3, cx + w * 0.3, cy - h * 0.45, cy)),
        fill=None, stroke="#c9d0dc", sw=w * 0.1)
    s.path(rrect_d(cx - w / 2, cy - h * 0.12, w, h * 0.78, w * 0.14),
           fill=s.linear(0, 0, 0, 1, [(0, lighten(body, 0.45)), (1, darken(body, 0.2))]), stroke="#4a2800", sw=w * 0.07)
    s.circle(cx, cy + h * 0.2, w * 0.1, fill="#4a2800")
    s.path("M%s %sL%s %sL%s %sZ" % tuple(num(v) for v in (cx - w * 0.06, cy + h * 0.22, cx + w * 0.06, cy + h * 0.22,
                                                        cx, cy + h * 0.48)), fill="#4a2800")


def chain(s, x1, y1, x2, y2, links):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    for i in range(links):
        t = (i + 0.5) / links
        x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
        vertical = i % 2 == 1
        rx, ry = (4.6, 2.6) if not vertical else (4.6, 1.3)
        tr = "rotate(%s %s %s)" % (num(ang), num(x), num(y))
        s.ellipse(x, y, rx, ry, fill=None, stroke="#1d222c", sw=3.4, transform=tr)
        s.ellipse(x, y, rx, ry, fill=None, stroke=s.linear(0, 0, 1, 1, [(0, "#f1f4f8"), (1, "#7d8798")]), sw=1.8,
                  transform=tr)


def lock_dot():
    s = Svg(CELL, CELL)
    chain(s, 3, 3, 53, 53, 7)
    chain(s, 53, 3, 3, 53, 7)
    padlock(s, 28, 30, 18)
    return s


def frozen_dot():
    s = Svg(58, 58)
    s.path(rrect_d(2, 2, 54, 54, 8), fill=s.linear(0, 0, 1, 1, [(0, "#e9fbff", 0.85), (0.5, "#9fe0ff", 0.55),
                                                                (1, "#5fb8f0", 0.7)]),
           stroke="#2f7fc0", sw=2)
    s.path(rrect_d(5, 5, 48, 48, 6), fill=None, stroke="#ffffff", sw=1.5, opacity=0.8)
    # frost streaks and cracks
    s.path("M8 20L20 8M8 30L30 8M34 50L50 34", fill=None, stroke="#ffffff", sw=2.4, opacity=0.7)
    s.path("M12 46L22 38L26 42L34 33M22 38L20 30", fill=None, stroke="#ffffff", sw=1.1, opacity=0.85)
    for x, y, r in ((44, 13, 4), (14, 44, 3), (46, 46, 2.4)):
        sparkle(s, x, y, r)
    # icicles along the bottom edge
    s.path("M12 55L15 60L18 55M30 55L33 61L36 55M43 55L45 59L47 55", fill="#dff6ff", stroke="#2f7fc0", sw=0.8,
           transform="translate(0 -3)")
    return s


def grid():
    """The board backing: 8 x 8 cells at a 60-unit pitch in a soft translucent frame."""
    s = Svg(480, 480)
    s.path(rrect_d(0, 0, 480, 480, 18), fill="#06213f", opacity=0.55)
    s.path(rrect_d(1.2, 1.2, 477.6, 477.6, 17), fill=None, stroke="#bff3ff", sw=2.4, opacity=0.7)
    light = "#cdefff"
    for r in range(8):
        for c in range(8):
            x, y = 60 * c + 1, 60 * r + 1
            s.path(rrect_d(x, y, 58, 58, 9), fill=light, opacity=0.2 if (r + c) % 2 == 0 else 0.1)
    return s


def cell_tile(alt):
    s = Svg(58, 58)
    s.path(rrect_d(0, 0, 58, 58, 9), fill="#cdefff", opacity=0.1 if alt else 0.2)
    return s


def wall():
    """The wall between the two halves of the board: a bamboo pole, 14 wide and 484 tall."""
    s = Svg(14, 484)
    body = s.linear(0, 0, 1, 0, [(0, "#5c7a12"), (0.3, "#c8e25a"), (0.55, "#9cc23a"), (1, "#46600a")])
    s.path(rrect_d(1, 0, 12, 484, 6), fill=body, stroke="#2b3a05", sw=1.6)
    for i in range(1, 8):
        y = i * 60.5
        s.path(rrect_d(0, y - 3, 14, 6, 3), fill="#7fa224", stroke="#2b3a05", sw=1.2)
        s.line([(3, y - 8), (3, y - 16)], stroke="#eaf6a4", sw=1, opacity=0.7)
        s.path("M13 %sq5 -6 9 -4q-4 4 -9 4z" % num(y + 10), fill="#5ea01a", stroke="#2b3a05", sw=0.8)
    return s


def generate(out):
    for name in COLOURS:
        out("Jewels/Jewel_" + name, jewel(name))
    out("Jewels/Jewel_Special", special())
    out("Jewels/Jewel_Chip", chip_plate())
    out("Jewels/Jewel_None", empty_cell())
    out("Jewels/Jewel_Wood", wood())
    out("Jewels/Jewel_Stone", stone())
    out("Jewels/Jewel_TimeLimit_Dot", countdown_dot())
    out("Jewels/Jewel_TimeLimitAdd_Dot", time_pickup())
    out("Jewels/Jewel_TimeLimit_Buff", time_badge())
    out("Jewels/Jewel_Coin_Dot", coin_dot())
    out("Jewels/Jewel_Lock_Dot", lock_dot())
    out("Jewels/Jewel_Frozen_Dot", frozen_dot())
    out("Board/Grid", grid())
    out("Board/Cell_Light", cell_tile(False))
    out("Board/Cell_Dark", cell_tile(True))
    out("Board/Wall", wall())
