"""Pictures for the six help pages (400 x 300 each): matching, specials, chips, obstacles,
boosters, lives and coins. Built from the game's own pieces."""
from board_art import (chip_plate, coin, countdown_dot, frozen_dot, lock_dot, rainbow_orb, stone, stopwatch,
                       wood)
from effects import line_arrows
from gems import draw_gem
from items import BADGE, ICON_TURN, TOOLS, heart_shape, place, sparkle
from motifs import draw_motif, theme_colour
from props import badge
from svg import Svg, num, rrect_d
from ui import INK

W, H = 400, 300


def frame():
    s = Svg(W, H)
    s.path(rrect_d(0, 0, W, H, 24), fill=s.linear(0, 0, 0, 1, [(0, "#2a8ac8"), (1, "#0a4a8a")]), stroke="#06213f",
           sw=3)
    s.path(rrect_d(6, 6, W - 12, 40, 18), fill="#ffffff", opacity=0.15)
    return s


def cells(s, x, y, cols, rows):
    for r in range(rows):
        for c in range(cols):
            s.path(rrect_d(x + c * 60 + 1, y + r * 60 + 1, 58, 58, 9), fill="#cdefff",
                   opacity=0.22 if (r + c) % 2 == 0 else 0.12)


def arrow(s, d, colour="#ffffff"):
    s.path(d, fill=None, stroke=INK, sw=11)
    s.path(d, fill=None, stroke=colour, sw=6)


def embed(s, pic, x, y, size=56.0):
    """Copies another picture's drawing into s at (x, y), scaled to `size` wide."""
    k = size / pic.width
    base = len(s.defs)
    ids = {}
    for i, d in enumerate(pic.defs):
        old = d.split('id="')[1].split('"')[0]
        new = "h%d_%d" % (base, i)
        ids[old] = new
        s.defs.append(d.replace('id="%s"' % old, 'id="%s"' % new))
    s.group("translate(%s %s) scale(%s)" % (num(x), num(y), num(k)))
    for b in pic.body:
        for old, new in ids.items():
            b = b.replace("url(#%s)" % old, "url(#%s)" % new)
        s.raw(b)
    s.end()


def page_match():
    s = frame()
    cells(s, 20, 60, 6, 3)
    row = ["Red", "Blue", "Red", "Red", "Green", "Yellow"]
    top = ["Green", "Purple", "Blue", "Yellow", "Purple", "White"]
    low = ["White", "Yellow", "Green", "Blue", "Red", "Purple"]
    for i in range(6):
        draw_gem(s, top[i], 22 + i * 60, 62)
        draw_gem(s, row[i], 22 + i * 60, 122)
        draw_gem(s, low[i], 22 + i * 60, 182)
    arrow(s, "M110 116Q80 96 58 116")
    arrow(s, "M52 166Q80 186 104 166")
    s.path(rrect_d(78, 124, 178, 52, 26), fill=None, stroke="#fff38a", sw=4, extra='stroke-dasharray="8 6"')
    for x in (110, 170, 230):
        sparkle(s, x, 116, 7)
    return s


def page_specials():
    s = frame()
    cells(s, 20, 70, 4, 1)
    for i in range(4):
        draw_gem(s, "Blue", 22 + i * 60, 72)
    arrow(s, "M268 100H300M292 92L300 100L292 108")
    s.circle(346, 100, 34, fill="#8ff0ff", opacity=0.35)
    draw_gem(s, "Blue", 318, 72)
    embed(s, line_arrows(0, True, False), 318, 72)
    cells(s, 20, 180, 5, 1)
    for i in range(5):
        draw_gem(s, "Purple", 22 + i * 60, 182)
    arrow(s, "M318 210H336M328 202L336 210L328 218")
    rainbow_orb(s, 366, 210, 24)
    return s


def page_chips():
    s = frame()
    cells(s, 110, 40, 3, 4)
    for r, names in enumerate((("Red", "Green", "Blue"), ("Yellow", None, "Purple"), ("White", "Red", "Green"),
                               ("Blue", "Yellow", "White"))):
        for c, n in enumerate(names):
            if n:
                draw_gem(s, n, 112 + c * 60, 42 + r * 60)
    embed(s, chip_plate(), 172, 102)
    draw_motif(s, 1, 0, theme_colour(1, 0, 0), 0, 200, 130, 44)
    arrow(s, "M200 166V262M190 252L200 262L210 252", "#fff38a")
    s.path("M100 282H300", fill=None, stroke="#fff38a", sw=5, extra='stroke-dasharray="10 8"')
    sparkle(s, 320, 60, 10)
    return s


def page_obstacles():
    s = frame()
    pieces = [wood(), stone(), None, None]
    xs = [30, 120, 210, 300]
    for i, x in enumerate(xs):
        s.path(rrect_d(x - 4, 96, 78, 78, 12), fill="#cdefff", opacity=0.2)
        if pieces[i]:
            embed(s, pieces[i], x + 7, 107)
    draw_gem(s, "Green", 217, 107)
    embed(s, lock_dot(), 217, 107)
    draw_gem(s, "Red", 307, 107)
    embed(s, frozen_dot(), 306, 106, 58)
    draw_gem(s, "Yellow", 172, 200)
    embed(s, countdown_dot(), 172, 200)
    return s


def page_boosters():
    s = frame()
    for i, n in enumerate((2, 3, 6, 8)):
        cx = 70 + i * 87
        badge(s, cx, 120, 36, BADGE[n])
        place(s, TOOLS[n], cx, 120, 56, ICON_TURN[n])
    coin(s, 150, 220, 22)
    s.path("M184 220H230", fill=None, stroke="#ffffff", sw=5)
    badge(s, 270, 220, 30, BADGE[9])
    place(s, TOOLS[9], 270, 220, 46, ICON_TURN[9])
    return s


def page_lives():
    s = frame()
    for i in range(5):
        heart_shape(s, 70 + i * 65, 110, 54, s.linear(0, 0, 0, 1, [(0, "#ff9aa6"), (0.5, "#ff3048"), (1, "#b00824")]),
                    "#4a0410", 3, opacity=1 if i < 3 else 0.35)
    stopwatch(s, 140, 220, 30, plus=True)
    coin(s, 270, 220, 30)
    sparkle(s, 300, 190, 8)
    return s


def generate(out):
    for i, fn in enumerate((page_match, page_specials, page_chips, page_obstacles, page_boosters, page_lives)):
        out("Help/Page_%d" % (i + 1), fn())
