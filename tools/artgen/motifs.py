"""The eight island themes as drawable objects in a 100 x 100 box.

Each theme has several shapes (shells, fruits, crystals, flowers, fish, masks, relics, treasures);
chips pick a shape, a colour and a pattern per level and chip, islands and totems use shape 0.
"""
import math

from scenery import fish as draw_fish
from svg import darken, hsl, lighten, mix, num, polar, regular, rounded_poly_d, rrect_d, star_points

OUT = "#2a1406"


def grad(s, c, vertical=True):
    if vertical:
        return s.linear(0, 0, 0, 1, [(0, lighten(c, 0.45)), (0.55, c), (1, darken(c, 0.3))])
    return s.linear(0, 0, 1, 1, [(0, lighten(c, 0.45)), (0.55, c), (1, darken(c, 0.3))])


def shine(s, x, y, rx, ry, rot=-30, op=0.65):
    s.ellipse(x, y, rx, ry, fill="#ffffff", opacity=op, transform="rotate(%s %s %s)" % (num(rot), num(x), num(y)))


def outline_of(c):
    return darken(c, 0.65)


# ---------------------------------------------------------------- 1 shells

def scallop(s, c, pat):
    pts = []
    for i in range(9):
        a = 200 + i * 17.5
        pts.append(polar(50, 70, 44, a))
    d = "M50 84L" + " ".join("%s %s" % (num(x), num(y)) for x, y in pts[:1])
    for i in range(1, 9):
        mx, my = polar(50, 70, 50, 200 + (i - 0.5) * 17.5)
        d += "Q%s %s %s %s" % (num(mx), num(my), num(pts[i][0]), num(pts[i][1]))
    d += "Z"
    s.path("M38 80L62 80L58 92L42 92Z", fill=grad(s, darken(c, 0.1)), stroke=outline_of(c), sw=3)
    s.path(d, fill=grad(s, c), stroke=outline_of(c), sw=3.2)
    for i in range(1, 9):
        x, y = polar(50, 70, 42, 200 + (i - 0.5) * 17.5)
        s.line([(50, 82), (x, y)], stroke=darken(c, 0.35), sw=2)
    if pat == 1:
        for i in range(4):
            x, y = polar(50, 70, 30, 220 + i * 33)
            s.circle(x, y, 3, fill=lighten(c, 0.6))
    shine(s, 36, 38, 9, 4, -30)


def conch(s, c, pat):
    s.path("M20 70C14 52 30 22 60 12C66 26 84 40 86 58C70 62 44 78 30 86C24 84 22 78 20 70Z", fill=grad(s, c, False),
           stroke=outline_of(c), sw=3.2)
    for k in range(3):
        s.path("M%s %sQ%s %s %s %s" % (num(30 + k * 12), num(74 - k * 14), num(46 + k * 10), num(52 - k * 10),
                                       num(62 + k * 4), num(22 + k * 12)), fill=None, stroke=darken(c, 0.35), sw=2.4)
    s.path("M60 12L66 4L68 16Z", fill=lighten(c, 0.3), stroke=outline_of(c), sw=2.4)
    s.path("M44 62C56 56 70 56 80 58", fill=None, stroke="#ffd8e0", sw=5)
    if pat == 1:
        for x, y in ((38, 40), (52, 34), (46, 50)):
            s.circle(x, y, 2.6, fill=darken(c, 0.25))
    shine(s, 34, 44, 8, 3.4, -55)


