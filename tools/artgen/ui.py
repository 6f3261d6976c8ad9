"""Shared interface pictures: panels (nine-slice), pill and round buttons, HUD pieces and icons."""
from board_art import coin, padlock, stopwatch
from items import heart_shape, sparkle
from svg import Svg, darken, num, polar, rounded_poly_d, rrect_d, star_points

INK = "#1d2a44"        # outline of white glyphs
PANEL_BORDER = 44      # nine-slice border of every panel, in canvas units
PILL_BORDER = 40       # nine-slice border of the pill buttons (left and right caps)

BUTTON_COLOURS = {
    "Green": ("#9cf56a", "#36c43a", "#137a1e", "#0a3a10"),
    "Blue": ("#8fe3ff", "#2b9cf0", "#0d55b0", "#062a5e"),
    "Orange": ("#ffe07a", "#ffa21f", "#d85e00", "#5a2400"),
    "Red": ("#ff9a9a", "#f23846", "#a80f22", "#4a0410"),
    "Grey": ("#e2e6ee", "#a4adbd", "#6a7385", "#2a303c"),
    "Purple": ("#f0b8ff", "#b04cf0", "#6a18b0", "#2e0858"),
}


# ---------------------------------------------------------------- panels

def panel(w, h, style="Sand"):
    s = Svg(w, h)
    r = 34
    s.path(rrect_d(0, 5, w, h - 5, r), fill="#000000", opacity=0.3)
    frame = {"Sand": ("#5ff0f0", "#10a8c0", "#06606e", "#04303a"),
             "Wood": ("#f2b86a", "#b86a2a", "#7a3c12", "#3a1804"),
             "Night": ("#7fa8ff", "#3656c8", "#1a2a78", "#0a1238")}[style]
    s.path(rrect_d(0, 0, w, h - 5, r), fill=s.linear(0, 0, 0, 1, [(0, frame[0]), (0.12, frame[1]), (1, frame[2])]),
           stroke=frame[3], sw=3)
    s.path(rrect_d(5, 4, w - 10, 22, 11), fill="#ffffff", opacity=0.3)
    inner = {"Sand": ("#fffaf0", "#ffe9bf"), "Wood": ("#fff4dc", "#f5d9a8"), "Night": ("#e8f0ff", "#c4d4f8")}[style]
    s.path(rrect_d(14, 14, w - 28, h - 33, 22), fill=s.linear(0, 0, 0, 1, [(0, inner[0]), (1, inner[1])]),
           stroke=darken(frame[2], 0.2), sw=2.2)
    s.path(rrect_d(14, 14, w - 28, h - 33, 22), fill=None, stroke="#ffffff", sw=1, opacity=0.6,
           transform="translate(0 1.5)")
    return s


def inner_panel(w, h):
    s = Svg(w, h)
    s.path(rrect_d(0, 0, w, h, 18), fill="#c98a3a", opacity=0.25)
    s.path(rrect_d(1, 1, w - 2, h - 2, 17), fill=None, stroke="#a8762e", sw=2, opacity=0.6)
    s.path(rrect_d(4, h - 10, w - 8, 6, 3), fill="#ffffff", opacity=0.35)
    return s


def dark_panel(w, h, r=20):
    s = Svg(w, h)
    s.path(rrect_d(0, 0, w, h, r), fill="#06213f", opacity=0.6)
    s.path(rrect_d(1.2, 1.2, w - 2.4, h - 2.4, r - 1), fill=None, stroke="#bff3ff", sw=2, opacity=0.5)
    return s


def title_ribbon():
    s = Svg(340, 84)
    for side in (-1, 1):
        x = 170 + side * 140
        s.path("M%s 26L%s 26L%s 46L%s 66L%s 66Z" % tuple(num(v) for v in (
            x - side * 30, x + side * 30, x + side * 18, x + side * 30, x - side * 30)), fill="#d85e00",
            stroke="#5a2400", sw=3)
        s.path("M%s 54L%s 66L%s 54Z" % (num(x - side * 30), num(x - side * 30), num(x - side * 12)), fill="#8a3a00")
    s.path(rrect_d(30, 10, 280, 58, 16), fill=s.linear(0, 0, 0, 1, [(0, "#ffe07a"), (0.5, "#ffa21f"),
                                                                    (1, "#e06a00")]), stroke="#5a2400", sw=3)
    s.path(rrect_d(38, 15, 264, 16, 8), fill="#ffffff", opacity=0.4)
    return s


