"""Board effects: shard pieces for bursts, the special jewels' animations, the line beams, the
explosion, the booster strikes, the same-colour beam and the hurry glows."""
import math

from board_art import chain, coin, rainbow_orb
from gems import COLOURS, PALETTE, draw_gem, silhouette_d
from items import TOOLS, fire_wheel, place, sparkle
from svg import Svg, hash01, num, polar, rounded_poly_d, rrect_d, star_points

E = "Effects/"


def ease(t):
    return 1 - (1 - t) * (1 - t)


# ---------------------------------------------------------------- shards (particle pieces)

SHARD_SHAPES = [
    [(2, 14), (10, 1), (19, 9), (12, 19)],
    [(1, 6), (17, 2), (13, 18)],
    [(4, 2), (18, 6), (16, 14), (6, 19), (1, 10)],
]


def shard(colour, k):
    light, base, dark, edge = PALETTE[colour]
    s = Svg(20, 20)
    if k < 3:
        p = SHARD_SHAPES[k]
        s.poly(p, fill=s.linear(0, 0, 1, 1, [(0, light), (0.5, base), (1, dark)]), stroke=edge, sw=1.3)
        s.line([p[0], p[1]], stroke="#ffffff", sw=1, opacity=0.8)
    else:
        # a small copy of the jewel's own shape, so bursts keep the colour's silhouette
        s.group("scale(0.3571)")
        s.path(silhouette_d(colour), fill=s.linear(0, 0, 1, 1, [(0, light), (0.5, base), (1, dark)]), stroke=edge,
               sw=4)
        s.end()
        sparkle(s, 7, 7, 3)
    return s


def wood_piece(k):
    s = Svg(22, 22)
    shapes = ["M2 8L18 3L20 7L4 13Z", "M5 2L11 3L16 19L10 20Z", "M3 12L9 5L19 11L14 19Z", "M2 15L20 12L19 16L3 19Z"]
    s.path(shapes[k], fill=s.linear(0, 0, 0, 1, [(0, "#e7a45b"), (1, "#9b5720")]), stroke="#3a1c06", sw=1.3)
    s.path(shapes[k], fill=None, stroke="#f3c088", sw=0.6, opacity=0.5, transform="translate(0.8 0.8) scale(0.93)")
    return s


def rock_piece(k, light, mid, dark, edge, size=20):
    s = Svg(size, size)
    n = 6 + k % 3
    pts = []
    for i in range(n):
        r = size * (0.32 + 0.14 * hash01("rock", light, k, i))
        pts.append(polar(size / 2, size / 2, r, i * 360.0 / n + 20 * k))
    d = rounded_poly_d(pts, size * 0.06)
    s.path(d, fill=s.linear(0, 0, 1, 1, [(0, light), (0.5, mid), (1, dark)]), stroke=edge, sw=size * 0.065)
    s.path("M%s %sL%s %s" % tuple(num(v) for v in (size * 0.3, size * 0.35, size * 0.55, size * 0.3)), fill=None,
           stroke="#ffffff", sw=size * 0.05, opacity=0.7)
    return s


def lock_piece(k):
    s = Svg(22, 22)
    if k < 2:
        chain(s, 2, 11, 20, 11, 2) if k == 0 else chain(s, 11, 2, 11, 20, 2)
    elif k == 2:
        s.path("M5 14V9A6 6 0 0 1 17 9V12", fill=None, stroke="#2b303b", sw=4.2)
        s.path("M5 14V9A6 6 0 0 1 17 9V12", fill=None, stroke="#c9d0dc", sw=2)
    else:
        s.path(rrect_d(3, 6, 16, 12, 2.5), fill=s.linear(0, 0, 0, 1, [(0, "#ffe37a"), (1, "#d88400")]),
               stroke="#4a2800", sw=1.4, transform="rotate(18 11 12)")
    return s


