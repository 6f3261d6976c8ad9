"""Scenery pieces shared by the backgrounds, the map and the islands: palms, clouds, hills, waves,
crystals, flowers, coral, bubbles, volcano, ruins, ships and fish."""
import math

from svg import darken, hash01, lighten, mix, num, polar, rrect_d, star_points


def cloud(s, cx, cy, w, colour="#ffffff", shade="#d6ecff", opacity=1.0):
    h = w * 0.42
    puffs = [(-0.32, 0.08, 0.26), (-0.08, -0.12, 0.33), (0.22, -0.02, 0.28), (0.38, 0.12, 0.2), (-0.45, 0.18, 0.16)]
    s.group(opacity=opacity)
    s.ellipse(cx, cy + h * 0.22, w * 0.5, h * 0.3, fill=shade)
    for dx, dy, r in puffs:
        s.circle(cx + dx * w, cy + dy * w + h * 0.05, r * w * 0.78, fill=shade)
    for dx, dy, r in puffs:
        s.circle(cx + dx * w, cy + dy * w, r * w * 0.7, fill=colour)
    s.ellipse(cx, cy + h * 0.12, w * 0.46, h * 0.26, fill=colour)
    s.end()


def palm(s, x, y, h, lean=0.25, trunk="#a0662a", leaf="#2fae3a", leaf_dark="#13702a", flip=False):
    """A palm standing at (x, y) (foot of the trunk), h tall, leaning right by `lean` (negative: left)."""
    if flip:
        lean = -lean
    tx, ty = x + lean * h, y - h
    cx1, cy1 = x + lean * h * 0.1, y - h * 0.55
    w = h * 0.07
    s.path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % tuple(num(v) for v in (
        x - w, y, cx1 - w * 0.8, cy1, tx - w * 0.5, ty, tx + w * 0.5, ty, cx1 + w * 0.8, cy1, x + w, y)),
        fill=s.linear(0, 0, 1, 0, [(0, darken(trunk, 0.25)), (0.5, trunk), (1, darken(trunk, 0.35))]),
        stroke=darken(trunk, 0.6), sw=1.5)
    for i in range(1, 6):
        yy = y - h * i / 6.0
        xx = x + (tx - x) * (i / 6.0) ** 1.4
        s.path("M%s %sq%s %s %s 0" % tuple(num(v) for v in (xx - w * 0.9, yy, w * 0.9, w * 0.6, w * 1.8)), fill=None,
               stroke=darken(trunk, 0.5), sw=1.2)
    for k, ang in enumerate((-160, -120, -70, -25, 15, -95)):
        L = h * (0.55 if k != 5 else 0.4)
        a = math.radians(ang)
        ex, ey = tx + L * math.cos(a), ty + L * math.sin(a) + L * 0.35
        mx, my = tx + L * 0.55 * math.cos(a), ty + L * 0.55 * math.sin(a) - L * 0.12
        nx, ny = -math.sin(a) * L * 0.16, math.cos(a) * L * 0.16
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(num(v) for v in (
            tx, ty, mx + nx, my + ny, ex, ey, mx - nx * 0.2, my - ny * 0.2 + L * 0.12, tx, ty))
        s.path(d, fill=leaf if k % 2 == 0 else mix(leaf, leaf_dark, 0.35), stroke=leaf_dark, sw=1.4)
        s.path("M%s %sQ%s %s %s %s" % tuple(num(v) for v in (tx, ty, mx, my + L * 0.02, ex, ey)), fill=None,
               stroke=leaf_dark, sw=1, opacity=0.7)
    for dx in (-1, 1):
        s.circle(tx + dx * w * 0.9, ty + w * 0.8, w * 0.75, fill="#7a4a1a", stroke="#3a2008", sw=1)


def hills(s, y, colour, amp, waves, seed, height=None, edge=None, w=480, h=854):
    pts = []
    n = 10
    for i in range(n + 1):
        x = w * i / n
        yy = y - amp * (0.5 + 0.5 * math.sin(i / n * math.pi * waves + seed)) - amp * 0.3 * hash01("hill", seed, i)
        pts.append((x, yy))
    d = "M0 %s" % num(h)
    d += "L" + num(pts[0][0]) + " " + num(pts[0][1])
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += "Q%s %s %s %s" % (num(x0 + (x1 - x0) * 0.5), num(min(y0, y1) - amp * 0.15), num(x1), num(y1))
    d += "L%s %sZ" % (num(w), num(h))
    s.path(d, fill=colour, stroke=edge, sw=2 if edge else 1)


def waves(s, y0, y1, colour, rows=6, opacity=0.5, w=480):
    for r in range(rows):
        y = y0 + (y1 - y0) * r / max(1, rows - 1)
        for k in range(5):
            x = (hash01("wave", r, k) * w + r * 37) % w
            ln = 26 + 18 * hash01("wlen", r, k)
            s.path("M%s %sq%s -5 %s 0t%s 0" % (num(x), num(y), num(ln / 4), num(ln / 2), num(ln / 2)), fill=None,
                   stroke=colour, sw=2.2, opacity=opacity)


