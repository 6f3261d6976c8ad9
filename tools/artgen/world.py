"""The islands' world: board backgrounds, home and map backgrounds, island pictures, clouds,
totems, level buttons, the star bar and decor (fish, spinner, clouds, bubbles, glows)."""
import math

from items import sparkle
from motifs import draw_motif, theme_colour
from scenery import (bubble, cloud, coral, crystal, fish, flower, hills, moon, palm, pillar, ship, stars_sky, sun,
                     volcano, waves)
from svg import Svg, darken, hash01, lighten, num, polar, rrect_d, star_points
from ui import padlock, star_icon

W, H = 480, 854

SCENES = {
    1: dict(name="Shell Beach", sky=("#3fb8ff", "#c8f4ff"), sea=("#2ad8e0", "#0a74a8"), ground="#ffe0a0",
            edge="#d8a860", accent="#ff8aa8", leaf="#3ec43a"),
    2: dict(name="Fruit Jungle", sky=("#5fd0ff", "#e8ffd0"), sea=("#2ed8b0", "#0a8a8a"), ground="#5fc83a",
            edge="#2a7a1a", accent="#ff9a1f", leaf="#2fae3a"),
    3: dict(name="Crystal Caves", sky=("#1a0e48", "#6a3ac8"), sea=("#4a2a9a", "#1a0e48"), ground="#3a2a6a",
            edge="#1a0e38", accent="#8ff0ff", leaf="#4ac8a8"),
    4: dict(name="Flower Meadow", sky=("#ff9ac8", "#fff0f6"), sea=("#7fd8ff", "#3a9ad8"), ground="#8ae05a",
            edge="#3a8a2a", accent="#ff5fa8", leaf="#4ac83a"),
    5: dict(name="Coral Lagoon", sky=("#06306e", "#22b8e0"), sea=("#1a8ad0", "#06306e"), ground="#f0d090",
            edge="#b08a4a", accent="#ff7a5a", leaf="#2ec88a"),
    6: dict(name="Mask Volcano", sky=("#ff6a2a", "#ffd27a"), sea=("#ff9a5a", "#8a2a3a"), ground="#6a3a2a",
            edge="#2a1008", accent="#ffd21f", leaf="#3a9a2a"),
    7: dict(name="Relic Ruins", sky=("#ffb84a", "#fff2c8"), sea=("#4ad8c8", "#1a8a9a"), ground="#d8b878",
            edge="#8a6a3a", accent="#2ee0c8", leaf="#5aa83a"),
    8: dict(name="Treasure Cove", sky=("#070c30", "#3a4aa8"), sea=("#1a3a8a", "#070c30"), ground="#c8a060",
            edge="#6a4a20", accent="#ffd21f", leaf="#2a8a4a"),
}


# ---------------------------------------------------------------- board backgrounds

def sky(s, top, bottom, y1=H):
    s.rect(0, 0, W, y1, fill=s.linear(0, 0, 0, 1, [(0, top), (1, bottom)]))


def sea(s, y0, top, bottom):
    s.rect(0, y0, W, H - y0, fill=s.linear(0, 0, 0, 1, [(0, top), (1, bottom)]))
    s.rect(0, y0, W, 4, fill="#ffffff", opacity=0.5)
    waves(s, y0 + 20, H - 60, "#ffffff", rows=10, opacity=0.35)


def foreground_sand(s, sc, seed):
    hills(s, 770, darken(sc["ground"], 0.12), 30, 2.2, seed + 1)
    hills(s, 800, sc["ground"], 26, 3.0, seed, edge=sc["edge"])
    for i in range(10):
        x = hash01("pebble", seed, i) * W
        y = 815 + hash01("pebbley", seed, i) * 30
        s.ellipse(x, y, 4, 2.2, fill=darken(sc["ground"], 0.2), opacity=0.6)


def bg_beach(s, sc):
    sky(s, *sc["sky"])
    sun(s, 380, 110, 38)
    cloud(s, 110, 90, 150)
    cloud(s, 300, 170, 110, opacity=0.9)
    hills(s, 318, "#5ac8a8", 22, 1.4, 2, h=330)
    sea(s, 320, *sc["sea"])
    foreground_sand(s, sc, 1)
    palm(s, 40, 840, 300, 0.3, leaf=sc["leaf"])
    palm(s, 446, 850, 260, 0.28, flip=True, leaf=sc["leaf"])
    for i, (x, y) in enumerate(((150, 818), (330, 830), (250, 842))):
        draw_motif(s, 1, i, theme_colour(1, i, i + 1), 0, x, y, 34)


