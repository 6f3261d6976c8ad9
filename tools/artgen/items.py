"""The nine booster tools (and a few shared objects), each drawn in a 100 x 100 box.

place() wraps a drawing in a transform so the same tool serves icons, dialogs and animations.
"""
from svg import darken, lighten, num, polar, rrect_d, star_points

OUT = "#2b1606"       # outline of wooden and golden parts
STEEL_OUT = "#1c2230"


def place(s, fn, cx, cy, size, rotate=0.0, opacity=None, **kw):
    """Draws fn (a 100-box drawing) centred at (cx, cy), `size` wide, turned by `rotate` degrees."""
    k = size / 100.0
    s.group("translate(%s %s) rotate(%s) scale(%s) translate(-50 -50)" % (num(cx), num(cy), num(rotate), num(k)),
            opacity=opacity)
    fn(s, **kw)
    s.end()


def _wood(s):
    return s.linear(0, 0, 1, 0, [(0, "#7a3f12"), (0.35, "#d08a45"), (1, "#6a340c")])


def _steel(s, vertical=False):
    if vertical:
        return s.linear(0, 0, 0, 1, [(0, "#ffffff"), (0.45, "#c5cedb"), (0.55, "#8793a8"), (1, "#dfe5ee")])
    return s.linear(0, 0, 1, 0, [(0, "#f4f7fb"), (0.45, "#c5cedb"), (0.55, "#8793a8"), (1, "#d9e0ea")])


def _gold(s):
    return s.linear(0, 0, 0, 1, [(0, "#fff3a0"), (0.5, "#ffc21f"), (1, "#c76b00")])


def sparkle(s, x, y, r, colour="#ffffff", opacity=1.0):
    p = [(x, y - r), (x + r * 0.2, y - r * 0.2), (x + r, y), (x + r * 0.2, y + r * 0.2),
         (x, y + r), (x - r * 0.2, y + r * 0.2), (x - r, y), (x - r * 0.2, y - r * 0.2)]
    s.poly(p, fill=colour, opacity=opacity)


def sandglass(s):
    s.path(rrect_d(18, 6, 64, 12, 5), fill=_wood(s), stroke=OUT, sw=3)
    s.path(rrect_d(18, 82, 64, 12, 5), fill=_wood(s), stroke=OUT, sw=3)
    glass = "M28 18C28 40 44 44 44 50C44 56 28 60 28 82H72C72 60 56 56 56 50C56 44 72 40 72 18Z"
    s.path(glass, fill="#dff6ff", opacity=0.55)
    # sand: a small top heap, a thin stream and a big bottom heap
    s.path("M36 34C40 42 46 45 47 49H53C54 45 60 42 64 34Z", fill=_gold(s))
    s.path("M48.8 49H51.2V74H48.8Z", fill="#f7b21f")
    s.path("M30 80C34 70 44 68 50 66C56 68 66 70 70 80Z", fill=_gold(s), stroke="#c76b00", sw=1)
    s.path(glass, fill=None, stroke="#1a4f7a", sw=3)
    s.path("M33 22C33 36 42 42 42 46", fill=None, stroke="#ffffff", sw=3, opacity=0.85)
    for x in (22, 74):
        s.path(rrect_d(x, 17, 5, 66, 2), fill=_wood(s), stroke=OUT, sw=2)


def hammer(s):
    s.path(rrect_d(44, 32, 12, 62, 5), fill=_wood(s), stroke=OUT, sw=3)
    s.path(rrect_d(43, 80, 14, 14, 4), fill="#5a2c0a", stroke=OUT, sw=2)
    s.path(rrect_d(14, 10, 72, 30, 7), fill=_steel(s, True), stroke=STEEL_OUT, sw=3.2)
    s.path(rrect_d(10, 7, 14, 36, 4), fill=_gold(s), stroke=OUT, sw=2.6)
    s.path(rrect_d(76, 7, 14, 36, 4), fill=_gold(s), stroke=OUT, sw=2.6)
    s.path(rrect_d(42, 9, 16, 32, 3), fill=_gold(s), stroke=OUT, sw=2)
    s.line([(28, 15), (40, 15)], stroke="#ffffff", sw=3, opacity=0.9)