def ice_piece(k):
    s = Svg(20, 20)
    p = [[(3, 17), (8, 2), (12, 12)], [(2, 8), (16, 2), (18, 12), (9, 18)], [(10, 1), (18, 16), (3, 13)],
         [(4, 4), (16, 6), (11, 18)]][k]
    s.poly(p, fill=s.linear(0, 0, 1, 1, [(0, "#ffffff", 0.95), (0.5, "#aee6ff", 0.8), (1, "#5fb8f0", 0.9)]),
           stroke="#2f7fc0", sw=1.1)
    s.line([p[0], p[1]], stroke="#ffffff", sw=1)
    return s


def star_piece(k, size=26):
    s = Svg(size, size)
    c = size / 2
    cols = [("#fff3a0", "#ffc21f", "#a85a00"), ("#fffbe0", "#ffe14a", "#b87a00"), ("#ffe0f4", "#ff7ad0", "#8a1060"),
            ("#e0f6ff", "#5fd0ff", "#0a5a9a")][k]
    s.poly(star_points(c, c + size * 0.03, c * 0.92, c * 0.42, 5), fill=s.linear(0, 0, 0, 1, [(0, cols[0]),
                                                                                             (1, cols[1])]),
           stroke=cols[2], sw=size * 0.06, round_r=size * 0.04)
    s.ellipse(c - c * 0.25, c - c * 0.2, c * 0.25, c * 0.13, fill="#ffffff", opacity=0.8,
              transform="rotate(-30 %s %s)" % (num(c - c * 0.25), num(c - c * 0.2)))
    return s


def treasure_piece(k):
    s = Svg(24, 24)
    if k == 0:
        coin(s, 12, 12, 9.5)
    elif k == 1:
        draw_gem(s, "Red", 2, 2, 20)
    elif k == 2:
        draw_gem(s, "Blue", 2, 2, 20)
    else:
        s.poly(star_points(12, 12, 11, 3, 4), fill="#fff6b0")
        s.poly(star_points(12, 12, 6, 2, 4, -45), fill="#ffffff")
    return s


def gold_piece(k):
    s = Svg(20, 20)
    if k < 2:
        coin(s, 10, 10, 8 if k == 0 else 6.5)
    else:
        pts = [[(3, 12), (9, 3), (17, 8), (13, 17)], [(2, 8), (12, 2), (18, 14), (6, 17)]][k - 2]
        s.poly(pts, fill=s.linear(0, 0, 1, 1, [(0, "#fff3a0"), (0.5, "#ffc21f"), (1, "#b86a00")]), stroke="#5a2c00",
               sw=1.2, round_r=1.5)
        sparkle(s, 8, 7, 3)
    return s


# ---------------------------------------------------------------- buffs on jewels

def chip_back(i, n=6):
    """The glow turning behind a chip."""
    s = Svg(64, 64)
    t = i / n
    pulse = 0.5 + 0.5 * math.cos(t * 2 * math.pi)
    s.circle(32, 32, 30, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff6b0", 0.95), (0.55, "#ffd84a", 0.55 + 0.25 * pulse),
                                                       (1, "#ffb21f", 0)]))
    for k in range(12):
        a = t * 30 + k * 30
        s.poly([(32, 32), polar(32, 32, 29, a - 3.5), polar(32, 32, 29, a + 3.5)], fill="#fffbe0", opacity=0.25)
    return s