def tip_banner():
    """The level-goal banner that slides in: 480 x 120."""
    s = Svg(480, 120)
    s.path("M0 18H480V110H0Z", fill="#000000", opacity=0.25)
    s.path("M0 12H480V102H0Z", fill=s.linear(0, 0, 0, 1, [(0, "#3fe0e8"), (0.5, "#14a8c8"), (1, "#0a6a90")]),
           stroke="#04303a", sw=3)
    s.path("M0 20H480V28H0Z", fill="#ffffff", opacity=0.3)
    s.path("M0 92H480", fill=None, stroke="#bff8ff", sw=2, opacity=0.6)
    for x in range(12, 480, 36):
        s.circle(x, 16, 2.2, fill="#ffffff", opacity=0.7)
        s.circle(x + 18, 98, 2.2, fill="#ffffff", opacity=0.7)
    return s


def counter_pill():
    """Back of a HUD counter (coins, lives): 160 x 50; nine-slice with a 25-unit border."""
    s = Svg(160, 50)
    s.path(rrect_d(0, 2, 160, 48, 24), fill="#000000", opacity=0.25)
    s.path(rrect_d(0, 0, 160, 46, 23), fill="#06213f", opacity=0.7)
    s.path(rrect_d(1.5, 1.5, 157, 43, 21.5), fill=None, stroke="#bff3ff", sw=2, opacity=0.6)
    return s


def progress(full):
    """Bar for counting down time or showing progress: 300 x 36."""
    s = Svg(300, 36)
    if full:
        s.path(rrect_d(4, 4, 292, 28, 14), fill=s.linear(0, 0, 0, 1, [(0, "#b6ff7a"), (0.5, "#3ed64c"),
                                                                      (1, "#138a2a")]))
        s.path(rrect_d(10, 7, 280, 8, 4), fill="#ffffff", opacity=0.45)
    else:
        s.path(rrect_d(0, 0, 300, 36, 18), fill="#06213f", opacity=0.75, stroke="#02101f", sw=2)
    return s


def day_card(state):
    """Daily bonus card 104 x 132; state is Plain, Today (glowing rim) or Mask (days to come)."""
    s = Svg(104, 132)
    if state == "Mask":
        # A light veil and a small lock in the bottom corner: the day's amounts stay readable.
        s.path(rrect_d(0, 0, 104, 132, 18), fill="#0a1430", opacity=0.3)
        padlock(s, 88, 114, 18, body="#c9d0dc")
        return s
    if state == "Today":
        s.path(rrect_d(0, 0, 104, 132, 20), fill=None, stroke="#fff38a", sw=7)
        s.path(rrect_d(0, 0, 104, 132, 20), fill=None, stroke="#ffffff", sw=2)
        sparkle(s, 10, 10, 8)
        sparkle(s, 96, 122, 7)
        return s
    s.path(rrect_d(2, 5, 100, 126, 18), fill="#000000", opacity=0.25)
    s.path(rrect_d(2, 2, 100, 124, 18), fill=s.linear(0, 0, 0, 1, [(0, "#fffaf0"), (1, "#ffe2a8")]), stroke="#a8762e",
           sw=2.4)
    s.path(rrect_d(2, 2, 100, 30, 18), fill="#ffa21f", stroke="#a8560e", sw=2)
    s.path("M2 22H102V32H2Z", fill="#ffa21f")
    return s


# ---------------------------------------------------------------- buttons

def pill(colour, w=220, h=84):
    light, base, dark, edge = BUTTON_COLOURS[colour]
    s = Svg(w, h)
    r = (h - 8) / 2
    s.path(rrect_d(0, 6, w, h - 6, r), fill="#000000", opacity=0.3)
    s.path(rrect_d(0, 4, w, h - 6, r), fill=dark, stroke=edge, sw=3)
    s.path(rrect_d(0, 0, w, h - 8, r), fill=s.linear(0, 0, 0, 1, [(0, light), (0.5, base), (1, darken(base, 0.12))]),
           stroke=edge, sw=3)
    s.path(rrect_d(12, 6, w - 24, (h - 8) * 0.36, (h - 8) * 0.18), fill="#ffffff", opacity=0.42)
    s.circle(w - r * 0.7, (h - 8) * 0.32, 3.2, fill="#ffffff", opacity=0.8)
    return s


def round_button(s, cx, cy, r, colour):
    light, base, dark, edge = BUTTON_COLOURS[colour]
    s.circle(cx, cy + r * 0.12, r, fill="#000000", opacity=0.3)
    s.circle(cx, cy + r * 0.08, r, fill=dark, stroke=edge, sw=3)
    s.circle(cx, cy, r, fill=s.linear(0, 0, 0, 1, [(0, light), (0.55, base), (1, darken(base, 0.12))]), stroke=edge,
             sw=3)
    s.ellipse(cx, cy - r * 0.48, r * 0.62, r * 0.3, fill="#ffffff", opacity=0.4)