def sun(s, cx, cy, r, colour="#fff3a0", glow="#ffe14a"):
    s.circle(cx, cy, r * 2.6, fill=s.radial(0.5, 0.5, 0.5, [(0, glow, 0.55), (1, glow, 0)]))
    for i in range(14):
        a = i * 360 / 14.0
        s.poly([polar(cx, cy, r * 1.1, a - 5), polar(cx, cy, r * 2.2, a), polar(cx, cy, r * 1.1, a + 5)], fill=glow,
               opacity=0.35)
    s.circle(cx, cy, r, fill=s.radial(0.4, 0.4, 0.6, [(0, "#ffffff"), (0.6, colour), (1, glow)]))


def moon(s, cx, cy, r):
    s.circle(cx, cy, r * 2.4, fill=s.radial(0.5, 0.5, 0.5, [(0, "#dfe8ff", 0.4), (1, "#dfe8ff", 0)]))
    s.circle(cx, cy, r, fill="#fff8d8")
    s.circle(cx + r * 0.45, cy - r * 0.25, r * 0.85, fill="#1a2250", opacity=0.9)


def stars_sky(s, y0, y1, count, seed, w=480):
    for i in range(count):
        x = hash01("sx", seed, i) * w
        y = y0 + hash01("sy", seed, i) * (y1 - y0)
        r = 1 + 2.5 * hash01("sr", seed, i)
        s.poly(star_points(x, y, r * 1.6, r * 0.4, 4), fill="#ffffff", opacity=0.5 + 0.5 * hash01("so", seed, i))


def crystal(s, x, y, h, colour, lean=0.0):
    w = h * 0.32
    tip = (x + lean * h, y - h)
    pts = [(x - w, y), (x - w * 0.9, y - h * 0.62), tip, (x + w * 0.9, y - h * 0.62), (x + w, y)]
    s.poly(pts, fill=s.linear(0, 0, 1, 0, [(0, lighten(colour, 0.4)), (0.5, colour), (1, darken(colour, 0.35))]),
           stroke=darken(colour, 0.6), sw=1.8)
    s.poly([(x - w * 0.2, y), (x - w * 0.25, y - h * 0.6), tip, (x + w * 0.1, y - h * 0.62)], fill="#ffffff",
           opacity=0.3)


def flower(s, cx, cy, r, petal, centre="#ffd21f", n=5, turn=0.0):
    for i in range(n):
        a = turn + i * 360.0 / n
        px, py = polar(cx, cy, r * 0.55, a)
        s.ellipse(px, py, r * 0.5, r * 0.32, fill=petal, stroke=darken(petal, 0.45), sw=max(0.8, r * 0.06),
                  transform="rotate(%s %s %s)" % (num(a), num(px), num(py)))
    s.circle(cx, cy, r * 0.3, fill=centre, stroke=darken(centre, 0.5), sw=max(0.8, r * 0.06))


def coral(s, x, y, h, colour):
    d = ("M%s %sC%s %s %s %s %s %s" % tuple(num(v) for v in (x, y, x - h * 0.05, y - h * 0.4, x - h * 0.3, y - h * 0.5,
                                                            x - h * 0.32, y - h * 0.85)))
    s.path(d, fill=None, stroke=darken(colour, 0.45), sw=h * 0.16)
    s.path(d, fill=None, stroke=colour, sw=h * 0.1)
    for dx, top in ((0.04, 1.0), (0.3, 0.7)):
        d2 = "M%s %sQ%s %s %s %s" % tuple(num(v) for v in (x, y - h * 0.2, x + h * dx, y - h * 0.6, x + h * dx * 1.3,
                                                          y - h * top))
        s.path(d2, fill=None, stroke=darken(colour, 0.45), sw=h * 0.14)
        s.path(d2, fill=None, stroke=colour, sw=h * 0.085)


def bubble(s, cx, cy, r, opacity=0.8):
    s.circle(cx, cy, r, fill="#dff8ff", opacity=0.2 * opacity / 0.8)
    s.circle(cx, cy, r, fill=None, stroke="#ffffff", sw=max(1, r * 0.14), opacity=opacity)
    s.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill="#ffffff", opacity=opacity)