def aura(colour, i, n=6):
    """The glow behind a bomb special of one colour: a hot filled halo with flame spikes that flicker
    round the jewel and sparks thrown off, so it reads as about to burst (and never as the thin
    selection ring)."""
    light, base, dark, edge = PALETTE[colour]
    s = Svg(84, 84)
    t = i / n
    pulse = 0.5 + 0.5 * math.sin(t * 2 * math.pi)
    c = 42
    s.circle(c, c, 40, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", 1), (0.45, "#fff3a0", 0.95),
                                                     (0.7, "#ff8a1f", 0.7 + 0.2 * pulse), (1, "#ff3010", 0)]))
    # twelve flame spikes of two lengths, turning slowly, their tips flickering
    pts = []
    for k in range(24):
        a = t * 30 + k * 15
        if k % 2:
            r = 27
        else:
            r = 34 + 5 * hash01("flame", k, i) + 2 * pulse
        pts.append(polar(c, c, r, a))
    s.poly(pts, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff"), (0.6, light), (1, base)]), stroke=dark, sw=1.6,
           opacity=0.9)
    s.circle(c, c, 25, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", 1), (0.7, "#fff6c8", 0.9), (1, light, 0.6)]))
    for k in range(3):
        x, y = polar(c, c, 36 + 3 * pulse, t * 120 + k * 120)
        sparkle(s, x, y, 4 + 3 * hash01("spark", k, i), colour="#fff6b0")
    return s


def great(i, n=6):
    """A golden shine ring that bursts outwards."""
    s = Svg(80, 80)
    t = (i + 1) / n
    r = 10 + 28 * ease(t)
    op = 1 - t * 0.8
    s.circle(40, 40, r, fill=None, stroke="#ffd84a", sw=8 * (1 - t) + 2, opacity=op)
    s.circle(40, 40, r, fill=None, stroke="#ffffff", sw=2, opacity=op)
    for k in range(8):
        x, y = polar(40, 40, r, k * 45 + 22.5)
        sparkle(s, x, y, 5 * (1 - t) + 2, opacity=op)
    return s


def ground_light(i, n=6):
    """The soft light under row, column and cross specials."""
    s = Svg(72, 72)
    t = i / n
    pulse = 0.5 + 0.5 * math.sin(t * 2 * math.pi)
    s.circle(36, 36, 34, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", 0.95), (0.5, "#8ff0ff", 0.45 + 0.3 * pulse),
                                                       (1, "#2ea8ff", 0)]))
    s.circle(36, 36, 26 + 4 * pulse, fill=None, stroke="#e0fbff", sw=1.6, opacity=0.4 + 0.4 * pulse)
    return s


def line_arrows(i, horizontal, vertical, n=6):
    """Bold arrows on a jewel that clears its row (left-right), column (up-down) or both (a cross):
    a bright streak through the jewel with a big white arrow head at each end pushing outwards."""
    s = Svg(60, 60)
    t = i / n
    off = 2.5 * math.sin(t * 2 * math.pi)
    op = 0.85 + 0.15 * math.cos(t * 2 * math.pi)

    def streak(rot):
        s.group("rotate(%s 30 30)" % rot)
        s.path(rrect_d(7, 26, 46, 8, 4), fill=s.linear(0, 0, 0, 1, [(0, "#ffffff", 0.2), (0.5, "#ffffff", 0.95),
                                                                    (1, "#ffffff", 0.2)]), opacity=op)
        s.end()

    def heads(rot):
        s.group("rotate(%s 30 30)" % rot)
        for side in (-1, 1):
            tip = 30 + side * (29 + off)
            back = 30 + side * (17 + off)
            d = "M%s 30L%s 17L%s 24L%s 24L%s 36L%s 36L%s 43Z" % tuple(num(v) for v in (
                tip, back, back, back - side * 5, back - side * 5, back, back))
            s.path(d, fill="#ffffff", stroke="#0d2f57", sw=2.2, opacity=op)
        s.end()

    for rot, on in ((0, horizontal), (90, vertical)):
        if on:
            streak(rot)
    for rot, on in ((0, horizontal), (90, vertical)):
        if on:
            heads(rot)
    return s