def round_plain(colour):
    s = Svg(84, 84)
    round_button(s, 42, 40, 37, colour)
    return s


# ---------------------------------------------------------------- icon glyphs (64 box)

def _ink_line(s, d, w):
    s.path(d, fill=None, stroke=INK, sw=w + 5)
    s.path(d, fill=None, stroke="#ffffff", sw=w)


def _ink_shape(s, d, fill="#ffffff"):
    s.path(d, fill=INK, stroke=INK, sw=5)
    s.path(d, fill=fill)


def g_close(s):
    _ink_line(s, "M18 18L46 46M46 18L18 46", 9)


def g_back(s):
    _ink_line(s, "M30 16L14 32L30 48M15 32H50", 8)


def g_play(s):
    _ink_shape(s, rounded_poly_d([(22, 13), (51, 32), (22, 51)], 4))


def g_pause(s):
    _ink_shape(s, rrect_d(16, 14, 11, 36, 3) + rrect_d(37, 14, 11, 36, 3))


def g_check(s):
    _ink_line(s, "M14 33L27 46L50 18", 9)


def g_plus(s):
    _ink_line(s, "M32 14V50M14 32H50", 9)


def g_gear(s):
    pts = []
    for i in range(8):
        a = i * 45
        for da, r in ((-13, 20), (-8, 26), (8, 26), (13, 20)):
            pts.append(polar(32, 32, r, a + da))
    d = rounded_poly_d(pts, 1.5)
    _ink_shape(s, d)
    s.circle(32, 32, 8, fill=INK)


def g_music(s, off=False):
    _ink_shape(s, "M24 14L50 8V40A7 6 0 1 1 44 34V20L28 24V46A7 6 0 1 1 22 40V16Z")
    if off:
        _slash(s)


def g_sound(s, off=False):
    _ink_shape(s, "M10 24H20L34 12V52L20 40H10Z")
    if off:
        _ink_line(s, "M40 24L54 40M54 24L40 40", 6)
    else:
        _ink_line(s, "M41 24Q46 32 41 40", 4.5)
        _ink_line(s, "M47 17Q57 32 47 47", 4.5)


def g_language(s):
    # A globe: its rim, one meridian, the equator and two parallels, in one outline so crossings stay white.
    _ink_line(s, "M32 9A23 23 0 1 0 32 55A23 23 0 1 0 32 9ZM32 9A9.5 23 0 1 0 32 55A9.5 23 0 1 0 32 9Z"
                 "M9 32H55M13.5 20.5H50.5M13.5 43.5H50.5", 4)


def _slash(s):
    s.path("M12 12L52 52", fill=None, stroke=INK, sw=11)
    s.path("M12 12L52 52", fill=None, stroke="#ff3048", sw=6)


def g_help(s):
    _ink_line(s, "M21 22C21 15 26 11 32 11C38 11 43 15 43 21C43 29 32 29 32 38", 8)
    _ink_line(s, "M32 50V50.5", 9)


def g_home(s):
    _ink_shape(s, rounded_poly_d([(32, 9), (56, 30), (49, 30), (49, 54), (15, 54), (15, 30), (8, 30)], 2.5))
    s.path(rrect_d(27, 38, 10, 16, 2), fill=INK)


def g_restart(s):
    _ink_line(s, "M47 22A17 17 0 1 0 49 38", 7)
    _ink_shape(s, rounded_poly_d([(40, 14), (56, 16), (50, 30)], 2))


def g_exit(s):
    _ink_shape(s, rrect_d(10, 10, 28, 44, 4))
    s.path(rrect_d(15, 15, 18, 34, 2), fill=INK)
    s.circle(28, 33, 2.2, fill="#ffffff")
    _ink_line(s, "M36 32H54M47 25L54 32L47 39", 6)


def g_mail(s):
    _ink_shape(s, rrect_d(8, 16, 48, 34, 5))
    s.path("M11 20L32 36L53 20", fill=None, stroke=INK, sw=3.5)


def g_games(s):
    _ink_shape(s, "M14 22H50C56 22 60 28 60 36C60 44 56 50 50 50C45 50 43 44 38 44H26C21 44 19 50 14 50C8 50 4 44 4 "
                  "36C4 28 8 22 14 22Z")
    s.path("M13 36H25M19 30V42", fill=None, stroke=INK, sw=4)
    s.circle(44, 32, 3.5, fill="#ff3048", stroke=INK, sw=1.5)
    s.circle(51, 39, 3.5, fill="#2ea8ff", stroke=INK, sw=1.5)