def arrow(s):
    """Points to the right."""
    s.path(rrect_d(10, 46, 72, 8, 4), fill=_wood(s), stroke=OUT, sw=2.6)
    for dy in (-1, 1):
        s.path("M6 50L20 %sL34 %sL26 50Z" % (num(50 + dy * 18), num(50 + dy * 18)), fill="#ff3048", stroke="#4a0410",
               sw=2.2)
    s.path("M14 50L24 50", fill=None, stroke="#ffd0d4", sw=1.5)
    s.path("M76 36L98 50L76 64L82 50Z", fill=_steel(s, True), stroke=STEEL_OUT, sw=2.8)
    s.line([(79, 41), (90, 48)], stroke="#ffffff", sw=1.6)


def axe(s):
    s.path(rrect_d(45, 14, 11, 82, 5), fill=_wood(s), stroke=OUT, sw=3)
    blade = "M47 18C36 10 20 8 8 12C4 28 6 46 12 56C24 52 36 46 47 46Z"
    s.path(blade, fill=_steel(s), stroke=STEEL_OUT, sw=3.2)
    s.path("M12 15C8 30 10 44 14 52", fill=None, stroke="#ffffff", sw=3, opacity=0.9)
    s.path(rrect_d(42, 12, 17, 38, 4), fill=_gold(s), stroke=OUT, sw=2.4)
    s.path("M56 22L70 18L64 34Z", fill=_steel(s), stroke=STEEL_OUT, sw=2.2)
    s.path(rrect_d(43, 82, 15, 12, 4), fill="#5a2c0a", stroke=OUT, sw=2)


def bomb(s, lit=True):
    s.circle(48, 58, 34, fill=s.radial(0.35, 0.3, 0.75, [(0, "#6a7190"), (0.45, "#2a2d40"), (1, "#0a0b12")]),
             stroke="#05060a", sw=3)
    s.path(rrect_d(54, 16, 20, 16, 4), fill=_steel(s, True), stroke=STEEL_OUT, sw=2.6,
           transform="rotate(35 64 24)")
    s.ellipse(36, 44, 11, 6, fill="#ffffff", opacity=0.55, transform="rotate(-35 36 44)")
    s.circle(30, 62, 3, fill="#ffffff", opacity=0.25)
    if lit:
        s.path("M70 16Q74 6 84 8", fill=None, stroke="#d9b06a", sw=3.4)
        s.poly(star_points(86, 9, 12, 4.5, 6), fill="#ff8a1f")
        s.poly(star_points(86, 9, 7, 3, 6, -60), fill="#ffe14a")
        s.circle(86, 9, 2.6, fill="#ffffff")


def staff(s):
    s.path("M36 44L14 92L22 95L44 48Z", fill=_wood(s), stroke=OUT, sw=3)
    s.path("M24 62L32 66M18 78L26 82", fill=None, stroke=OUT, sw=2)
    # golden claws holding the orb
    s.path("M30 46C22 36 26 24 34 20L38 28C34 32 34 38 40 44Z", fill=_gold(s), stroke=OUT, sw=2.4)
    s.path("M44 50C56 56 68 50 70 42L62 40C60 46 54 48 48 46Z", fill=_gold(s), stroke=OUT, sw=2.4)
    s.circle(54, 30, 19, fill=s.radial(0.38, 0.32, 0.7, [(0, "#ffe3ff"), (0.45, "#ff5fd8"), (1, "#6a0ea8")]),
             stroke="#3a0660", sw=3)
    s.ellipse(47, 23, 6, 3.5, fill="#ffffff", opacity=0.8, transform="rotate(-35 47 23)")
    sparkle(s, 82, 12, 8, "#fff38a")
    sparkle(s, 86, 40, 5, "#ffffff")
    sparkle(s, 70, 6, 4, "#ffffff")


def whirlwind(s):
    rows = [(50, 16, 40, 10), (52, 30, 33, 9), (48, 43, 26, 8), (52, 55, 20, 7), (48, 66, 14, 6), (51, 76, 9, 5),
            (49, 85, 5, 4)]
    for i, (cx, cy, rx, ry) in enumerate(rows):
        col = ["#e9fbff", "#bdefff", "#8fdfff", "#64ccf5", "#3fb2e8", "#2a95d4", "#1f7ac0"][i]
        s.ellipse(cx, cy, rx, ry, fill=None, stroke="#0d3a5c", sw=7)
        s.ellipse(cx, cy, rx, ry, fill=None, stroke=col, sw=4)
        s.path("M%s %sA%s %s 0 0 1 %s %s" % tuple(num(v) for v in (cx - rx * 0.7, cy - ry * 0.72, rx, ry,
                                                                    cx + rx * 0.2, cy - ry)),
               fill=None, stroke="#ffffff", sw=1.8, opacity=0.9)
    for x, y in ((14, 30), (86, 44), (20, 60)):
        s.path("M%s %sq6 -4 12 0" % (num(x - 6), num(y)), fill=None, stroke="#ffffff", sw=2.4, opacity=0.8)