def bg_jungle(s, sc):
    sky(s, *sc["sky"])
    sun(s, 90, 100, 32)
    cloud(s, 330, 80, 140)
    hills(s, 330, "#3aa84a", 60, 2.5, 3, h=H)
    hills(s, 380, "#2e9a3a", 50, 3.5, 5, h=H)
    sea(s, 420, *sc["sea"])
    hills(s, 780, "#3a9a2a", 40, 2.5, 7)
    foreground_sand(s, sc, 2)
    for x, h in ((30, 280), (450, 250), (120, 180)):
        palm(s, x, 850, h, 0.22 if x < 240 else -0.22, leaf=sc["leaf"])
    for i, x in enumerate((200, 300, 380)):
        draw_motif(s, 2, i * 2, theme_colour(2, i * 2, 0), 0, x, 815, 40)


def bg_caves(s, sc):
    sky(s, *sc["sky"])
    for i in range(9):
        x = 20 + i * 56
        h = 60 + 60 * hash01("stal", i)
        s.path("M%s 0L%s %sL%s 0Z" % (num(x - 24), num(x), num(h), num(x + 24)), fill="#2a1a5a", stroke="#120a30", sw=2)
    stars_sky(s, 90, 300, 30, 3)
    for i in range(6):
        x, y = 60 + i * 75, 260 + 40 * hash01("glow", i)
        s.circle(x, y, 30, fill=s.radial(0.5, 0.5, 0.5, [(0, "#8ff0ff", 0.35), (1, "#8ff0ff", 0)]))
    hills(s, 360, "#4a2a8a", 40, 3, 1, h=H)
    sea(s, 400, *sc["sea"])
    hills(s, 790, "#2a1a5a", 40, 3, 4, edge="#120a30")
    cols = ["#8ff0ff", "#ff7ad0", "#b08aff", "#5fffc8"]
    for i, (x, h) in enumerate(((30, 120), (80, 80), (400, 140), (450, 90), (220, 60), (300, 70))):
        crystal(s, x, 860, h, cols[i % 4], lean=0.1 * (1 if i % 2 else -1))
    for i, (x, h) in enumerate(((60, 60), (420, 70), (250, 50))):
        crystal(s, x, 0, -h, cols[(i + 1) % 4])


def bg_meadow(s, sc):
    sky(s, *sc["sky"])
    sun(s, 370, 100, 34, glow="#ffd0e8")
    cloud(s, 110, 110, 150, shade="#ffd8ec")
    hills(s, 320, "#b8ec7a", 40, 2, 2, h=H)
    hills(s, 370, "#9ae060", 40, 3, 4, h=H)
    sea(s, 420, *sc["sea"])
    hills(s, 770, "#6ac83a", 40, 2, 6)
    hills(s, 800, sc["ground"], 26, 3, 3, edge=sc["edge"])
    for i in range(16):
        x = hash01("fl", i) * W
        y = 790 + hash01("fly", i) * 56
        flower(s, x, y, 10 + 8 * hash01("flr", i), ["#ff5fa8", "#ffd21f", "#ffffff", "#b24ef2"][i % 4])
    for i in range(10):
        flower(s, hash01("tf", i) * W, 330 + hash01("tfy", i) * 60, 6, ["#ff5fa8", "#ffffff", "#ffd21f"][i % 3])


def bg_lagoon(s, sc):
    sky(s, sc["sky"][1], sc["sky"][0])
    for i in range(5):
        x = 40 + i * 110
        s.path("M%s 0L%s 0L%s %sL%s %sZ" % (num(x), num(x + 40), num(x + 120), num(H * 0.8), num(x + 40), num(H * 0.8)),
               fill="#ffffff", opacity=0.07)
    s.rect(0, 0, W, 30, fill=s.linear(0, 0, 0, 1, [(0, "#bff8ff", 0.8), (1, "#bff8ff", 0)]))
    for i in range(18):
        bubble(s, hash01("bx", i) * W, 40 + hash01("by", i) * 780, 3 + 8 * hash01("br", i), 0.7)
    for i, (y, col) in enumerate(((120, "#ffa21f"), (260, "#ff5fa8"), (720, "#ffd21f"))):
        fish(s, 80 + i * 150, y, 60, col, darken(col, 0.2), "#ffffff" if i == 0 else None, facing_left=i % 2 == 0)
    hills(s, 800, sc["ground"], 24, 3, 2, edge=sc["edge"])
    for i, (x, h, c) in enumerate(((30, 110, "#ff7a5a"), (90, 70, "#ff5fa8"), (400, 120, "#ffb21f"),
                                   (455, 80, "#ff7a5a"), (250, 60, "#b24ef2"))):
        coral(s, x, 850, h, c)
    for x in (160, 330):
        s.path("M%s 854Q%s 780 %s 700Q%s 640 %s 600" % (num(x), num(x - 20), num(x + 10), num(x - 15), num(x + 5)),
               fill=None, stroke="#1a8a4a", sw=8)