def g_hint(s, off=False):
    _ink_shape(s, "M32 8C42 8 49 15 49 24C49 32 42 35 41 42H23C22 35 15 32 15 24C15 15 22 8 32 8Z", "#fff38a")
    _ink_shape(s, rrect_d(23, 45, 18, 9, 3))
    s.path("M27 24L32 30L37 24", fill=None, stroke="#d89a00", sw=2.4)
    if off:
        _slash(s)


def g_rate(s):
    # a rosette: star on a ribbon
    s.path("M22 36L14 58L24 53L29 60L32 40Z", fill="#ff3048", stroke=INK, sw=2.6)
    s.path("M42 36L50 58L40 53L35 60L32 40Z", fill="#ff3048", stroke=INK, sw=2.6)
    s.circle(32, 28, 20, fill="#ffc21f", stroke=INK, sw=3)
    s.poly(star_points(32, 29, 13, 5.6, 5), fill="#ffffff", round_r=1.2)


def g_map(s):
    d = "M6 14L22 8L42 14L58 8V50L42 56L22 50L6 56Z"
    s.path(d, fill=INK, stroke=INK, sw=5)
    s.path("M6 14L22 8V50L6 56Z", fill="#fff3d0")
    s.path("M22 8L42 14V56L22 50Z", fill="#ffe2a8")
    s.path("M42 14L58 8V50L42 56Z", fill="#fff3d0")
    s.path("M12 44Q20 30 30 36T46 22", fill=None, stroke="#ff3048", sw=2.6, extra='stroke-dasharray="3 3"')
    s.path("M44 18L52 26M52 18L44 26", fill=None, stroke="#ff3048", sw=3)


def g_store(s):
    _ink_shape(s, rounded_poly_d([(12, 22), (52, 22), (48, 56), (16, 56)], 4), "#ffa21f")
    s.path("M22 26V18A10 10 0 0 1 42 18V26", fill=None, stroke=INK, sw=4)
    coin(s, 32, 40, 9)


def g_gift(s):
    s.path(rrect_d(10, 26, 44, 30, 3), fill="#ff3048", stroke=INK, sw=3)
    s.path(rrect_d(7, 18, 50, 12, 3), fill="#ff5a6a", stroke=INK, sw=3)
    s.path("M28 18H36V56H28Z", fill="#ffc21f", stroke=INK, sw=2)
    s.path("M32 18C24 6 12 10 18 18ZM32 18C40 6 52 10 46 18Z", fill="#ffc21f", stroke=INK, sw=2.5)


def g_swap(s):
    _ink_line(s, "M12 24H46M38 16L46 24L38 32", 6)
    _ink_line(s, "M52 42H18M26 34L18 42L26 50", 6)


def c_coin(s):
    coin(s, 32, 31, 27)


def c_heart(s):
    heart_shape(s, 33, 34.5, 58, "#000000", None, 0, opacity=0.3)
    heart_shape(s, 32, 32, 58, s.linear(0, 0, 0, 1, [(0, "#ff9aa6"), (0.5, "#ff3048"), (1, "#b00824")]), "#4a0410",
                3)
    s.ellipse(21, 20, 8, 5, fill="#ffffff", opacity=0.7, transform="rotate(-35 21 20)")
    sparkle(s, 44, 18, 4)


def star_icon(s, cx, cy, r, full=True):
    s.poly(star_points(cx + r * 0.05, cy + r * 0.1, r, r * 0.48, 5), fill="#000000", opacity=0.3, round_r=r * 0.12)
    if full:
        fill = s.linear(0, 0, 0, 1, [(0, "#fff7a0"), (0.55, "#ffc21f"), (1, "#e07800")])
        s.poly(star_points(cx, cy, r, r * 0.48, 5), fill=fill, stroke="#6e3400", sw=max(1.5, r * 0.1),
               round_r=r * 0.12)
        s.ellipse(cx - r * 0.25, cy - r * 0.25, r * 0.22, r * 0.12, fill="#ffffff", opacity=0.8,
                  transform="rotate(-30 %s %s)" % (num(cx - r * 0.25), num(cy - r * 0.25)))
    else:
        s.poly(star_points(cx, cy, r, r * 0.48, 5), fill="#3a4a6a", stroke="#141c2e", sw=max(1.5, r * 0.1),
               round_r=r * 0.12)
        s.poly(star_points(cx, cy + r * 0.1, r * 0.6, r * 0.28, 5), fill="#2a3550", round_r=r * 0.08)


def c_star(s):
    star_icon(s, 32, 33, 28)