def volcano(s, cx, base, w, h, colour="#6a3a2a"):
    s.path("M%s %sL%s %sQ%s %s %s %sQ%s %s %s %sL%s %sZ" % tuple(num(v) for v in (
        cx - w / 2, base, cx - w * 0.12, base - h, cx - w * 0.06, base - h * 1.04, cx, base - h * 0.96,
        cx + w * 0.06, base - h * 1.04, cx + w * 0.12, base - h, cx + w / 2, base)),
        fill=s.linear(0, 0, 1, 0, [(0, lighten(colour, 0.2)), (1, darken(colour, 0.35))]), stroke=darken(colour, 0.6),
        sw=2)
    s.path("M%s %sL%s %sL%s %sL%s %sL%s %sZ" % tuple(num(v) for v in (
        cx - w * 0.12, base - h, cx - w * 0.08, base - h * 0.7, cx, base - h * 0.82, cx + w * 0.05, base - h * 0.62,
        cx + w * 0.12, base - h)), fill="#ff7a1f", stroke="#a82a00", sw=1.5)


def pillar(s, x, base, w, h, colour="#d8c6a0", broken=False):
    top = base - h
    s.path(rrect_d(x - w * 0.65, base - w * 0.3, w * 1.3, w * 0.3, 2), fill=darken(colour, 0.15),
           stroke=darken(colour, 0.6), sw=1.5)
    if broken:
        d = "M%s %sL%s %sL%s %sL%s %sL%s %sZ" % tuple(num(v) for v in (
            x - w / 2, base - w * 0.3, x - w / 2, top + w * 0.3, x, top, x + w / 2, top + w * 0.5, x + w / 2,
            base - w * 0.3))
    else:
        d = rrect_d(x - w / 2, top + w * 0.3, w, h - w * 0.6, 1)
    s.path(d, fill=s.linear(0, 0, 1, 0, [(0, lighten(colour, 0.3)), (0.5, colour), (1, darken(colour, 0.3))]),
           stroke=darken(colour, 0.6), sw=1.5)
    for k in (-0.2, 0.15):
        s.line([(x + k * w, top + w * 0.6), (x + k * w, base - w * 0.5)], stroke=darken(colour, 0.3), sw=1.2)
    if not broken:
        s.path(rrect_d(x - w * 0.65, top, w * 1.3, w * 0.32, 2), fill=darken(colour, 0.1), stroke=darken(colour, 0.6),
               sw=1.5)


def ship(s, cx, base, w, colour="#3a1f10"):
    s.path("M%s %sL%s %sL%s %sL%s %sZ" % tuple(num(v) for v in (cx - w / 2, base - w * 0.18, cx + w / 2, base - w * 0.18,
                                                                cx + w * 0.38, base, cx - w * 0.36, base)),
           fill=colour)
    s.line([(cx, base - w * 0.18), (cx, base - w * 0.85)], stroke=colour, sw=w * 0.03)
    s.path("M%s %sQ%s %s %s %sL%s %sZ" % tuple(num(v) for v in (cx + w * 0.02, base - w * 0.8, cx + w * 0.3, base - w * 0.55,
                                                                cx + w * 0.02, base - w * 0.28, cx + w * 0.02,
                                                                base - w * 0.8)), fill=colour, opacity=0.85)
    s.path("M%s %sQ%s %s %s %sZ" % tuple(num(v) for v in (cx - w * 0.02, base - w * 0.7, cx - w * 0.3, base - w * 0.5,
                                                          cx - w * 0.02, base - w * 0.3)), fill=colour, opacity=0.85)


def fish(s, cx, cy, L, body, fin, stripe=None, facing_left=True):
    """A round cartoon fish L long; it faces left unless told otherwise."""
    k = L / 100.0
    s.group("translate(%s %s) scale(%s %s)" % (num(cx), num(cy), num(k if facing_left else -k), num(k)))
    s.path("M30 0L50 -26L50 26Z", fill=fin, stroke=darken(fin, 0.5), sw=3, transform="translate(14 0)")
    s.path("M-6 -22Q10 -42 22 -20Z", fill=fin, stroke=darken(fin, 0.5), sw=3)
    s.ellipse(0, 0, 42, 28, fill=s.linear(0, 0, 0, 1, [(0, lighten(body, 0.4)), (0.6, body), (1, darken(body, 0.25))]),
              stroke=darken(body, 0.55), sw=3.5)
    if stripe:
        for dx in (-2, 16):
            s.path("M%s -26Q%s 0 %s 26" % (num(dx), num(dx + 8), num(dx)), fill=None, stroke=stripe, sw=7)
        s.ellipse(0, 0, 42, 28, fill=None, stroke=darken(body, 0.55), sw=3.5)
    s.path("M4 4Q14 14 4 20Z", fill=fin, stroke=darken(fin, 0.5), sw=2)
    s.circle(-22, -6, 8, fill="#ffffff", stroke="#1a1a2a", sw=2)
    s.circle(-24, -6, 4.2, fill="#1a1a2a")
    s.circle(-25.5, -7.5, 1.5, fill="#ffffff")
    s.path("M-38 8Q-33 12 -29 8", fill=None, stroke="#1a1a2a", sw=2.4)
    s.ellipse(-6, -14, 14, 5, fill="#ffffff", opacity=0.45, transform="rotate(-12 -6 -14)")
    s.end()