def bg_volcano(s, sc):
    sky(s, *sc["sky"])
    sun(s, 90, 120, 30, colour="#fff0a0", glow="#ffb24a")
    volcano(s, 320, 330, 360, 200, "#7a3a2a")
    s.circle(320, 100, 40, fill="#5a3a3a", opacity=0.35)
    s.circle(340, 60, 30, fill="#5a3a3a", opacity=0.25)
    cloud(s, 100, 200, 120, colour="#ffe0b0", shade="#ffb88a", opacity=0.9)
    sea(s, 330, *sc["sea"])
    hills(s, 780, "#8a4a2a", 34, 2, 3)
    foreground_sand(s, sc, 6)
    palm(s, 40, 850, 260, 0.25, leaf=sc["leaf"])
    for i, x in enumerate((170, 300, 420)):
        draw_motif(s, 6, i, theme_colour(6, i, i), 0, x, 806, 48)


def bg_ruins(s, sc):
    sky(s, *sc["sky"])
    sun(s, 240, 130, 40)
    cloud(s, 90, 70, 120)
    cloud(s, 400, 110, 100)
    hills(s, 300, "#c8a870", 30, 1.5, 2, h=H)
    for i, x in enumerate((60, 130, 350, 420)):
        pillar(s, x, 320, 24, 110 + 30 * hash01("pil", i), broken=i % 2 == 1)
    sea(s, 330, *sc["sea"])
    foreground_sand(s, sc, 7)
    for i, x in enumerate((40, 440)):
        pillar(s, x, 850, 40, 200, broken=i == 1)
    palm(s, 240, 854, 160, 0.15, leaf=sc["leaf"])


def bg_cove(s, sc):
    sky(s, *sc["sky"])
    stars_sky(s, 10, 320, 60, 8)
    moon(s, 380, 100, 34)
    ship(s, 130, 310, 110, "#0a0e28")
    hills(s, 318, "#141a48", 24, 1.5, 3, h=330)
    sea(s, 320, *sc["sea"])
    for i in range(14):
        y = 332 + i * 26
        w = 30 - i * 1.6 + 10 * hash01("moonlit", i)
        s.ellipse(380 + 8 * (hash01("moonx", i) - 0.5), y, w, 2.6, fill="#fff8d8", opacity=0.6 - i * 0.035)
    foreground_sand(s, sc, 8)
    palm(s, 446, 850, 260, 0.28, flip=True, leaf=sc["leaf"])
    for i, x in enumerate((80, 200, 320)):
        draw_motif(s, 8, i, theme_colour(8, i, i), 0, x, 812, 46)


BG = {1: bg_beach, 2: bg_jungle, 3: bg_caves, 4: bg_meadow, 5: bg_lagoon, 6: bg_volcano, 7: bg_ruins, 8: bg_cove}


def board_background(n):
    s = Svg(W, H)
    BG[n](s, SCENES[n])
    return s


def home_background():
    s = Svg(W, H)
    sky(s, "#2ea8ff", "#c8f4ff")
    sun(s, 240, 300, 70)
    for i in range(16):
        a = i * 22.5
        s.poly([(240, 300), polar(240, 300, 700, a - 5), polar(240, 300, 700, a + 5)], fill="#ffffff", opacity=0.1)
    cloud(s, 80, 120, 140)
    cloud(s, 400, 180, 120)
    cloud(s, 330, 60, 90, opacity=0.8)
    hills(s, 480, "#3ec4a8", 30, 1.3, 1, h=500)
    sea(s, 490, "#2ad8e0", "#0a74a8")
    s.ellipse(240, 700, 230, 70, fill="#8ff0f0", opacity=0.6)
    s.ellipse(240, 710, 200, 56, fill="#ffe0a0", stroke="#d8a860", sw=2)
    palm(s, 150, 710, 190, 0.2)
    palm(s, 330, 715, 160, -0.25)
    foreground_sand(s, SCENES[1], 4)
    palm(s, 20, 860, 300, 0.28)
    palm(s, 470, 860, 280, -0.26)
    return s