def snail(s, c, pat):
    s.circle(52, 52, 38, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    d = "M52 52"
    for i in range(1, 40):
        a = i * 0.45
        r = 2 + i * 0.9
        d += "L%s %s" % (num(52 + r * math.cos(a)), num(52 + r * math.sin(a)))
    s.path(d, fill=None, stroke=darken(c, 0.4), sw=3)
    if pat == 1:
        s.circle(52, 52, 28, fill=None, stroke=lighten(c, 0.5), sw=2, opacity=0.7)
    shine(s, 36, 30, 10, 4.5, -35)


def clam(s, c, pat):
    s.path("M10 56C10 30 30 16 50 16C70 16 90 30 90 56C78 62 64 64 50 64C36 64 22 62 10 56Z", fill=grad(s, c),
           stroke=outline_of(c), sw=3.2)
    s.path("M10 56C22 62 36 64 50 64C64 64 78 62 90 56C88 74 72 86 50 86C28 86 12 74 10 56Z",
           fill=grad(s, darken(c, 0.15)), stroke=outline_of(c), sw=3.2)
    for x in (26, 38, 50, 62, 74):
        s.line([(50, 60), (x, 24 if x in (38, 62) else 30 if x != 50 else 20)], stroke=darken(c, 0.3), sw=2)
    s.circle(50, 62, 7, fill="#fffaf0", stroke="#8a7a9a", sw=2)
    if pat == 1:
        s.path("M18 70Q50 80 82 70", fill=None, stroke=lighten(c, 0.5), sw=2.4)
    shine(s, 34, 30, 9, 3.4, -25)


def starfish(s, c, pat):
    p = star_points(50, 54, 44, 18, 5)
    s.poly(p, fill=grad(s, c), stroke=outline_of(c), sw=3.2, round_r=6)
    for i in range(5):
        x, y = polar(50, 54, 30, -90 + i * 72)
        s.circle(x, y, 3, fill=lighten(c, 0.55))
        x, y = polar(50, 54, 16, -90 + i * 72)
        s.circle(x, y, 2.6, fill=lighten(c, 0.55))
    if pat == 1:
        s.circle(50, 54, 6, fill=darken(c, 0.25))
    shine(s, 40, 30, 5, 3, -30)


def cowrie(s, c, pat):
    s.ellipse(50, 52, 30, 40, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    s.path("M50 16Q42 52 50 88Q58 52 50 16Z", fill=darken(c, 0.5))
    for y in range(26, 84, 9):
        s.line([(45, y), (41, y)], stroke="#fffaf0", sw=2)
        s.line([(55, y), (59, y)], stroke="#fffaf0", sw=2)
    if pat == 1:
        for x, y in ((32, 40), (30, 58), (68, 44), (68, 64)):
            s.circle(x, y, 3.2, fill=lighten(c, 0.6))
    shine(s, 34, 34, 6, 10, 10)


# ---------------------------------------------------------------- 2 fruits

def _leaf(s, x, y, ang, L=20, c="#3ec43a"):
    a = math.radians(ang)
    ex, ey = x + L * math.cos(a), y + L * math.sin(a)
    nx, ny = -math.sin(a) * L * 0.35, math.cos(a) * L * 0.35
    mx, my = (x + ex) / 2, (y + ey) / 2
    s.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(num(v) for v in (x, y, mx + nx, my + ny, ex, ey, mx - nx, my - ny,
                                                                        x, y)), fill=c, stroke="#0d4a12", sw=2.2)


def apple(s, c, pat):
    s.path("M50 30C62 18 88 22 88 50C88 74 70 90 58 88C54 87 52 85 50 85C48 85 46 87 42 88C30 90 12 74 12 50C12 22 "
           "38 18 50 30Z", fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    s.path("M50 30Q50 18 56 10", fill=None, stroke="#5a2c0a", sw=4)
    _leaf(s, 54, 18, -20, 22)
    shine(s, 30, 40, 7, 11, 20)
    if pat == 1:
        for x, y in ((64, 50), (70, 64), (58, 70)):
            s.circle(x, y, 2, fill=lighten(c, 0.5))


def orange(s, c, pat):
    s.circle(50, 54, 38, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    for i in range(6):
        x, y = polar(50, 54, 30, i * 60 + 10)
        s.circle(x, y, 1.8, fill=darken(c, 0.2))
    s.circle(50, 20, 3.5, fill="#5a8a1a")
    _leaf(s, 52, 18, -10, 20)
    if pat == 1:
        _leaf(s, 48, 18, -150, 16)
    shine(s, 34, 38, 9, 6, -40)


def pear(s, c, pat):
    s.path("M50 14C60 14 62 30 64 40C68 50 84 58 84 72C84 86 68 92 50 92C32 92 16 86 16 72C16 58 32 50 36 40C38 30 40 "
           "14 50 14Z", fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    s.path("M50 14Q52 8 58 4", fill=None, stroke="#5a2c0a", sw=4)
    if pat == 1:
        _leaf(s, 54, 8, 10, 18)
    shine(s, 36, 60, 6, 12, 15)


def cherries(s, c, pat):
    s.path("M30 66Q36 36 60 12M70 62Q64 36 60 12", fill=None, stroke="#4a7a1a", sw=4)
    _leaf(s, 60, 12, 200, 22)
    for x, y in ((28, 68), (70, 64)):
        s.circle(x, y, 20, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
        shine(s, x - 7, y - 7, 5, 3, -40)
    if pat == 1:
        s.circle(50, 84, 3, fill=lighten(c, 0.5))


def banana(s, c, pat):
    s.path("M16 30C20 64 50 84 86 72C88 66 84 64 80 64C54 70 36 54 30 28C28 22 18 22 16 30Z", fill=grad(s, c),
           stroke=outline_of(c), sw=3.2)
    s.path("M22 32C28 58 50 72 80 68", fill=None, stroke=darken(c, 0.25), sw=2.2)
    s.path("M16 30L20 22L28 26", fill="#5a3a10", stroke=OUT, sw=2)
    if pat == 1:
        for x, y in ((40, 60), (56, 68)):
            s.circle(x, y, 2.2, fill=darken(c, 0.4))
    shine(s, 26, 40, 3, 9, -20)


def grapes(s, c, pat):
    rows = [(3, 32), (3, 48), (2, 64), (1, 80)]
    for n, y in rows:
        for i in range(n):
            x = 50 + (i - (n - 1) / 2.0) * 20
            s.circle(x, y, 11.5, fill=grad(s, c, False), stroke=outline_of(c), sw=2.6)
            s.circle(x - 4, y - 4, 2.6, fill="#ffffff", opacity=0.6)
    s.path("M50 20Q50 12 56 6", fill=None, stroke="#5a2c0a", sw=4)
    _leaf(s, 52, 14, -30, 22)


def pineapple(s, c, pat):
    for ang in (-120, -90, -60, -105, -75):
        _leaf(s, 50, 34, ang, 28, "#3ec43a")
    s.ellipse(50, 64, 28, 30, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    for row in range(5):
        for col in range(4 if row % 2 == 0 else 3):
            x = 50 + (col - (1.5 if row % 2 == 0 else 1)) * 12
            y = 46 + row * 9
            if ((x - 50) / 24.0) ** 2 + ((y - 64) / 26.0) ** 2 < 1:
                s.path("M%s %sl3 -3l3 3l-3 3z" % (num(x - 3), num(y)), fill=darken(c, 0.35))
    shine(s, 38, 52, 5, 9, 15)


def strawberry(s, c, pat):
    s.path("M50 90C30 80 12 56 16 38C20 26 36 24 50 30C64 24 80 26 84 38C88 56 70 80 50 90Z", fill=grad(s, c, False),
           stroke=outline_of(c), sw=3.2)
    for x, y in ((34, 44), (50, 42), (66, 44), (40, 58), (58, 58), (50, 72), (30, 56), (70, 56)):
        s.ellipse(x, y, 1.8, 3, fill="#fff3a0")
    for ang in (-160, -120, -60, -20):
        _leaf(s, 50, 30, ang, 18)
    shine(s, 30, 44, 4, 8, 20)


def watermelon(s, c, pat):
    s.path("M8 36H92A42 42 0 0 1 8 36Z", fill="#2f9a2a", stroke="#0d4a12", sw=3.2)
    s.path("M14 36H86A36 36 0 0 1 14 36Z", fill="#f4ffe0")
    s.path("M18 36H82A32 32 0 0 1 18 36Z", fill=grad(s, c))
    for x, y in ((34, 48), (50, 56), (66, 48), (42, 62), (58, 62)):
        s.ellipse(x, y, 2, 3.4, fill="#1a1a1a")
    s.line([(8, 36), (92, 36)], stroke="#0d4a12", sw=3.2)


# ---------------------------------------------------------------- 3 crystals

def _facets(s, outer, inner, c):
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        mx = (a[0] + b[0]) / 2 - 50
        my = (a[1] + b[1]) / 2 - 50
        k = (-0.55 * mx - 0.83 * my) / (math.hypot(mx, my) or 1)
        col = mix(c, "#ffffff", k * 0.55) if k > 0 else mix(c, "#000000", -k * 0.45)
        s.poly([a, b, inner[(i + 1) % n], inner[i]], fill=col)


def prism(s, c, pat):
    outer = [(50, 6), (76, 26), (76, 72), (50, 94), (24, 72), (24, 26)]
    inner = [(50, 22), (62, 32), (62, 66), (50, 78), (38, 66), (38, 32)]
    s.poly(outer, fill=c, stroke=outline_of(c), sw=3.2)
    _facets(s, outer, inner, c)
    s.poly(inner, fill=grad(s, lighten(c, 0.15), False))
    s.poly(outer, fill=None, stroke=outline_of(c), sw=3.2)
    shine(s, 44, 36, 3, 8, 10)


def cluster(s, c, pat):
    c2 = hsl_shift(c, 25)
    for x, h, lean, col in ((28, 52, -0.2, c2), (72, 56, 0.2, c2), (50, 78, 0, c)):
        w = h * 0.3
        tip = (x + lean * h, 92 - h)
        pts = [(x - w, 92), (x - w, 92 - h * 0.65), tip, (x + w, 92 - h * 0.65), (x + w, 92)]
        s.poly(pts, fill=s.linear(0, 0, 1, 0, [(0, lighten(col, 0.45)), (0.5, col), (1, darken(col, 0.35))]),
               stroke=outline_of(col), sw=3)
        s.line([(x, 92), (x, 92 - h * 0.65), tip], stroke=lighten(col, 0.5), sw=1.6, opacity=0.8)
    shine(s, 46, 34, 2.5, 7, 0)


def octa(s, c, pat):
    pts = [(50, 6), (88, 50), (50, 94), (12, 50)]
    s.poly(pts, fill=c, stroke=outline_of(c), sw=3.2)
    s.poly([(50, 6), (12, 50), (50, 56)], fill=lighten(c, 0.35))
    s.poly([(50, 6), (88, 50), (50, 56)], fill=c)
    s.poly([(12, 50), (50, 94), (50, 56)], fill=darken(c, 0.15))
    s.poly([(88, 50), (50, 94), (50, 56)], fill=darken(c, 0.35))
    s.poly(pts, fill=None, stroke=outline_of(c), sw=3.2)
    shine(s, 36, 36, 3, 9, 40)


def marquise(s, c, pat):
    d = "M50 6C78 26 78 74 50 94C22 74 22 26 50 6Z"
    s.path(d, fill=grad(s, c, False), stroke=outline_of(c), sw=3.2)
    s.path("M50 24C62 38 62 62 50 76C38 62 38 38 50 24Z", fill=lighten(c, 0.35), stroke=lighten(c, 0.55), sw=1.5)
    for a, b in (((50, 6), (50, 24)), ((50, 94), (50, 76)), ((29, 50), (41, 50)), ((71, 50), (59, 50))):
        s.line([a, b], stroke=lighten(c, 0.5), sw=1.6)
    s.path(d, fill=None, stroke=outline_of(c), sw=3.2)
    shine(s, 44, 34, 2.5, 7, 20)


def cushion(s, c, pat):
    outer = [(22, 10), (78, 10), (92, 24), (92, 76), (78, 90), (22, 90), (8, 76), (8, 24)]
    inner = scale_pts(outer, 0.55)
    s.poly(outer, fill=c, stroke=outline_of(c), sw=3.2, round_r=3)
    _facets(s, outer, inner, c)
    s.poly(inner, fill=grad(s, lighten(c, 0.2), False))
    s.poly(outer, fill=None, stroke=outline_of(c), sw=3.2, round_r=3)
    shine(s, 38, 36, 7, 3, -25)


def trillion(s, c, pat):
    outer = [(50, 8), (92, 86), (8, 86)]
    inner = [(50, 36), (72, 74), (28, 74)]
    s.poly(outer, fill=c, stroke=outline_of(c), sw=3.2, round_r=4)
    _facets(s, outer, inner, c)
    s.poly(inner, fill=grad(s, lighten(c, 0.2), False))
    s.poly(outer, fill=None, stroke=outline_of(c), sw=3.2, round_r=4)
    shine(s, 42, 40, 2.5, 7, 30)


def scale_pts(p, k):
    return [(50 + (x - 50) * k, 50 + (y - 50) * k) for x, y in p]


def hsl_shift(c, deg):
    from svg import hex2rgb
    r, g, b = [v / 255.0 for v in hex2rgb(c)]
    mx, mn = max(r, g, b), min(r, g, b)
    l = (mx + mn) / 2
    if mx == mn:
        return c
    d = mx - mn
    sat = d / (2 - mx - mn) if l > 0.5 else d / (mx + mn)
    if mx == r:
        h = (g - b) / d + (6 if g < b else 0)
    elif mx == g:
        h = (b - r) / d + 2
    else:
        h = (r - g) / d + 4
    return hsl(h * 60 + deg, sat, l)


# ---------------------------------------------------------------- 4 flowers

def petal_flower(n, pointed):
    def draw(s, c, pat):
        centre = "#ffd21f" if pat != 2 else "#ff7a1f"
        for i in range(n):
            a = -90 + i * 360.0 / n
            if pointed:
                tip = polar(50, 50, 46, a)
                l = polar(50, 50, 22, a - 180.0 / n * 0.9)
                r = polar(50, 50, 22, a + 180.0 / n * 0.9)
                d = "M50 50L%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(num(v) for v in (
                    l[0], l[1], polar(50, 50, 40, a - 12)[0], polar(50, 50, 40, a - 12)[1], tip[0], tip[1],
                    polar(50, 50, 40, a + 12)[0], polar(50, 50, 40, a + 12)[1], r[0], r[1]))
                s.path(d, fill=grad(s, c), stroke=outline_of(c), sw=2.6)
            else:
                px, py = polar(50, 50, 25, a)
                s.ellipse(px, py, 21, 15 if n > 5 else 18, fill=grad(s, c), stroke=outline_of(c), sw=2.6,
                          transform="rotate(%s %s %s)" % (num(a), num(px), num(py)))
        if pat == 1:
            for i in range(n):
                px, py = polar(50, 50, 28, -90 + i * 360.0 / n)
                s.circle(px, py, 3, fill=lighten(c, 0.6))
        s.circle(50, 50, 13, fill=grad(s, centre), stroke=outline_of(centre), sw=2.6)
        for i in range(6):
            px, py = polar(50, 50, 6, i * 60)
            s.circle(px, py, 1.6, fill=darken(centre, 0.4))
    return draw


def tulip(s, c, pat):
    s.path("M50 92V58", fill=None, stroke="#2f8a2a", sw=5)
    _leaf(s, 50, 86, -40, 28)
    s.path("M24 24L36 36L50 16L64 36L76 24C80 50 70 64 50 64C30 64 20 50 24 24Z", fill=grad(s, c),
           stroke=outline_of(c), sw=3)
    s.path("M50 16L42 44L50 64L58 44Z", fill=darken(c, 0.15), opacity=0.6)
    shine(s, 34, 38, 3, 8, 15)


# ---------------------------------------------------------------- 5 fish

def fish_shape(kind):
    def draw(s, c, pat):
        fin = hsl_shift(c, 40)
        stripe = "#ffffff" if pat == 1 else None
        if kind == 0:
            draw_fish(s, 52, 52, 86, c, fin, stripe)
        elif kind == 1:  # puffer
            for i in range(12):
                x, y = polar(50, 52, 40, i * 30)
                x2, y2 = polar(50, 52, 48, i * 30 + 15)
                s.poly([polar(50, 52, 36, i * 30 + 6), (x2, y2), polar(50, 52, 36, i * 30 + 24)], fill=fin,
                       stroke=outline_of(fin), sw=2)
            s.circle(50, 52, 37, fill=grad(s, c), stroke=outline_of(c), sw=3.2)
            s.circle(36, 44, 8, fill="#ffffff", stroke="#1a1a2a", sw=2)
            s.circle(34, 44, 4, fill="#1a1a2a")
            s.circle(64, 44, 8, fill="#ffffff", stroke="#1a1a2a", sw=2)
            s.circle(62, 44, 4, fill="#1a1a2a")
            s.ellipse(50, 66, 7, 5, fill="#8a1a2a", stroke="#1a1a2a", sw=2)
            if stripe:
                s.path("M22 60Q50 80 78 60", fill=None, stroke=stripe, sw=3)
        elif kind == 2:  # angel fish: a tall diamond body
            s.path("M50 6L60 30L86 50L60 70L50 94L40 70L62 50L40 30Z", fill=fin, stroke=outline_of(fin), sw=2.6,
                   transform="translate(4 0)")
            s.path("M14 50C22 26 48 18 70 50C48 82 22 74 14 50Z", fill=grad(s, c), stroke=outline_of(c), sw=3.2)
            s.path("M70 50L90 34L86 50L90 66Z", fill=fin, stroke=outline_of(fin), sw=2.6)
            if stripe:
                for x in (34, 50):
                    s.path("M%s 30Q%s 50 %s 70" % (x, x + 6, x), fill=None, stroke=stripe, sw=5)
            s.circle(28, 46, 5, fill="#ffffff", stroke="#1a1a2a", sw=1.6)
            s.circle(27, 46, 2.5, fill="#1a1a2a")
        else:  # long fish
            s.path("M8 50C20 32 60 30 80 46L94 34L90 50L94 66L80 54C60 70 20 68 8 50Z", fill=grad(s, c),
                   stroke=outline_of(c), sw=3.2)
            s.path("M36 36L50 22L60 36Z", fill=fin, stroke=outline_of(fin), sw=2.4)
            if stripe:
                s.path("M16 52H78", fill=None, stroke=stripe, sw=4)
            s.circle(22, 46, 5, fill="#ffffff", stroke="#1a1a2a", sw=1.6)
            s.circle(21, 46, 2.5, fill="#1a1a2a")
    return draw


# ---------------------------------------------------------------- 6 masks

def mask_shape(kind):
    def draw(s, c, pat):
        dark = darken(c, 0.55)
        if kind == 0:
            outline = "M18 20C18 10 82 10 82 20V60C82 82 66 94 50 94C34 94 18 82 18 60Z"
        elif kind == 1:
            outline = "M50 6C74 6 88 26 88 50C88 78 70 94 50 94C30 94 12 78 12 50C12 26 26 6 50 6Z"
        elif kind == 2:
            outline = "M14 14H86L80 70L50 94L20 70Z"
        else:
            outline = "M24 8H76L88 40L76 92H24L12 40Z"
        if pat == 2 or kind == 3:
            for i in range(5):
                a = -150 + i * 30
                tip = polar(50, 40, 56, a)
                l, r = polar(50, 40, 30, a - 9), polar(50, 40, 30, a + 9)
                s.path("M%s %sL%s %sL%s %sZ" % (num(l[0]), num(l[1]), num(tip[0]), num(tip[1]), num(r[0]), num(r[1])),
                       fill=["#ff3048", "#ffd21f", "#3ed64c", "#2ea8ff", "#ff7a1f"][i], stroke=OUT, sw=2)
        s.path(outline, fill=grad(s, c), stroke=OUT, sw=3.4)
        # brows, eyes, nose and mouth in carved style
        s.path("M24 34Q34 26 44 34M56 34Q66 26 76 34", fill=None, stroke=dark, sw=4)
        ey = 44
        if kind % 2 == 0:
            s.ellipse(34, ey, 8, 6, fill="#fffaf0", stroke=dark, sw=2.6)
            s.ellipse(66, ey, 8, 6, fill="#fffaf0", stroke=dark, sw=2.6)
            s.circle(34, ey, 3, fill="#1a1a1a")
            s.circle(66, ey, 3, fill="#1a1a1a")
        else:
            s.poly([(26, 40), (42, 40), (34, 50)], fill="#fffaf0", stroke=dark, sw=2.6)
            s.poly([(58, 40), (74, 40), (66, 50)], fill="#fffaf0", stroke=dark, sw=2.6)
        s.path("M50 46V60L44 62", fill=None, stroke=dark, sw=3)
        if kind in (0, 3):
            s.path(rrect_d(32, 68, 36, 12, 5), fill="#fffaf0", stroke=dark, sw=2.6)
            for x in (41, 50, 59):
                s.line([(x, 68), (x, 80)], stroke=dark, sw=1.8)
        else:
            s.path("M32 70Q50 86 68 70", fill="#8a1a2a", stroke=dark, sw=3)
        if pat == 1:
            for x in (22, 78):
                s.path("M%s 56l4 6l-4 6l-4 -6z" % x, fill="#ffffff", stroke=dark, sw=1.2)
    return draw


# ---------------------------------------------------------------- 7 coins and relics

def relic_coin(symbol):
    def draw(s, c, pat):
        s.circle(50, 52, 40, fill=grad(s, c), stroke=outline_of(c), sw=3.4)
        s.circle(50, 52, 31, fill=grad(s, darken(c, 0.08), False), stroke=darken(c, 0.35), sw=2.2)
        for i in range(16 if pat == 1 else 0):
            x, y = polar(50, 52, 36, i * 22.5)
            s.circle(x, y, 1.6, fill=lighten(c, 0.5))
        m = darken(c, 0.4)
        if symbol == 0:
            s.poly(star_points(50, 53, 20, 8, 5), fill=lighten(c, 0.35), stroke=m, sw=2.4, round_r=2)
        elif symbol == 1:
            s.circle(50, 52, 9, fill=lighten(c, 0.35), stroke=m, sw=2.4)
            for i in range(8):
                s.line([polar(50, 52, 13, i * 45), polar(50, 52, 21, i * 45)], stroke=m, sw=3)
        elif symbol == 2:
            s.path("M58 34A19 19 0 1 0 58 70A15 15 0 1 1 58 34Z", fill=lighten(c, 0.35), stroke=m, sw=2.4)
        elif symbol == 3:
            s.path(rrect_d(40, 42, 20, 20, 2), fill=darken(c, 0.55), stroke=m, sw=2)
        else:
            d = "M50 52"
            for i in range(1, 30):
                a = i * 0.5
                r = 1 + i * 0.65
                d += "L%s %s" % (num(50 + r * math.cos(a)), num(52 + r * math.sin(a)))
            s.path(d, fill=None, stroke=m, sw=3)
        shine(s, 34, 34, 9, 4, -35)
    return draw


def amulet(s, c, pat):
    s.path("M30 10Q50 30 70 10", fill=None, stroke="#c9a86a", sw=3)
    s.path("M50 22L82 54L50 94L18 54Z", fill=grad(s, c), stroke=outline_of(c), sw=3.2, extra=None)
    s.circle(50, 56, 13, fill=grad(s, "#2ee0c8", False), stroke="#0a4a40", sw=2.4)
    s.circle(46, 52, 3, fill="#ffffff", opacity=0.8)
    if pat == 1:
        for x, y in ((50, 32), (30, 56), (70, 56), (50, 82)):
            s.circle(x, y, 2.6, fill=lighten(c, 0.5))


def idol(s, c, pat):
    s.path("M28 30C28 14 72 14 72 30V78H28Z", fill=grad(s, c), stroke=outline_of(c), sw=3.2)
    s.path(rrect_d(20, 76, 60, 16, 4), fill=darken(c, 0.15), stroke=outline_of(c), sw=3)
    s.path("M34 40H46M54 40H66", fill=None, stroke=darken(c, 0.55), sw=5)
    s.path("M50 44V58M40 66H60", fill=None, stroke=darken(c, 0.55), sw=4)
    if pat == 1:
        s.path("M30 26H70", fill=None, stroke=lighten(c, 0.5), sw=2.4)
    shine(s, 38, 26, 6, 3, -20)


# ---------------------------------------------------------------- 8 treasures

def crown(s, c, pat):
    gem = c
    s.path("M12 34L30 52L50 18L70 52L88 34L80 80H20Z", fill=grad(s, "#ffc21f"), stroke="#5a2c00", sw=3.2)
    s.path(rrect_d(18, 76, 64, 14, 4), fill=grad(s, "#ffb21f"), stroke="#5a2c00", sw=3)
    for x, y in ((12, 34), (50, 18), (88, 34)):
        s.circle(x, y, 5, fill="#fff3a0", stroke="#5a2c00", sw=2)
    s.circle(50, 60, 8, fill=grad(s, gem, False), stroke=outline_of(gem), sw=2.4)
    for x in (30, 70):
        s.circle(x, 64, 5, fill=grad(s, hsl_shift(gem, 120), False), stroke="#3a1400", sw=2)
    shine(s, 36, 46, 3, 8, 25)


def chest(s, c, pat):
    wood_c = "#a0622a"
    s.path("M14 40C14 22 86 22 86 40V48H14Z", fill=grad(s, wood_c), stroke=OUT, sw=3.2)
    s.path(rrect_d(14, 46, 72, 40, 4), fill=grad(s, darken(wood_c, 0.1)), stroke=OUT, sw=3.2)
    for x in (26, 74):
        s.path(rrect_d(x - 4, 28, 8, 58, 2), fill=grad(s, "#ffc21f"), stroke="#5a2c00", sw=2)
    s.path(rrect_d(42, 42, 16, 18, 3), fill=grad(s, "#ffc21f"), stroke="#5a2c00", sw=2.4)
    s.circle(50, 50, 3, fill="#3a1400")
    s.circle(50, 24, 6, fill=grad(s, c, False), stroke=outline_of(c), sw=2)
    shine(s, 32, 32, 8, 3, -10)


def goblet(s, c, pat):
    s.path("M22 12H78C78 44 64 56 50 56C36 56 22 44 22 12Z", fill=grad(s, "#ffc21f", False), stroke="#5a2c00", sw=3.2)
    s.path("M46 56H54V78H46Z", fill=grad(s, "#ffb21f"), stroke="#5a2c00", sw=2.6)
    s.path(rrect_d(28, 78, 44, 12, 5), fill=grad(s, "#ffc21f"), stroke="#5a2c00", sw=3)
    for x in (36, 50, 64):
        s.circle(x, 30, 5, fill=grad(s, c if x == 50 else hsl_shift(c, 150), False), stroke="#3a1400", sw=1.8)
    shine(s, 32, 22, 3, 9, 10)


def ring(s, c, pat):
    s.circle(50, 62, 28, fill=None, stroke="#5a2c00", sw=14)
    s.circle(50, 62, 28, fill=None, stroke="#ffc21f", sw=9)
    s.path("M30 48Q40 40 50 40", fill=None, stroke="#fff3a0", sw=3)
    s.poly([(36, 30), (64, 30), (72, 20), (50, 4), (28, 20)], fill=grad(s, c, False), stroke=outline_of(c), sw=3)
    s.poly([(36, 30), (50, 4), (64, 30)], fill=lighten(c, 0.35), opacity=0.7)


def key(s, c, pat):
    s.circle(30, 30, 20, fill=None, stroke="#5a2c00", sw=13)
    s.circle(30, 30, 20, fill=None, stroke="#ffc21f", sw=8)
    s.circle(30, 30, 7, fill=grad(s, c, False), stroke=outline_of(c), sw=2)
    s.path("M44 44L86 86M70 70L80 60M80 80L90 70", fill=None, stroke="#5a2c00", sw=13)
    s.path("M44 44L86 86M70 70L80 60M80 80L90 70", fill=None, stroke="#ffc21f", sw=8)


def compass(s, c, pat):
    s.circle(50, 52, 40, fill=grad(s, "#ffc21f"), stroke="#5a2c00", sw=3.4)
    s.circle(50, 52, 31, fill="#fff8e0", stroke="#a8762e", sw=2)
    s.poly([(50, 24), (57, 52), (50, 80), (43, 52)], fill=c, stroke=outline_of(c), sw=2)
    s.poly([(50, 24), (57, 52), (43, 52)], fill=lighten(c, 0.3))
    s.poly([(22, 52), (50, 46), (78, 52), (50, 58)], fill="#8a94a8", stroke="#2a303c", sw=1.6)
    s.circle(50, 52, 4, fill="#5a2c00")
    s.circle(50, 10, 5, fill=None, stroke="#5a2c00", sw=3)


# ---------------------------------------------------------------- tables

SHELLS = [scallop, conch, snail, clam, starfish, cowrie]
FRUITS = [apple, orange, pear, cherries, banana, grapes, pineapple, strawberry, watermelon]
CRYSTALS = [prism, cluster, octa, marquise, cushion, trillion]
FLOWERS = [petal_flower(5, False), petal_flower(6, True), petal_flower(8, False), petal_flower(4, True), tulip,
           petal_flower(7, True)]
FISH = [fish_shape(0), fish_shape(1), fish_shape(2), fish_shape(3)]
MASKS = [mask_shape(0), mask_shape(1), mask_shape(2), mask_shape(3)]
RELICS = [relic_coin(0), relic_coin(1), relic_coin(2), relic_coin(3), relic_coin(4), amulet, idol]
TREASURES = [crown, chest, goblet, ring, key, compass]

# per island: shapes, whether the colour is free (else the shape's own colours), base hues
THEMES = {
    1: ("Shells", SHELLS, [340, 20, 45, 280, 190, 10]),
    2: ("Fruits", FRUITS, None),
    3: ("Crystals", CRYSTALS, [190, 280, 330, 150, 220, 50]),
    4: ("Flowers", FLOWERS, [330, 0, 45, 275, 200, 15]),
    5: ("Fish", FISH, [25, 200, 50, 320, 160, 0]),
    6: ("Masks", MASKS, [25, 10, 140, 200, 45, 300]),
    7: ("Relics", RELICS, None),
    8: ("Treasures", TREASURES, [350, 210, 130, 280, 190, 20]),
}

# the own colours of fruits and metals (chosen by shape index, then varied in lightness)
FRUIT_COLOURS = ["#f22b3a", "#ff9a1f", "#b8e03a", "#e0102a", "#ffd83a", "#9a3ad8", "#ffc21f", "#ff3048", "#ff4a5a"]
METALS = ["#ffc21f", "#d8dde6", "#e08a4a", "#5fd8a8", "#ffd84a", "#7fd0ff", "#c9a06a"]


def theme_colour(island, shape_index, variant):
    """Colour of a chip: free hues for most islands, the object's own colour for fruits and relics."""
    name, shapes, hues = THEMES[island]
    if hues is None:
        base = (FRUIT_COLOURS if island == 2 else METALS)[shape_index % len(shapes)]
        return mix(base, "#ffffff", 0.12 * (variant % 3)) if variant % 2 else base
    h = hues[variant % len(hues)]
    return hsl(h, 0.82, 0.58)


def draw_motif(s, island, shape_index, colour, pattern, cx, cy, size):
    name, shapes, _ = THEMES[island]
    fn = shapes[shape_index % len(shapes)]
    k = size / 100.0
    s.group("translate(%s %s) scale(%s) translate(-50 -50)" % (num(cx), num(cy), num(k)))
    fn(s, colour, pattern)
    s.end()


__all__ = ["THEMES", "draw_motif", "theme_colour", "regular", "rounded_poly_d"]
