"""Store pictures: seven coin packs that grow from a few coins to a chest, four life packs, and a
payment card icon."""
from board_art import coin
from gems import draw_gem
from items import heart_shape, sparkle
from svg import Svg, darken, hash01, rrect_d

# width of each pack's pile at its base, smallest pack first (a pile of width w holds w + ... + 1 coins)
PILES = [2, 3, 4, 4, 5, 6, 6]


def coin_pack(k):
    s = Svg(120, 110)
    s.ellipse(60, 100, 50, 8, fill="#000000", opacity=0.22)
    chest = k >= 3
    base_y = 66 if chest else 86
    if chest:
        s.path(rrect_d(16, 62, 88, 40, 6), fill=s.linear(0, 0, 0, 1, [(0, "#c47a35"), (1, "#7a3f12")]),
               stroke="#2a1406", sw=3)
        for x in (30, 90):
            s.path(rrect_d(x - 4, 62, 8, 40, 2), fill="#ffc21f", stroke="#5a2c00", sw=2)
    width = PILES[k]
    for row in range(width):
        per = width - row
        for i in range(per):
            x = 60 + (i - (per - 1) / 2.0) * 17 + (hash01("pile", k, row, i) - 0.5) * 3
            coin(s, x, base_y - row * 9.5, 10.5)
    if k == 6:
        for x, y in ((14, 92), (106, 94), (24, 100)):
            coin(s, x, y, 9)
        draw_gem(s, "Red", 88, 70, 26)
        draw_gem(s, "Blue", 8, 68, 24)
    for i in range(1 + k // 2):
        sparkle(s, 14 + 92 * hash01("ps", k, i), 12 + 26 * hash01("psy", k, i), 5 + 3 * hash01("psr", k, i))
    return s


def life_pack(k):
    s = Svg(120, 100)
    spots = [[(60, 52)], [(42, 56), (78, 56)], [(38, 62), (82, 62), (60, 40)],
             [(36, 64), (84, 64), (48, 38), (72, 38)]][k]
    for x, y in spots:
        heart_shape(s, x + 1, y + 3, 44, "#000000", None, 0, opacity=0.25)
        heart_shape(s, x, y, 44, s.linear(0, 0, 0, 1, [(0, "#ff9aa6"), (0.5, "#ff3048"), (1, "#b00824")]), "#4a0410",
                    2.6)
        s.ellipse(x - 9, y - 10, 6, 3.5, fill="#ffffff", opacity=0.7, transform="rotate(-35 %s %s)" % (x - 9, y - 10))
    sparkle(s, 104, 18, 7)
    return s


def card():
    s = Svg(64, 64)
    s.path(rrect_d(6, 15, 52, 36, 6), fill="#000000", opacity=0.25, transform="translate(1 2)")
    s.path(rrect_d(6, 14, 52, 36, 6), fill=s.linear(0, 0, 1, 1, [(0, "#5fd0ff"), (1, "#2a56d8")]), stroke="#0a1a4a",
           sw=2.4)
    s.rect(6, 21, 52, 7, fill="#0a1a4a")
    s.path(rrect_d(12, 33, 11, 8, 2), fill="#ffd21f", stroke=darken("#ffd21f", 0.5), sw=1)
    s.path("M28 42H50", fill=None, stroke="#ffffff", sw=2.4, opacity=0.8)
    return s


def generate(out):
    for k in range(len(PILES)):
        out("Store/CoinPack_%d" % (k + 1), coin_pack(k))
    for k in range(4):
        out("Store/LifePack_%d" % (k + 1), life_pack(k))
    out("Icons/Card", card())