def map_background():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear(0, 0, 0, 1, [(0, "#1fb8e0"), (0.5, "#17a0d0"), (1, "#0a6aa8")]))
    for i in range(40):
        x = hash01("mw", i) * W
        y = hash01("mwy", i) * H
        s.path("M%s %sq6 -5 12 0t12 0" % (num(x), num(y)), fill=None, stroke="#ffffff", sw=2.2, opacity=0.35)
    for i in range(14):
        x, y = hash01("msp", i) * W, hash01("mspy", i) * H
        sparkle(s, x, y, 4 + 3 * hash01("mspr", i), opacity=0.6)
    # a compass rose in the bottom-right corner
    cx, cy = 420, 790
    s.circle(cx, cy, 44, fill="#fff3d0", opacity=0.35, stroke="#ffffff", sw=2)
    s.poly(star_points(cx, cy, 40, 9, 4), fill="#ffffff", opacity=0.6)
    s.poly(star_points(cx, cy, 26, 7, 4, -45), fill="#ffffff", opacity=0.4)
    # a darker rim so the counters and buttons stand out
    s.rect(0, 0, W, 90, fill=s.linear(0, 0, 0, 1, [(0, "#06306e", 0.5), (1, "#06306e", 0)]))
    return s


# suggested island centres on the map (canvas units, top-left origin); Map/Route joins them
ISLAND_SPOTS = [(120, 776), (360, 688), (120, 600), (360, 512), (120, 424), (360, 336), (120, 248), (360, 160)]
ISLAND_SCALE = 190 / 220.0


def route():
    s = Svg(W, H)
    d = "M%s %s" % ISLAND_SPOTS[0]
    for (x0, y0), (x1, y1) in zip(ISLAND_SPOTS, ISLAND_SPOTS[1:]):
        d += "Q%s %s %s %s" % (num((x0 + x1) / 2), num(max(y0, y1) + 10), num(x1), num(y1))
    s.path(d, fill=None, stroke="#06306e", sw=9, opacity=0.35)
    s.path(d, fill=None, stroke="#fff8d8", sw=5, extra='stroke-dasharray="10 10"')
    return s


# ---------------------------------------------------------------- islands, clouds, totems

def island(n):
    sc = SCENES[n]
    s = Svg(190, 147)
    s.group("scale(%s)" % num(ISLAND_SCALE))
    cx, cy = 110, 112
    s.ellipse(cx, cy + 8, 104, 50, fill="#8ff0f0", opacity=0.55)
    s.ellipse(cx, cy + 8, 104, 50, fill=None, stroke="#ffffff", sw=2, opacity=0.6)
    pts = []
    for i in range(16):
        a = i * 22.5
        r = 1 + 0.08 * (hash01("isl", n, i) - 0.5)
        pts.append((cx + 90 * r * math.cos(math.radians(a)), cy + 40 * r * math.sin(math.radians(a))))
    from svg import rounded_poly_d
    s.path(rounded_poly_d(pts, 14), fill="#ffe0a0", stroke="#b08a4a", sw=2.4)
    top = [(x, y - 8) for x, y in (((cx + (px - cx) * 0.8), (cy + (py - cy) * 0.72)) for px, py in pts)]
    ground = sc["ground"] if n not in (1, 5, 7, 8) else {1: "#6ad84a", 5: "#4ac87a", 7: "#c8b070", 8: "#5aa83a"}[n]
    s.path(rounded_poly_d(top, 12), fill=s.linear(0, 0, 0, 1, [(0, lighten(ground, 0.2)), (1, darken(ground, 0.15))]),
           stroke=darken(ground, 0.5), sw=2.2)
    if n == 1:
        palm(s, 40, 110, 80, 0.2)
        palm(s, 188, 112, 70, -0.2)
    elif n == 2:
        for x, y, r in ((44, 92, 20), (180, 94, 18), (160, 80, 14)):
            s.path("M%s %sV%s" % (num(x), num(y + 14), num(y)), fill=None, stroke="#6a3a10", sw=4)
            s.circle(x, y, r, fill="#2fae3a", stroke="#0d4a12", sw=2)
            s.circle(x - r * 0.3, y + r * 0.2, 3.5, fill="#ff3048")
            s.circle(x + r * 0.35, y - r * 0.1, 3.5, fill="#ffa21f")
    elif n == 3:
        for x, h, c in ((44, 50, "#8ff0ff"), (60, 34, "#ff7ad0"), (176, 46, "#b08aff"), (190, 30, "#8ff0ff")):
            crystal(s, x, 112, h, c)
    elif n == 4:
        for i in range(10):
            flower(s, 40 + hash01("if", n, i) * 140, 92 + hash01("ify", n, i) * 30, 7,
                   ["#ff5fa8", "#ffd21f", "#ffffff"][i % 3])
    elif n == 5:
        for x, c in ((44, "#ff7a5a"), (176, "#ff5fa8")):
            coral(s, x, 118, 40, c)
    elif n == 6:
        volcano(s, 110, 100, 130, 80, "#7a3a2a")
    elif n == 7:
        for i, x in enumerate((46, 70, 160, 184)):
            pillar(s, x, 112, 14, 44 + 10 * (i % 2), broken=i % 2 == 1)
    else:
        palm(s, 186, 112, 70, -0.2)
        s.path("M40 112V60", fill=None, stroke="#3a2008", sw=3)
        s.path("M40 60L70 68L40 78Z", fill="#1a1a2a", stroke="#000000", sw=1.5)
        s.circle(50, 69, 3, fill="#ffffff")
    draw_motif(s, n, 0, theme_colour(n, 0, 0), 0, cx, 70 if n != 6 else 48, 64)
    s.end()
    return s