def line_beam(i, n=6):
    """The beam of a row or column clear: drawn upright (90 x 500); the board turns it for rows."""
    s = Svg(90, 500)
    t = (i + 1) / n
    grow = ease(min(1, t * 2))
    fade = 1 if t < 0.6 else 1 - (t - 0.6) / 0.4 * 0.85
    w = 16 + 26 * grow
    h = 500 * grow
    top = 250 - h / 2
    s.path(rrect_d(45 - w, top, 2 * w, h, w), fill=s.linear(0, 0, 1, 0, [(0, "#2ea8ff", 0), (0.3, "#5fd8ff", 0.6 * fade),
                                                                         (0.5, "#ffffff", fade),
                                                                         (0.7, "#5fd8ff", 0.6 * fade),
                                                                         (1, "#2ea8ff", 0)]))
    s.path(rrect_d(45 - w * 0.22, top + 8, w * 0.44, max(1, h - 16), w * 0.22), fill="#ffffff", opacity=fade)
    for k in range(7):
        y = 250 + (hash01("beam", k) - 0.5) * h * 0.9
        x = 45 + (hash01("beamx", k) - 0.5) * w * 1.2
        sparkle(s, x, y, 4 + 4 * hash01("beams", k, i), opacity=fade)
    return s


def special_orb(i, n=8):
    s = Svg(56, 56)
    t = i / n
    rainbow_orb(s, 28, 28, 24, turn=t * 60, glow=0.7 + 0.3 * math.sin(t * 2 * math.pi))
    x, y = polar(28, 28, 22, t * 360 - 45)
    sparkle(s, x, y, 4.5)
    return s


def explosion(i, n=8):
    """The 3 x 3 blast of a bomb special: 200 x 200."""
    s = Svg(200, 200)
    t = (i + 1) / n
    r = 20 + 78 * ease(t)
    fade = 1 - t
    heat = min(1.0, 1.5 * (1 - t))
    s.circle(100, 100, r, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff6c0", heat), (0.35, "#ffd21f", 0.95 * heat),
                                                        (0.7, "#ff7a1f", 0.8 * heat), (1, "#ff3a1f", 0)]))
    # shock ring
    s.circle(100, 100, r * 0.96, fill=None, stroke="#ffffff", sw=10 * fade + 1, opacity=0.8 * fade)
    # flame spikes
    for k in range(10):
        a = k * 36 + 8 * i
        rr = r * (0.7 + 0.3 * hash01("spike", k))
        p = [polar(100, 100, rr * 0.45, a - 12), polar(100, 100, rr, a), polar(100, 100, rr * 0.45, a + 12)]
        s.poly(p, fill="#ffd21f", opacity=0.85 * fade)
    # smoke puffs late in the blast
    if t > 0.4:
        for k in range(6):
            x, y = polar(100, 100, r * 0.8, k * 60 + 30)
            s.circle(x, y, 10 + 10 * t, fill="#9a6a4a", opacity=0.4 * fade)
    # flying debris
    for k in range(8):
        x, y = polar(100, 100, r * 1.02, k * 45 + 20)
        s.poly(star_points(x, y, 5 * fade + 2, 2, 4, k * 20), fill="#fff6b0", opacity=fade)
    return s


# ---------------------------------------------------------------- booster strikes (140 x 140 unless noted)

def strike_burst(s, cx, cy, r, op=1.0):
    s.poly(star_points(cx, cy, r, r * 0.42, 8), fill="#fff27a", opacity=0.9 * op)
    s.poly(star_points(cx, cy, r * 0.6, r * 0.25, 8, -67.5), fill="#ffffff", opacity=op)


def swing(s, fn, pivot, size, handle_end_y, angle):
    """Draws a tool (100-box, handle end at y = handle_end_y, pointing up) turned about its handle end."""
    k = size / 100.0
    s.group("translate(%s %s) rotate(%s)" % (num(pivot[0]), num(pivot[1]), num(angle)))
    place(s, fn, 0, -(handle_end_y - 50) * k, size, 0)
    s.end()