def c_star_empty(s):
    star_icon(s, 32, 33, 28, False)


def c_lock(s):
    padlock(s, 32, 34, 34)


def c_clock(s):
    stopwatch(s, 31, 34, 22, plus=False)


GLYPHS = {
    "Close": g_close, "Back": g_back, "Play": g_play, "Pause": g_pause, "Check": g_check, "Plus": g_plus,
    "Settings": g_gear, "Music": g_music, "Music_Off": lambda s: g_music(s, True), "Sound": g_sound,
    "Sound_Off": lambda s: g_sound(s, True), "Help": g_help, "Home": g_home, "Restart": g_restart, "Exit": g_exit,
    "Mail": g_mail, "MoreGames": g_games, "Hint": g_hint, "Hint_Off": lambda s: g_hint(s, True), "Rate": g_rate,
    "Map": g_map, "Store": g_store, "Gift": g_gift, "Moves": g_swap, "Language": g_language,
}
def c_bomb(s):
    from items import bomb, place
    place(s, bomb, 32, 32, 60)


COLOURED = {"Bomb": c_bomb, "Coin": c_coin, "Heart": c_heart, "Star": c_star, "Star_Empty": c_star_empty, "Lock": c_lock,
            "Clock": c_clock}

# colour of the round button that carries each glyph
BUTTON_OF = {
    "Close": "Red", "Back": "Blue", "Play": "Green", "Pause": "Blue", "Check": "Green", "Plus": "Green",
    "Settings": "Blue", "Music": "Blue", "Music_Off": "Grey", "Sound": "Blue", "Sound_Off": "Grey", "Help": "Orange",
    "Home": "Blue", "Restart": "Orange", "Exit": "Red", "Mail": "Purple", "MoreGames": "Purple", "Hint": "Orange",
    "Hint_Off": "Grey", "Rate": "Orange", "Map": "Green", "Store": "Green", "Gift": "Orange", "Moves": "Blue",
    "Language": "Blue",
}


def icon(fn):
    s = Svg(64, 64)
    fn(s)
    return s


def icon_button(name):
    s = Svg(84, 84)
    round_button(s, 42, 40, 37, BUTTON_OF[name])
    s.group("translate(13 11) scale(0.9)")
    GLYPHS[name](s)
    s.end()
    return s


def pointing_hand():
    """The guide's hand (64): a white glove pointing up with its index finger; the fingertip is at
    (24, 4), so the guide puts that point on a cell."""
    s = Svg(64, 64)
    out = "#2b2b3a"
    # shadow, then the palm with three folded fingers and the thumb, then the raised index finger
    s.path(rrect_d(17, 30, 38, 32, 12), fill="#000000", opacity=0.22)
    s.path(rrect_d(14, 26, 38, 32, 12), fill="#ffffff", stroke=out, sw=2.6)
    for k in range(3):
        s.path(rrect_d(27 + k * 8.5, 24, 9, 14, 4.5), fill="#ffffff", stroke=out, sw=2.2)
    s.path(rrect_d(8, 34, 16, 10, 5), fill="#ffffff", stroke=out, sw=2.2, transform="rotate(-30 16 39)")
    s.path(rrect_d(18, 2, 12, 34, 6), fill="#ffffff", stroke=out, sw=2.6)
    s.path(rrect_d(16, 50, 34, 8, 4), fill="#d9e2f2", opacity=0.9)
    return s


def generate(out):
    for name, (w, h) in (("Large", (440, 620)), ("Medium", (420, 420)), ("Small", (380, 280))):
        out("UI/Panel_" + name, panel(w, h))
    out("UI/Panel_Wood", panel(420, 420, "Wood"))
    out("UI/Panel_Night", panel(420, 420, "Night"))
    out("UI/Panel_Inner", inner_panel(200, 120))
    out("UI/Panel_Dark", dark_panel(200, 120))
    out("UI/Panel_Title", title_ribbon())
    out("UI/TipBanner", tip_banner())
    out("UI/Hand", pointing_hand())
    out("UI/Counter", counter_pill())
    out("UI/Progress_Back", progress(False))
    out("UI/Progress_Fill", progress(True))
    for state in ("Plain", "Today", "Mask"):
        out("UI/DayCard" + ("" if state == "Plain" else "_" + state), day_card(state))
    for c in BUTTON_COLOURS:
        out("UI/Btn_" + c, pill(c))
        out("UI/BtnRound_" + c, round_plain(c))
    for name, fn in GLYPHS.items():
        out("Icons/" + name, icon(fn))
        out("Buttons/" + name, icon_button(name))
    for name, fn in COLOURED.items():
        out("Icons/" + name, icon(fn))