def fire_wheel(s, turn=0.0):
    for i in range(10):
        a = turn + i * 36
        tip = polar(50, 50, 48, a)
        l = polar(50, 50, 30, a - 16)
        r = polar(50, 50, 30, a + 16)
        c1 = polar(50, 50, 44, a - 14)
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(num(v) for v in (l[0], l[1], c1[0], c1[1], tip[0], tip[1],
                                                                       polar(50, 50, 40, a + 10)[0],
                                                                       polar(50, 50, 40, a + 10)[1], r[0], r[1]))
        s.path(d, fill=s.linear(0, 0, 0, 1, [(0, "#ffe14a"), (1, "#ff4a1f")]), stroke="#7a1400", sw=2)
    s.circle(50, 50, 32, fill=_gold(s), stroke=OUT, sw=3)
    s.circle(50, 50, 24, fill="#a8300a", stroke=OUT, sw=2)
    for i in range(6):
        a = turn + i * 60
        s.line([polar(50, 50, 7, a), polar(50, 50, 23, a)], stroke="#ffc21f", sw=4)
    s.circle(50, 50, 9, fill=_gold(s), stroke=OUT, sw=2.4)
    s.circle(47, 47, 3, fill="#ffffff", opacity=0.8)


def sword(s):
    """Points upwards."""
    s.path("M50 4L58 14V66H42V14Z", fill=_steel(s), stroke=STEEL_OUT, sw=3)
    s.line([(50, 10), (50, 62)], stroke="#ffffff", sw=2, opacity=0.8)
    s.path(rrect_d(24, 64, 52, 10, 5), fill=_gold(s), stroke=OUT, sw=2.8)
    s.path(rrect_d(44, 73, 12, 16, 3), fill="#5a2c8a", stroke=OUT, sw=2.4)
    s.circle(50, 92, 6, fill=s.radial(0.4, 0.35, 0.7, [(0, "#ffd0d8"), (1, "#e0102a")]), stroke=OUT, sw=2.4)
    s.circle(50, 69, 3.4, fill="#2ea8ff", stroke=OUT, sw=1.2)


def heart_shape(s, cx, cy, w, fill, stroke, sw, opacity=None):
    k = w / 50.0

    def p(x, y):
        return num(cx + (x - 25) * k) + " " + num(cy + (y - 25) * k)
    d = ("M" + p(25, 46) + "C" + p(16, 40) + " " + p(2, 31) + " " + p(2, 17) + "C" + p(2, 8) + " " + p(9, 3)
         + " " + p(15.5, 3) + "C" + p(20, 3) + " " + p(23.5, 5.5) + " " + p(25, 9) + "C" + p(26.5, 5.5) + " "
         + p(30, 3) + " " + p(34.5, 3) + "C" + p(41, 3) + " " + p(48, 8) + " " + p(48, 17) + "C" + p(48, 31) + " "
         + p(34, 40) + " " + p(25, 46) + "Z")
    s.path(d, fill=fill, stroke=stroke, sw=sw, opacity=opacity)
    return d


TOOLS = {1: sandglass, 2: hammer, 3: arrow, 4: axe, 5: bomb, 6: staff, 7: whirlwind, 8: fire_wheel, 9: sword}
# how each tool is turned on its icon
ICON_TURN = {1: 0, 2: -35, 3: -45, 4: 25, 5: 0, 6: 10, 7: 0, 8: 0, 9: 40}
# the badge colour behind each tool
BADGE = {1: "#2ea8ff", 2: "#ff8a1f", 3: "#3ed64c", 4: "#ff3048", 5: "#b24ef2", 6: "#ff5fd8", 7: "#1fc8c0",
         8: "#ffb21f", 9: "#4a6cff"}

__all__ = ["place", "TOOLS", "ICON_TURN", "BADGE", "lighten", "darken", "sparkle", "heart_shape"]