def hammer_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(140, 140)
        t = i / (n - 1)
        hit = min(1, t / 0.5)
        ang = 22 - 80 * hit * hit
        if t > 0.5:
            k = (t - 0.5) / 0.5
            s.circle(70, 72, 16 + 44 * k, fill=None, stroke="#ffffff", sw=5 * (1 - k) + 1, opacity=1 - k)
            strike_burst(s, 70, 72, 22 + 20 * k, 1 - k * 0.7)
        swing(s, TOOLS[2], (116, 104), 78, 92, ang)
        frames.append(s)
    return frames


def axe_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(140, 140)
        t = i / (n - 1)
        hit = min(1, t / 0.5)
        ang = 30 - 62 * hit * hit
        if t > 0.35:
            k = (t - 0.35) / 0.65
            s.path("M40 18A62 62 0 0 0 34 96", fill=None, stroke="#ffffff", sw=9 * (1 - k) + 1, opacity=0.9 * (1 - k))
            strike_burst(s, 66, 70, 16 + 24 * k, 1 - k * 0.7)
        swing(s, TOOLS[4], (104, 122), 92, 94, ang)
        frames.append(s)
    return frames


def arrow_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(140, 140)
        t = i / (n - 1)
        x = -30 + 150 * ease(t)
        s.path(rrect_d(max(0, x - 90), 66, min(140, 90), 8, 4), fill="#ffffff", opacity=0.5 * (1 - t * 0.6))
        place(s, TOOLS[3], x, 70, 70, 0)
        if t > 0.3:
            k = (t - 0.3) / 0.7
            strike_burst(s, 70, 70, 14 + 16 * k, 1 - k)
        frames.append(s)
    return frames


def sword_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(140, 140)
        t = i / (n - 1)
        k1 = min(1, t * 2)
        k2 = max(0, min(1, t * 2 - 0.6))
        fade = 1 if t < 0.75 else 1 - (t - 0.75) / 0.25
        # two slashes making a cross
        for k, (a, b) in ((k1, ((14, 14), (126, 126))), (k2, ((126, 14), (14, 126)))):
            if k <= 0:
                continue
            ex = a[0] + (b[0] - a[0]) * k
            ey = a[1] + (b[1] - a[1]) * k
            s.line([a, (ex, ey)], stroke="#8fd8ff", sw=12, opacity=0.7 * fade)
            s.line([a, (ex, ey)], stroke="#ffffff", sw=4, opacity=fade)
        place(s, TOOLS[9], 70, 70, 90, -45 + 90 * ease(t), opacity=max(0.1, fade))
        if t > 0.6:
            strike_burst(s, 70, 70, 26 * fade + 6, fade)
        frames.append(s)
    return frames


def wheel_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(200, 200)
        t = i / (n - 1)
        size = 70 + 110 * ease(t)
        fade = 1 if t < 0.7 else 1 - (t - 0.7) / 0.3 * 0.85
        s.circle(100, 100, size * 0.55, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff27a", 0.8 * fade), (0.7, "#ff8a1f",
                                                                                                  0.45 * fade),
                                                                      (1, "#ff3a1f", 0)]))
        place(s, lambda sv: fire_wheel(sv, turn=i * 24), 100, 100, size, 0, opacity=fade)
        frames.append(s)
    return frames


def staff_frames(n=8):
    frames = []
    for i in range(n):
        s = Svg(140, 140)
        t = i / (n - 1)
        glow = math.sin(t * math.pi)
        s.circle(76, 52, 20 + 30 * glow, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", 0.9), (0.5, "#ff7ad0", 0.6 * glow),
                                                                       (1, "#b24ef2", 0)]))
        place(s, TOOLS[6], 66, 72, 96, -10 + 20 * t)
        for k in range(6):
            a = k * 60 + t * 120
            x, y = polar(76, 52, 18 + 40 * t, a)
            sparkle(s, x, y, 6 * (1 - t) + 2, "#fff38a" if k % 2 else "#ffffff", 1 - t * 0.6)
        frames.append(s)
    return frames