def cloud_cover():
    s = Svg(208, 156)
    s.group("scale(%s)" % num(ISLAND_SCALE))
    for x, y, w in ((70, 110, 130), (170, 110, 130), (120, 70, 150), (120, 130, 170)):
        cloud(s, x, y, w, colour="#f6faff", shade="#c4d4ea")
    s.end()
    return s


def totem(n, big=False):
    """A carved tiki pole topped by the island's emblem, in a 100 x 180 box."""
    sc = SCENES[n]
    s = Svg(220, 380) if big else Svg(56, 100)
    k = (220 / 100.0) if big else 0.56
    s.group("scale(%s)" % num(k))
    if big:
        s.circle(50, 80, 48, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff6b0", 0.9), (1, "#ffd84a", 0)]))
    wood = "#b0703a"
    blocks = [(96, 150, 34), (60, 96, 30)]
    for i, (y1, y0, hw) in enumerate(blocks):
        s.path(rrect_d(50 - hw, y0, 2 * hw, y1 - y0 + 4, 6), fill=s.linear(0, 0, 1, 0, [(0, darken(wood, 0.2)),
                                                                                    (0.4, lighten(wood, 0.2)),
                                                                                    (1, darken(wood, 0.35))]),
               stroke="#3a1804", sw=3)
        fy = (y0 + y1) / 2
        s.path("M%s %sh12M%s %sh12" % (num(50 - hw * 0.7), num(fy - 8), num(50 + hw * 0.7 - 12), num(fy - 8)),
               fill=None, stroke="#3a1804", sw=4)
        s.circle(50 - hw * 0.45, fy - 2, 5, fill="#fffaf0", stroke="#3a1804", sw=2)
        s.circle(50 + hw * 0.45, fy - 2, 5, fill="#fffaf0", stroke="#3a1804", sw=2)
        s.path(rrect_d(50 - hw * 0.45, fy + 8, hw * 0.9, 9, 3), fill=sc["accent"], stroke="#3a1804", sw=2)
    s.path(rrect_d(10, 150, 80, 26, 6), fill=s.linear(0, 0, 0, 1, [(0, "#d8dde6"), (1, "#7a8496")]), stroke="#2a303c",
           sw=3)
    for side in (-1, 1):
        s.path("M%s 70Q%s 60 %s 40L%s 74Z" % (num(50 + side * 30), num(50 + side * 46), num(50 + side * 44),
                                               num(50 + side * 30)), fill=sc["accent"], stroke="#3a1804", sw=2.4)
    draw_motif(s, n, 0, theme_colour(n, 0, 0), 0, 50, 34, 60)
    s.end()
    return s


# ---------------------------------------------------------------- level buttons and star bar

def level_button(n, dark=False):
    sc = SCENES[n]
    s = Svg(100, 100)
    accent = sc["accent"]
    ring_c = accent if not dark else "#7a8496"
    inner = lighten(accent, 0.55) if not dark else "#4a5468"
    s.circle(51, 54, 44, fill="#000000", opacity=0.3)
    s.circle(50, 50, 44, fill=s.linear(0, 0, 0, 1, [(0, lighten(ring_c, 0.4)), (0.5, ring_c), (1, darken(ring_c, 0.35))]),
             stroke=darken(ring_c, 0.65), sw=3)
    s.circle(50, 50, 34, fill=s.linear(0, 0, 0, 1, [(0, lighten(inner, 0.3)), (1, inner)]),
             stroke=darken(ring_c, 0.45), sw=2.4)
    s.ellipse(50, 28, 24, 9, fill="#ffffff", opacity=0.35)
    for i in range(10):
        x, y = polar(50, 50, 39, i * 36 + 18)
        s.circle(x, y, 1.8, fill="#ffffff", opacity=0.6 if not dark else 0.3)
    if dark:
        padlock(s, 78, 80, 18, body="#c9d0dc")
    else:
        draw_motif(s, n, 0, theme_colour(n, 0, 0), 0, 84, 16, 26)
    return s


def star_bar(full):
    s = Svg(120, 40)
    for i, x in enumerate((20, 60, 100)):
        star_icon(s, x, 21, 17, full)
    return s


# ---------------------------------------------------------------- decor

def decor_fish(k):
    s = Svg(84, 60)
    body, fin, stripe = [("#ffa21f", "#ff5a1f", "#ffffff"), ("#2ea8ff", "#ffd21f", None), ("#ff5fa8", "#b24ef2", None),
                         ("#3ed64c", "#2ea8ff", "#ffffff")][k]
    fish(s, 40, 30, 72, body, fin, stripe)
    return s


def spinner():
    """Slowly turning sunburst behind rewards: 360 x 360."""
    s = Svg(360, 360)
    s.circle(180, 180, 180, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff6b0", 0.9), (0.5, "#ffd84a", 0.35),
                                                         (1, "#ffd84a", 0)]))
    for i in range(16):
        a = i * 22.5
        s.poly([(180, 180), polar(180, 180, 180, a - 5), polar(180, 180, 180, a + 5)], fill="#fffbe0", opacity=0.4)
    return s


