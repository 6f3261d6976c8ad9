"""Small SVG writer and colour helpers for the art generator.

Only what the game's SVG loader draws well is produced: paths, basic shapes, linear and radial
gradients (declared up front in <defs>), fill, stroke, opacity and transforms.
"""
import math
import zlib


def num(v):
    """Compact, stable number text: two decimals at most, no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def pts(points):
    return " ".join(num(x) + "," + num(y) for x, y in points)


def hash01(*keys):
    """Deterministic value in [0, 1) from any keys: the generator's only source of variety."""
    text = "|".join(str(k) for k in keys).encode()
    return (zlib.crc32(text) & 0xFFFFFFFF) / 4294967296.0


# ---------------------------------------------------------------- colours

def hex2rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def hsl(h, s, l):
    """h in degrees, s and l in 0..1."""
    h = (h % 360) / 360.0

    def f(p, q, t):
        t %= 1.0
        if t < 1 / 6:
            return p + (q - p) * 6 * t
        if t < 1 / 2:
            return q
        if t < 2 / 3:
            return p + (q - p) * (2 / 3 - t) * 6
        return p

    if s == 0:
        r = g = b = l
    else:
        q = l * (1 + s) if l < 0.5 else l + s - l * s
        p = 2 * l - q
        r, g, b = f(p, q, h + 1 / 3), f(p, q, h), f(p, q, h - 1 / 3)
    return rgb2hex((r * 255, g * 255, b * 255))


def grey(c):
    r, g, b = hex2rgb(c)
    v = 0.3 * r + 0.59 * g + 0.11 * b
    return rgb2hex((v, v, v))


def desaturate(c, t):
    return mix(c, grey(c), t)


# ---------------------------------------------------------------- geometry

def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def regular(cx, cy, r, n, start=-90.0):
    return [polar(cx, cy, r, start + 360.0 * i / n) for i in range(n)]


def star_points(cx, cy, r_out, r_in, n, start=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, start + 180.0 * i / n))
    return out


def poly_d(points, close=True):
    d = "M" + " L".join(num(x) + " " + num(y) for x, y in points)
    return d + ("Z" if close else "")


def rounded_poly_d(points, radius):
    """Closed path through points with every corner rounded by a quadratic curve."""
    n = len(points)
    parts = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        d1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1]) or 1
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1]) or 1
        r1 = min(radius, d1 / 2)
        r2 = min(radius, d2 / 2)
        a = (p1[0] + (p0[0] - p1[0]) * r1 / d1, p1[1] + (p0[1] - p1[1]) * r1 / d1)
        b = (p1[0] + (p2[0] - p1[0]) * r2 / d2, p1[1] + (p2[1] - p1[1]) * r2 / d2)
        parts.append(("M" if i == 0 else "L") + num(a[0]) + " " + num(a[1]))
        parts.append("Q" + num(p1[0]) + " " + num(p1[1]) + " " + num(b[0]) + " " + num(b[1]))
    return "".join(parts) + "Z"


def scale_about(points, cx, cy, k, dx=0.0, dy=0.0):
    return [(cx + (x - cx) * k + dx, cy + (y - cy) * k + dy) for x, y in points]


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ"
            % tuple(num(v) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r,
                                     y + h, x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def circle_d(cx, cy, r):
    return ("M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ"
            % tuple(num(v) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)))


# ---------------------------------------------------------------- document

class Svg:
    """One picture. Shapes are appended in draw order; gradients are gathered into <defs>."""

    def __init__(self, width, height, vb=None):
        self.width = width
        self.height = height
        self.vb = vb or (0, 0, width, height)
        self.defs = []
        self.body = []
        self._ids = 0
        self._groups = 0

    # gradients -------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = ' stop-opacity="%s"' % num(op) if op != 1 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (num(off), col, extra))
        return "".join(out)

    @staticmethod
    def _c(v, user):
        # the loader reads box-relative gradient coordinates only as percentages
        return num(v) if user else num(v * 100) + "%"

    def linear(self, x1, y1, x2, y2, stops, user=False):
        """Linear gradient; coordinates are fractions of the shape's box unless user is true."""
        c = lambda v: self._c(v, user)  # noqa: E731
        self._ids += 1
        gid = "g%d" % self._ids
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c(x1), c(y1), c(x2), c(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None, user=False):
        c = lambda v: self._c(v, user)  # noqa: E731
        self._ids += 1
        gid = "g%d" % self._ids
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, c(cx), c(cy), c(r), focus, units, self._stops(stops)))
        return "url(#%s)" % gid

    # shapes ----------------------------------------------------------
    @staticmethod
    def _paint(fill, stroke, sw, opacity, transform, extra):
        a = ' fill="%s"' % (fill if fill else "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, num(sw))
        if opacity is not None and opacity != 1:
            a += ' opacity="%s"' % num(opacity)
        if transform:
            a += ' transform="%s"' % transform
        if extra:
            a += " " + extra
        return a

    def path(self, d, fill=None, stroke=None, sw=1, opacity=None, transform=None, extra=None):
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, sw, opacity, transform, extra)))

    def poly(self, points, fill=None, stroke=None, sw=1, opacity=None, transform=None, round_r=0):
        if round_r:
            self.path(rounded_poly_d(points, round_r), fill, stroke, sw, opacity, transform)
        else:
            self.body.append('<polygon points="%s"%s/>' % (pts(points), self._paint(fill, stroke, sw, opacity,
                                                                                     transform, None)))

    def line(self, points, stroke, sw, opacity=None, transform=None):
        self.path(poly_d(points, close=False), None, stroke, sw, opacity, transform)

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=1, opacity=None, transform=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r),
                                                                 self._paint(fill, stroke, sw, opacity, transform, None)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=1, opacity=None, transform=None):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                         % (num(cx), num(cy), num(rx), num(ry), self._paint(fill, stroke, sw, opacity, transform, None)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=1, opacity=None, transform=None):
        r = ' rx="%s" ry="%s"' % (num(rx), num(rx)) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
                         % (num(x), num(y), num(w), num(h), r, self._paint(fill, stroke, sw, opacity, transform, None)))

    def group(self, transform=None, opacity=None):
        """Opens a group; close it with end(). Opacity here is inherited by each child shape."""
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None and opacity != 1:
            a += ' opacity="%s"' % num(opacity)
        self.body.append("<g%s>" % a)
        self._groups += 1

    def end(self):
        self.body.append("</g>")
        self._groups -= 1

    def raw(self, text):
        self.body.append(text)

    def text(self):
        assert self._groups == 0, "unclosed group"
        vb = " ".join(num(v) for v in self.vb)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">'
                % (num(self.width), num(self.height), vb))
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"