def magic_beam(i, n=6):
    """The same-colour beam: drawn from the top-left corner to the bottom-right corner of a
    466 x 466 picture (658.8 units long), so the board turns it about the top-left corner."""
    L = 466
    s = Svg(L, L)
    t = (i + 1) / n
    reach = ease(min(1, t * 1.8))
    fade = 1 if t < 0.65 else 1 - (t - 0.65) / 0.35 * 0.9
    ex = ey = L * reach
    wob = []
    for k in range(13):
        u = k / 12.0
        off = (hash01("zap", k, i) - 0.5) * 18 * (1 if 0 < k < 12 else 0)
        wob.append((ex * u - off * 0.7071, ey * u + off * 0.7071))
    s.line([(0, 0), (ex, ey)], stroke="#ff7ad0", sw=26, opacity=0.35 * fade)
    s.line(wob, stroke="#f2ccff", sw=9, opacity=0.85 * fade)
    s.line(wob, stroke="#ffffff", sw=3.5, opacity=fade)
    s.circle(ex, ey, 14 + 6 * fade, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", fade), (0.5, "#ff7ad0", 0.7 * fade),
                                                                  (1, "#b24ef2", 0)]))
    sparkle(s, ex, ey, 12 * fade + 3)
    return s


def book(i, n=6):
    """A spell book that opens and lets sparkles fly."""
    s = Svg(96, 96)
    t = i / (n - 1)
    open_k = ease(min(1, t * 1.6))
    s.circle(48, 44, 20 + 22 * open_k, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fffbe0", 0.9), (0.6, "#ffd84a", 0.4),
                                                                     (1, "#ffd84a", 0)]))
    # covers
    lx = 48 - 34 * open_k
    rx = 48 + 34 * open_k
    s.path("M48 78L%s 72L%s 40L48 46Z" % (num(lx), num(lx)), fill="#8a1f3a", stroke="#3a0616", sw=2.4)
    s.path("M48 78L%s 72L%s 40L48 46Z" % (num(rx), num(rx)), fill="#a8283f", stroke="#3a0616", sw=2.4)
    # pages
    s.path("M48 74L%s 68L%s 38L48 43Z" % (num(48 - 30 * open_k), num(48 - 30 * open_k)), fill="#fff8e0",
           stroke="#b8904a", sw=1.2)
    s.path("M48 74L%s 68L%s 38L48 43Z" % (num(48 + 30 * open_k), num(48 + 30 * open_k)), fill="#fff3d0",
           stroke="#b8904a", sw=1.2)
    if open_k > 0.5:
        for k in range(3):
            y = 48 + k * 7
            s.line([(48 - 24 * open_k, y - 2), (44, y + 1)], stroke="#c9a86a", sw=1.2)
            s.line([(52, y + 1), (48 + 24 * open_k, y - 2)], stroke="#c9a86a", sw=1.2)
    for k in range(5):
        y = 36 - 30 * t - k * 6 * t
        x = 48 + (k - 2) * 10 * open_k
        sparkle(s, x, y, 4 + 2 * hash01("book", k), "#fff38a" if k % 2 else "#ffffff", 1 - t * 0.5)
    return s


def hurry_side(i, n=4):
    """Red warning glow for the left screen edge (48 x 854); mirror it for the right edge."""
    s = Svg(48, 854)
    k = 0.5 + 0.5 * math.sin(i / n * 2 * math.pi)
    s.rect(0, 0, 48, 854, fill=s.linear(0, 0, 1, 0, [(0, "#ff1a2a", 0.55 + 0.35 * k), (0.5, "#ff3048", 0.2 + 0.2 * k),
                                                     (1, "#ff3048", 0)]))
    return s