def glow(colour="#fff6b0"):
    s = Svg(128, 128)
    s.circle(64, 64, 64, fill=s.radial(0.5, 0.5, 0.5, [(0, "#ffffff", 0.95), (0.35, colour, 0.7), (1, colour, 0)]))
    return s


def decor_sparkle():
    s = Svg(32, 32)
    s.poly(star_points(16, 16, 15, 3.5, 4), fill="#fffbe0")
    s.poly(star_points(16, 16, 8, 2.5, 4, -45), fill="#ffffff")
    return s


def decor_bubble():
    s = Svg(24, 24)
    bubble(s, 12, 12, 10, 0.9)
    return s


def decor_cloud(k):
    s = Svg(180, 100)
    cloud(s, 90, 60, [150, 130, 160][k])
    return s


def generate(out):
    for n in range(1, 9):
        out("Backgrounds/Bg_%d" % n, board_background(n))
    out("Backgrounds/Home", home_background())
    out("Backgrounds/Map", map_background())
    out("Map/Route", route())
    for n in range(1, 9):
        out("Map/Island_%d" % n, island(n))
        out("Map/Totem_%d" % n, totem(n))
        out("Map/TotemBig_%d" % n, totem(n, big=True))
        out("Level/LevelBtn_%d" % n, level_button(n))
        out("Level/LevelBtnDark_%d" % n, level_button(n, dark=True))
    out("Map/Cloud", cloud_cover())
    out("Level/StarBar", star_bar(True))
    out("Level/StarBar_Back", star_bar(False))
    for k in range(4):
        out("Decor/Fish_%d" % (k + 1), decor_fish(k))
    out("Decor/Spinner", spinner())
    out("Decor/Glow", glow())
    out("Decor/Sparkle", decor_sparkle())
    out("Decor/Bubble", decor_bubble())
    for k in range(3):
        out("Decor/Cloud_%d" % (k + 1), decor_cloud(k))