def hurry_top(i, n=4):
    """Red warning glow for the top screen edge (480 x 48); mirror it for the bottom edge."""
    s = Svg(480, 48)
    k = 0.5 + 0.5 * math.sin(i / n * 2 * math.pi)
    s.rect(0, 0, 480, 48, fill=s.linear(0, 0, 0, 1, [(0, "#ff1a2a", 0.55 + 0.35 * k), (0.5, "#ff3048", 0.2 + 0.2 * k),
                                                     (1, "#ff3048", 0)]))
    return s


def generate(out):
    out.frames(E + "Jewel_ChipBack_Sprites", [chip_back(i) for i in range(6)])
    for c in COLOURS:
        out.frames(E + "Jewel_%s_Effect" % c, [shard(c, k) for k in range(4)])
    out.frames(E + "Jewel_Wood_Effect", [wood_piece(k) for k in range(4)])
    out.frames(E + "Jewel_Stone_Effect", [rock_piece(k, "#e2e7ee", "#8e98a8", "#4a5262", "#20252e") for k in range(4)])
    out.frames(E + "Jewel_Lock_Effect", [lock_piece(k) for k in range(4)])
    out.frames(E + "Jewel_Frozen_Effect", [ice_piece(k) for k in range(4)])
    out.frames(E + "treasure_Effect", [treasure_piece(k) for k in range(4)])
    out.frames(E + "star_Effect", [star_piece(k) for k in range(4)])
    out.frames(E + "Gold_Effect", [gold_piece(k) for k in range(4)])
    out.frames(E + "Rock_Effect", [rock_piece(k, "#e8c39a", "#a8744a", "#5e3a1e", "#2e1a08", 22) for k in range(4)])
    out.frames(E + "xiaoshitou_Effect", [rock_piece(k + 3, "#eef0f2", "#b4bac4", "#6a7282", "#2a2f38", 12)
                                         for k in range(4)])
    out.frames(E + "Jewel_Great_Buff_Sprites", [great(i) for i in range(6)])
    for c in COLOURS:
        out.frames(E + "Jewel_%s_Bomb_Buff_Sprites" % c, [aura(c, i) for i in range(6)])
    out.frames(E + "Jewel_Effect_Bomb_Buff_Sprites", [explosion(i) for i in range(8)])
    out.frames(E + "Jewel_Diguang_Buff_Sprites", [ground_light(i) for i in range(6)])
    out.frames(E + "Jewel_RowClear_Buff_Sprites", [line_arrows(i, True, False) for i in range(6)])
    out.frames(E + "Jewel_ColumnClear_Buff_Sprites", [line_arrows(i, False, True) for i in range(6)])
    out.frames(E + "Jewel_RCClear_Buff_Sprites", [line_arrows(i, True, True) for i in range(6)])
    out.frames(E + "Jewel_RCClear_Effect_Buff_Sprites", [line_beam(i) for i in range(6)])
    out.frames(E + "Jewel_Special_Buff_Sprites", [special_orb(i) for i in range(8)])
    out.frames(E + "Jewel_hammer_Prop_Sprites", hammer_frames())
    out.frames(E + "Jewel_wheel_Prop_Sprites", wheel_frames())
    out.frames(E + "Jewel_arrow_Prop_Sprites", arrow_frames())
    out.frames(E + "Jewel_axe_Prop_Sprites", axe_frames())
    out.frames(E + "Jewel_sword_Prop_Sprites", sword_frames())
    out.frames(E + "Jewel_fazhang_Prop_Sprites", staff_frames())
    out.frames(E + "Jewel_fazhang_Effect_Prop_Sprites", [magic_beam(i) for i in range(6)])
    out.frames(E + "Jewel_Book_Effect_Sprites", [book(i) for i in range(6)])
    out.frames(E + "Jewel_Hurry_L_Effect_Sprites", [hurry_side(i) for i in range(4)])
    out.frames(E + "Jewel_Hurry_T_Effect_Sprites", [hurry_top(i) for i in range(4)])
